#pragma once
// Binary archive: a little-endian stream over a byte buffer or a file,
// storing or loading by its direction. Over a file the bytes pass through a
// window of fixed size, so that a document is never held whole beside the
// model: a storing archive writes each full window into the file being
// replaced (CAtomicFile), a loading archive reads the next window from the
// file (CFileReader) when it needs it. Values are read in place.
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/ChunkReader.h"

namespace vorn {

class CAtomicFile;
class CFileReader;

// A load that runs past the end of the data or meets an impossible length.
class ArchiveError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A load that meets a real that is no number (infinity, NaN) where a value
// must be one.
class ArchiveNotFiniteError : public ArchiveError {
 public:
  using ArchiveError::ArchiveError;
};

class CArchive {
 public:
  enum Mode { store, load };

  // A storing archive that collects bytes in memory.
  CArchive();
  // A storing archive that writes into the file as it goes; Flush writes the
  // bytes still held before the file is committed.
  explicit CArchive(CAtomicFile& file);
  // A loading archive over the file, read as it goes.
  explicit CArchive(CFileReader& file);
  // A loading archive over the given bytes, which it keeps.
  explicit CArchive(std::string bytes);
  // A loading archive over bytes that the caller keeps unchanged while it reads.
  static CArchive Over(std::string_view bytes);
  // A loading archive over the whole regular file, of at most `limit` bytes.
  static CArchive FromFile(const std::string& path, size_t limit);  // throws ArchiveError

  CArchive(const CArchive&) = delete;
  CArchive& operator=(const CArchive&) = delete;

  void SaveToFile(const std::string& path) const;  // throws std::runtime_error

  bool IsStoring() const { return m_mode == store; }
  bool IsLoading() const { return m_mode == load; }

  // Storing in memory: the bytes written so far.
  const std::string& Bytes() const;
  std::string TakeBytes();
  // Storing into a file: writes the bytes still held.
  void Flush();
  // Loading from a file: calls use(), which reads this archive, while one of
  // the workers reads the file ahead of it.
  void ReadAheadWhile(const std::function<void()>& use);

  // Bytes written or read so far.
  size_t Position() const;
  size_t Remaining() const { return m_nSize - Position(); }
  bool AtEnd() const { return Position() >= m_nSize; }

  void WriteInt32(int32_t value) { WriteWord(static_cast<uint32_t>(value)); }
  void WriteUInt16(uint16_t value) { WriteWord(value); }
  void WriteUInt8(uint8_t value) { Put(&value, 1); }
  void WriteDouble(double value) { WriteWord(std::bit_cast<uint64_t>(value)); }
  void WriteBytes(std::string_view bytes) { Put(bytes.data(), bytes.size()); }
  // Counted text: the length of the CP932 bytes, then the bytes.
  void WriteString(std::string_view utf8);
  void WriteRawString(std::string_view cp932);

  int32_t ReadInt32() { return static_cast<int32_t>(ReadWord<uint32_t>()); }
  uint16_t ReadUInt16() { return ReadWord<uint16_t>(); }
  uint8_t ReadUInt8() { return ReadWord<uint8_t>(); }
  // A real that is no number (infinity, NaN) is refused as damaged data.
  double ReadDouble() { return Finite(ReadAnyDouble()); }
  // A real as stored, infinity and NaN included: for derived data whose
  // reader clears such values itself.
  double ReadAnyDouble() { return std::bit_cast<double>(ReadWord<uint64_t>()); }
  std::string ReadBytes(size_t count) { return std::string(Take(count)); }
  // Runs of values, into storage the caller gives.
  void ReadInt32s(int32_t* values, size_t count);
  void ReadDoubles(double* values, size_t count);
  std::string ReadString();     // UTF-8
  std::string ReadRawString();  // CP932 bytes as stored

  // Direction-driven helpers for archives that store and load with one body.
  void Serialize(int32_t& value) { IsStoring() ? WriteInt32(value) : void(value = ReadInt32()); }
  void Serialize(double& value) { IsStoring() ? WriteDouble(value) : void(value = ReadDouble()); }
  void Serialize(std::string& utf8) { IsStoring() ? WriteString(utf8) : void(utf8 = ReadString()); }

  // A record of fixed-size values is read with one bounds check: AtHand
  // gives its bytes in place when the buffer holds them all (else null, and
  // the caller reads value by value, which refills the window or refuses the
  // cut data); the caller decodes them with the functions below and then
  // Skips them. A record holding a real that is no number is read again
  // value by value, so that it is refused at the same position either way.
  const char* AtHand(size_t count) const {
    return count <= static_cast<size_t>(m_pLimit - m_pCursor) ? m_pCursor : nullptr;
  }
  void Skip(size_t count) { m_pCursor += count; }  // at most what AtHand gave
  static int32_t Int32At(const char* bytes) { return static_cast<int32_t>(WordAt<uint32_t>(bytes)); }
  static double DoubleAt(const char* bytes) { return std::bit_cast<double>(WordAt<uint64_t>(bytes)); }
  // 1 when the real at `bytes` is no number, else 0 (for or-ing over a record).
  static uint32_t NotFiniteAt(const char* bytes) {
    // Its exponent bits are all set: adding one at the exponent's lowest bit
    // then carries into the sign bit of the high word.
    return ((WordAt<uint32_t>(bytes + 4) & 0x7FF00000u) + 0x00100000u) >> 31;
  }

  // Refuses a count of items that the remaining bytes cannot hold.
  void CheckCount(int64_t count, size_t minBytesEach, const char* what) const;

 private:
  CArchive(Mode mode, std::string_view data);

  template <class Word>
  static Word LittleEndian(Word value) {
    if constexpr (std::endian::native == std::endian::big && sizeof(Word) > 1) {
      Word swapped = 0;
      for (size_t i = 0; i < sizeof(Word); ++i, value >>= 8)
        swapped = static_cast<Word>((swapped << 8) | (value & 0xFF));
      return swapped;
    }
    return value;
  }

  template <class Word>
  void WriteWord(Word value) {
    value = LittleEndian(value);
    Put(&value, sizeof value);
  }

  template <class Word>
  Word ReadWord() {
    Word value;
    std::memcpy(&value, Take(sizeof value).data(), sizeof value);
    return LittleEndian(value);
  }

  template <class Word>
  static Word WordAt(const char* bytes) {
    Word value;
    std::memcpy(&value, bytes, sizeof value);
    return LittleEndian(value);
  }

  void Put(const void* bytes, size_t count) {
    if (count > static_cast<size_t>(m_pEnd - m_pNext)) return PutOverflowing(bytes, count);
    std::memcpy(m_pNext, bytes, count);
    m_pNext += count;
  }
  void PutOverflowing(const void* bytes, size_t count);

  // The next `count` bytes of the data, in place; valid until the next take.
  std::string_view Take(size_t count) {
    if (count > static_cast<size_t>(m_pLimit - m_pCursor)) return TakeRefilling(count);
    std::string_view taken(m_pCursor, count);
    m_pCursor += count;
    return taken;
  }
  std::string_view TakeRefilling(size_t count);
  size_t GatherInWindow(size_t kept, CChunkReader::Chunk chunk, size_t count);
  [[noreturn]] void ThrowEndsEarly(size_t count) const;
  double Finite(double value) const {
    if (!std::isfinite(value)) [[unlikely]]
      ThrowNotFinite();
    return value;
  }
  [[noreturn]] void ThrowNotFinite() const;
  std::string_view TakeRawString();

  Mode m_mode;

  // Storing: the bytes go to m_strBuffer from m_pNext up to m_pEnd. In memory the
  // buffer grows; into a file it is written out whenever it is full.
  mutable std::string m_strBuffer;
  char* m_pNext = nullptr;
  mutable char* m_pEnd = nullptr;
  CAtomicFile* m_pFile = nullptr;
  size_t m_nWritten = 0;     // bytes already handed to the file
  std::string m_strConverted;  // the CP932 form of the text being written

  // Loading: the bytes at hand run from m_pCursor to m_pLimit inside a window
  // that starts at offset m_nBase of the data; over a file the window is the
  // latest chunk from m_pChunks, or m_pWindow for a value longer than a
  // chunk, else it is the whole data. The window is not zero-filled first:
  // only bytes read into it are ever looked at.
  std::string m_strOwned;
  std::unique_ptr<CChunkReader> m_pChunks;
  std::unique_ptr<char[]> m_pWindow;
  size_t m_nWindowBytes = 0;
  const char* m_pStart = nullptr;
  const char* m_pCursor = nullptr;
  const char* m_pLimit = nullptr;
  size_t m_nBase = 0;
  size_t m_nSize = 0;
};

// Writes a binary file through a CAtomicFile as the writer stores into the
// archive: the file is replaced only when the writer completes. Throws
// std::runtime_error.
void SaveArchiveFile(const std::string& path, const std::function<void(CArchive&)>& write);

}  // namespace vorn
