#pragma once
// The shared part of the element-property rows: the leading number and member
// axis vector, the name kept as the row's comment, and the row operations of
// a property whose card and archive its RowLayout describes.
#include <string>

#include "records/MxRecord.h"
#include "records/RowLayout.h"

// The leading part of a property row with a member axis: the property number
// that elements name, then the axis vector. Code that works on a property row
// of any kind reads only this part.
class CMxProperty : public CMxRecord {
 public:
  // Property rows are not grid rows and have no exchange form.
  int WriteExchange(std::string& out) override;
  int ReadExchange(vorn::CTextArchive& ar, std::string& line) override;
  std::string GetFieldText(int column, int item) override;
  std::string GetFieldValue(int column) override;
  int SetField(int column, std::string text) override;
  int GetCount() override;

  bool HasAxis() const { return m_dVx != 0.0 || m_dVy != 0.0 || m_dVz != 0.0; }

  int m_nNo = 0;
  double m_dVx = 0.0, m_dVy = 0.0, m_dVz = 0.0;
};

// Text lines one row takes on a printed property sheet.
int RecordPrintLines3();
int RecordPrintLines4();

// A property row described by Row::Layout(): a named card, and an archive of
// every field of the row in `stored`.
template <class Row>
class CMxPropertyRow : public CMxLayoutRow<Row, CMxProperty> {
 public:
  // The name and every field.
  void Copy(const Row& other) { this->Self() = other; }
  // Every field to the value of a new row; the name stays.
  void InitData() {
    std::string name = this->m_strComment.Take();
    this->Self() = Row();
    this->m_strComment = std::move(name);
  }
};
