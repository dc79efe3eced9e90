// Every file failure reads the same way: the text of the failed operation,
// an empty line, and the cause in the interface's language.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <string>
#include <system_error>
#include <utility>

#include "SmallModel.h"
#include "io/ErrorText.h"
#include "io/Exchange.h"
#include "io/InspectionFile.h"
#include "io/RunFiles.h"
#include "io/ScrambledCopy.h"
#include "io/SolverText.h"
#include "model/Document.h"
#include "platform/AtomicFile.h"
#include "platform/FileFailure.h"
#include "platform/FileRead.h"
#include "records/MxWave.h"
#include "support/FailingAllocation.h"
#include "support/TempFolder.h"

namespace {

// Writes beyond a few bytes fail as on a full disk (EFBIG), for the scope.
class FileSizeLimit {
 public:
  FileSizeLimit() : m_previousHandler(std::signal(SIGXFSZ, SIG_IGN)) {
    ::getrlimit(RLIMIT_FSIZE, &m_previous);
    rlimit small = m_previous;
    small.rlim_cur = 4;
    ::setrlimit(RLIMIT_FSIZE, &small);
  }
  ~FileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &m_previous);
    std::signal(SIGXFSZ, m_previousHandler);
  }

 private:
  void (*m_previousHandler)(int);
  rlimit m_previous;
};

class FileFailures : public testing::Test {
 protected:
  void SetUp() override {
    small_model::Fill(model_);
  }

  TempFolder folder_;
  CMxDataMng model_;
};

TEST_F(FileFailures, AFullDiskGivesTheCauseInJapanese) {
  const std::string path = folder_.File("out");
  vorn::WriteFileAtomically(folder_.File("input.dat"), "/title\nBridge\n");
  const std::string cannotOpen = path + kCannotOpenSuffix + "\n\nﾃﾞｨｽｸﾌﾙ";
  const struct {
    const char* name;
    std::function<std::string()> write;
    std::string message;
  } cases[] = {
      {"exchange", [&] { return SaveExchange(model_, path); }, cannotOpen},
      {"inspection", [&] { return SaveInspectionFile(model_, path); }, cannotOpen},
      {"solver text", [&] { return SaveSolverText(model_, path, -1); }, cannotOpen},
      {"auxiliary file", [&] { return model_.Serialize4H(path); }, cannotOpen},
      {"solver input",
       [&] {
         std::string error;
         WriteSolverInput(model_, path, 0, error);
         return error;
       },
       "解析ﾌｧｲﾙ" + path + "が保存できません\n\nﾃﾞｨｽｸﾌﾙ"},
      {"batch file",
       [&] {
         std::string error;
         WriteTextFile(path, "quil3s.exe\r\nPAUSE\r\n", error);
         return error;
       },
       "ﾌｧｲﾙ名:" + path + "が保存できません\n\nﾃﾞｨｽｸﾌﾙ"},
      {"scrambled copy", [&] { return MakeScrambledCopy(folder_.File("input.dat"), path, 1); },
       std::string(kCopyNotWritten) + "\n\nﾃﾞｨｽｸﾌﾙ"},
      {"document",
       [&] {
         try {
           SaveDocument(model_, path);
         } catch (const DocumentError& e) {
           return std::string(e.what());
         }
         return std::string();
       },
       "データファイルを保存できませんでした\n\nﾃﾞｨｽｸﾌﾙ"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string message;
    {
      FileSizeLimit full;
      message = c.write();
    }
    EXPECT_EQ(message, c.message);
    EXPECT_FALSE(std::filesystem::exists(path));
  }
}

// The causes of the interface by error number; a number outside them keeps
// the system's text and the number.
TEST(FileFailureCauses, ByErrorNumber) {
  const std::pair<int, const char*> causes[] = {
      {0, "ｴﾗｰなし"},
      {ENOENT, "不正ﾊﾟｽ"},
      {EACCES, "ﾌｧｲﾙｱｸｾｽ禁止"},
      {EROFS, "ﾌｧｲﾙｱｸｾｽ禁止"},
      {EMFILE, "ｵｰﾌﾟﾝﾌｧｲﾙ数超過"},
      {EIO, "ﾊｰﾄﾞｳｪｱｴﾗｰ"},
      {ENOSPC, "ﾃﾞｨｽｸﾌﾙ"},
      {EDQUOT, "ﾃﾞｨｽｸﾌﾙ"},
      {EBUSY, "SHARE.EXE未ﾛｰﾄﾞまたは共有領域ﾛｯｸ済み"},
      {EINVAL, "Invalid argument (22)"},
      {EXDEV, "Invalid cross-device link (18)"},
      {ESTALE, "Stale file handle (116)"},
      {ENXIO, "No such device or address (6)"},
      {12345, "Unknown error 12345 (12345)"},
  };
  for (const auto& [number, text] : causes) EXPECT_EQ(vorn::FileErrorCauseText(number), text) << number;
  EXPECT_EQ(vorn::FileErrorCauseText(ENOENT, vorn::FileAccess::read), "ﾌｧｲﾙ未定義");
  const std::system_error crossDevice(EXDEV, std::generic_category(), "cannot replace /w/b.fem");
  EXPECT_EQ(vorn::FileFailureCause(crossDevice), "Invalid cross-device link (18)");
}

// A file shorter than any document says where its data ends, from the bytes
// and from the file.
TEST_F(FileFailures, ADocumentShorterThanItsHeaderSaysWhereItEnds) {
  const std::string bytes = DocumentBytes(model_);
  const std::string path = folder_.File("short.fem");
  for (size_t size : {size_t{0}, size_t{9}, size_t{103}}) {
    SCOPED_TRACE(size);
    const std::string message = "データファイルが正しくありません\n\n先頭から " + std::to_string(size) +
                                " ﾊﾞｲﾄ目でﾃﾞｰﾀが途切れているか、ﾃﾞｰﾀが正しくありません";
    EXPECT_EQ(CheckDocumentLength(size), message);
    vorn::WriteFileAtomically(path, bytes.substr(0, size));
    for (const auto& load : std::initializer_list<std::function<void()>>{
             [&] { LoadDocumentBytes(bytes.substr(0, size)); }, [&] { LoadDocument(path); }}) {
      try {
        load();
        ADD_FAILURE() << "read";
      } catch (const DocumentError& e) {
        EXPECT_EQ(std::string(e.what()), message);
      }
    }
  }
  EXPECT_EQ(CheckDocumentLength(104), "");
}

// A document that ends early: the reason in Japanese, with the place.
TEST_F(FileFailures, ADamagedDocumentSaysWhereInJapanese) {
  const std::string bytes = DocumentBytes(model_);
  const std::string cut = bytes.substr(0, bytes.size() / 2);
  try {
    LoadDocumentBytes(cut);
    ADD_FAILURE() << "read";
  } catch (const DocumentError& e) {
    const std::string message = e.what();
    EXPECT_EQ(message.rfind("データファイルが正しくありません\n\n先頭から ", 0), 0u) << message;
    EXPECT_NE(message.find(" ﾊﾞｲﾄ目でﾃﾞｰﾀが途切れているか、ﾃﾞｰﾀが正しくありません"), std::string::npos) << message;
    EXPECT_EQ(message.find_first_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ"), std::string::npos)
        << message;
  }
}

}  // namespace

// A card written when memory runs short is a failed write like any other:
// the save says so, the program goes on and the file it was to replace stays
// whole. The waveform's card runs past the card writer's buffer, so that the
// failure comes both while the card is built and where its rest is appended.
TEST_F(FileFailures, ACardThatRunsShortOfMemoryIsAFailedWrite) {
  auto& wave = small_model::Add<CMxWave>(model_.m_functions);
  wave.m_nNo = 1;
  wave.m_aValues.assign(120, 0.25);
  const std::string path = folder_.File("model.dat");
  vorn::WriteFileAtomically(path, "old file\n");
  ASSERT_EQ(SaveSolverText(model_, folder_.File("whole.dat"), -1), "");
  const std::string whole = vorn::ReadWholeFile(folder_.File("whole.dat"));
  ASSERT_NE(whole.find("0.25"), std::string::npos);

  int failed = 0;
  for (long count = 0;; ++count) {
    test_support::FailAllocationAfter(count);
    const std::string error = SaveSolverText(model_, path, -1);
    const bool came = test_support::StopFailingAllocation();
    if (error.empty()) {
      ASSERT_EQ(vorn::ReadWholeFile(path), whole) << "allocation " << count;
      if (!came) break;
      vorn::WriteFileAtomically(path, "old file\n");
      continue;
    }
    ++failed;
    ASSERT_EQ(vorn::ReadWholeFile(path), "old file\n") << "allocation " << count << ": " << error;
  }
  EXPECT_GT(failed, 0);
}
