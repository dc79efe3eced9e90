#pragma once
// Binary archive: a little-endian stream over a byte buffer, storing or
// loading by its direction. Files are read whole into the buffer and written
// whole through an atomic file write, so a failed save never damages the old file.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace vorn {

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
  // A loading archive over the given bytes (copied).
  explicit CArchive(std::string bytes);

  static CArchive FromFile(const std::string& path);  // throws ArchiveError
  void SaveToFile(const std::string& path) const;     // throws std::runtime_error

  bool IsStoring() const { return mode_ == store; }
  bool IsLoading() const { return mode_ == load; }

  const std::string& Bytes() const { return bytes_; }
  size_t Position() const { return position_; }
  size_t Remaining() const { return bytes_.size() - position_; }
  bool AtEnd() const { return position_ >= bytes_.size(); }

  void WriteInt32(int32_t value);
  void WriteUInt16(uint16_t value);
  void WriteUInt8(uint8_t value);
  void WriteDouble(double value);
  void WriteBytes(std::string_view bytes);
  // Counted text: the length of the CP932 bytes, then the bytes.
  void WriteString(std::string_view utf8);
  void WriteRawString(std::string_view cp932);

  int32_t ReadInt32();
  uint16_t ReadUInt16();
  uint8_t ReadUInt8();
  double ReadDouble();
  std::string ReadBytes(size_t count);
  std::string ReadString();     // UTF-8
  std::string ReadRawString();  // CP932 bytes as stored

  // Direction-driven helpers for archives that store and load with one body.
  void Serialize(int32_t& value) { IsStoring() ? WriteInt32(value) : void(value = ReadInt32()); }
  void Serialize(double& value) { IsStoring() ? WriteDouble(value) : void(value = ReadDouble()); }
  void Serialize(std::string& utf8) { IsStoring() ? WriteString(utf8) : void(utf8 = ReadString()); }

  // Refuses a count of items that the remaining bytes cannot hold.
  void CheckCount(int64_t count, size_t minBytesEach, const char* what) const;

 private:
  void Need(size_t count) const;

  Mode mode_;
  std::string bytes_;
  size_t position_ = 0;
};

}  // namespace vorn
