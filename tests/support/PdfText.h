#pragma once
// The text of a PDF file as a reader gives it back, through pdftotext
// (poppler-utils).
#include <gtest/gtest.h>

#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <optional>
#include <string>

// Runs of spaces as one, each line trimmed, no empty lines, no page breaks,
// accents composed.
inline std::string Squeezed(const std::string& utf8) {
  QStringList lines;
  for (const QString& line : QString::fromStdString(utf8).remove(QChar('\f')).split(QChar('\n')))
    if (const QString simple = line.simplified(); !simple.isEmpty()) lines << simple;
  return lines.join(QChar('\n')).normalized(QString::NormalizationForm_C).toStdString();
}

// The text of a PDF file as pdftotext gives it in the order it was drawn,
// squeezed; nothing when the program is missing.
inline std::optional<std::string> PdfText(const QString& path) {
  const QString program = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
  if (program.isEmpty()) return std::nullopt;
  QProcess process;
  process.start(program, {QStringLiteral("-enc"), QStringLiteral("UTF-8"), QStringLiteral("-raw"), path,
                          QStringLiteral("-")});
  EXPECT_TRUE(process.waitForFinished(60000));
  return Squeezed(process.readAllStandardOutput().toStdString());
}

inline constexpr char kNoExtractor[] = "pdftotext (poppler-utils) is not installed: scripts/setup installs it";
