/*
 * Builds the program's one table of commands and looks commands up in it by id. BuildTable writes
 * the rows, most of them through small helpers that pair a handler with an update function;
 * AttachAnalysisCommands and AttachModelDialogs then work on the finished rows, so they must run
 * after the rows exist. Handlers and updates keep no document or window of their own: each call
 * gets the current ones in its CommandContext. CommandTable builds the table on its first call,
 * and FindCommand searches that same table.
 */
#include "app/CommandTable.h"

#include <algorithm>

#include <QStatusBar>
#include <QToolBar>

#include "app/AnalysisCommands.h"
#include "app/AppSettings.h"
#include "app/ChildFrame.h"
#include "app/DynaParamDlg.h"
#include "app/InitStateDlg.h"
#include "app/MainFrame.h"
#include "app/ModelDialogs.h"
#include "app/PrintCommands.h"
#include "app/WindowKinds.h"
#include "app/ZVornApp.h"
#include "app/ZVornDoc.h"
#include "model/DataMng.h"

namespace {

using Handler = std::function<void(CommandContext&)>;
using Update = std::function<void(CommandContext&, CCmdUI&)>;
// Whether the part of the model that a command's window shows holds anything.
using Filled = std::function<bool(CMxDataMng&)>;

// Takes a pointer to a member instead of a table, so that one function made at build time can be
// asked about the model of whichever document is active when the menu is updated.
template <class Table>
Filled Rows(Table CMxDataMng::*table) {
  return [table](CMxDataMng& dm) { return (dm.*table).GetRowCount() != 0; };
}

// The same for a part of the model that answers IsEmpty instead of counting rows; the result is
// turned round, so that true means filled in both.
template <class Block>
Filled NotEmpty(Block CMxDataMng::*block) {
  return [block](CMxDataMng& dm) { return !(dm.*block).IsEmpty(); };
}

// Fiber sections, springs, gaps, elastic beams and every kind of bearing and cable.
bool HasProperties(CMxDataMng& dm) {
  // The property command 32778 stands for fifteen tables at once, reached here through their
  // common base class, and one row in one of them is enough for its check mark. A further kind of
  // property has to be listed here too, or a model holding nothing else would show the command
  // unchecked.
  const CDataTable* tables[] = {&dm.m_sections,        &dm.m_scalar,      &dm.m_nspring,   &dm.m_gap,
                                &dm.m_gproperty,       &dm.m_nsp2,        &dm.m_movableBearings,
                                &dm.m_fixedBearings,   &dm.m_collisionSprings, &dm.m_cables,
                                &dm.m_pivotBearings,   &dm.m_pinRollers,  &dm.m_fixedPins, &dm.m_pivotBpb,
                                &dm.m_rbcks};
  long rows = 0;
  for (const CDataTable* table : tables) rows += table->GetRowCount();
  return rows != 0;
}

// One filled part out of the six is enough. The same function serves the row of command 32800 in
// BuildTable and its entry in AttachModelDialogs.
bool HasInitialState(CMxDataMng& dm) {
  return !dm.m_initial1.IsEmpty() || !dm.m_initial2.IsEmpty() || !dm.m_restart1.IsEmpty() ||
         !dm.m_restart2.IsEmpty() || !dm.m_ckpoint1.IsEmpty() || !dm.m_ckpoint2.IsEmpty();
}

// Makes an update function that only enables or greys a command and leaves its check mark alone.
// The condition is copied into the function and asked anew at each update, so it follows the
// context of that moment.
Update EnabledWith(std::function<bool(CommandContext&)> condition) {
  return [condition](CommandContext& ctx, CCmdUI& ui) { ui.Enable(condition(ctx)); };
}

bool HasDocument(CommandContext& ctx) { return ctx.doc != nullptr; }
bool HasChild(CommandContext& ctx) { return ctx.activeChild != nullptr; }
// The commands to split the window and to change panes use ctx.childFrame without a test in their
// handlers; this is the condition that greys them while there is none.
bool HasChildFrame(CommandContext& ctx) { return ctx.childFrame != nullptr; }

// A command that opens the window of a kind, checked while its part of the model holds rows.
CommandEntry Window(int id, const char* text, const char* prompt, int kind, Filled filled) {
  // The kind is looked up once, while the table is built, and the answer is kept: a kind that is
  // unknown or not available at that moment stays greyed from then on.
  const WindowKind* windowKind = FindWindowKind(kind);
  const bool available = windowKind && windowKind->Available();
  Handler handler;
  // Without an available kind the handler stays an empty std::function, which must be tested
  // before it is called.
  if (available) handler = [kind](CommandContext& ctx) { ctx.frame.OpenWindow(kind); };
  // Enabling depends on the kind alone, while the check mark also needs a document: ctx.doc is
  // tested first, as `filled` reads the model through it. `filled` itself is called untested, so a
  // caller must pass a real function; an empty one would throw.
  return {id, text, prompt, {}, nullptr, handler, [available, filled](CommandContext& ctx, CCmdUI& ui) {
            ui.Enable(available);
            ui.SetCheck(ctx.doc && filled(ctx.doc->DataMng()));
          }};
}

// A command whose dialog is not part of the program yet: greyed, with its check mark.
CommandEntry Checked(int id, const char* text, const char* prompt, Filled filled) {
  // The row starts greyed and without a handler. Its id is among the dialogs of AttachModelDialogs
  // for each command made this way, and there both the handler and this update are replaced, so
  // the greyed state does not outlast BuildTable. `filled` must not be empty here either.
  return {id, text, prompt, {}, nullptr, nullptr, [filled](CommandContext& ctx, CCmdUI& ui) {
            ui.Enable(false);
            ui.SetCheck(ctx.doc && filled(ctx.doc->DataMng()));
          }};
}

// A command handled by the active view, or one whose window or dialog is not built yet.
CommandEntry Plain(int id, const char* text, const char* prompt = "", std::vector<QKeySequence> keys = {},
                   const char* icon = nullptr) {
  // Leaves both the handler and the update empty. For 32787, 32785, 32791, 32890 and 32891
  // AttachModelDialogs puts them in later, finding the row by its id.
  return {id, text, prompt, std::move(keys), icon, nullptr, nullptr};
}

// A command of the active document.
CommandEntry DocumentCommand(int id, const char* text, const char* prompt, void (CZVornDoc::*handler)()) {
  // The member function is bound to no document: it runs on the one active when the command is
  // chosen, and nothing happens when there is none.
  return {id, text, prompt, {}, nullptr,
          [handler](CommandContext& ctx) {
            if (ctx.doc) (ctx.doc->*handler)();
          },
          EnabledWith(HasDocument)};
}

// The data check of an analysis kind, with the error list.
CommandEntry DataCheck(int id, const char* text, const char* prompt, int kind) {
  // The kind is 1 for the static analysis, 2 for the dynamic one, 3 for the eigenvalue analysis
  // and 4 for the pushover analysis, as the rows of the table pass it.
  return {id, text, prompt, {}, nullptr, [kind](CommandContext& ctx) { ctx.frame.OnRunDataCheck(kind); }, nullptr};
}

// Makes a sequence of a single key combination. Several of them in a row's key list are therefore
// alternatives, not keys to press one after the other: undo answers to Ctrl+Z as well as to
// Alt+Backspace.
QKeySequence Key(QKeyCombination combination) { return QKeySequence(combination); }

// The model dialogs: each command opens its dialog on the active document and
// is checked while its part of the model is in use.
void AttachModelDialogs(std::vector<CommandEntry>& table) {
  using M = CMxDataMng;
  // One dialog to attach: the id of its row, what opens it and what decides its check mark. An
  // empty `filled` stands for a command that is never checked.
  struct ModelDialog {
    int id;
    Handler handler;
    Filled filled;
  };
  // Damping, gravity and wave propagation share one dialog and differ only in the page it opens
  // on. These handlers use ctx.doc without a test, because the wrapper in the loop below makes it
  // for all of them.
  auto dynamic = [](int page) {
    return [page](CommandContext& ctx) { ctx.doc->EditDynamicParameters(page); };
  };
  // True converts the distributed loads (32890), false the nodal loads (32891). The views are
  // updated only when the conversion reports true.
  auto loadToMass = [](bool distributed) {
    return [distributed](CommandContext& ctx) {
      if (ConvertLoadsToMass(ctx.doc->DataMng(), distributed, &ctx.frame)) ctx.doc->UpdateAllViews();
    };
  };
  // The initial state dialog gets 1 when the model holds dynamic data and 0 otherwise, decided
  // each time the command runs. The two load conversions pass no `filled`, as they are actions and
  // have no state to show.
  const ModelDialog dialogs[] = {
      {32787, dynamic(CDynaParamDlg::kDampingPage), NotEmpty(&M::m_damping)},
      {32785, dynamic(CDynaParamDlg::kGravityPage), NotEmpty(&M::m_gravity)},
      {32791, dynamic(CDynaParamDlg::kPropagationPage), NotEmpty(&M::m_base)},
      {32800, [](CommandContext& ctx) { ctx.doc->EditInitialState(ctx.doc->DataMng().HasDynamicData() ? 1 : 0); },
       HasInitialState},
      {32822, [](CommandContext& ctx) { EditCapacityConditions(ctx.doc->DataMng(), &ctx.frame); },
       NotEmpty(&M::m_weight)},
      {32773, [](CommandContext& ctx) { EditModelTitle(ctx.doc->DataMng(), &ctx.frame); }, NotEmpty(&M::m_title)},
      {32886, [](CommandContext& ctx) { EditGlobalRestraint(ctx.doc->DataMng(), &ctx.frame); },
       [](CMxDataMng& dm) { return dm.m_setspc.m_nRestraint > 0; }},
      {32890, loadToMass(true), nullptr},
      {32891, loadToMass(false), nullptr},
  };
  // Rows are matched by id alone: a dialog whose id is not in the table is passed over without a
  // sign, so a new dialog needs its row in BuildTable as well.
  for (const ModelDialog& dialog : dialogs)
    for (CommandEntry& entry : table) {
      if (entry.id != dialog.id) continue;
      // The handler is copied into the function, since `dialogs` is a local array that is gone
      // when a command runs.
      entry.handler = [handler = dialog.handler](CommandContext& ctx) {
        if (ctx.doc) handler(ctx);
      };
      entry.update = [filled = dialog.filled](CommandContext& ctx, CCmdUI& ui) {
        ui.Enable(ctx.doc != nullptr);
        // The test of `filled` before its call lets the conversions through without one; their
        // check mark is simply off.
        ui.SetCheck(ctx.doc && filled && filled(ctx.doc->DataMng()));
      };
    }
}

std::vector<CommandEntry> BuildTable() {
  using M = CMxDataMng;
  const auto ctrl = Qt::ControlModifier;
  // Each row gives the id, menu text, prompt, keys, icon, handler and update. The key named after
  // the tab in a text is only words, apart from the key list, so a changed shortcut has to be
  // changed in both. New file receives true only when there is both a document and an active child
  // window. The ids tie the rows to the handlers attached later and to FindCommand, so each must
  // stay unique.
  std::vector<CommandEntry> t = {
      // File
      {57600, "新規作成(&N)\tCtrl+N", "新規にﾌｧｲﾙを作成\n新規ﾌｧｲﾙ", {Key(ctrl | Qt::Key_N)}, ":/toolbar/new.svg",
       [](CommandContext& ctx) { ctx.app.OnFileNew(ctx.doc && ctx.activeChild); },
       nullptr},
      {57601, "開く(&O)...\tCtrl+O", "既存のﾌｧｲﾙを開く\n開く", {Key(ctrl | Qt::Key_O)}, ":/toolbar/open.svg",
       [](CommandContext& ctx) { ctx.app.OnFileOpen(); }, nullptr},
      {57602, "閉じる(&C)", "作業中のﾌｧｲﾙを閉じる\n閉じる", {}, nullptr,
       [](CommandContext& ctx) { ctx.app.OnFileClose(); }, EnabledWith(HasDocument)},
      {57603, "上書き保存(&S)\tCtrl+S", "作業中のﾌｧｲﾙを上書きして保存\n保存", {Key(ctrl | Qt::Key_S)},
       ":/toolbar/save.svg", [](CommandContext& ctx) { ctx.app.OnFileSave(); }, EnabledWith(HasDocument)},
      {57604, "名前を付けて保存(&A)...", "作業中のﾌｧｲﾙに名前を付けて保存\n名前を付けて保存", {}, nullptr,
       [](CommandContext& ctx) { ctx.app.OnFileSaveAs(); }, EnabledWith(HasDocument)},
      DocumentCommand(32797, "Z-TARVIK/NL(&D)...", "Z-TARVIK/NL形式のﾌｧｲﾙを開く", &CZVornDoc::OnImportZdu),
      DocumentCommand(32798, "Z-OSKEL3D(&F)...", "Z-OSKEL3D形式のﾌｧｲﾙを開く", &CZVornDoc::OnImportZfu),
      DocumentCommand(32799, "MIRVU-FEM(&B)...", "MIRVU-FEM形式のﾌｧｲﾙを開く", &CZVornDoc::OnImportText),
      DocumentCommand(32794, "Z-TARVIK/NL(&D)...", "", &CZVornDoc::OnExportZdu),
      DocumentCommand(32795, "MirvuFem(&F)...", "Z-OSKEL3D形式で保存する", &CZVornDoc::OnExportZfu),
      DocumentCommand(32806, "MIRVU-FEM(&B)...", "", &CZVornDoc::OnExportText),
      DocumentCommand(32904, "点検箇所定義データ", "", &CZVornDoc::OnExportInspection),
      {57607, "印刷(&P)...\tCtrl+P", "作業中のﾌｧｲﾙを印刷\n印刷", {Key(ctrl | Qt::Key_P)}, nullptr,
       [](CommandContext& ctx) { OnFilePrint(ctx, false); }, EnabledWith(CanPrint)},
      {57609, "印刷ﾌﾟﾚﾋﾞｭｰ(&V)", "印刷ｲﾒｰｼﾞを表示\n印刷ﾌﾟﾚﾋﾞｭｰ", {}, nullptr,
       [](CommandContext& ctx) { OnFilePrint(ctx, true); }, EnabledWith(CanPrint)},
      {57606, "ﾌﾟﾘﾝﾀの設定(&R)...", "ﾌﾟﾘﾝﾀと印刷ｵﾌﾟｼｮﾝを変更\nﾌﾟﾘﾝﾀの設定", {}, nullptr,
       [](CommandContext& ctx) { ctx.app.OnFilePrintSetup(); }, nullptr},
      {57665, "ｱﾌﾟﾘｹｰｼｮﾝの終了(&X)", "ｱﾌﾟﾘｹｰｼｮﾝを終了\n終了", {}, nullptr,
       [](CommandContext& ctx) { ctx.frame.close(); }, nullptr},
      // Edit: the active grid view's
      Plain(57643, "元に戻す\tCtrl+Z", "直前に行った動作を元に戻す\n元に戻す",
            {Key(ctrl | Qt::Key_Z), Key(Qt::AltModifier | Qt::Key_Backspace)}),
      Plain(57644, "やり直し\tCtrl+Y", "直前に行った動作を繰り返す\nやり直し", {Key(ctrl | Qt::Key_Y)}),
      Plain(57635, "切り取り(&T)\tCtrl+X", "選択範囲を切り取ってｸﾘｯﾌﾟﾎﾞｰﾄﾞに保存\n切り取り", {Key(ctrl | Qt::Key_X)},
            ":/toolbar/cut.svg"),
      Plain(57634, "ｺﾋﾟｰ(&C)\tCtrl+C", "選択範囲をｺﾋﾟｰしてｸﾘｯﾌﾟﾎﾞｰﾄﾞに保存\nｺﾋﾟ-", {Key(ctrl | Qt::Key_C)},
            ":/toolbar/copy.svg"),
      Plain(57637, "貼り付け(&P)\tCtrl+V", "ｸﾘｯﾌﾟﾎﾞｰﾄﾞの内容を貼り付け\n貼り付け", {Key(ctrl | Qt::Key_V)},
            ":/toolbar/paste.svg"),
      Plain(32771, "行挿入(&R)", "行を挿入する\n行挿入", {Key(Qt::ShiftModifier | Qt::Key_Insert)}),
      Plain(32772, "行削除(&D)", "行を削除する\n行削除", {Key(Qt::ShiftModifier | Qt::Key_Delete)}),
      Plain(57636, "検索...\tCtrl+F", "指定した文字列の検索\n検索", {Key(ctrl | Qt::Key_F)}),
      Plain(32830, "次を検索\tF3"),
      // Input data
      Window(32774, "節点(&N)", "節点を挿入する\n節点", 1, Rows(&M::m_nodes)),
      Window(32775, "要素(&E)", "要素を挿入する\n要素", 2, Rows(&M::m_elements)),
      Window(32778, "特性(&S)", "断面を挿入する\n断面", 10, HasProperties),
      Window(32916, "シェル要素(&S)", "", 25, Rows(&M::m_cquad)),
      Window(32915, "シェル断面(&P)", "", 24, Rows(&M::m_pshell)),
      Window(32813, "材料(&M)", "", 16, Rows(&M::m_materials)),
      Window(32776, "拘束条件(&X)", "拘束条件を挿入する\n拘束条件", 3, Rows(&M::m_supports)),
      Window(32907, "節点等値", "", 22, Rows(&M::m_ndequal)),
      Window(32782, "節点荷重(&F)", "節点荷重を挿入する\n節点荷重", 4, Rows(&M::m_forces)),
      Window(32783, "強制変位(&D)", "強制変位を挿入する\n強制変位", 5, Rows(&M::m_endisp)),
      Window(32784, "分布荷重(&P)", "分布荷重を挿入する\n分布荷重", 6, Rows(&M::m_pload)),
      Window(32917, "ｼｪﾙ分布荷重", "", 26, Rows(&M::m_sufload)),
      Window(32804, "初期応力(&T)", "初期応力を挿入する\n初期応力", 13, Rows(&M::m_prestress)),
      Window(32909, "初期力(&T)", "", 23, Rows(&M::m_pres)),
      Window(32846, "クリープ荷重(&C)", "", 20, Rows(&M::m_creep)),
      Window(32845, "初期ひずみ(&R)", "", 21, Rows(&M::m_strain)),
      Window(32786, "質量(&M)", "質量を挿入する\n質量", 7, Rows(&M::m_mass)),
      Plain(32787, "減衰(&A)...", "減衰を挿入する\n減衰"),
      Plain(32785, "重力加速度(&G)...", "重力加速度を挿入する\n重力加速度"),
      Plain(32791, "地震波伝播速度(&B)...", "地震波伝播速度を挿入する\n地震波伝播速度"),
      Window(32790, "地震力(&Q)", "地盤加速度を挿入する\n地盤加速度", 12, Rows(&M::m_quake)),
      Window(32788, "波形読込み(&W)", "波形を挿入する\n波形読込み", 14, Rows(&M::m_functions)),
      Checked(32800, "初期状態読込み(&I)...", "解析結果を再利用するためのﾂｰﾙ\n初期状態読込み", HasInitialState),
      Checked(32822, "保耐計算の条件...", "", NotEmpty(&M::m_weight)),
      Window(32823, "有効破壊長領域", "", 18, Rows(&M::m_le)),
      Checked(32773, "タイトル...", "", NotEmpty(&M::m_title)),
      Checked(32886, "全体拘束...", "", [](CMxDataMng& dm) { return dm.m_setspc.m_nRestraint > 0; }),
      // Analysis conditions
      Plain(32802, "コントロール(&S)...", "静解析を実行する\n静解析"),
      Window(32881, "荷重ケース(&L)", "", 11,
             [](CMxDataMng& dm) { return dm.m_analysis.m_loadCases.GetRowCount() != 0; }),
      Plain(32824, "ﾌﾟｯｼｭｵｰﾊﾞｰ解析(H)...", "プッシュオーバー解析を実行する\nプッシュオーバー解析"),
      Plain(32812, "固有値解析(&M)...", "固有値解析を実行する\n固有値解析"),
      Plain(32803, "動的解析(&D)...", "動的解析を実行する\n動的解析"),
      DataCheck(32827, "ﾌﾟｯｼｭｵｰﾊﾞｰ解析ﾃﾞｰﾀﾁｪｯｸ(&I)", "", 4),
      DataCheck(32814, "静解析ﾃﾞｰﾀﾁｪｯｸ(&T)", "静解析時のﾃﾞｰﾀをﾁｪｯｸする", 1),
      DataCheck(32815, "動解析ﾃﾞｰﾀﾁｪｯｸ(&E)", "動解析時のﾃﾞｰﾀをﾁｪｯｸする", 2),
      DataCheck(32816, "固有値解析解析ﾃﾞｰﾀﾁｪｯｸ(&N)", "固有振動解析時のﾃﾞｰﾀをﾁｪｯｸする", 3),
      {32817, "解析前にﾃﾞｰﾀﾁｪｯｸする(&C)", "解析前に自動的にﾃﾞｰﾀﾁｪｯｸをするか指定する", {}, nullptr,
       [](CommandContext&) { g_bCheckBeforeAnalysis = 1 - g_bCheckBeforeAnalysis; },
       [](CommandContext& ctx, CCmdUI& ui) {
         // The flag is a global setting, not a part of the document, though the command needs a
         // document to be enabled. Its handler stores 1 minus the old value, which turns 0 into 1
         // and 1 into 0.
         ui.Enable(ctx.doc != nullptr);
         ui.SetCheck(g_bCheckBeforeAnalysis != 0);
       }},
      // Structure drawing and tools
      Window(32805, "構造図(&I)", "構造図を表示する\n構造図", 15, [](CMxDataMng&) { return false; }),
      Plain(32842, "Ｘ軸を上下固定(&X)"),
      Plain(32843, "Ｙ軸を上下固定(&Y)"),
      Plain(32844, "Ｚ軸を上下固定(&Z)"),
      Plain(32831, "下へカーソル移動(&D)"),
      Plain(32832, "右へカーソル移動(&R)"),
      Plain(32899, "ホイール速度　１倍"),
      Plain(32900, "ホイール速度　２倍"),
      Plain(32901, "ホイール速度　４倍"),
      Plain(32847, "外枠のみ描画"),
      Plain(32890, "分布荷重⇒節点質量"),
      Plain(32891, "節点荷重⇒節点質量"),
      Plain(32811, "解析結果(&O)", "Skarnﾌﾟﾛｸﾞﾗﾑを表示します\n解析結果"),
      Plain(32878, "解析の優先度を下げる"),
      Plain(32879, "解析の優先度を元に戻す"),
      // Inspection points
      Window(32833, "路線名", "", 2001, Rows(&M::m_dkt)),
      Window(32834, "高架橋名", "", 2002, Rows(&M::m_dkh)),
      Window(32835, "上部構造名", "", 2003, Rows(&M::m_dku)),
      Window(32836, "脚名", "", 2004, Rows(&M::m_dkn)),
      Window(32837, "ｱﾝｶｰおよび基礎の評価", "", 2005, Rows(&M::m_dka)),
      Window(32838, "落橋の評価", "", 2006, Rows(&M::m_dkd)),
      Window(32839, "連結版の評価", "", 2007, Rows(&M::m_dkc)),
      Window(32840, "柱・梁の評価", "", 2008, Rows(&M::m_dkp)),
      Window(32841, "サイドブロックの評価", "", 2012, Rows(&M::m_dks)),
      Window(32848, "杭、基礎の評価", "", 2010, Rows(&M::m_dkk)),
      Window(32897, "領域の定義", "", 2011, Rows(&M::m_dkm)),
      Window(32898, "ゴム支承の評価", "", 2009, Rows(&M::m_dkr)),
      // Window
      {57650, "重ねて表示(&C)", "ｳｨﾝﾄﾞｳを重ねて表示\n重ねて表示", {}, nullptr,
       [](CommandContext& ctx) { ctx.frame.Cascade(); }, EnabledWith(HasChild)},
      {57651, "並べて表示(&T)", "ｳｨﾝﾄﾞｳを並べて表示\n並べて表示", {}, nullptr,
       [](CommandContext& ctx) { ctx.frame.Tile(); }, EnabledWith(HasChild)},
      {57649, "ｱｲｺﾝの整列(&A)", "ｳｨﾝﾄﾞｳの下にｱｲｺﾝを整列\nｱｲｺﾝの整列", {}, nullptr,
       [](CommandContext& ctx) { ctx.frame.ArrangeIcons(); }, EnabledWith(HasChild)},
      {57653, "分割(&P)", "作業中のｳｨﾝﾄﾞｳを複数のﾍﾟｲﾝに分割\n分割", {}, nullptr,
       [](CommandContext& ctx) { ctx.childFrame->ToggleSplit(); }, EnabledWith(HasChildFrame)},
      {57680, "", "次のｳｨﾝﾄﾞｳ ﾍﾟｲﾝに切り替え\n次のﾍﾟｲﾝ", {Key(Qt::Key_F6)}, nullptr,
       [](CommandContext& ctx) { ctx.childFrame->ActivateNextPane(false); }, EnabledWith(HasChildFrame)},
      {57681, "", "前のｳｨﾝﾄﾞｳ ﾍﾟｲﾝに切り替え\n前のﾍﾟｲﾝ", {Key(Qt::ShiftModifier | Qt::Key_F6)}, nullptr,
       [](CommandContext& ctx) { ctx.childFrame->ActivateNextPane(true); }, EnabledWith(HasChildFrame)},
      // Help and bars
      {57664, "ﾊﾞｰｼﾞｮﾝ情報 (&A)...", "ﾌﾟﾛｸﾞﾗﾑの情報とﾊﾞｰｼﾞｮﾝを表示\nﾊﾞｰｼﾞｮﾝ情報", {}, ":/toolbar/about.svg",
       [](CommandContext& ctx) { ctx.app.OnAppAbout(); }, nullptr},
      {59392, "ﾂｰﾙ ﾊﾞｰ(&T)", "ﾂｰﾙ ﾊﾞｰを表示\nﾂｰﾙ ﾊﾞｰ", {}, nullptr,
       [](CommandContext& ctx) { ctx.frame.OnViewToolBar(); },
       [](CommandContext& ctx, CCmdUI& ui) {
         ui.Enable();
         // The check mark is read from the bar itself instead of a stored flag, so it stays right
         // however the bar was shown or hidden.
         ui.SetCheck(ctx.frame.ToolBar()->isVisible());
       }},
      {59393, "ｽﾃｰﾀｽ ﾊﾞｰ(&S)", "ｽﾃｰﾀｽ ﾊﾞｰの表示/非表示\nｽﾃｰﾀｽ ﾊﾞｰ", {}, nullptr,
       [](CommandContext& ctx) { ctx.frame.OnViewStatusBar(); },
       [](CommandContext& ctx, CCmdUI& ui) {
         ui.Enable();
         ui.SetCheck(ctx.frame.statusBar()->isVisible());
       }},
  };
  // Works on the rows pushed so far; the recent-file rows are added after it.
  AttachAnalysisCommands(t);
  // The recent-file list: one command per place.
  for (int i = 0; i < command::kRecentFileCount; ++i)
    t.push_back({command::kFileRecent1 + i, i == 0 ? "最新のﾌｧｲﾙ" : "", "このﾌｧｲﾙを開く", {}, nullptr,
                 [i](CommandContext& ctx) { ctx.app.OpenRecentFile(i); },
                 [i](CommandContext& ctx, CCmdUI& ui) {
                   // The rows are fixed in number and only the places in use are enabled: with
                   // three recent files, places 0 to 2 are on and the rest greyed. The count is
                   // read at each update, so the list may grow or shrink without a new table.
                   ui.Enable(i < static_cast<int>(ctx.app.RecentFiles().size()));
                 }});
  // Runs last and overwrites the handler and update of the rows it matches, whatever they held
  // before.
  AttachModelDialogs(t);
  return t;
}

}  // namespace

const std::vector<CommandEntry>& CommandTable() {
  // Built on the first call and const from then on, so the rows never move: references to the
  // table and the pointers FindCommand returns stay valid until the program ends. What BuildTable
  // looks up, such as the window kinds, must be ready by that first call.
  static const std::vector<CommandEntry> table = BuildTable();
  return table;
}

const CommandEntry* FindCommand(int id) {
  // Searches row by row and returns the first match, so a second row with the same id would never
  // be found here. An unknown id gives null, which the caller must test.
  for (const CommandEntry& entry : CommandTable())
    if (entry.id == id) return &entry;
  return nullptr;
}
