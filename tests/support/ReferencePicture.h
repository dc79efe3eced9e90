#pragma once
// Pictures of the drawing surfaces compared pixel by pixel with the reference
// PNGs kept under tests/reference/<surface>/<case>.png.
//
// A case that differs writes <case>.got.png and <case>.diff.png (the changed
// pixels in red over a faded reference) into the build folder's "pictures"
// folder and names both in its failure. A missing reference fails the same
// way; no test ever writes a reference by itself. After an intended change
// of a drawing, run the tests with VORN_UPDATE_REFERENCES=1 in the
// environment: each case then writes its picture as the new reference and
// says so.
#include <gtest/gtest.h>

#include <QFont>
#include <QImage>
#include <QStringList>
#include <string>
#include <vector>

// How far a picture may stray from its reference: a pixel whose red, green
// and blue each differ by at most `channel` counts as equal, and at most
// `pixels` pixels may differ by more.
struct PictureTolerance {
  int channel = 16;
  int pixels = 8;
};

// The same drawing conditions on every machine while the object lives: the
// Fusion style, the widgets' font and the Windows faces the drawings ask for
// ("ＭＳ ゴシック" and its kin) taken from the font files scripts/setup
// installs. The destructor gives the tests after it the conditions back.
class ReferenceConditions {
 public:
  ReferenceConditions() = default;
  ReferenceConditions(const ReferenceConditions&) = delete;
  ReferenceConditions& operator=(const ReferenceConditions&) = delete;
  ~ReferenceConditions();
  // Fails when a font file is missing or a face is not drawn in its font.
  testing::AssertionResult Apply();

 private:
  bool m_bApplied = false;
  QString m_strStyle;
  QFont m_font;
  std::vector<QStringList> m_aSubstitutes;  // of each face before
};

// Compares the picture with tests/reference/<surface>/<name>.png.
testing::AssertionResult MatchesReference(const QImage& picture, const std::string& surface, const std::string& name,
                                          PictureTolerance tolerance = {});
