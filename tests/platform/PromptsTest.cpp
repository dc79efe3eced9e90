/*
 * Prompts answered from lists set beforehand stand in for a user, and a canvas that writes calls
 * down as text stands in for a screen.
 */
#include <gtest/gtest.h>

#include "platform/Prompts.h"
#include "platform/RecordingCanvas.h"

using namespace vorn;

TEST(Prompts, ScriptedAnswersAreGivenInOrderAndTextsRecorded) {
  ScriptedPrompts prompts;
  prompts.answers = {Answer::no, Answer::cancel};
  prompts.fileNames = {std::string("/tmp/a.fem")};
  SetCurrentPrompts(&prompts);
  EXPECT_EQ(CurrentPrompts().Message("上書きしますか", Buttons::yesNo), Answer::no);
  EXPECT_EQ(CurrentPrompts().Message("x", Buttons::yesNoCancel), Answer::cancel);
  EXPECT_EQ(CurrentPrompts().OpenFileName("開く", "*.fem", ""), std::optional<std::string>("/tmp/a.fem"));
  // The single name went to the call before, so this one gets none.
  EXPECT_EQ(CurrentPrompts().OpenFileName("開く", "*.fem", ""), std::nullopt);
  EXPECT_EQ(prompts.shown.front(), "上書きしますか");
  // The pointer is to a local, so it is cleared before that goes.
  SetCurrentPrompts(nullptr);
}

TEST(RecordingCanvas, RecordsCallsAndReturnsThePreviousPen) {
  RecordingCanvas canvas;
  Pen red{PenStyle::solid, 1, MakeColor(255, 0, 0)};
  Pen old = canvas.SelectPen(red);
  canvas.MoveTo({0, 0});
  canvas.LineTo({10, 5});
  EXPECT_EQ(canvas.SelectPen(old), red);
  // Entry 0 comes from the first SelectPen.
  EXPECT_EQ(canvas.calls[1], "move (0,0)");
  EXPECT_EQ(canvas.calls[2], "line (10,5)");
}
