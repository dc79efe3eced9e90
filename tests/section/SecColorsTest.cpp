// The colour table of the section drawing: the colour file's lines, the
// generated colours and the file the table is saved as.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

#include "section/SecColors.h"
#include "support/TempFolder.h"

namespace {

// A colour keeps red in its lowest byte, then green, then blue: 0x1E140A reads as red 10, green 20
// and blue 30.
int Red(vorn::Color c) { return c & 0xFF; }
int Green(vorn::Color c) { return (c >> 8) & 0xFF; }
int Blue(vorn::Color c) { return (c >> 16) & 0xFF; }

}  // namespace

TEST(SecColors, FileColoursRepeatOverTheTable) {
  TempFolder folder;
  // Three of these lines give a colour. The line of words and the empty one are skipped without
  // taking a table entry, and leading blanks, a tab, a carriage return and text after the third
  // number do no harm.
  const std::string path = folder.Write("three.txt", "10 20 30\r\ntwo tokens\n  1\t2 3 extra\n\n300 -1 256\n");
  SecColorTable colors{};
  ASSERT_TRUE(ReadSecColors(path, colors));
  EXPECT_EQ(colors[0], vorn::MakeColor(10, 20, 30));
  EXPECT_EQ(colors[1], vorn::MakeColor(1, 2, 3));
  // Only the low byte of each number counts, so 300 becomes 44, -1 becomes 255 and 256 becomes 0.
  EXPECT_EQ(colors[2], vorn::MakeColor(300 & 0xFF, -1 & 0xFF, 0));
  EXPECT_EQ(colors[3], colors[0]);
  // 1999 % 3 is 1, so the last entry repeats the second colour.
  EXPECT_EQ(colors[1999], colors[1999 % 3]);
}

TEST(SecColors, AFileWithoutAColourFallsBackToGeneratedOnes) {
  TempFolder folder;
  const std::string path = folder.Write("none.txt", "1 2\n\nred green\n");
  SecColorTable colors{};
  EXPECT_FALSE(ReadSecColors(path, colors));
  SecColorTable generated{};
  GenerateSecColors(generated);
  // ReadSecColors only reports the failure; LoadSecColors is what puts the generated table in its
  // place, for a missing file too.
  EXPECT_EQ(LoadSecColors(path), generated);
  EXPECT_EQ(LoadSecColors(path + ".missing"), generated);
}

// Only a regular file is read: a named pipe would block the editor and a
// link to an endless device would read until the memory runs out.
TEST(SecColors, WhatIsNoRegularFileGivesTheGeneratedColours) {
  TempFolder folder;
  const std::string fifo = folder.File("pipe");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const std::string zero = folder.File("zero");
  ASSERT_EQ(symlink("/dev/zero", zero.c_str()), 0);
  SecColorTable generated{};
  GenerateSecColors(generated);
  for (const std::string& path : {fifo, zero}) {
    SCOPED_TRACE(path);
    SecColorTable colors{};
    EXPECT_FALSE(ReadSecColors(path, colors));
    EXPECT_EQ(LoadSecColors(path), generated);
  }
}

TEST(SecColors, GeneratedColoursAreDistinctAndTheSameEveryRun) {
  SecColorTable a{}, b{};
  GenerateSecColors(a);
  GenerateSecColors(b);
  EXPECT_EQ(a, b);
  for (int i = 0; i < 24; ++i) {
    const vorn::Color c = a[i];
    // A colour is too dark or too light only when all three parts are, so a pure red passes.
    EXPECT_FALSE(Red(c) < 64 && Green(c) < 64 && Blue(c) < 64) << i;
    EXPECT_FALSE(Red(c) > 210 && Green(c) > 210 && Blue(c) > 210) << i;
    for (int j = 0; j < i; ++j) {
      const int dr = std::abs(Red(c) - Red(a[j])), dg = std::abs(Green(c) - Green(a[j])),
                db = std::abs(Blue(c) - Blue(a[j]));
      // Differences of 30, 30 and 30 are too close; 70, 0 and 0 pass by the single part, 40, 40
      // and 20 by their sum of 100.
      EXPECT_FALSE(dr + dg + db < 96 && dr <= 64 && dg <= 64 && db <= 64) << i << " " << j;
    }
  }
  EXPECT_EQ(a[24], a[0]);
  EXPECT_EQ(a[1999], a[1999 % 24]);
}

TEST(SecColors, SavedFileHoldsEveryColourAndReadsBack) {
  SecColorTable colors{};
  colors.fill(vorn::MakeColor(1, 2, 3));
  colors[0] = vorn::MakeColor(255, 0, 128);
  const std::string text = SecColorFileText(colors);
  // The first line is 12 characters with its line end and the second 8, hence 20.
  EXPECT_EQ(text.substr(0, 20), "255  0  128\n1  2  3\n");
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 2000);
  TempFolder folder;
  const std::string path = folder.Write("saved.txt", "");
  WriteSecColors(path, colors);
  SecColorTable back{};
  ASSERT_TRUE(ReadSecColors(path, back));
  EXPECT_EQ(back, colors);
}
