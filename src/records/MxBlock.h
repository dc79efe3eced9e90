#pragma once
// Single-record blocks: sections of the solver text made of one keyword line
// and one record (title, global constraint, damping, dynamic parameters, ...).
#include <array>
#include <initializer_list>
#include <span>
#include <string>
#include <variant>

#include "records/MxRecord.h"

// The block part of every block: keyword, exchange label, display name and
// the defaults flag (1 while the block holds its defaults and is not in use).
class CMxBlock {
 public:
  CMxBlock() = default;
  CMxBlock(const CMxBlock&) = default;
  CMxBlock& operator=(const CMxBlock&) = default;
  virtual ~CMxBlock() = default;

  virtual void ResetDefaults() = 0;

  // The defaults flag as one int32.
  void Serialize(CArchive& ar);
  // 1 when the keyword begins with the trimmed line (an empty line matches nothing).
  int MatchKeyword(std::string line) const;
  // 1 when the exchange label begins with the line as it is.
  int MatchLabel(std::string line) const;

  std::string m_strKeyword;
  std::string m_strLabel;  // with its double quotes; empty for all but the damping block
  std::string m_strName;
  int m_bDefault = 1;
};

// One value of a block's data line or archive.
using BlockValue = std::variant<int*, double*>;

// The values of a data line or archive, in order: a braced list at the call
// or an array kept by the block.
class BlockValues {
 public:
  BlockValues(std::initializer_list<BlockValue> list) : m_values(list.begin(), list.size()) {}
  template <size_t N>
  BlockValues(const std::array<BlockValue, N>& values) : m_values(values) {}

  auto begin() const { return m_values.begin(); }
  auto end() const { return m_values.end(); }

 private:
  std::span<const BlockValue> m_values;
};

// A block record: the record base, then the block part. Holds what the
// blocks share: their record defaults, the card output, the keyword and
// comment lines, the reading of a block's card and the one-line data cards.
class CMxBlockRecord : public CMxRecord, public CMxBlock {
 public:
  int WriteExchange(std::string& out) override { return RecordWriteExchangeSkip(out); }
  int ReadExchange(CTextArchive& ar, std::string& line) override { return RecordReadExchangeSkip(ar, line); }
  std::string GetFieldText(int column, int) override { return RecordFieldTextDefault(*this, column); }

  // Writes the block's card to a storing archive (nothing when WriteCard declines).
  void SaveCard(CTextArchive& ar);

 protected:
  enum class BlockLine { end, empty, nextSection, data };

  // The common reading of a block's card up to its data line: "$" lines set
  // the comment; after exactly one of them the next line is the data line
  // whatever it holds. `line` keeps the line that ended the reading.
  BlockLine ReadBlockLine(CTextArchive& ar, std::string& line);
  // Reading of the title, the global constraint and the weight block:
  // "$" lines are skipped and the first other line is the data line.
  static BlockLine ReadSkippingComments(CTextArchive& ar, std::string& line);

  // The keyword line and, when there is a comment, the "$" line.
  std::string CardHead() const;
  // The record base and the block part of the archive.
  void SerializeHead(CArchive& ar);

  // A card of the keyword line, the comment line and one data line of
  // consecutive fields: integers "%5d" (long "%10d"), reals FormatReal10.
  int WriteValueCard(std::string& out, BlockValues values);
  // Reads such a card; on a data line sets the values and, when `inUse`,
  // clears the defaults flag.
  int ReadValueCard(CTextArchive& ar, std::string& line, BlockValues values, bool inUse);
};

// The data line of consecutive fields, with its "\n".
std::string FormatBlockValues(BlockValues values);
// Cuts consecutive fields out of a data line (a missing field gives 0).
void ParseBlockValues(std::string_view line, BlockValues values);
// Stores or loads the values in order (int32 and float64).
void SerializeBlockValues(CArchive& ar, BlockValues values);
