/*
 * Checks the text helpers and the run data's content as plain functions, with no window or file
 * involved: each case passes a string in and compares the exact result.
 */
#include <gtest/gtest.h>

#include "app/RunData.h"
#include "app/TextRoutines.h"

// The path is cut at its last slash, which is dropped too. A file directly under the root
// therefore gives the same empty result as a name without any slash.
TEST(TextRoutines, DirectoryOfPath) {
  const struct {
    const char* path;
    const char* directory;
  } cases[] = {
      {"/home/user/model.fem", "/home/user"},
      {"/model.fem", ""},
      {"model.fem", ""},
      {"", ""},
      {"a/b/", "a/b"},
      {"rel/dir/x.exe", "rel/dir"},
  };
  for (const auto& c : cases) EXPECT_EQ(DirectoryOfPath(c.path), c.directory) << c.path;
}

TEST(TextRoutines, ReplaceAllTextDoesNotSearchTheInsertedText) {
  std::string text = "x%name%y";
  // The replacement comes before the searched text in the arguments. Here it contains the searched
  // text itself, so searching again from the start would never end.
  EXPECT_EQ(ReplaceAllText(text, "a%name%b", "%name%"), 1);
  EXPECT_EQ(text, "xa%name%by");

  std::string several = "%n%-%n%-%n%";
  EXPECT_EQ(ReplaceAllText(several, "", "%n%"), 3);
  EXPECT_EQ(several, "--");

  std::string none = "abc";
  EXPECT_EQ(ReplaceAllText(none, "z", "q"), 0);
  EXPECT_EQ(none, "abc");
  EXPECT_EQ(ReplaceAllText(none, "z", ""), 0) << "an empty searched text replaces nothing";
}

TEST(TextRoutines, WinExecErrorText) {
  EXPECT_EQ(WinExecErrorText(2, "/opt/vorn/Skarnview"), "ERROR2:解析実行ﾌｧｲﾙ /opt/vorn/Skarnviewが見つかりません");
  EXPECT_EQ(WinExecErrorText(3, "/x"), "ERROE3:解析実行ﾌｧｲﾙ /xのﾊﾟｽが見つかりません");
  EXPECT_EQ(WinExecErrorText(0, ""), "ERROR0:ｼｽﾃﾑﾒﾓﾘ不足,実行可能ﾌｧｲﾙが壊れていた,\nまたは再配置が無効,のいずれかです");
  EXPECT_EQ(WinExecErrorText(21, ""), "ERROR21:このｱﾌﾟﾘｹｰｼｮﾝには,32ﾋﾞｯﾄ版のMicrosoft Windowsが必要です");
  // Codes without a text of their own give just the number.
  EXPECT_EQ(WinExecErrorText(22, ""), "ERROR22");
  EXPECT_EQ(WinExecErrorText(32, ""), "ERROR32");
  EXPECT_EQ(WinExecErrorText(-1, ""), "ERROR-1");
}

// A dot counts as an extension only after the last slash, so model.a in a directory name stays.
// ".fem" leaves nothing before its dot and falls back to NoName.
TEST(RunData, StemAndLines) {
  const struct {
    const char* documentPath;
    const char* stem;
  } cases[] = {
      {"", "NoName"},
      {"/w/model.fem", "/w/model"},
      {"/w/model.a/data", "/w/model.a/data"},
      {"/w/model.a/data.fem", "/w/model.a/data"},
      {"model", "model"},
      {".fem", "NoName"},
  };
  for (const auto& c : cases) EXPECT_EQ(RunDataStem(c.documentPath), c.stem) << c.documentPath;

  EXPECT_EQ(RunDataText(""), "NoName.dat\r\nNoName.ana\r\nNoName.out\r\n\r\nNoName.ind.in\r\n");
  EXPECT_EQ(RunDataText("/w/b.fem"), "/w/b.dat\r\n/w/b.ana\r\n/w/b.out\r\n/w/b.fem\r\n/w/b.ind.in\r\n");
}
