#pragma once
// Single-record blocks: sections of the solver text made of one keyword line
// and one record (title, global constraint, damping, dynamic parameters, ...).
#include <string>

#include "records/MxRecord.h"
#include "records/RowLayout.h"

// The block part of every block: keyword, exchange label, display name and
// the defaults flag (1 while the block holds its defaults and is not in use).
class CMxBlock {
 public:
  CMxBlock() = default;
  CMxBlock(const CMxBlock&) = default;
  CMxBlock& operator=(const CMxBlock&) = default;
  CMxBlock(CMxBlock&&) noexcept = default;
  CMxBlock& operator=(CMxBlock&&) noexcept = default;
  virtual ~CMxBlock() = default;

  virtual void ResetDefaults() = 0;

  // The defaults flag as one int32.
  void Serialize(vorn::CArchive& ar);
  // 1 when the keyword begins with the trimmed line (an empty line matches nothing).
  int MatchKeyword(std::string line) const;
  // 1 when the exchange label begins with the line as it is.
  int MatchLabel(std::string line) const;

  std::string m_strKeyword;
  std::string m_strLabel;  // with its double quotes; empty for all but the damping block
  std::string m_strName;
  int m_bDefault = 1;
};

// A block record: the record base, then the block part. Holds what the
// blocks share: their record defaults, the card output, the keyword and
// comment lines, the reading of a block's card and the one-line data cards.
class CMxBlockRecord : public CMxRecord, public CMxBlock {
 public:
  int WriteExchange(std::string& out) override { return RecordWriteExchangeSkip(out); }
  int ReadExchange(vorn::CTextArchive& ar, std::string& line) override { return RecordReadExchangeSkip(ar, line); }
  std::string GetFieldText(int column, int) override { return RecordFieldTextDefault(*this, column); }

  // Writes the block's card to a storing archive (nothing when WriteCard declines).
  void SaveCard(vorn::CTextArchive& ar);

 protected:
  enum class BlockLine { end, empty, nextSection, data };

  // The common reading of a block's card up to its data line: "$" lines set
  // the comment; after exactly one of them the next line is the data line
  // whatever it holds. `line` keeps the line that ended the reading.
  BlockLine ReadBlockLine(vorn::CTextArchive& ar, std::string& line);
  // Reading of the title, the global constraint and the weight block:
  // "$" lines are skipped and the first other line is the data line.
  static BlockLine ReadSkippingComments(vorn::CTextArchive& ar, std::string& line);

  // The keyword line and, when there is a comment, the "$" line.
  std::string CardHead() const;
  // The record base and the block part of the archive.
  void SerializeHead(vorn::CArchive& ar);

};

// What reading a block's data line does to its defaults flag.
enum class BlockRead { keepsDefault, setsInUse };

// A block whose card is its keyword line, its comment line and one data line,
// and whose archive follows the block part: both given by Block::Layout().
template <class Block, BlockRead kRead>
class CMxValueBlock : public CMxBlockRecord {
 public:
  int WriteCard(std::string& out) override {
    out = CardHead();
    WriteLineFields(Self(), Block::Layout().card[0], out);
    out += "\n";
    return 1;
  }

  int ReadCard(vorn::CTextArchive& ar, std::string& line) override {
    switch (ReadBlockLine(ar, line)) {
      case BlockLine::end:
      case BlockLine::nextSection: return 0;
      case BlockLine::empty: return 1;
      case BlockLine::data: break;
    }
    ReadLineFields(Self(), Block::Layout().card[0], line);
    if (kRead == BlockRead::setsInUse) m_bDefault = 0;
    return 1;
  }

  void Serialize(vorn::CArchive& ar) {
    SerializeHead(ar);
    SerializeFields(ar, Self(), Block::Layout().stored);
  }

 private:
  Block& Self() { return static_cast<Block&>(*this); }
};
