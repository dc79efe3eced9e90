#include "model/Document.h"

#include <optional>

#include "model/DataMng.h"
#include "platform/FileFailure.h"
#include "platform/FileRead.h"
#include "platform/NumberText.h"
#include "platform/Prompts.h"

namespace {

// The oldest data version whose body this program knows.
constexpr int kOldestVersion = 100;
// A document is at least this long: shorter files are not documents.
constexpr size_t kMinimumLength = 104;

const char kBadFile[] = "データファイルが正しくありません";

bool HasDataRows(const CDataTable& table) {
  for (int i = 0; i < table.GetRowCount(); ++i) {
    CMxRecord* row = table.GetRow(i);
    if (row && !row->IsComment() && !row->IsEmpty()) return true;
  }
  return false;
}

void WriteDocument(CMxDataMng& model, vorn::CArchive& ar) {
  ar.WriteInt32(g_nDataVersion);
  model.Serialize(ar, g_nDataVersion);
}

}  // namespace

std::string CheckDocumentLength(size_t size) {
  return size < kMinimumLength ? vorn::WithCause(kBadFile, vorn::DataEndsCause(size)) : "";
}

std::string CheckDocumentVersion(int version) {
  if (version > g_nDataVersion || version < kOldestVersion) return kBadFile;
  if (version == 202) return vorn::StrFormat("データのバージョンを確認してください(%d)", version);
  if (version >= 403 && version <= 499)
    return vorn::StrFormat("読み込むことのできないバージョンのファイルです。(%d)", version);
  return "";
}

namespace {

void RefuseShort(size_t size) {
  if (std::string refusal = CheckDocumentLength(size); !refusal.empty()) throw DocumentError(refusal);
}

// Reads the version and the body into a new model. The open model is
// replaced only by a whole file, so a failure leaves it as it was.
std::unique_ptr<CMxDataMng> LoadBody(vorn::CArchive& ar) {
  CMxDataMng* previous = g_pDataMng;
  std::unique_ptr<CMxDataMng> model;
  try {
    const int version = ar.ReadInt32();
    if (std::string refusal = CheckDocumentVersion(version); !refusal.empty()) throw DocumentError(refusal);
    model = std::make_unique<CMxDataMng>();
    model->Serialize(ar, version);
  } catch (const DocumentError&) {
    throw;
  } catch (const std::exception& e) {  // a lack of memory and a failed read included
    model.reset();
    g_pDataMng = previous;
    throw DocumentError(vorn::WithCause(kBadFile, vorn::ReadFailureCause(e, ar.Position())));
  }
  return model;
}

}  // namespace

std::unique_ptr<CMxDataMng> LoadDocumentBytes(std::string_view bytes) {
  RefuseShort(bytes.size());
  vorn::CArchive ar = vorn::CArchive::Over(bytes);
  return LoadBody(ar);
}

std::unique_ptr<CMxDataMng> LoadDocument(const std::string& path, size_t limit) {
  std::optional<vorn::CFileReader> file;
  try {
    file.emplace(path, limit);
  } catch (const vorn::FileReadError& e) {
    if (e.reason() == vorn::FileReadError::Reason::cannotOpen)
      throw DocumentError(vorn::WithCause("データファイルが存在しません", e.Cause()));
    throw DocumentError(vorn::WithCause(kBadFile, e.Cause()));
  }
  RefuseShort(file->Size());
  vorn::CArchive ar(*file);
  std::unique_ptr<CMxDataMng> model;
  ar.ReadAheadWhile([&] { model = LoadBody(ar); });
  return model;
}

std::string DocumentBytes(CMxDataMng& model) {
  vorn::CArchive ar;
  WriteDocument(model, ar);
  return ar.TakeBytes();
}

void SaveDocument(CMxDataMng& model, const std::string& path) {
  if (HasDataRows(model.m_dforce))
    vorn::CurrentPrompts().Message(
        "節点力（/dforce）のデータはデータファイル（.fem）には保存されません。\n"
        "解析データ（.dat）には出力されます。",
        vorn::Buttons::ok, vorn::Icon::warning);
  try {
    vorn::SaveArchiveFile(path, [&model](vorn::CArchive& ar) { WriteDocument(model, ar); });
  } catch (const std::exception& e) {  // a lack of memory included
    throw DocumentError(vorn::WithCause("データファイルを保存できませんでした", vorn::FileFailureCause(e)));
  }
}
