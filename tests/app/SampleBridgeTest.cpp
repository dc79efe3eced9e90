// The sample bridge in res/sample: made by its builder, opened through the
// program's own gate and passing the data check of every analysis.
#include "SampleBridge.h"
#include "ShellTestSupport.h"
#include "io/CheckFixture.h"

namespace {

std::string SamplePath() { return std::string(VORN_TEST_DATA) + "/../../" + sample_bridge::kRelativePath; }

}  // namespace

// The shipped file is what the builder makes; when the builder changes, the
// test writes the new file beside the build and says where it is.
TEST(SampleBridge, TheShippedFileIsTheBuiltBridge) {
  CMxDataMng model;
  sample_bridge::Build(model);
  const std::string built = DocumentBytes(model);
  std::string shipped;
  try {
    shipped = vorn::ReadWholeFile(SamplePath());
  } catch (const std::runtime_error&) {
  }
  if (shipped != built) {
    const auto folder = std::filesystem::read_symlink("/proc/self/exe").parent_path() / "sample";
    std::filesystem::create_directories(folder);
    const std::string fresh = (folder / "bridge.fem").string();
    WriteBytes(fresh, built);
    FAIL() << "the sample differs from its builder; copy " << fresh << " to " << sample_bridge::kRelativePath;
  }
}

TEST_F(ShellTest, TheSampleBridgeOpensAndPassesTheDataCheck) {
  ASSERT_TRUE(Start(SamplePath()));
  ASSERT_NE(Doc(), nullptr);
  CMxDataMng& model = Doc()->DataMng();
  struct Count {
    const char* table;
    int rows;
  };
  const Count counts[] = {
      {"nodes", model.m_nodes.GetRowCount()},       {"elements", model.m_elements.GetRowCount()},
      {"sections", model.m_sections.GetRowCount()}, {"materials", model.m_materials.GetRowCount()},
      {"supports", model.m_supports.GetRowCount()}, {"distributed loads", model.m_pload.GetRowCount()},
      {"nodal loads", model.m_forces.GetRowCount()}, {"masses", model.m_mass.GetRowCount()},
      {"waveforms", model.m_functions.GetRowCount()}, {"ground motion", model.m_quake.GetRowCount()},
  };
  for (const Count& c : counts) EXPECT_GT(c.rows, 0) << c.table;

  for (int kind : {1, 2, 3, 4}) {
    SCOPED_TRACE(kind);
    model.CheckData(kind);
    EXPECT_EQ(model.m_errors.GetCount(), 0) << testing::PrintToString(FindingsOf(model.m_errors));
  }
}
