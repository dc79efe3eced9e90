/*
 * Checks drawn pictures against PNG references pixel by pixel, under a fixed widget style and
 * fixed fonts. ReferenceConditions::Apply sets that style and those fonts before anything is
 * drawn, and its destructor puts the application's own back. MatchesReference then compares a
 * picture with its reference, leaving the drawn picture, and a difference picture where pixels
 * were compared, on disk when it fails; in updating mode it writes the reference instead.
 * PictureOnFailure keeps a picture when its test fails for whatever reason.
 */
#include "support/ReferencePicture.h"

#include <QApplication>
#include <QDir>
#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QStyle>
#include <QStyleFactory>
#include <iterator>

#include "platform/qt/QtGlyphs.h"
#include <cstdlib>
#include <iostream>

namespace {

// The Latin faces first, then the Japanese ones the drawings fall back on.
constexpr const char* kFontFiles[] = {
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf",
    "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc",
    "/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc",
};
constexpr char kJapaneseFamily[] = "Noto Sans CJK JP";
// The faces the drawings and the printed lists ask for by name.
constexpr const char* kWindowsFaces[] = {"ＭＳ ゴシック", "ＭＳ　ゴシック", "ＭＳ Ｐゴシック", "MS Gothic"};

QString ReferenceFile(const std::string& surface, const std::string& name) {
  return QStringLiteral(VORN_REFERENCES "/") + QString::fromStdString(surface + "/" + name + ".png");
}

// Makes the surface's folder as well, so that the caller can save at once. Name "plan" with kind
// "got" gives plan.got.png.
QString OutputFile(const std::string& surface, const std::string& name, const char* kind) {
  const QString dir = QStringLiteral(VORN_PICTURE_OUT "/") + QString::fromStdString(surface);
  QDir().mkpath(dir);
  return dir + QStringLiteral("/") + QString::fromStdString(name) + QLatin1Char('.') + QLatin1String(kind) +
         QStringLiteral(".png");
}

bool Updating() {
  const char* value = std::getenv("VORN_UPDATE_REFERENCES");
  return value && std::string(value) == "1";
}

// The largest of the three channel differences, alpha left out: (10, 20, 30) against (12, 20, 25)
// gives 5.
int ChannelDifference(QRgb a, QRgb b) {
  return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))});
}

struct Comparison {
  int differing = 0;   // pixels beyond the channel tolerance
  int largest = 0;     // the largest channel difference
  QImage difference;   // the reference faded, pixels beyond the tolerance red, within it yellow
};

// Both pictures must have the same size and 32-bit pixels: the rows of both are read as QRgb over
// the reference's width and height. MatchesReference converts them and checks the sizes first.
Comparison Compare(const QImage& got, const QImage& reference, int channel) {
  Comparison c;
  c.difference = QImage(reference.size(), QImage::Format_RGB32);
  for (int y = 0; y < reference.height(); ++y) {
    const auto* a = reinterpret_cast<const QRgb*>(got.constScanLine(y));
    const auto* b = reinterpret_cast<const QRgb*>(reference.constScanLine(y));
    auto* out = reinterpret_cast<QRgb*>(c.difference.scanLine(y));
    for (int x = 0; x < reference.width(); ++x) {
      const int d = ChannelDifference(a[x], b[x]);
      c.largest = std::max(c.largest, d);
      if (d > channel) {
        ++c.differing;
        out[x] = qRgb(255, 0, 0);
      } else if (d > 0) {
        out[x] = qRgb(255, 200, 0);
      } else {
        // Squeezes the reference into the light greys from 215 (black) to 255 (white), so that the
        // red and yellow pixels stand out.
        const int grey = 215 + qGray(b[x]) * 40 / 255;
        out[x] = qRgb(grey, grey, grey);
      }
    }
  }
  return c;
}

}  // namespace

ReferenceConditions::~ReferenceConditions() {
  if (!m_bApplied) return;
  QApplication::setStyle(QStyleFactory::create(m_strStyle));
  QApplication::setFont(m_font);
  // Apply saved the substitutes in the order of kWindowsFaces, so the same index pairs each face
  // with its own list.
  for (size_t i = 0; i < std::size(kWindowsFaces); ++i) {
    const QString face = QString::fromUtf8(kWindowsFaces[i]);
    // Inserting adds to a face's list, so the family put there by Apply has to be taken out before
    // the saved list goes back.
    QFont::removeSubstitutions(face);
    if (!m_aSubstitutes[i].isEmpty()) QFont::insertSubstitutions(face, m_aSubstitutes[i]);
  }
  vorn::QtGlyphs::ForThisThread().Clear();
}

testing::AssertionResult ReferenceConditions::Apply() {
  // Saved at the first call alone: a second Apply would otherwise save the test conditions as the
  // ones to restore. The flag is set before anything changes, so the destructor also restores
  // after an Apply that fails halfway.
  if (!m_bApplied) {
    m_bApplied = true;
    m_strStyle = QApplication::style()->name();
    m_font = QApplication::font();
    for (const char* face : kWindowsFaces) m_aSubstitutes.push_back(QFont::substitutes(QString::fromUtf8(face)));
  }
  QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
  for (const char* face : kWindowsFaces)
    QFont::insertSubstitutions(QString::fromUtf8(face), {QString::fromLatin1(kJapaneseFamily)});
  // Adding the fonts makes Qt resolve every face anew; the drawings' own
  // glyphs of fonts resolved before go too.
  for (const char* file : kFontFiles)
    if (QFontDatabase::addApplicationFont(QString::fromUtf8(file)) < 0)
      return testing::AssertionFailure() << file << " is missing: run scripts/setup";
  vorn::QtGlyphs::ForThisThread().Clear();
  // The widgets' own texts, Japanese from the CJK font whatever else the machine has.
  QFont widgets(QStringLiteral("DejaVu Sans"), 9);
  widgets.setFamilies({QStringLiteral("DejaVu Sans"), QString::fromLatin1(kJapaneseFamily)});
  QApplication::setFont(widgets);
  // A substitution is a request, not a guarantee: a face installed on the machine, or a substitute
  // listed earlier, can win over it. QFontInfo tells the family really used, so a wrong font is
  // reported here by name rather than later as differing pixels.
  for (const char* face : kWindowsFaces) {
    const QString family = QFontInfo(QFont(QString::fromUtf8(face))).family();
    if (family != QLatin1String(kJapaneseFamily))
      return testing::AssertionFailure() << face << " is drawn in " << family.toStdString() << ", not "
                                         << kJapaneseFamily;
  }
  return testing::AssertionSuccess();
}

// HasFailure covers the whole running test up to this point, not just checks of this picture. When
// nothing has failed, a file kept by an earlier run is removed, so a picture found on disk belongs
// to a failure.
PictureOnFailure::~PictureOnFailure() {
  const QString file = OutputFile(m_strSurface, m_strName, "got");
  if (!testing::Test::HasFailure()) {
    QFile::remove(file);
    return;
  }
  if (m_picture.save(file, "PNG"))
    std::cout << "[ picture ] kept " << file.toStdString() << std::endl;
  else
    std::cout << "[ picture ] cannot write " << file.toStdString() << std::endl;
}

testing::AssertionResult MatchesReference(const QImage& picture, const std::string& surface, const std::string& name,
                                          PictureTolerance tolerance) {
  if (picture.isNull()) return testing::AssertionFailure() << surface << "/" << name << ": no picture was drawn";
  const QImage got = picture.convertToFormat(QImage::Format_RGB32);
  const QString referenceFile = ReferenceFile(surface, name);
  // A missing or unreadable file gives a null image, which stays null through the conversion and
  // is dealt with below. Converting both sides to one format makes the comparison independent of
  // how the PNG was stored.
  const QImage reference = QImage(referenceFile).convertToFormat(QImage::Format_RGB32);

  if (Updating()) {
    // The tolerance plays no part here: a reference is rewritten when a single pixel differs, and
    // left untouched when the pictures are equal.
    if (!reference.isNull() && reference == got) return testing::AssertionSuccess();
    QDir().mkpath(QFileInfo(referenceFile).absolutePath());
    if (!got.save(referenceFile, "PNG"))
      return testing::AssertionFailure() << "cannot write the reference " << referenceFile.toStdString();
    std::cout << "[ reference ] wrote " << referenceFile.toStdString() << std::endl;
    return testing::AssertionSuccess();
  }

  // Saved before the checks, because each failure message below names this file; a pass removes it
  // again.
  const QString gotFile = OutputFile(surface, name, "got");
  got.save(gotFile, "PNG");
  if (reference.isNull())
    return testing::AssertionFailure() << "no reference " << referenceFile.toStdString() << "; the picture drawn is "
                                       << gotFile.toStdString()
                                       << " (VORN_UPDATE_REFERENCES=1 writes it as the reference)";
  if (reference.size() != got.size())
    return testing::AssertionFailure() << surface << "/" << name << ": drawn " << got.width() << "x" << got.height()
                                       << ", the reference is " << reference.width() << "x" << reference.height()
                                       << "; got " << gotFile.toStdString();
  const Comparison c = Compare(got, reference, tolerance.channel);
  // The two tolerances work together: with channel 8 and pixels 20, a pixel that is off by 8 is
  // not counted, and up to 20 pixels may be off by more, however far. The largest difference is
  // reported but does not decide the result.
  if (c.differing <= tolerance.pixels) {
    QFile::remove(gotFile);
    // A difference picture left by an earlier failing run would be out of date now.
    QFile::remove(OutputFile(surface, name, "diff"));
    return testing::AssertionSuccess();
  }
  const QString diffFile = OutputFile(surface, name, "diff");
  c.difference.save(diffFile, "PNG");
  return testing::AssertionFailure() << surface << "/" << name << ": " << c.differing
                                     << " pixels differ by more than " << tolerance.channel << " (at most "
                                     << tolerance.pixels << " may; largest difference " << c.largest
                                     << ")\n  reference " << referenceFile.toStdString() << "\n  got       "
                                     << gotFile.toStdString() << "\n  diff      " << diffFile.toStdString();
}
