/*
 * Turns a window kind number into a configured spreadsheet grid. A constant table gives each kind
 * its model table, titles, help and limits; one CreateTableWindow overload builds the view from
 * that entry, and the other wraps it with the connections to a document. An edit then travels from
 * the view to the document, which tells the grids on the same table to redraw. A new kind needs an
 * entry here and one in the window registry of WindowKinds.cpp.
 */
#include "app/TableWindows.h"

#include "app/FlexView.h"
#include "app/TableWindowFactory.h"
#include "app/ZVornDoc.h"

namespace {

constexpr const char* kHelpDForce[] = {
    "0No.  :節点番号",
    "0FID  :参照する波形番号",
    "0Dir  :方向(全体座標系)",
    "0　　  1=X方向",
    "0　　  2=Y方向",
    "0　　  3=Z方向",
    "0Mult :関数の倍率",
    "0",
    "1##以下は連続定義用の項目(省略可)##",
    "2End:節点番号終端(No.～Endまで)",
    "2Inc:節点番号の増分",
};
constexpr const char* kHelpLe[] = {
    "0No.:有効破壊長領域番号(欠番可)",
    "0a  :ダイアフラムまたは横方向補剛材間隔",
    "0D  :損傷判定値",
};
constexpr const char* kHelpCreep[] = {
    "0LSET :荷重番号(欠番可)",
    "0No.  :要素番号",
    "0MID  :クリープが生じる材料の材料番号",
    "0CREEP:クリープ係数",
    "0COEF :換算弾性係数の比",
    "1##以下は連続定義用の項目(省略可)##",
    "2End  :要素番号終端(No.～Endまで)",
    "2Inc  :要素番号の増分",
};
constexpr const char* kHelpStrain[] = {
    "0LSET  :荷重番号(欠番可)",
    "0No.   :要素番号",
    "0MID   :初期ひずみが生じる材料の材料番号",
    "0STRAIN:初期ひずみ",
    "0COEF  :換算弾性係数の比",
    "1##以下は連続定義用の項目(省略可)##",
    "2End   :要素番号終端(No.～Endまで)",
    "2Inc   :要素番号の増分",
};
constexpr const char* kHelpDkt[] = {"0No. :路線ID番号(欠番可)", "0Name:路線名"};
constexpr const char* kHelpDkh[] = {"0No. :高架橋ID番号(欠番可)", "0Name:高架橋名"};
constexpr const char* kHelpDku[] = {"0No. :上部構造ID番号(欠番可)", "0Name:上部構造名", "0Mesh:メッシュID"};
constexpr const char* kHelpDkn[] = {
    "0No. :脚ID番号(欠番可)", "0Name:脚名", "0Mesh:メッシュID", "0X   :国土地理院大座標Ｘ", "0Y   :国土地理院大座標Ｙ",
};
constexpr const char* kHelpDka[] = {
    "0No.  :脚ID番号(欠番可)",         "0Node1:柱基部の節点番号",           "0AM1  :基礎の許容曲げモーメント",
    "0Node2:フーチング下端の節点番号", "0AM2  :フーチングの許容曲げモーメント",
};
constexpr const char* kHelpDkd[] = {"0No. :脚ID番号(欠番可)", "0Node:支承下端の節点番号", "0KL  :桁かかり長"};
constexpr const char* kHelpDkc[] = {
    "0No. :脚ID番号(欠番可)", "0Nd1 :隣接する桁端の節点番号1", "0Nd2 :隣接する桁端の節点番号2", "0AD  :許容変位",
};
constexpr const char* kHelpDkp[] = {
    "0No. :脚ID番号(欠番可)", "0Type:評価種別(1から7)", "0Elem:対象部位（領域番号または要素番号）", "0AD  :許容値",
};
constexpr const char* kHelpDkr[] = {
    "0No. :脚ID番号(欠番可)", "0Elem:ゴム支承の要素番号", "0Dir :方向(半角yまたは半角zを入力)", "0AD  :許容ひずみ(%)",
};
constexpr const char* kHelpDkk[] = {"0No. :脚ID番号(欠番可)", "0Elem:要素番号", "0AM  :許容曲げモーメント"};
constexpr const char* kHelpDkm[] = {"0No. :脚ID番号(欠番可)", "0Area:領域番号", "0Elem:要素番号"};
constexpr const char* kHelpDks[] = {
    "0No. :脚ID番号(欠番可)", "0Elem:支承の要素番号", "0Dir :方向(半角yまたは半角zを入力)", "0TU  :せん断耐力",
};

// An empty span instead of a null pointer, so that the copy into the view's help lines needs no
// special case.
constexpr std::span<const char* const> kNoHelp{};

}  // namespace

// The array size is part of the type: with fewer entries than 31 the remainder would be
// zero-filled, with null names, and with more it would not compile. The kind and the table id are
// separate numbers, as kind 4 shows table 11. The text column matches the help order: for kind
// 2009 the columns are No., Elem, Dir, so the typed y or z goes into column 3.
const std::array<TableWindowKind, 31> kTableWindowKinds{{
    {1, 1, "CZNodeView", "節点", kNoHelp, 0, 20000},
    {2, 2, "CZElemView", "要素", kNoHelp, 0, 0},
    {3, 3, "CZSupView", "拘束条件", kNoHelp, 0, 0},
    {4, 11, "CZForceView", "節点荷重", kNoHelp, 0, 0},
    {5, 12, "CZEnDispView", "強制変位", kNoHelp, 0, 0},
    {6, 13, "CZPLdView", "分布荷重", kNoHelp, 0, 0},
    {7, 15, "CZMassView", "質量", kNoHelp, 0, 0},
    {8, 16, "CZDForceView", "節点力", kHelpDForce, 0, 0},
    {11, 24, "CZAnsView", "荷重ケース", kNoHelp, 0, 0},
    {12, 17, "CZQuakeView", "地盤加速度", kNoHelp, 0, 0},
    {18, 26, "CLeView", "有効破壊長領域", kHelpLe, 0, 0},
    {20, 28, "CZCrpView", "クリープ荷重", kHelpCreep, 0, 0},
    {21, 29, "CZStrnView", "初期ひずみ", kHelpStrain, 0, 0},
    {22, 41, "CNDEqualView", "節点等値", kNoHelp, 0, 0},
    {23, 42, "CPSt2View", "初期力", kNoHelp, 0, 0},
    {24, 44, "CPShellView", "シェル断面", kNoHelp, 0, 0},
    {25, 45, "CQuadView", "シェル要素", kNoHelp, 0, 0},
    {26, 46, "CZSLdView", "ｼｪﾙ分布荷重", kNoHelp, 0, 0},
    {27, 47, "CQlineView", "曲要素", kNoHelp, 0, 0},
    {2001, 2001, "CDktView", "路線名", kHelpDkt, 2, 0},
    {2002, 2002, "CDkhView", "高架橋名", kHelpDkh, 2, 0},
    {2003, 2003, "CDkuView", "上部構造名", kHelpDku, 2, 0},
    {2004, 2004, "CDknView", "脚名", kHelpDkn, 2, 0},
    {2005, 2005, "CDkaView", "基礎の評価", kHelpDka, 0, 0},
    {2006, 2006, "CDkdView", "落橋の評価", kHelpDkd, 0, 0},
    {2007, 2007, "CDkcView", "連結板の評価", kHelpDkc, 0, 0},
    {2008, 2008, "CDkpView", "柱の評価", kHelpDkp, 0, 0},
    {2009, 2009, "CDkrView", "ゴム支承の評価", kHelpDkr, 3, 0},
    {2010, 2010, "CDkkView", "杭および基礎の評価", kHelpDkk, 0, 0},
    {2011, 2011, "CDkmView", "領域の定義", kHelpDkm, 0, 0},
    {2012, 2012, "CDksView", "サイドブロックの評価", kHelpDks, 3, 0},
}};

// A linear search, since the kind numbers have gaps and cannot serve as an index: 8 is followed by
// 11, and 27 by 2001. The returned pointer refers to a constant of static lifetime and needs no
// release.
const TableWindowKind* FindTableWindowKind(int nKind) {
  for (const TableWindowKind& kind : kTableWindowKinds)
    if (kind.nKind == nKind) return &kind;
  return nullptr;
}

QWidget* CreateTableWindow(int nKind, CMxDataMng& data, QWidget* parent) {
  const TableWindowKind* kind = FindTableWindowKind(nKind);
  if (!kind) return nullptr;
  // The parent owns the view, as usual in Qt. The settings below are applied before
  // OnInitialUpdate, so the first fill already sees the help lines, text column and row limit.
  auto* view = new CFlexView(data, kind->nTableId, parent);
  view->setObjectName(QString::fromUtf8(kind->szViewClass));
  view->setWindowTitle(QString::fromUtf8(kind->szTitle));
  view->setProperty("windowKind", kind->nKind);
  view->SetHelpLines(std::vector<std::string>(kind->helpLines.begin(), kind->helpLines.end()));
  if (kind->nTextColumn) view->SetTextColumn(kind->nTextColumn);
  view->SetRowLimit(kind->nRowLimit);
  view->OnInitialUpdate();
  return view;
}

// Adds the document's side to a plain grid. The argument type selects the overload: DataMng()
// leads to the one above, not back into this function.
QWidget* CreateTableWindow(int nKind, CZVornDoc& doc, QWidget* parent) {
  // The cast relies on the overload above returning either a CFlexView or null; a null pointer
  // stays null through it and is caught by the next line.
  auto* view = static_cast<CFlexView*>(CreateTableWindow(nKind, doc.DataMng(), parent));
  if (!view) return nullptr;
  // The view is also the context object, so Qt drops the connection when the view is destroyed and
  // the captured pointer is not used afterwards. The document is captured by reference and must
  // outlive the window; the application deletes the child windows before it releases the document.
  QObject::connect(view, &CFlexView::modelChanged, view, [&doc, view] {
    g_bModified = 1;
    doc.NotifyTableChanged(view->TableId());
  });
  doc.FollowUpdates(view, &CFlexView::OnUpdate);
  // The table id filters the signal: a write to table 11 redraws the grids on table 11 and leaves
  // one on table 12 alone.
  QObject::connect(&doc, &CZVornDoc::TableChanged, view, [view](int tableId) {
    if (tableId == view->TableId()) view->OnUpdate();
  });
  return view;
}
