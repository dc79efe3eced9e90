// The colour file of the structure drawing.
#include <gtest/gtest.h>

#include "drawing/FigColors.h"

using namespace drawing;

TEST(FigColors, FileLinesReplaceDefaultsInOrder) {
  const std::string text =
      "1 2 3\r\n"
      "255,0,0,0\r\n"     // index 0: red
      "256 0 0 0\r\n"     // index 1: the low byte, black
      "10\t20\t30\t0\n"   // index 2
      "12 x 7 0\n"        // index 3: malformed, keeps its default
      "1 2\n";            // index 4: too few numbers, keeps its default
  const FigColors colors = ParseFigColors(text);
  EXPECT_EQ(colors[0], vorn::MakeColor(255, 0, 0));
  EXPECT_EQ(colors[1], vorn::MakeColor(0, 0, 0));
  EXPECT_EQ(colors[2], vorn::MakeColor(10, 20, 30));
  EXPECT_EQ(colors[3], DefaultFigColors()[3]);
  EXPECT_EQ(colors[4], DefaultFigColors()[4]);
  for (int i = 5; i < kFigColorCount; ++i) EXPECT_EQ(colors[i], DefaultFigColors()[i]) << i;
}

TEST(FigColors, DefaultsOfTheTable) {
  const FigColors& colors = DefaultFigColors();
  EXPECT_EQ(colors[0], vorn::MakeColor(0, 192, 0));
  EXPECT_EQ(colors[13], vorn::MakeColor(255, 0, 255));
  EXPECT_EQ(colors[20], vorn::MakeColor(0, 0, 255));
  EXPECT_EQ(colors[24], vorn::MakeColor(0, 102, 0));
  EXPECT_EQ(ParseFigColors(""), colors);
}
