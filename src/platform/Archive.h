#pragma once
// Binary archive: a little-endian stream, storing or loading by its
// direction. A storing archive collects its bytes in memory or writes them
// straight into a file being replaced whole (CAtomicFile), chunk by chunk,
// so that a document is never held twice; a loading archive reads in place
// from bytes it owns or borrows, so that a file read whole is not copied.
#include <bit>
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <string>
#include <string_view>

namespace vorn {

class CAtomicFile;

// A load that runs past the end of the data or meets an impossible length.
class ArchiveError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class CArchive {
 public:
  enum Mode { store, load };

  // A storing archive that collects bytes in memory.
  CArchive();
  // A storing archive that writes into the file as it goes; Flush writes the
  // bytes still held before the file is committed.
  explicit CArchive(CAtomicFile& file);
  // A loading archive over the given bytes, which it keeps.
  explicit CArchive(std::string bytes);
  // A loading archive over bytes that the caller keeps unchanged while it reads.
  static CArchive Over(std::string_view bytes);
  // A loading archive over the whole regular file, of at most `limit` bytes.
  static CArchive FromFile(const std::string& path, size_t limit);  // throws ArchiveError

  CArchive(const CArchive&) = delete;
  CArchive& operator=(const CArchive&) = delete;

  void SaveToFile(const std::string& path) const;  // throws std::runtime_error

  bool IsStoring() const { return mode_ == store; }
  bool IsLoading() const { return mode_ == load; }

  // Storing in memory: the bytes written so far.
  const std::string& Bytes() const;
  std::string TakeBytes();
  // Storing into a file: writes the bytes still held.
  void Flush();

  // Bytes written or read so far.
  size_t Position() const;
  size_t Remaining() const { return size_ - position_; }
  bool AtEnd() const { return position_ >= size_; }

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
  double ReadDouble() { return std::bit_cast<double>(ReadWord<uint64_t>()); }
  std::string ReadBytes(size_t count) { return std::string(Take(count)); }
  std::string ReadString();     // UTF-8
  std::string ReadRawString();  // CP932 bytes as stored

  // Direction-driven helpers for archives that store and load with one body.
  void Serialize(int32_t& value) { IsStoring() ? WriteInt32(value) : void(value = ReadInt32()); }
  void Serialize(double& value) { IsStoring() ? WriteDouble(value) : void(value = ReadDouble()); }
  void Serialize(std::string& utf8) { IsStoring() ? WriteString(utf8) : void(utf8 = ReadString()); }

  // Refuses a count of items that the remaining bytes cannot hold.
  void CheckCount(int64_t count, size_t minBytesEach, const char* what) const;

 private:
  CArchive(Mode mode, std::string_view data);

  template <class Word>
  static Word LittleEndian(Word value) {
    if constexpr (std::endian::native == std::endian::big && sizeof(Word) > 1) {
      Word swapped = 0;
      for (size_t i = 0; i < sizeof(Word); ++i, value >>= 8) swapped = static_cast<Word>((swapped << 8) | (value & 0xFF));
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

  void Put(const void* bytes, size_t count) {
    if (count > static_cast<size_t>(end_ - next_)) return PutOverflowing(bytes, count);
    std::memcpy(next_, bytes, count);
    next_ += count;
  }
  void PutOverflowing(const void* bytes, size_t count);

  // The next `count` bytes of the data, in place.
  std::string_view Take(size_t count) {
    if (count > Remaining()) ThrowEndsEarly(count);
    std::string_view taken(data_ + position_, count);
    position_ += count;
    return taken;
  }
  [[noreturn]] void ThrowEndsEarly(size_t count) const;
  std::string_view TakeRawString();

  Mode mode_;

  // Storing: the bytes go to buffer_ from next_ up to end_. In memory the
  // buffer grows; into a file it is written out whenever it is full.
  mutable std::string buffer_;
  char* next_ = nullptr;
  mutable char* end_ = nullptr;
  CAtomicFile* file_ = nullptr;
  size_t written_ = 0;      // bytes already handed to the file
  std::string converted_;  // the CP932 form of the text being written

  // Loading.
  std::string owned_;
  const char* data_ = nullptr;
  size_t size_ = 0;
  size_t position_ = 0;
};

}  // namespace vorn
