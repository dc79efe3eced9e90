/*
 * Carries out the parts of the archive that the inline calls leave over: opening it, and going on
 * when the bytes or the room at hand run out. PutOverflowing then flushes or grows the storing
 * buffer, and TakeRefilling brings in the next chunk of a file being loaded. The position is
 * computed from the pointers plus the bytes already passed, so a step that moves a window must
 * adjust both together. An archive storing into a file has to be flushed before the file is
 * committed.
 */
#include "platform/Archive.h"

#include <algorithm>

#include "platform/AtomicFile.h"
#include "platform/Codec.h"
#include "platform/FileRead.h"

namespace vorn {
namespace {

// The first room of an archive that collects bytes in memory.
constexpr size_t kFirstBufferBytes = 256;

}  // namespace

// The storing pointers start on the empty buffer, so the first write finds no room and goes to
// PutOverflowing. The data to load is referred to, not copied.
CArchive::CArchive(Mode mode, std::string_view data) : m_mode(mode), m_nSize(data.size()) {
  m_pNext = m_pEnd = m_strBuffer.data();
  m_pStart = m_pCursor = data.data();
  m_pLimit = m_pCursor + data.size();
}

CArchive::CArchive() : CArchive(store, {}) {}

CArchive::CArchive(CAtomicFile& file) : CArchive(store, {}) {
  m_pFile = &file;
  m_strBuffer.resize(kFileChunkBytes);
  m_pNext = m_strBuffer.data();
  m_pEnd = m_pNext + m_strBuffer.size();
}

// No bytes are at hand yet, so the first take fetches the first chunk.
CArchive::CArchive(CFileReader& file) : CArchive(load, {}) {
  m_nSize = file.Size();
  m_pChunks = std::make_unique<CChunkReader>(file, m_nSize);
}

// The pointers are set only after the move, because a short string keeps its characters inside the
// object and their address changes with it.
CArchive::CArchive(std::string bytes) : CArchive(load, {}) {
  m_strOwned = std::move(bytes);
  m_pStart = m_pCursor = m_strOwned.data();
  m_pLimit = m_pCursor + m_strOwned.size();
  m_nSize = m_strOwned.size();
}

// The archive can't be copied or moved, so it is built directly in the caller's object.
CArchive CArchive::Over(std::string_view bytes) { return CArchive(load, bytes); }

// Turns a failed file read into ArchiveError, the type that damaged data raises too.
CArchive CArchive::FromFile(const std::string& path, size_t limit) {
  try {
    return CArchive(ReadWholeFile(path, limit));
  } catch (const std::runtime_error& e) {
    throw ArchiveError(e.what());
  }
}

void CArchive::SaveToFile(const std::string& path) const { WriteFileAtomically(path, Bytes()); }

// Cuts off the opened but unwritten tail. The reference shows later writes as well, and the tail
// with them, until this is called again.
const std::string& CArchive::Bytes() const {
  if (m_pFile) throw std::logic_error("the bytes of an archive that writes into a file are not held");
  // The buffer keeps its room; the next write grows it again.
  m_strBuffer.resize(static_cast<size_t>(m_pNext - m_strBuffer.data()));
  m_pEnd = m_pNext;
  return m_strBuffer;
}

std::string CArchive::TakeBytes() {
  // Called for its trimming and for its refusal of an archive that writes into a file.
  Bytes();
  std::string bytes = std::move(m_strBuffer);
  m_strBuffer.clear();
  m_pNext = m_pEnd = m_strBuffer.data();
  return bytes;
}

// Position stays the same, as the bytes leaving the buffer are added to m_nWritten.
void CArchive::Flush() {
  if (!m_pFile) return;
  const size_t held = static_cast<size_t>(m_pNext - m_strBuffer.data());
  m_pFile->Write(std::string_view(m_strBuffer.data(), held));
  m_nWritten += held;
  m_pNext = m_strBuffer.data();
}

size_t CArchive::Position() const {
  return IsStoring() ? m_nWritten + static_cast<size_t>(m_pNext - m_strBuffer.data())
                     : m_nBase + static_cast<size_t>(m_pCursor - m_pStart);
}

void CArchive::PutOverflowing(const void* bytes, size_t count) {
  if (m_pFile) {
    Flush();
    // A value larger than the whole buffer goes straight to the file; after the flush nothing
    // older is waiting behind it.
    if (count > m_strBuffer.size()) {
      m_pFile->Write(std::string_view(static_cast<const char*>(bytes), count));
      m_nWritten += count;
      return;
    }
  } else {
    // Room doubles; the bytes ahead of the writing are opened a chunk at a
    // time, so that memory the archive never fills is never touched.
    const size_t used = static_cast<size_t>(m_pNext - m_strBuffer.data());
    // With 256 bytes used of a capacity of 256, a write of 8 reserves 512. The offset was taken
    // first because reserving may move the buffer.
    if (used + count > m_strBuffer.capacity())
      m_strBuffer.reserve(std::max({used + count, 2 * m_strBuffer.capacity(), kFirstBufferBytes}));
    m_strBuffer.resize(std::min(m_strBuffer.capacity(), used + std::max(count, kFileChunkBytes)));
    m_pNext = m_strBuffer.data() + used;
    m_pEnd = m_strBuffer.data() + m_strBuffer.size();
  }
  std::memcpy(m_pNext, bytes, count);
  m_pNext += count;
}

// Called when a value runs past the window. Bytes left over stay in front of the new ones: with 3
// kept and 8 needed, the window starts 3 bytes ahead of the new chunk.
std::string_view CArchive::TakeRefilling(size_t count) {
  if (!m_pChunks || count > Remaining()) ThrowEndsEarly(count);
  // The bytes not yet taken go in front of the next chunk, or with as many
  // chunks as the value needs into the archive's own window.
  const size_t kept = static_cast<size_t>(m_pLimit - m_pCursor);
  // Taken before the pointers change; it is the offset of the first kept byte and so the base of
  // the new window.
  const size_t position = Position();
  const CChunkReader::Chunk chunk = m_pChunks->Next();
  size_t filled;
  if (kept <= CChunkReader::kRoom && kept + chunk.size >= count) {
    m_pStart = chunk.data - kept;
    if (kept) std::memcpy(chunk.data - kept, m_pCursor, kept);
    filled = kept + chunk.size;
  } else {
    filled = GatherInWindow(kept, chunk, count);
    m_pStart = m_pWindow.get();
  }
  m_nBase = position;
  m_pCursor = m_pStart;
  m_pLimit = m_pStart + filled;
  if (count > filled) {
    m_nSize = position + filled;  // the file shrank since it was opened
    ThrowEndsEarly(count);
  }
  return Take(count);
}

// Joins the kept bytes and as many chunks as the value needs, and returns how many bytes are in
// the window.
size_t CArchive::GatherInWindow(size_t kept, CChunkReader::Chunk chunk, size_t count) {
  // Whole chunks are taken until the value is in, so one chunk more than it.
  const size_t bytes = std::max(count, kept) + CChunkReader::kChunkBytes;
  if (m_nWindowBytes < bytes) {
    // The cursor may point into the old window, so its bytes are copied before that window is
    // released.
    std::unique_ptr<char[]> larger(new char[bytes]);
    if (kept) std::memcpy(larger.get(), m_pCursor, kept);
    m_pWindow = std::move(larger);
    m_nWindowBytes = bytes;
  } else if (kept) {
    // The kept bytes may lie in this same window and overlap their new place, hence memmove.
    std::memmove(m_pWindow.get(), m_pCursor, kept);
  }
  size_t filled = kept;
  for (;;) {
    std::memcpy(m_pWindow.get() + filled, chunk.data, chunk.size);
    filled += chunk.size;
    // An empty chunk means the file has no more; the caller then refuses the short value.
    if (filled >= count || chunk.size == 0) return filled;
    chunk = m_pChunks->Next();
  }
}

void CArchive::ReadAheadWhile(const std::function<void()>& use) {
  if (m_pChunks)
    m_pChunks->ReadAheadWhile(use);
  else
    use();
}

// With 10 values wanted and 18 bytes at hand, 4 are copied at once, the fifth straddles the
// window's end and goes through ReadInt32, and the rest follow from the new window.
void CArchive::ReadInt32s(int32_t* values, size_t count) {
  while (count) {
    // The values wholly at hand in one copy, else one value through the refill.
    const size_t atHand = std::min(count, static_cast<size_t>(m_pLimit - m_pCursor) / sizeof(int32_t));
    if (!atHand) {
      *values++ = ReadInt32();
      --count;
      continue;
    }
    const char* from = m_pCursor;
    for (size_t i = 0; i < atHand; ++i) {
      uint32_t word;
      std::memcpy(&word, from + i * sizeof word, sizeof word);
      values[i] = static_cast<int32_t>(LittleEndian(word));
    }
    m_pCursor = from + atHand * sizeof(int32_t);
    values += atHand;
    count -= atHand;
  }
}

void CArchive::ReadDoubles(double* values, size_t count) {
  while (count) {
    const size_t atHand = std::min(count, static_cast<size_t>(m_pLimit - m_pCursor) / sizeof(double));
    if (!atHand) {
      *values++ = ReadDouble();
      --count;
      continue;
    }
    const char* from = m_pCursor;
    std::memcpy(values, from, atHand * sizeof(double));
    uint32_t notFinite = 0;
    // Or-ing the flags keeps the loop free of branches; the offending value is searched for only
    // when one exists.
    for (size_t i = 0; i < atHand; ++i) notFinite |= NotFiniteAt(from + i * sizeof(double));
    if constexpr (std::endian::native == std::endian::big)
      for (size_t i = 0; i < atHand; ++i)
        values[i] = std::bit_cast<double>(LittleEndian(std::bit_cast<uint64_t>(values[i])));
    if (notFinite) [[unlikely]] {
      // Refused where the first of them ends, as a single read refuses it.
      size_t first = 0;
      while (std::isfinite(values[first])) ++first;
      m_pCursor = from + (first + 1) * sizeof(double);
      ThrowNotFinite();
    }
    m_pCursor = from + atHand * sizeof(double);
    values += atHand;
    count -= atHand;
  }
}

void CArchive::ThrowEndsEarly(size_t count) const {
  throw ArchiveError("the data ends too early (" + std::to_string(count) + " bytes needed at offset " +
                     std::to_string(Position()) + ", " + std::to_string(Remaining()) + " left)");
}

void CArchive::ThrowNotFinite() const {
  throw ArchiveNotFiniteError("a real that is no number before offset " + std::to_string(Position()));
}

// Meant to run before room is made for the items: 1000 items of at least 8 bytes are refused when
// 5000 bytes remain.
void CArchive::CheckCount(int64_t count, size_t minBytesEach, const char* what) const {
  if (count < 0 || static_cast<uint64_t>(count) * minBytesEach > Remaining())
    throw ArchiveError(std::string("impossible ") + what + " count " + std::to_string(count) + " at offset " +
                       std::to_string(Position()));
}

// The length takes 1, 3 or 7 bytes: 200 is one byte, 300 is 0xFF and a 16-bit word, 70000 is 0xFF,
// 0xFFFF and a 32-bit word. A length of 255 already needs the second form, because 0xFF is the
// marker.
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

// The converted text sits in a member so that its room is reused from one string to the next.
void CArchive::WriteString(std::string_view utf8) {
  Utf8ToCp932(utf8, m_strConverted);
  WriteRawString(m_strConverted);
}

// The view points into the window and ends with the next take, so both callers turn it into a
// string of their own at once.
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

void SaveArchiveFile(const std::string& path, const std::function<void(CArchive&)>& write) {
  CAtomicFile file(path);
  CArchive ar(file);
  write(ar);
  // The archive doesn't flush when destroyed; without this call the last bytes would be missing
  // from the committed file. An exception from the writer skips both steps.
  ar.Flush();
  file.Commit();
}

}  // namespace vorn
