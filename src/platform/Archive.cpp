#include "platform/Archive.h"

#include <cstring>

#include "platform/AtomicFile.h"
#include "platform/Codec.h"

namespace vorn {

CArchive::CArchive() : mode_(store) {}

CArchive::CArchive(std::string bytes) : mode_(load), bytes_(std::move(bytes)) {}

CArchive CArchive::FromFile(const std::string& path) {
  try {
    return CArchive(ReadWholeFile(path));
  } catch (const std::runtime_error& e) {
    throw ArchiveError(e.what());
  }
}

void CArchive::SaveToFile(const std::string& path) const { WriteFileAtomically(path, bytes_); }

void CArchive::Need(size_t count) const {
  if (count > Remaining())
    throw ArchiveError("the data ends too early (" + std::to_string(count) + " bytes needed at offset " +
                       std::to_string(position_) + ", " + std::to_string(Remaining()) + " left)");
}

void CArchive::CheckCount(int64_t count, size_t minBytesEach, const char* what) const {
  if (count < 0 || static_cast<uint64_t>(count) * minBytesEach > Remaining())
    throw ArchiveError(std::string("impossible ") + what + " count " + std::to_string(count) + " at offset " +
                       std::to_string(position_));
}

void CArchive::WriteBytes(std::string_view bytes) { bytes_.append(bytes); }

void CArchive::WriteUInt8(uint8_t value) { bytes_.push_back(static_cast<char>(value)); }

void CArchive::WriteUInt16(uint16_t value) {
  char b[2] = {static_cast<char>(value & 0xFF), static_cast<char>(value >> 8)};
  bytes_.append(b, 2);
}

void CArchive::WriteInt32(int32_t value) {
  uint32_t u = static_cast<uint32_t>(value);
  char b[4];
  for (int i = 0; i < 4; ++i) b[i] = static_cast<char>((u >> (8 * i)) & 0xFF);
  bytes_.append(b, 4);
}

void CArchive::WriteDouble(double value) {
  uint64_t u;
  std::memcpy(&u, &value, sizeof u);
  char b[8];
  for (int i = 0; i < 8; ++i) b[i] = static_cast<char>((u >> (8 * i)) & 0xFF);
  bytes_.append(b, 8);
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

void CArchive::WriteString(std::string_view utf8) { WriteRawString(ToCp932(utf8)); }

uint8_t CArchive::ReadUInt8() {
  Need(1);
  return static_cast<uint8_t>(bytes_[position_++]);
}

uint16_t CArchive::ReadUInt16() {
  Need(2);
  const auto* p = reinterpret_cast<const unsigned char*>(bytes_.data() + position_);
  position_ += 2;
  return static_cast<uint16_t>(p[0] | (p[1] << 8));
}

int32_t CArchive::ReadInt32() {
  Need(4);
  const auto* p = reinterpret_cast<const unsigned char*>(bytes_.data() + position_);
  position_ += 4;
  uint32_t u = p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24);
  return static_cast<int32_t>(u);
}

double CArchive::ReadDouble() {
  Need(8);
  const auto* p = reinterpret_cast<const unsigned char*>(bytes_.data() + position_);
  position_ += 8;
  uint64_t u = 0;
  for (int i = 7; i >= 0; --i) u = (u << 8) | p[i];
  double value;
  std::memcpy(&value, &u, sizeof value);
  return value;
}

std::string CArchive::ReadBytes(size_t count) {
  Need(count);
  std::string out = bytes_.substr(position_, count);
  position_ += count;
  return out;
}

std::string CArchive::ReadRawString() {
  size_t n = ReadUInt8();
  if (n == 0xFF) {
    n = ReadUInt16();
    if (n == 0xFFFF) {
      int32_t n32 = ReadInt32();
      if (n32 < 0) throw ArchiveError("negative text length at offset " + std::to_string(position_));
      n = static_cast<size_t>(n32);
    }
  }
  return ReadBytes(n);
}

std::string CArchive::ReadString() { return FromCp932(ReadRawString()); }

}  // namespace vorn
