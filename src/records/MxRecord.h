#pragma once
// Base of every row, single-record block and table of the model.
#include <cstddef>
#include <cstdint>
#include <new>
#include <string>

#include "platform/Archive.h"
#include "platform/BlockPool.h"
#include "platform/SlimString.h"
#include "platform/TextArchive.h"

class CMxItem {
 public:
  virtual ~CMxItem() = default;

  void Serialize(vorn::CArchive& ar);

  int m_nColumns = 0;  // grid columns of the row where the row sets it; never stored
  int m_nStored = 0;   // stored with every record and read back; nothing else sets it
};

// Why a row would not take a text typed into one of its cells.
enum class CellRefusal {
  none,        // taken
  commentRow,  // a cell of a comment row other than its comment
  outOfRange,  // a number beyond what its field can hold
  notANumber,  // a word taken for infinity or NaN
  notAFlag,    // a flag other than 0 or 1
  notWhole,    // a number with an exponent and a fraction in a whole-number field
};

class CMxRecord : public CMxItem {
 public:
  CMxRecord() = default;
  CMxRecord(const CMxRecord&) = default;
  CMxRecord& operator=(const CMxRecord&) = default;
  CMxRecord(CMxRecord&&) noexcept = default;
  CMxRecord& operator=(CMxRecord&&) noexcept = default;
  ~CMxRecord() override = default;

  // Rows are many and small: they are carved from blocks.
  static void* operator new(std::size_t size) { return vorn::PoolAllocate(size); }
  static void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    try {
      return vorn::PoolAllocate(size);
    } catch (const std::bad_alloc&) {
      return nullptr;
    }
  }
  static void operator delete(void* memory, std::size_t size) noexcept { vorn::PoolFree(memory, size); }

  // What every row answers: its card and exchange lines written and read,
  // its grid cells shown and set, whether it is empty and how many items it
  // stands for. The bodies here are the defaults that a table uses: no card,
  // no exchange line, no cells, never empty, one item.
  // Card and exchange text is the file's own bytes (code page 932).
  virtual int WriteCard(std::string& out);
  virtual int WriteExchange(std::string& out);
  virtual int ReadCard(vorn::CTextArchive& ar, std::string& line);
  virtual int ReadExchange(vorn::CTextArchive& ar, std::string& line);
  virtual std::string GetFieldText(int column, int item);
  virtual std::string GetFieldValue(int column);
  // The cell's value in a text that a cell reads back as the same value,
  // for a copy within the program; the body here gives GetFieldValue.
  virtual std::string GetFieldExact(int column);
  virtual int SetField(int column, std::string text);
  virtual int IsEmpty();
  virtual int GetCount();

  // Why SetField would refuse the text for the column, asked before anything
  // is written; CellRefusal::none when it would take it. The body here
  // refuses nothing.
  virtual CellRefusal RefusalOf(int column, const std::string& text);

  // Writes the row's exchange lines into a storing archive and returns what
  // WriteExchange returns. The body here goes through WriteExchange; a row
  // that stands for many items writes its lines one at a time instead, so
  // that a row of a huge generated range never has all its lines in memory.
  virtual int WriteExchangeLines(vorn::CTextArchive& ar);

  // Ask again after SetComment: a reference taken while there was no comment keeps showing "".
  const std::string& GetComment() const { return m_strComment.str(); }
  void SetComment(std::string comment) { m_strComment = std::move(comment); }
  // Takes the other record's comment, which is left empty; nothing is copied.
  void TakeCommentOf(CMxRecord& other) noexcept { m_strComment = std::move(other.m_strComment); }
  bool IsComment() const { return !m_strComment.empty(); }
  // "$" and the comment without trailing blanks, no line end (UTF-8).
  std::string GetCommentLine() const;
  // The comment card line in the file's bytes: "$", the comment, "\n".
  std::string GetCommentCard() const;

  // The record base of the archive: the stored number, a comment flag and,
  // when the flag is set, the comment.
  void Serialize(vorn::CArchive& ar) {
    if (ar.IsStoring()) return StoreBase(ar);
    m_nStored = ar.ReadInt32();
    if (ar.ReadInt32()) [[unlikely]]
      LoadComment(ar);
  }

 protected:
  // The comment rule every editable row follows in SetField before its own
  // fields. Returns the result when the rule settled the cell; returns -1 when
  // the caller is to parse its field (the comment has then been cleared).
  int ApplyCommentRule(int column, const std::string& text);
  // What the rule refuses: a text in a cell of a comment row other than
  // column 0 (a blank text, which the rule leaves alone, is not refused).
  CellRefusal CommentRuleRefusal(int column, const std::string& text) const;

  // What a line-per-row ReadCard does first. Reads the next line: a data line
  // is left in place in `data` (valid until the next read) and `line` keeps
  // what it held; any other line is copied into `line`.
  enum class CardLine { end, empty, nextSection, comment, data };
  CardLine ReadCardLine(vorn::CTextArchive& ar, std::string& line, std::string_view& data);
  // The same for a row of one card line: -1 when `data` holds data for the
  // row to parse, else what ReadCard returns (0 at the end or at the next
  // section, 1 for an empty or comment line).
  int ReadCardStart(vorn::CTextArchive& ar, std::string& line, std::string_view& data);
  // As above with the data line copied into `line`.
  int ReadCardStart(vorn::CTextArchive& ar, std::string& line);

  vorn::SlimString m_strComment;  // UTF-8

 private:
  void StoreBase(vorn::CArchive& ar) const;
  void LoadComment(vorn::CArchive& ar);
};

// The shared default bodies that row classes name for the slots they do not need.
int RecordNoExchangeWrite(std::string& out);
int RecordWriteNothing(std::string& out);
int RecordWriteExchangeSkip(std::string& out);
int RecordNoExchangeRead(vorn::CTextArchive& ar, std::string& line);
int RecordReadNothing(vorn::CTextArchive& ar, std::string& line);
int RecordReadExchangeSkip(vorn::CTextArchive& ar, std::string& line);
int RecordReadExchangeLine(vorn::CTextArchive& ar, std::string& line);
int RecordReadAnyLine(vorn::CTextArchive& ar, std::string& line);
std::string RecordFieldTextDefault(CMxRecord& row, int column);
std::string RecordFieldTextEmpty();
std::string RecordFieldValueEmpty();
int RecordSetFieldRefused();
int RecordSetFieldIgnored();
int RecordNeverEmpty();
int RecordCountOne();

// The data version of the document being stored or loaded, for the rows
// whose archive depends on it.
extern int g_nLoadVersion;

void SerializeInt(vorn::CArchive& ar, int& value);
void SerializeString(vorn::CArchive& ar, std::string& utf8);

// Deletes every node of a singly linked list and sets the head to null.
template <typename Node>
void FreeLinkedList(Node*& head) {
  while (head) {
    Node* next = head->next;
    delete head;
    head = next;
  }
}
