// The inspection-point definition file: its header, the route, viaduct and
// superstructure names, one block per pier with the evaluation rows of that
// pier, and the closing line. Lines end in CR LF.
#include "io/InspectionFile.h"

#include <string_view>
#include <unordered_map>
#include <vector>

#include "io/ErrorText.h"
#include "platform/Codec.h"
#include "platform/NumberText.h"

namespace {

// A row that goes into the file: a record without comment that is not empty.
CMxDkRecord* TakingPart(const CDataTable& table, int index) {
  auto* row = static_cast<CMxDkRecord*>(table.GetRow(index));
  return row && !row->IsComment() && !row->IsEmpty() ? row : nullptr;
}

void WriteText(vorn::CTextArchive& ar, std::string_view utf8) { ar.Write(vorn::ToCp932(utf8)); }

void WriteRowLine(vorn::CTextArchive& ar, const CMxDkRecord& row) {
  std::string line;
  if (row.WriteInspectionLine(line)) ar.Write(line);
}

void WriteAllRows(vorn::CTextArchive& ar, const CDataTable& table) {
  for (int i = 0; i < table.GetRowCount(); ++i)
    if (const CMxDkRecord* row = TakingPart(table, i)) WriteRowLine(ar, *row);
}

// The taking-part rows of an evaluation table by pier number, in table order.
class RowsByPier {
 public:
  explicit RowsByPier(const CDataTable& table) {
    for (int i = 0; i < table.GetRowCount(); ++i)
      if (const CMxDkRecord* row = TakingPart(table, i)) m_rows[row->GetNumber()].push_back(row);
  }
  void Write(vorn::CTextArchive& ar, int pier) const {
    auto found = m_rows.find(pier);
    if (found == m_rows.end()) return;
    for (const CMxDkRecord* row : found->second) WriteRowLine(ar, *row);
  }

 private:
  std::unordered_map<int, std::vector<const CMxDkRecord*>> m_rows;
};

struct EvaluationBlock {
  const char* heading;
  RowsByPier rows;
};

}  // namespace

void CMxDataMng::WriteInspectionFile(vorn::CTextArchive& ar) {
  if (ar.IsLoading()) return;
  WriteText(ar,
            "# オルネ　点検支援システム\r\n"
            "# 点検箇所定義ファイル\r\n"
            "\r\n"
            "# 作成日  200X/Y/Z\r\n"
            "# 作成者  ××××株式会社  ×××部  ××課  ○○○○○\r\n"
            "\r\n");
  WriteText(ar, "# 路線名\r\n");
  WriteAllRows(ar, m_dkt);
  WriteText(ar, "# 高架橋名\r\n");
  WriteAllRows(ar, m_dkh);
  WriteText(ar, "# 上部構造名\r\n");
  WriteAllRows(ar, m_dku);

  const EvaluationBlock evaluations[] = {
      {"\r\n# 基礎の評価\r\n", RowsByPier(m_dka)},         {"\r\n# 落橋の評価\r\n", RowsByPier(m_dkd)},
      {"\r\n# 連結板の評価\r\n", RowsByPier(m_dkc)},       {"\r\n# 柱・梁の評価\r\n", RowsByPier(m_dkp)},
      {"\r\n# 領域の定義\r\n", RowsByPier(m_dkm)},         {"\r\n# ゴム支承の評価\r\n", RowsByPier(m_dkr)},
      {"\r\n# サイドブロックの評価\r\n", RowsByPier(m_dks)},
  };
  for (int i = 0; i < m_dkn.GetRowCount(); ++i) {
    const CMxDkRecord* pier = TakingPart(m_dkn, i);
    if (!pier) continue;
    const int number = pier->GetNumber();
    WriteText(ar, "\r\n###############################\r\n###############################\r\n");
    WriteText(ar, vorn::StrFormat("#\r\n# %s\t(脚ID = %d)\r\n#\r\n", pier->GetText().c_str(), number));
    WriteText(ar, "\r\n# 脚名\r\n");
    WriteRowLine(ar, *pier);
    for (const EvaluationBlock& block : evaluations) {
      WriteText(ar, block.heading);
      block.rows.Write(ar, number);
    }
  }
  WriteText(ar, "\r\n# 終わり\r\n");
}

std::string SaveInspectionFile(CMxDataMng& model, const std::string& path) {
  return FileErrorText(path, [&] {
    vorn::CTextArchive ar;
    model.WriteInspectionFile(ar);
    ar.SaveToFile(path);
  });
}
