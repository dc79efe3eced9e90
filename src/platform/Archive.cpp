#include "platform/Archive.h"

#include <algorithm>

#include "platform/AtomicFile.h"
#include "platform/Codec.h"
#include "platform/FileRead.h"

namespace vorn {
namespace {

// Bytes an archive over a file holds before they go out or after they came in.
constexpr size_t kFileChunkBytes = size_t{256} << 10;
// The first room of an archive that collects bytes in memory.
constexpr size_t kFirstBufferBytes = 256;

}  // namespace

CArchive::CArchive(Mode mode, std::string_view data) : mode_(mode), size_(data.size()) {
  next_ = end_ = buffer_.data();
  start_ = cursor_ = data.data();
  limit_ = cursor_ + data.size();
}

CArchive::CArchive() : CArchive(store, {}) {}

CArchive::CArchive(CAtomicFile& file) : CArchive(store, {}) {
  file_ = &file;
  buffer_.resize(kFileChunkBytes);
  next_ = buffer_.data();
  end_ = next_ + buffer_.size();
}

CArchive::CArchive(CFileReader& file) : CArchive(load, {}) {
  source_ = &file;
  size_ = file.Size();
}

CArchive::CArchive(std::string bytes) : CArchive(load, {}) {
  owned_ = std::move(bytes);
  start_ = cursor_ = owned_.data();
  limit_ = cursor_ + owned_.size();
  size_ = owned_.size();
}

CArchive CArchive::Over(std::string_view bytes) { return CArchive(load, bytes); }

CArchive CArchive::FromFile(const std::string& path, size_t limit) {
  try {
    return CArchive(ReadWholeFile(path, limit));
  } catch (const std::runtime_error& e) {
    throw ArchiveError(e.what());
  }
}

void CArchive::SaveToFile(const std::string& path) const { WriteFileAtomically(path, Bytes()); }

const std::string& CArchive::Bytes() const {
  if (file_) throw std::logic_error("the bytes of an archive that writes into a file are not held");
  // The buffer keeps its room; the next write grows it again.
  buffer_.resize(static_cast<size_t>(next_ - buffer_.data()));
  end_ = next_;
  return buffer_;
}

std::string CArchive::TakeBytes() {
  Bytes();
  std::string bytes = std::move(buffer_);
  buffer_.clear();
  next_ = end_ = buffer_.data();
  return bytes;
}

void CArchive::Flush() {
  if (!file_) return;
  const size_t held = static_cast<size_t>(next_ - buffer_.data());
  file_->Write(std::string_view(buffer_.data(), held));
  written_ += held;
  next_ = buffer_.data();
}

size_t CArchive::Position() const {
  return IsStoring() ? written_ + static_cast<size_t>(next_ - buffer_.data())
                     : base_ + static_cast<size_t>(cursor_ - start_);
}

void CArchive::PutOverflowing(const void* bytes, size_t count) {
  if (file_) {
    Flush();
    if (count > buffer_.size()) {
      file_->Write(std::string_view(static_cast<const char*>(bytes), count));
      written_ += count;
      return;
    }
  } else {
    // Room doubles; the bytes ahead of the writing are opened a chunk at a
    // time, so that memory the archive never fills is never touched.
    const size_t used = static_cast<size_t>(next_ - buffer_.data());
    if (used + count > buffer_.capacity())
      buffer_.reserve(std::max({used + count, 2 * buffer_.capacity(), kFirstBufferBytes}));
    buffer_.resize(std::min(buffer_.capacity(), used + std::max(count, kFileChunkBytes)));
    next_ = buffer_.data() + used;
    end_ = buffer_.data() + buffer_.size();
  }
  std::memcpy(next_, bytes, count);
  next_ += count;
}

std::string_view CArchive::TakeRefilling(size_t count) {
  if (!source_ || count > Remaining()) ThrowEndsEarly(count);
  // Keep the bytes not yet taken, then fill the window behind them, never
  // reading beyond the size the file had when it was opened.
  const size_t kept = static_cast<size_t>(limit_ - cursor_);
  const size_t position = Position();
  if (window_.size() < std::max(count, kFileChunkBytes)) {
    std::string larger(std::max(count, kFileChunkBytes), '\0');
    if (kept) std::memcpy(larger.data(), cursor_, kept);
    window_.swap(larger);
  } else if (kept) {
    std::memmove(window_.data(), cursor_, kept);
  }
  const size_t wanted = std::min(window_.size(), size_ - position);
  const size_t filled = kept + source_->Read(window_.data() + kept, wanted - kept);
  base_ = position;
  start_ = cursor_ = window_.data();
  limit_ = start_ + filled;
  if (count > filled) {
    size_ = position + filled;  // the file shrank since it was opened
    ThrowEndsEarly(count);
  }
  return Take(count);
}

void CArchive::ThrowEndsEarly(size_t count) const {
  throw ArchiveError("the data ends too early (" + std::to_string(count) + " bytes needed at offset " +
                     std::to_string(Position()) + ", " + std::to_string(Remaining()) + " left)");
}

void CArchive::CheckCount(int64_t count, size_t minBytesEach, const char* what) const {
  if (count < 0 || static_cast<uint64_t>(count) * minBytesEach > Remaining())
    throw ArchiveError(std::string("impossible ") + what + " count " + std::to_string(count) + " at offset " +
                       std::to_string(Position()));
}

void CArchive::WriteRawString(std::string_view cp932) {
  size_t n = cp932.size();
  if (n < 0xFF) {
    WriteUInt8(static_cast<uint8_t>(n));
  } else if (n < 0xFFFE) {
    WriteUInt8(0xFF);
    WriteUInt16(static_cast<uint16_t>(n));
  } else {
    WriteUInt8(0xFF);
    WriteUInt16(0xFFFF);
    WriteInt32(static_cast<int32_t>(n));
  }
  WriteBytes(cp932);
}

void CArchive::WriteString(std::string_view utf8) {
  Utf8ToCp932(utf8, converted_);
  WriteRawString(converted_);
}

std::string_view CArchive::TakeRawString() {
  size_t n = ReadUInt8();
  if (n == 0xFF) {
    n = ReadUInt16();
    if (n == 0xFFFF) {
      int32_t n32 = ReadInt32();
      if (n32 < 0) throw ArchiveError("negative text length at offset " + std::to_string(Position()));
      n = static_cast<size_t>(n32);
    }
  }
  return Take(n);
}

std::string CArchive::ReadRawString() { return std::string(TakeRawString()); }

std::string CArchive::ReadString() { return FromCp932(TakeRawString()); }

}  // namespace vorn
