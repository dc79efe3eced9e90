#pragma once
// The model: every table and single-record block of one analysis model, the
// inspection-point and influence-line tables, the data check's findings and
// the print settings. The document holds exactly one.
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "auxdata/DkTables.h"
#include "auxdata/InfTable.h"
#include "records/MxErrorList.h"
#include "tables/CQLineTable.h"
#include "tables/CQuadTable.h"
#include "tables/CpTable.h"
#include "tables/CreepTable.h"
#include "tables/DForceTable.h"
#include "tables/ElementsTable.h"
#include "tables/ForcesTable.h"
#include "tables/FunctionsTable.h"
#include "tables/GPropertyTable.h"
#include "tables/LeTable.h"
#include "tables/MassTable.h"
#include "tables/MaterialsTable.h"
#include "tables/NSpringTable.h"
#include "tables/NdEqualTable.h"
#include "tables/NodesTable.h"
#include "tables/PLoadTable.h"
#include "tables/PShellTable.h"
#include "tables/PresTable.h"
#include "tables/PrestressTable.h"
#include "model/PrintSettings.h"
#include "tables/PropertyTables.h"
#include "tables/QuakeTable.h"
#include "tables/RigidTable.h"
#include "tables/SOutputTable.h"
#include "tables/SectionTable.h"
#include "tables/StrainTable.h"
#include "tables/SufLoadTable.h"
#include "tables/SupportTable.h"
#include "tables/MxAnalysis.h"
#include "records/MxDamping.h"
#include "records/MxDynamic.h"
#include "records/MxEigen.h"
#include "records/MxGravity.h"
#include "records/MxInitialCondition.h"
#include "records/MxOutput.h"
#include "records/MxTitle.h"
#include "records/MxWeight.h"

class CDataCheckRun;
struct ImportOptions;

// The data version this program writes.
constexpr int g_nDataVersion = 603;

class CMxDataMng {
 public:
  CMxDataMng();
  ~CMxDataMng();
  CMxDataMng(const CMxDataMng&) = delete;
  CMxDataMng& operator=(const CMxDataMng&) = delete;

  void ClearAll();
  CDataTable* GetTableById(int id);
  // The inspection-point tables in member order.
  std::vector<CDataTable*> InspectionTables();
  // The tables ClearAll empties, in member order.
  std::vector<CDataTable*> ClearedTables();
  int HasDynamicData();
  void UpdateCheckpointStep();
  CMxMaterial* FindMaterial(int number) const;

  // The document body of the given version, stored or loaded by the archive's
  // direction. Loading expects a model that ClearAll emptied (or a new one).
  void Serialize(vorn::CArchive& ar, int version);

  // Model utilities for the drawing, the data check and the editors.
  void ProjectNodes(double a1, double a2, double a3, double a4, double a5, double a6, int view);
  void BindNodes();
  void BindProperties();
  void GetNodeExtent(double& minX, double& minY, double& maxX, double& maxY);
  // Appends to `items` every load-case number the load tables use that is not
  // there yet, in the order the tables are walked.
  void FillLoadCaseCombo(std::vector<int>& items);

  // Conversions.
  void DistLoadToMass(int directions, int loadCase, int copyComments);
  void NodeLoadToMass(int loadCase, int directions, int copyComments);
  int MovePrestressToPres(int firstRow, int ask);

  // The solver text, the exchange format, the inspection-point file and the
  // auxiliary file of pushover runs (defined in io/).
  // Text mode: 0 and 3 static and pushover input, 1 dynamic, 2 eigenvalue,
  // -1 full export. A loading archive reads the whole text into the model
  // (ReadSolverText; a caller that reports to the user calls that directly).
  void SerializeText(vorn::CTextArchive& ar, int mode);
  void WriteStaticInput(vorn::CTextArchive& ar);
  void WriteDynamicInput(vorn::CTextArchive& ar);
  void WriteEigenInput(vorn::CTextArchive& ar);
  void WriteFullText(vorn::CTextArchive& ar);
  // A line that a reading passed over, for the message after an import:
  // a keyword no reading knows, a line outside any section, a card cut
  // short, or the keyword of a section that a merge does not read.
  enum class PassReason { unknownKeyword, outsideSection, cardCutShort, notMerged };
  struct PassedLine {
    int line = 0;      // from 1
    PassReason reason = PassReason::outsideSection;
    std::string text;  // the line as in the file; empty for a card cut short
    std::string made;  // what the reading made of a card cut short; empty when dropped
  };
  // What a reading did besides appending the rows of its sections.
  struct TextReadReport {
    int droppedBearings = 0;     // "/hsupport" rows of a type with no table
    int droppedPinBearings = 0;  // "/gsupport" rows of a type with no table
    int movedStresses = 0;       // initial stresses turned into initial forces; -1 declined
    int rowsRead = 0;            // rows the sections added
    int blocksRead = 0;          // blocks whose keyword line was read
    // The first lines passed over, in the file's order, and how many there were.
    std::vector<PassedLine> passedOver;
    int passedOverCount = 0;
  };
  // Throws TableFullError when a section brings more rows than its table
  // holds; the model is then as it was before. SerializeExchange likewise.
  TextReadReport ReadSolverText(vorn::CTextArchive& ar);
  // Adds the model of a solver text to this one as the options say (defined
  // in io/ImportMerge.cpp). Returns 1 when merged; 0 when refused with a
  // message, the model then as it was. Throws as ReadSolverText, likewise
  // leaving the model as it was.
  int ImportMerge(vorn::CTextArchive& ar, const ImportOptions& options, TextReadReport* report = nullptr);
  void SerializeExchange(vorn::CTextArchive& ar);
  void WriteInspectionFile(vorn::CTextArchive& ar);
  // Writes the auxiliary file; returns the error text, empty on success.
  std::string Serialize4H(const std::string& path);

  // The data check (io/DataCheck.cpp, io/DataCheckLoads.cpp). Kind: 1 static,
  // 2 dynamic, 3 eigenvalue, 4 pushover, 0 all but the pushover-only check.
  // Each check returns the number of findings it added, -1 once the list is full.
  int CheckData(int kind);
  int CheckNodes();
  int CheckElements();
  int CheckSupports();
  int CheckSections();
  int CheckScalars();
  int CheckElasticBeams();
  int CheckNonlinearSprings();
  int CheckGaps();
  int CheckPropertyNumbers();
  int CheckMaterials();
  int CheckNodalLoads();
  int CheckForcedDisplacements();
  int CheckDistributedLoads();
  int CheckInitialStresses();
  int CheckStaticAnalysis();
  int CheckStaticFiles();
  int CheckCreep();
  int CheckInitialStrains();
  int CheckInitialForces();
  int CheckMasses();
  int CheckGroundAccelerations();
  int CheckDamping();
  int CheckPropagationVelocity();
  int CheckWaveforms();
  int CheckDynamicFiles();
  int CheckDynamicAnalysis();
  int CheckEigenFiles();
  int CheckFailureRegions();
  int CheckRigidBodies();
  int CheckNodeEquals();
  int CheckShellElements();
  int CheckCurvedElements();
  int CheckTrusses();
  int CountPropertyNumber(int number);
  bool IsMaterialUsed(int material);
  bool HasSelfWeight(int property);
  bool HasMaterialDensity();
  bool HasLoadCaseLoads(int loadCase);

  // Steel plates of pushover runs (io/SteelPlates.cpp).
  int EvalSteelPlates();
  void CalcPlateParams(double b, int panels, double t, double sy, double e, double bs, double ts, double a,
                       int narrower, double w, double& r, double& rs, double& rtau, double& gamma,
                       double& gammaReq, double& lambda);
  int GetPushoverDirection();
  double FindRegionInterval(int region);
  int GetMemberDirection(const CMxElement& element);
  int GetSectionOrientation(const CMxSection& section, int memberDirection);
  double GetSteelYieldForce(const CMxSection& section);

  // Result sizes of dynamic runs (io/OutputSize.cpp).
  int64_t CountFibers();
  int64_t CountElementFibers(const CMxElement& element);
  double EstimateStressFileSize(int64_t fibers, int64_t steps);
  double EstimateOutputSize(int64_t nodes, int64_t elements, int64_t fibers, int64_t steps);
  bool ConfirmOutputSize(int ask);

  // Directories, each ending in "/", that the checks open the analyses'
  // files in: the document's (empty before it is first stored or loaded)
  // and the program's.
  std::string m_strDocDir;
  std::string m_strExeDir;
  // The lookups of the check run in progress; null between runs.
  CDataCheckRun* m_pCheckRun = nullptr;

  // Members in the order of construction.
  CMxTitle m_title;
  CMxSetspc m_setspc;
  CNodesTable m_nodes;
  CElementsTable m_elements;
  CSupportTable m_supports;
  CForcesTable m_forces;
  CForcesTable m_endisp;
  CPLoadTable m_pload;
  CMassTable m_mass;
  COldNodeForceTable m_oldNodeForces;
  CDForceTable m_dforce;
  CMaterialsTable m_materials;
  CSectionsTable m_sections;
  CScalarTable m_scalar;
  CGPropertyTable m_oldGProperty;
  CGPropertyTable m_gproperty;
  CNSpringTable m_nspring;
  CNsp2Table m_nsp2;
  CGapTable m_gap;
  CQuakeTable m_quake;
  CPrestressTable m_prestress;
  CFunctionsTable m_functions;
  CCreepTable m_creep;
  CStrainTable m_strain;
  CHSupportTable m_hsupportInput;
  CHSupportTable m_movableBearings;
  CHSupportTable m_fixedBearings;
  CHSupportTable m_collisionSprings;
  CPcCableTable m_cables;
  CPcCableTable m_pivotBearings;
  CGTrussTable m_trusses;
  CGSupportTable m_gsupportInput;
  CGSupportTable m_pinRollers;
  CGSupportTable m_fixedPins;
  CGSupportTable m_pivotBpb;
  CRbcksTable m_rbcks;
  CRigidTable m_rigid;
  CNdEqualTable m_ndequal;
  CPresTable m_pres;
  CSOutputTable m_soutput;
  CPShellTable m_pshell;
  CCQuadTable m_cquad;
  CSufLoadTable m_sufload;
  CCQLineTable m_cqline;
  CMxGravity m_gravity;
  CMxDamping m_damping;
  CMxBase m_base;
  CMxInitialCondition m_initial1;
  CMxInitialCondition m_initial2;
  CMxRestart m_restart1;
  CMxRestart m_restart2;
  CMxCkpoint m_ckpoint1;
  CMxCkpoint m_ckpoint2;
  CMxCkpoint m_ckpoint3;
  CMxDynamic m_dynamic;
  CMxAnalysis m_analysis;
  CMxOutput m_output;
  CMxEigen m_eigen;
  CPrintSettings m_print;
  CMxErrorList m_errors;
  CMxWeight m_weight;
  CLeTable m_le;
  CCpTable m_cp;
  CInfNodesTable m_infNodes;
  CInfSupportTable m_infSupport;
  CInfElementsTable m_infElements;
  CInfPropertyTable m_infProperty;
  CInfScalarTable m_infScalar;
  CInfMaterialsTable m_infMaterials;
  CInfLNameTable m_infLName;
  CInfSkeltonTable m_infSkelton;
  CInfLineTable m_infLine;
  CInfLLiveTable m_infLLive;
  CInfTLiveTable m_infTLive;
  CInfSLoadTable m_infSLoad;
  CInfDImpactTable m_infDImpact;
  CInfRImpactTable m_infRImpact;
  CInfFImpactTable m_infFImpact;
  CInfCrowdTable m_infCrowd;
  CDktTable m_dkt;
  CDkhTable m_dkh;
  CDkuTable m_dku;
  CDknTable m_dkn;
  CDkaTable m_dka;
  CDkdTable m_dkd;
  CDkcTable m_dkc;
  CDkpTable m_dkp;
  CDkrTable m_dkr;
  CDksTable m_dks;
  CDkkTable m_dkk;
  CDkmTable m_dkm;
  // Handed from an analysis command to its run, never stored: the keys held
  // at the run button (0 none, 1 Shift, 2 Ctrl) and the mail settings.
  int m_nRunKeyState = 0;
  std::string m_strMailTo;
  std::string m_strMailSubject = "解析終了";
  int m_nUnused = 1;

 private:
  // The tables of the members with the role, in member order.
  std::vector<CDataTable*> TablesWith(unsigned role);
};

// The data manager constructed last; null once it is destroyed.
extern CMxDataMng* g_pDataMng;

// The material lookup of the steel-box recognition, on the model g_pDataMng points to.
std::optional<int> ModelMaterialType(int materialNumber);
