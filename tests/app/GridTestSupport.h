#pragma once
// A grid window on a fresh model, shown off screen, with scripted prompts
// and helpers that type and press keys as a user does.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontDatabase>
#include <QTest>
#include <memory>
#include <optional>
#include <string>

#include "app/FlexView.h"
#include "app/GridGlobals.h"
#include "app/TableWindows.h"
#include "app/VornApplication.h"
#include "model/DataMng.h"
#include "platform/Prompts.h"
#include "support/CellEditGateScope.h"
#include "support/TestApplication.h"
#include "support/WindowInput.h"

class GridFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    TestApplication();
    gate.emplace();
    vorn::SetCurrentPrompts(&prompts);
    g_nEnterMove = 0;
    g_nWheelSpeed = 1;
    g_strFindText.clear();
    g_nFindDirection = 1;
    g_bFindExact = 0;
    g_CurrentError.Clear();
  }
  void TearDown() override {
    view.reset();
    gate.reset();
    vorn::SetCurrentPrompts(nullptr);
    g_nEnterMove = 0;
  }

  // Opens the window of a kind, sized so that `rows` data rows show.
  CFlexView& Open(int kind, int rows = 10, int width = 900) {
    view.reset(static_cast<CFlexView*>(CreateTableWindow(kind, data)));
    view->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(view.get()));
    view->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(view.get()));
    const int frame = view->height() - view->viewport()->height();
    view->resize(width, frame + (rows + 1) * view->RowHeight() + view->RowHeight() / 2);
    QApplication::processEvents();
    return *view;
  }

  // The grid's font in 10 points from font files the set-up installs, the
  // same on every machine: a Latin monospaced font whose line is lower than
  // the Japanese glyphs, which come from the CJK font after it.
  void UseKnownFonts(int rows) {
    QStringList faces;
    for (const char* file : {"/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf",
                             "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc"}) {
      const int id = QFontDatabase::addApplicationFont(QString::fromUtf8(file));
      ASSERT_GE(id, 0) << file << " is missing: run scripts/setup";
      faces << QFontDatabase::applicationFontFamilies(id).front();
    }
    ASSERT_EQ(faces, (QStringList{"DejaVu Sans Mono", "Noto Sans CJK JP"}));
    ASSERT_TRUE(view->CreateGridFont(100, faces.join(QLatin1Char(','))));
    const int frame = view->height() - view->viewport()->height();
    view->resize(view->width(), frame + (rows + 1) * view->RowHeight() + view->RowHeight() / 2);
    QApplication::processEvents();
  }
  void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) { WindowInput::Key(key, modifiers); }
  void Type(const QString& text) { WindowInput::Type(text); }
  // Types a text into the cursor cell and commits it with Enter.
  void Enter(const QString& text) {
    Type(text);
    Key(Qt::Key_Return);
  }
  void Goto(int row, int column) {
    view->MoveCursorTo(row, column);
    view->SetExtent(0, 0);
  }
  // Centre of a cell in viewport coordinates (the cell must be visible).
  QPoint CellCentre(int row, int column) {
    QRect cell;
    EXPECT_TRUE(view->GetCellRect(row, column, cell));
    const int dataLeft = view->HasNumberColumn() ? view->NumberColumnWidth() : 0;
    const int shift = column > 0 ? dataLeft - view->GetFirstColumnOffset() - view->NumberColumnWidth() : 0;
    return cell.center() + QPoint(shift, 0);
  }

  // The table's document bytes: rows compared byte for byte.
  static std::string Snapshot(CDataTable& table) {
    vorn::CArchive ar;
    table.Serialize(ar);
    return ar.Bytes();
  }

  std::optional<CellEditGateScope> gate;
  CMxDataMng data;
  vorn::ScriptedPrompts prompts;
  std::unique_ptr<CFlexView> view;
};
