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
#include <utility>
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

// A picture for a person to look at should the test fail: written as
// <surface>/<name>.got.png into the folder of the differing cases' pictures
// when the object goes and the test has failed by then; a passing test
// writes nothing and removes such a picture of an earlier run.
class PictureOnFailure {
 public:
  PictureOnFailure(QImage picture, std::string surface, std::string name)
      : m_picture(std::move(picture)), m_strSurface(std::move(surface)), m_strName(std::move(name)) {}
  PictureOnFailure(const PictureOnFailure&) = delete;
  PictureOnFailure& operator=(const PictureOnFailure&) = delete;
  ~PictureOnFailure();

 private:
  QImage m_picture;
  std::string m_strSurface;
  std::string m_strName;
};

// Compares the picture with tests/reference/<surface>/<name>.png.
testing::AssertionResult MatchesReference(const QImage& picture, const std::string& surface, const std::string& name,
                                          PictureTolerance tolerance = {});
