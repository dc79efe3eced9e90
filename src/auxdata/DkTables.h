#pragma once
// The twelve inspection-point tables: one table per inspection row class,
// differing only in what the row's descriptor gives (keyword, columns).
// The data manager sets their ids and display names (DkInfo holds them) and
// stores each from its first document version on.
#include <string>
#include <vector>

#include "auxdata/MxDkRecord.h"
#include "tables/RowTable.h"
#include "records/CardFormat.h"

template <class Row>
class CDkTableOf : public CRowTable<Row> {
 public:
  CDkTableOf() {
    const DkKindInfo& info = DkInfo(Row::kKind);
    this->m_strKeyword = info.keyword;
    // The twelve keywords share their first five characters.
    this->m_bWholeKeyword = true;
    // The number width follows the layout in force now, not later changes.
    const int idWidth = IdColumnWidth();
    std::vector<std::string> titles;
    std::vector<int> widths;
    for (const DkColumn& column : info.columns) {
      titles.emplace_back(column.title);
      widths.push_back(column.width == kDkIdWidth ? idWidth : column.width);
    }
    this->SetColumns(std::move(titles), std::move(widths));
  }

  static const DkKindInfo& Info() { return DkInfo(Row::kKind); }
};

class CDktTable : public CDkTableOf<CMxDkt> {};
class CDkhTable : public CDkTableOf<CMxDkh> {};
class CDkuTable : public CDkTableOf<CMxDku> {};
class CDknTable : public CDkTableOf<CMxDkn> {};
class CDkaTable : public CDkTableOf<CMxDka> {};
class CDkdTable : public CDkTableOf<CMxDkd> {};
class CDkcTable : public CDkTableOf<CMxDkc> {};
class CDkpTable : public CDkTableOf<CMxDkp> {};
class CDkrTable : public CDkTableOf<CMxDkr> {};
class CDksTable : public CDkTableOf<CMxDks> {};
class CDkkTable : public CDkTableOf<CMxDkk> {};
class CDkmTable : public CDkTableOf<CMxDkm> {};
