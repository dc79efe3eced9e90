/*
 * Edits materials with a top bar, a list, a graph and one parameter bar per material model, of
 * which one is shown at a time. LoadBars writes a material into the bars and ReadBars builds one
 * from them, quietly for the graph or with messages for registering. The index of the model combo
 * serves for MaterialModels() and m_aModelBars alike, so all three must keep the same order.
 * OnRegister writes to the model's table, OnLibraryRegister to the library. ShownState, compared
 * with m_strRegistered, tells whether the fields hold unregistered work.
 */
#include "material/ChildMatFrame2.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSplitter>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <set>

#include "app/DialogBar.h"
#include "app/Libraries.h"
#include "app/ProgramPaths.h"
#include "app/ZVornDoc.h"
#include "material/MatListView2.h"
#include "material/MatView2.h"
#include "model/DataMng.h"
#include "platform/NumberText.h"
#include "platform/Prompts.h"
#include "platform/qt/Guarded.h"
#include "records/CardFormat.h"
#include "tables/MaterialsTable.h"
#include "tables/NSpringTable.h"

CChildMatFrame2* g_pMatFrame2 = nullptr;

namespace {

// Controls of the top bar.
enum : int {
  kNumber = 1215,
  kModel = 1287,
  kName = 1063,
  kShearCoef = 1060,
  kUnitWeight = 1061,
  kRegister = 1058,
  kDelete = 1062,
  kLibraryRegister = 1299,
  kLibraryDelete = 1300,
};
constexpr int kTopBar = 179;
constexpr int kEditCopy = 57634;
constexpr int kInitialType = 0;

// Stress and strain fields: a change updates the stiffness fields.
const std::set<int> kStiffnessTriggers = {1067, 1068, 1069, 1070, 1071, 1072, 1109, 1111, 1115, 1116};
// Fields whose change repaints the graph.
const std::set<int> kRepaintTriggers = {1060, 1073, 1074, 1075, 1076, 1078, 1090,
                                        1092, 1094, 1123, 1141, 1143, 1148};

// The stress-strain points after the first: stress, strain, slope and slope ratio controls.
struct StiffnessPoint {
  int stress, strain, slope, ratio;
};
// The entries follow the curve from point to point, because UpdateStiffness measures each slope
// from the entry before. The ids follow no fixed order: in the first entry the stress has the
// higher one, in the others the strain.
constexpr StiffnessPoint kStiffnessPoints[] = {
    {1070, 1069, 1074, 1288}, {1071, 1072, 1075, 1077}, {1109, 1111, 1076, 1078}, {1115, 1116, 1092, 1094}};

constexpr char kNoModel[] = "このﾀｲﾌﾟの材料は使用できません";
constexpr char kIncomplete[] = "材料情報が不足しています";
constexpr char kChooseFirst[] = "左のﾘｽﾄから材料を選択後､このｺﾏﾝﾄﾞを実行してください";
constexpr char kOverwrite[] = "登録済のﾃﾞｰﾀを書き換えてもよろしいですか?";

std::string Real(double value) { return TrimZeros(FormatReal10(value)); }

// Callers go on only with Answer::ok; any other answer leaves the data as it was.
vorn::Answer Ask(const std::string& text, vorn::Icon icon) {
  return vorn::CurrentPrompts().Message(text, vorn::Buttons::okCancel, icon);
}
void Tell(const std::string& text) { vorn::CurrentPrompts().Message(text); }

}  // namespace

// The top bar and the model bars must exist before ShowModelBar and OnInitFrame, which work on
// them. MarkRegistered comes after both, since the state it records includes the visible bar.
CChildMatFrame2::CChildMatFrame2(CZVornDoc& doc, QWidget* parent) : QMdiSubWindow(parent), m_doc(doc) {
  g_pMatFrame2 = this;
  auto* client = new QWidget(this);
  auto* column = new QVBoxLayout(client);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  CreateTopBar();
  column->addWidget(m_pTopBar);

  auto* row = new QHBoxLayout;
  row->setSpacing(0);
  m_pSplitter = new QSplitter(Qt::Horizontal, client);
  m_pList = new CMatListView2(*this, m_pSplitter);
  m_pGraph = new CMatView2(doc, m_pSplitter);
  m_pSplitter->addWidget(m_pList);
  m_pSplitter->addWidget(m_pGraph);
  // The graph column stays closed until the user drags the splitter bar open.
  m_pSplitter->setSizes({1500, 0});
  row->addWidget(m_pSplitter, 1);

  const auto& models = MaterialModels();
  // Bar i belongs to model i, which lets ReadBars and UpdateStiffness index both with the combo's
  // position.
  for (int i = 0; i < kMaterialModelCount; ++i) m_aModelBars[i] = CreateModelBar(models[i]);
  row->addWidget(NewBarColumn(std::vector<QWidget*>(m_aModelBars.begin(), m_aModelBars.end()), client));
  column->addLayout(row, 1);
  setWidget(client);

  // A bar is shown from the start although OnInitFrame leaves the combo without a choice. Until a
  // model or material is chosen, ReadBars finds index -1 and returns false.
  ShowModelBar(kInitialType);
  OnInitFrame();
  m_pList->Refill();
  MarkRegistered();
  doc.FollowReplacement(this, &CChildMatFrame2::OnModelReplaced);
  doc.FollowUpdates(m_pList, &CMatListView2::OnUpdate);
}

CChildMatFrame2::~CChildMatFrame2() {
  // A window opened later may already have taken the pointer, which then must not be cleared.
  if (g_pMatFrame2 == this) g_pMatFrame2 = nullptr;
}

void CChildMatFrame2::CreateTopBar() {
  m_pTopBar = new CDialogBar(kTopBar, nullptr, true);
  CDialogBar& bar = *m_pTopBar;
  bar.AddEdit(kNumber, "材料番号")->setMaximumWidth(80);
  QComboBox* model = bar.AddCombo(kModel, "材料モデル", false);
  model->setSizeAdjustPolicy(QComboBox::AdjustToContents);
  // The activated signal comes from choices of the user only, so an index set by the program does
  // not run OnModelChange.
  vorn::Connect(model, &QComboBox::activated, this, &CChildMatFrame2::OnModelChange);
  CDropDownCombo* name = bar.AddCombo(kName, "コメント", true);
  name->setMinimumWidth(160);
  connect(name, &CDropDownCombo::droppedDown, this, &CChildMatFrame2::OnLibraryDropDown);
  vorn::Connect(name, &QComboBox::activated, this, &CChildMatFrame2::OnLibrarySelect);
  bar.EndRow();
  bar.BeginRow();
  bar.AddEdit(kShearCoef, "横せん断係数")->setMaximumWidth(90);
  // The one edit field of this bar that repaints the graph; the unit weight has no such
  // connection.
  vorn::Connect(bar.Edit(kShearCoef), &QLineEdit::textChanged, this, &CChildMatFrame2::RefreshGraph);
  bar.AddEdit(kUnitWeight, "比重量")->setMaximumWidth(90);
  vorn::Connect(bar.AddButton(kRegister, "登録"), &QPushButton::clicked, this, &CChildMatFrame2::OnRegister);
  vorn::Connect(bar.AddButton(kDelete, "削除"), &QPushButton::clicked, this, &CChildMatFrame2::OnDelete);
  vorn::Connect(bar.AddButton(kLibraryRegister, "ﾘｽﾄ登録"), &QPushButton::clicked, this,
          &CChildMatFrame2::OnLibraryRegister);
  vorn::Connect(bar.AddButton(kLibraryDelete, "ﾘｽﾄ削除"), &QPushButton::clicked, this, &CChildMatFrame2::OnLibraryDelete);
  bar.EndRow();
}

CDialogBar* CChildMatFrame2::CreateModelBar(const MaterialModel& model) {
  auto* bar = new CDialogBar(model.bar);
  auto addRadios = [&] {
    for (const MaterialRadio& radio : model.radios) {
      // Each pair gets its own group, since buttons sharing one would exclude those of the other
      // pairs too.
      auto* group = new QButtonGroup(bar);
      // A new material's parameters read 0, which the first button shows.
      bar->AddRadio(radio.first, radio.firstLabel, group)->setChecked(true);
      bar->AddRadio(radio.second, radio.secondLabel, group);
    }
  };
  bool radiosPlaced = false;
  for (const MaterialBarLine& line : model.lines) {
    if (line.heading) bar->AddHeading(line.heading);
    // A heading without fields marks the place of the radio buttons. A model without such a
    // heading gets them after its input lines.
    if (line.heading && line.fields.empty()) {
      addRadios();
      radiosPlaced = true;
    }
    for (const MaterialField& field : line.fields) bar->AddEdit(field.control, field.label);
  }
  if (!radiosPlaced) addRadios();
  for (const MaterialField& slope : model.stiffness) bar->AddEdit(slope.control, slope.label, true);

  // Connected only after all controls have been added, so the handlers find the bar complete. The
  // loop walks the input lines alone and does not visit the computed slope fields of
  // model.stiffness.
  for (const MaterialBarLine& line : model.lines)
    for (const MaterialField& field : line.fields) {
      QLineEdit* edit = bar->Edit(field.control);
      // These fields need no second connection for the graph, since UpdateStiffness repaints it as
      // well.
      if (kStiffnessTriggers.count(field.control))
        vorn::Connect(edit, &QLineEdit::textChanged, this, &CChildMatFrame2::UpdateStiffness);
      else if (kRepaintTriggers.count(field.control))
        vorn::Connect(edit, &QLineEdit::textChanged, this, &CChildMatFrame2::RefreshGraph);
    }
  bar->hide();
  return bar;
}

// Tests isHidden rather than isVisible because the constructor records the state before the window
// is on screen. At that time isVisible would be false even for the chosen bar.
CDialogBar* CChildMatFrame2::VisibleModelBar() const {
  for (CDialogBar* bar : m_aModelBars)
    if (!bar->isHidden()) return bar;
  return nullptr;
}

// Follows the typing without messages: a field that does not read counts 0, and the quiet reading
// fails only when no model is chosen. The material is a local, so the pointer given to the graph
// is valid only during the call.
void CChildMatFrame2::RefreshGraph() {
  CMxMaterial work;
  if (ReadBars(work, false)) m_pGraph->OnRefresh(&work);
}

int CChildMatFrame2::OnInitFrame() {
  setWindowTitle(QStringLiteral("材料"));
  QComboBox* model = m_pTopBar->Combo(kModel);
  // Refilling would otherwise raise the combo's signals.
  const QSignalBlocker quiet(model);
  model->clear();
  for (const MaterialModel& m : MaterialModels()) model->addItem(QString::fromUtf8(m.comboText));
  // An empty combo selects its first item when it is filled, so that choice is taken back here.
  model->setCurrentIndex(-1);
  return 1;
}

void CChildMatFrame2::SelectModelInCombo(int type) {
  QComboBox* model = m_pTopBar->Combo(kModel);
  const QSignalBlocker quiet(model);
  model->setCurrentIndex(IndexOfModel(type));
}

bool CChildMatFrame2::ShowModelBar(int type) {
  const int index = IndexOfModel(type);
  // For an unknown type the bar shown before stays. Otherwise all bars are hidden first, so that
  // exactly one remains for VisibleModelBar to find.
  if (index < 0) {
    Tell(kNoModel);
    return false;
  }
  for (CDialogBar* bar : m_aModelBars) bar->hide();
  m_aModelBars[index]->show();
  return true;
}

void CChildMatFrame2::LoadBars(const CMxMaterial& material, bool withNumber) {
  // The combo is set before the fields because the edit handlers choose their bar by its index.
  // Under the old index, a field written below could be evaluated for the wrong model.
  SelectModelInCombo(material.m_nType);
  CDialogBar& top = *m_pTopBar;
  // A library entry is loaded without its number, so the one typed in the bar stays.
  if (withNumber) top.SetText(kNumber, vorn::StrFormat("%d", material.m_nNo));
  top.SetText(kName, material.GetComment());
  top.SetReal(kShearCoef, material.m_dShearCoef);
  top.SetReal(kUnitWeight, material.m_dUnitWeight);
  const int index = IndexOfModel(material.m_nType);
  // For an unknown type only the top bar has been filled, as there is no model bar to take the
  // parameters.
  if (index < 0) return;
  const MaterialModel& model = MaterialModels()[index];
  CDialogBar& bar = *m_aModelBars[index];
  for (const MaterialBarLine& line : model.lines)
    for (const MaterialField& field : line.fields)
      bar.SetReal(field.control, field.param == MaterialField::kE ? material.m_dE : material.m_dP[field.param]);
  for (const MaterialRadio& radio : model.radios) {
    const double value = material.m_dP[radio.param];
    // Two stored values may stand for the first button, and every other value shows the second.
    // ReadBars writes back firstValue or secondValue, so the stored number can change although the
    // button does not.
    const bool first = value == radio.firstShownA || value == radio.firstShownB;
    bar.SetChecked(radio.first, first);
    bar.SetChecked(radio.second, !first);
  }
}

bool CChildMatFrame2::ReadBars(CMxMaterial& material, bool tell) {
  // The index is checked first because it selects both the model description and the bar. The
  // material number is left to the callers, which read it with their own limits. After a refusal
  // the target may be partly filled, so callers pass a local and drop it.
  const int index = m_pTopBar->Combo(kModel)->currentIndex();
  if (index < 0 || index >= kMaterialModelCount) {
    if (tell) Tell(kIncomplete);
    return false;
  }
  const MaterialModel& model = MaterialModels()[index];
  const CDialogBar& top = *m_pTopBar;
  const CDialogBar& bar = *m_aModelBars[index];
  // Told, the first field that cannot be taken stops the reading; quiet, it counts 0.
  const auto real = [tell](const CDialogBar& from, int control, double& to) {
    // Set to 0 beforehand so that a quiet reading has a defined value. The comma expression
    // discards the result of PeekReal and yields true, so a quiet reading does not stop at a bad
    // field.
    to = 0.0;
    return tell ? from.ReadReal(control, to) : (from.PeekReal(control, to), true);
  };
  material.m_nType = model.type;
  std::string name = top.Text(kName);
  if (tell && !top.ReadText(kName, name)) return false;
  material.SetComment(name);
  if (!real(top, kShearCoef, material.m_dShearCoef) || !real(top, kUnitWeight, material.m_dUnitWeight)) return false;
  for (const MaterialBarLine& line : model.lines)
    for (const MaterialField& field : line.fields)
      if (!real(bar, field.control, field.param == MaterialField::kE ? material.m_dE : material.m_dP[field.param]))
        return false;
  for (const MaterialRadio& radio : model.radios)
    material.m_dP[radio.param] = bar.IsChecked(radio.first) ? radio.firstValue : radio.secondValue;
  if (!model.derivedE) return true;
  // E = p0 / p1 only where it is a number; a material without one is not stored.
  const double e = material.m_dP[1] != 0 ? material.m_dP[0] / material.m_dP[1] : 0.0;
  material.m_dE = std::isfinite(e) ? e : 0.0;
  // The graph accepts the 0 put in for a missing E. Registering does not, and the message tells a
  // zero divisor from an overflow.
  if (!tell || (material.m_dP[1] != 0 && std::isfinite(e))) return true;
  const MaterialField* divisor = MaterialDivisorField(model);
  vorn::CurrentPrompts().Message(material.m_dP[1] == 0
                                     ? std::string(divisor->label) + "が0のため、ヤング率を求められません"
                                     : std::string("ヤング率が大きすぎます"),
                                 vorn::Buttons::ok, vorn::Icon::warning);
  return false;
}

void CChildMatFrame2::UpdateStiffness() {
  // Comes first because the method returns early for models without the stress and strain fields,
  // whose graph must follow all the same.
  RefreshGraph();
  const int index = m_pTopBar->Combo(kModel)->currentIndex();
  if (index < 0 || index >= kMaterialModelCount) return;
  CDialogBar& bar = *m_aModelBars[index];
  if (!bar.Has(1067) || !bar.Has(1068)) return;
  // A text that reads not counts 0 here; registering refuses it.
  const auto peek = [&bar](int id) {
    double value = 0.0;
    bar.PeekReal(id, value);
    return value;
  };
  // The first point is measured from the origin, each later one from its predecessor. With 200 at
  // 0.001 and then 300 at 0.006, the first slope is 200000, the second (300 - 200) / (0.006 -
  // 0.001) = 20000, and its ratio 0.1.
  double stress = peek(1067);
  double strain = peek(1068);
  double k1 = 0;
  // Without this field k1 stays 0, and then no ratio is written below.
  if (bar.Has(1073)) {
    k1 = strain != 0 ? stress / strain : 0;
    bar.SetText(1073, strain != 0 ? Real(k1) : "0");
  }
  for (const StiffnessPoint& point : kStiffnessPoints) {
    // The first pair missing from the bar ends the walk, so a model with fewer points uses only
    // the front of the table.
    if (!bar.Has(point.stress) || !bar.Has(point.strain)) return;
    const double s = peek(point.stress);
    const double e = peek(point.strain);
    if (bar.Has(point.slope)) {
      // Two points at the same strain would divide by zero; their slope is shown as 0.
      const double k = e != strain ? (s - stress) / (e - strain) : 0;
      bar.SetText(point.slope, e != strain ? Real(k) : "0");
      if (bar.Has(point.ratio) && k1 != 0) bar.SetText(point.ratio, Real(k / k1));
    }
    // The point becomes the start of the next segment even when the bar has no slope field for it.
    stress = s;
    strain = e;
  }
}

void CChildMatFrame2::OnModelChange() {
  // Only the bar is switched. Each model bar keeps its own texts, so values typed for one model
  // are not carried over to another.
  const int type = ModelOfIndex(m_pTopBar->Combo(kModel)->currentIndex());
  if (type < 0) return;
  ShowModelBar(type);
  RefreshGraph();
}

bool CChildMatFrame2::OnRegister() {
  CMxMaterial work;
  if (!ReadBars(work, true) ||
      !m_pTopBar->ReadNumber(kNumber, work.m_nNo, 1, INT_MAX, RefusedNumberMessage("材料番号")))
    return false;
  CMaterialsTable& table = m_doc.DataMng().m_materials;
  if (CMxMaterial* found = table.FindByNumber(work.m_nNo)) {
    // An identical row is not rewritten and the model is not marked as modified. The state is
    // still recorded, because the texts can differ where the values do not, as with "1" and "1.0".
    if (found->IsEqual(&work)) {
      MarkRegistered();
      return true;
    }
    if (Ask(kOverwrite, vorn::Icon::question) != vorn::Answer::ok) return false;
    found->Assign(&work);
    table.Touch();
  } else {
    // The row is filled before it is offered to the table. If the table is full or refuses it, it
    // still belongs to this method and is deleted.
    auto* row = new CMxMaterial;
    row->Assign(&work);
    if (!table.CanHold(1) || !table.AddRow(row)) {
      delete row;
      vorn::CurrentPrompts().Message("材料をこれ以上登録できません", vorn::Buttons::ok, vorn::Icon::warning);
      return false;
    }
  }
  g_bModified = 1;
  MarkRegistered();
  m_pList->Refill();
  return true;
}

std::string CChildMatFrame2::ShownState() const {
  // Only the visible model bar counts; texts left in the hidden ones do not make the work
  // unregistered.
  const CDialogBar* shown = VisibleModelBar();
  return m_pTopBar->FieldState() + (shown ? shown->FieldState() : std::string());
}

bool CChildMatFrame2::HasUnregisteredWork() const { return ShownState() != m_strRegistered; }

bool CChildMatFrame2::LetGoOfWork() {
  // Without changes this is true at once and nothing is asked. Otherwise OnRegister is handed over
  // as the action that registers, and its result tells whether that succeeded.
  return !HasUnregisteredWork() ||
         AskToRegisterWorkCopy(UnregisteredWorkQuestion("材料", m_pTopBar->Text(kNumber)), [this] { return OnRegister(); });
}

void CChildMatFrame2::OnModelReplaced() {
  // All the model bars are cleared, not only the visible one, so no value of the old model
  // reappears on a change of type. The state is recorded at the end, when the initial bar is
  // showing.
  m_pTopBar->ClearFields();
  for (CDialogBar* bar : m_aModelBars) bar->ClearFields();
  ShowModelBar(kInitialType);
  m_pGraph->OnRefresh(nullptr);
  MarkRegistered();
}

void CChildMatFrame2::OnDelete() {
  std::string text;
  // The position is kept so that the list can select by it again once the material is gone.
  int position = -1;
  CMxMaterial* material = m_pList->GetSelectedItem(text, position);
  if (!material) {
    Tell(kChooseFirst);
    return;
  }
  if (Ask("材料 " + text + " を削除してよろしいですか?", vorn::Icon::information) != vorn::Answer::ok) return;
  TableRemoveRecord(m_doc.DataMng().m_materials, material);
  RefreshListAndSelect(position);
  g_bModified = 1;
}

// Returns 1 after a deletion and 0 for a null material or a declined question. Unlike OnDelete it
// is given its material by the caller and refills the list without selecting a position.
int CChildMatFrame2::OnDeleteMaterial(CMxMaterial* material) {
  if (!material) return 0;
  if (Ask(material->GetComment() + "を削除します", vorn::Icon::question) != vorn::Answer::ok) return 0;
  TableRemoveRecord(m_doc.DataMng().m_materials, material);
  g_bModified = 1;
  m_pList->Refill();
  return 1;
}

int CChildMatFrame2::OnMaterialSelected(CMxMaterial* material) {
  if (!material) return 0;
  LoadBars(*material, true);
  ShowModelBar(material->m_nType);
  // Loading the fields can repaint the graph from a half-filled bar, so the finished material is
  // drawn once more here. The state is recorded last, when its bar is the visible one.
  m_pGraph->OnRefresh(material);
  MarkRegistered();
  return 1;
}

void CChildMatFrame2::RefreshListAndSelect(int position) { m_pList->RefillAndSelect(position); }

void CChildMatFrame2::OnLibraryDropDown() {
  // An empty library is explained once per window, and only if there is a problem to report.
  if (g_MaterialLibrary.GetRowCount() == 0 && !m_bLibraryProblemShown) {
    const std::string problem = LibraryProblem(kMaterialLibraryFile);
    if (!problem.empty()) {
      m_bLibraryProblemShown = true;
      vorn::CurrentPrompts().Message(
          std::string("材料ライブラリ ") + kMaterialLibraryFile + " を読み込めなかったため、一覧は空です。\n" + problem,
          vorn::Buttons::ok, vorn::Icon::warning);
    }
  }
  QComboBox* combo = m_pTopBar->Combo(kName);
  // The refilling empties the edit field, so the text is saved here and put back at the end.
  const QString kept = combo->currentText();
  const QSignalBlocker quiet(combo);
  combo->clear();
  QStringList labels;
  for (int i = 0; i < g_MaterialLibrary.GetRowCount(); ++i)
    if (const CMxMaterial* entry = g_MaterialLibrary.At(i)) labels << QString::fromStdString(entry->GetLabel());
  std::sort(labels.begin(), labels.end(), [](const QString& a, const QString& b) { return a.compare(b) < 0; });
  combo->addItems(labels);
  // Takes back the selection made by the filling, and must precede setEditText because it clears
  // the text. With no current item, OnLibraryDelete asks for a choice until an entry is picked.
  combo->setCurrentIndex(-1);
  combo->setEditText(kept);
}

void CChildMatFrame2::OnLibrarySelect(int index) {
  QComboBox* combo = m_pTopBar->Combo(kName);
  if (index < 0 || index >= combo->count()) return;
  const std::string text = combo->itemText(index).toStdString();
  const CMxMaterial* entry = FindLibraryEntry(g_MaterialLibrary, text);
  if (!entry) {
    Tell("材料名[" + text + "]が見つかりません");
    return;
  }
  // The material number stays as typed and the state is not recorded, so an entry that changes the
  // fields counts as unregistered work.
  LoadBars(*entry, false);
  ShowModelBar(entry->m_nType);
  m_pGraph->OnRefresh(entry);
}

void CChildMatFrame2::OnLibraryRegister() {
  CMxMaterial work;
  // The number is read without the lower limit of 1 that OnRegister sets.
  if (!ReadBars(work, true) || !m_pTopBar->ReadNumber(kNumber, work.m_nNo)) return;
  if (work.GetComment().empty()) {
    Tell("材料名を指定してください");
    return;
  }
  if (CMxMaterial* entry = FindLibraryEntry(g_MaterialLibrary, work.GetComment())) {
    // An entry with the same contents needs neither a question nor a new write.
    if (entry->IsEqual(&work)) return;
    if (Ask(kOverwrite, vorn::Icon::question) != vorn::Answer::ok) return;
  }
  PutLibraryMaterial(g_MaterialLibrary, g_strDataDir, work, vorn::CurrentPrompts());
}

void CChildMatFrame2::OnLibraryDelete() {
  QComboBox* combo = m_pTopBar->Combo(kName);
  // Goes by the chosen item, not by the text in the field, so a name merely typed deletes nothing.
  // The model's own table is not touched.
  const int chosen = combo->currentIndex();
  if (chosen < 0) {
    Tell(kChooseFirst);
    return;
  }
  const std::string text = combo->itemText(chosen).toStdString();
  if (!FindLibraryEntry(g_MaterialLibrary, text)) {
    Tell("材料名[" + text + "]が見つかりません");
    return;
  }
  RemoveLibraryMaterial(g_MaterialLibrary, g_strDataDir, text, vorn::CurrentPrompts());
}

void CChildMatFrame2::OnGotoError() { m_pList->OnGotoError(); }

bool CChildMatFrame2::OnCommand(int id) {
  // Only a graph with the focus takes the copy command; otherwise it is reported as not handled.
  if (id != kEditCopy || !m_pGraph->hasFocus()) return false;
  m_pGraph->OnEditCopy();
  return true;
}

bool CChildMatFrame2::OnUpdateCommand(CCmdUI& ui) {
  // Must stay the same test as in OnCommand, or the command could be enabled with nothing here to
  // carry it out.
  if (ui.m_nID != kEditCopy || !m_pGraph->hasFocus()) return false;
  ui.Enable(true);
  return true;
}
