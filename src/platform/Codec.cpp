#include "platform/Codec.h"

#include <iconv.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <mutex>
#include <stdexcept>
#include <vector>

namespace vorn {
namespace {

bool IsAscii(std::string_view s) {
  for (unsigned char c : s)
    if (c >= 0x80) return false;
  return true;
}

// Bytes that are not code page 932 text are carried through memory as the
// private-use characters U+F780 to U+F7FF (byte 0x80 + k as U+F780 + k), which
// code page 932 neither produces nor holds; writing turns them back into the
// same bytes, so a file read and written again keeps them unchanged.
constexpr char32_t kEscapeBase = 0xF700;

void AppendEscape(unsigned char byte, std::string& out) {
  const char32_t cp = kEscapeBase + byte;
  out += static_cast<char>(0xE0 | (cp >> 12));
  out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
  out += static_cast<char>(0x80 | (cp & 0x3F));
}

// The byte an escape at the start of the UTF-8 text stands for, or -1.
int EscapedByte(std::string_view utf8) {
  if (utf8.size() < 3) return -1;
  const auto b0 = static_cast<unsigned char>(utf8[0]), b1 = static_cast<unsigned char>(utf8[1]),
             b2 = static_cast<unsigned char>(utf8[2]);
  if (b0 != 0xEF || (b1 != 0x9E && b1 != 0x9F) || (b2 & 0xC0) != 0x80) return -1;
  const char32_t cp = 0xF000 | ((b1 & 0x3F) << 6) | (b2 & 0x3F);
  return static_cast<int>(cp - kEscapeBase);
}

// True when the byte, not being ASCII, can close a double-byte character
// after a lead byte.
bool IsCp932UpperTrailByte(unsigned char c) { return c >= 0x80 && c <= 0xFC; }

size_t Utf8SequenceLength(char lead) {
  unsigned char c = static_cast<unsigned char>(lead);
  if (c >= 0xF0) return 4;
  if (c >= 0xE0) return 3;
  if (c >= 0xC0) return 2;
  return 1;
}

// One converter per direction, opened on first use. The user interface runs
// on one thread; the lock keeps the converters sound if a test runs others.
class Converter {
 public:
  Converter(const char* to, const char* from) {
    m_cd = iconv_open(to, from);
    if (m_cd == reinterpret_cast<iconv_t>(-1))
      throw std::runtime_error(std::string("iconv cannot convert ") + from + " to " + to);
  }
  ~Converter() { iconv_close(m_cd); }

  // Converts the whole input. At input the converter cannot take, `onBad`
  // (the rest of the input, the output) appends what stands for it and
  // returns how many input bytes that was and whether the input still counts
  // as clean; the result tells whether all of it did.
  template <class OnBad>
  bool Convert(std::string_view in, std::string& out, OnBad onBad) {
    std::lock_guard<std::mutex> lock(m_mutex);
    iconv(m_cd, nullptr, nullptr, nullptr, nullptr);
    out.clear();
    out.reserve(in.size() * 2);
    bool clean = true;
    char* src = const_cast<char*>(in.data());
    size_t srcLeft = in.size();
    char buffer[1024];
    while (srcLeft > 0) {
      char* dst = buffer;
      size_t dstLeft = sizeof buffer;
      size_t rc = iconv(m_cd, &src, &srcLeft, &dst, &dstLeft);
      out.append(buffer, dst - buffer);
      if (rc != static_cast<size_t>(-1)) continue;
      if (errno == E2BIG) continue;
      // EILSEQ or EINVAL: the input here is replaced and conversion goes on after it.
      const auto [taken, stillClean] = onBad(std::string_view(src, srcLeft), out);
      clean = clean && stillClean;
      const size_t step = std::min(std::max<size_t>(taken, 1), srcLeft);
      src += step;
      srcLeft -= step;
      iconv(m_cd, nullptr, nullptr, nullptr, nullptr);
    }
    char* dst = buffer;
    size_t dstLeft = sizeof buffer;
    iconv(m_cd, nullptr, nullptr, &dst, &dstLeft);
    out.append(buffer, dst - buffer);
    return clean;
  }

  // Converts the whole of a short input in one step, into `out`: converted,
  // or the input ends inside a character, or the converter refuses it.
  enum class Whole { converted, incomplete, refused };
  Whole ConvertWhole(std::string_view in, std::string& out) {
    std::lock_guard<std::mutex> lock(m_mutex);
    iconv(m_cd, nullptr, nullptr, nullptr, nullptr);
    char* src = const_cast<char*>(in.data());
    size_t srcLeft = in.size();
    char buffer[64];
    char* dst = buffer;
    size_t dstLeft = sizeof buffer;
    const size_t rc = iconv(m_cd, &src, &srcLeft, &dst, &dstLeft);
    out.assign(buffer, dst - buffer);
    if (rc == static_cast<size_t>(-1)) return errno == EINVAL ? Whole::incomplete : Whole::refused;
    return srcLeft ? Whole::refused : Whole::converted;
  }

 private:
  iconv_t m_cd;
  std::mutex m_mutex;
};

struct Replaced {
  size_t taken;
  bool clean;
};

Converter& ToCp932Converter() {
  static Converter converter("CP932", "UTF-8");
  return converter;
}

Converter& FromCp932Converter() {
  static Converter converter("UTF-8", "CP932");
  return converter;
}

}  // namespace

bool Utf8ToCp932(std::string_view utf8, std::string& cp932) {
  if (IsAscii(utf8)) {
    cp932.assign(utf8);
    return true;
  }
  return ToCp932Converter().Convert(utf8, cp932, [](std::string_view rest, std::string& out) {
    if (const int byte = EscapedByte(rest); byte >= 0) {
      out += static_cast<char>(byte);
      return Replaced{3, true};
    }
    out += '?';
    return Replaced{Utf8SequenceLength(rest.front()), false};
  });
}

std::string ToCp932(std::string_view utf8) {
  std::string out;
  Utf8ToCp932(utf8, out);
  return out;
}

namespace {

// The UTF-8 of every CP932 byte and byte pair, asked of the converter once:
// a text is then decoded by a table read for each character instead of a
// converter call for each text. CP932 is read without state, each character
// from at most two bytes, so the table gives what the converter gives.
class Cp932Decoder {
 public:
  Cp932Decoder() {
    m_leadRow.fill(-1);
    Converter& converter = FromCp932Converter();
    std::string out;
    for (int b = 0; b < 256; ++b) {
      const char byte = static_cast<char>(b);
      const Converter::Whole whole = converter.ConvertWhole(std::string_view(&byte, 1), out);
      // A byte that is neither a character nor the start of one is kept as its escape.
      if (whole != Converter::Whole::converted) {
        out.clear();
        AppendEscape(static_cast<unsigned char>(b), out);
      }
      m_single[b] = Entry(out);
      if (whole != Converter::Whole::incomplete) continue;
      m_leadRow[b] = static_cast<int16_t>(m_pairs.size());
      m_pairs.emplace_back();
      for (int t = 0; t < 256; ++t) {
        const char pair[2] = {byte, static_cast<char>(t)};
        // A lead byte before a byte that cannot follow it stands alone, and so
        // it does before an ASCII byte. A pair with a trail byte above ASCII
        // to which the code page assigns no character is kept as the escapes
        // of both its bytes: were the trail byte read on its own, it could
        // open a character with the byte after it, which writing may give
        // other bytes, and the next reading would pair them otherwise.
        if (converter.ConvertWhole(std::string_view(pair, 2), out) == Converter::Whole::converted) {
          m_pairs.back()[t] = Entry(out);
        } else if (IsCp932UpperTrailByte(static_cast<unsigned char>(t))) {
          out.clear();
          AppendEscape(static_cast<unsigned char>(b), out);
          AppendEscape(static_cast<unsigned char>(t), out);
          m_pairs.back()[t] = Entry(out);
        }
      }
    }
  }

  // False when a character's UTF-8 is longer than the table holds (never for
  // CP932, whose characters are all in the basic plane).
  bool Decode(std::string_view in, std::string& out) const {
    size_t length = 0;
    if (!Walk(in, [&](const Utf8& u) { length += u.length; })) return false;
    out.resize(length);
    char* next = out.data();
    Walk(in, [&](const Utf8& u) {
      std::memcpy(next, u.bytes, u.length);
      next += u.length;
    });
    return true;
  }

 private:
  // Up to six bytes (a character, or the escapes of a pair's two bytes);
  // length 0 for no entry, kTooLong for one the table cannot hold.
  struct Utf8 {
    char bytes[6] = {};
    uint8_t length = 0;
  };
  static constexpr uint8_t kTooLong = 0xFF;
  static Utf8 Entry(const std::string& utf8) {
    Utf8 u;
    if (utf8.empty() || utf8.size() > sizeof u.bytes) {
      u.length = kTooLong;
      return u;
    }
    std::memcpy(u.bytes, utf8.data(), utf8.size());
    u.length = static_cast<uint8_t>(utf8.size());
    return u;
  }

  template <class Visit>
  bool Walk(std::string_view in, Visit visit) const {
    const auto* bytes = reinterpret_cast<const unsigned char*>(in.data());
    for (size_t i = 0; i < in.size();) {
      const Utf8* u = &m_single[bytes[i]];
      size_t width = 1;
      if (const int row = m_leadRow[bytes[i]]; row >= 0 && i + 1 < in.size()) {
        const Utf8& pair = m_pairs[row][bytes[i + 1]];
        if (pair.length) {
          u = &pair;
          width = 2;
        }
      }
      if (u->length == kTooLong) return false;
      visit(*u);
      i += width;
    }
    return true;
  }

  std::array<Utf8, 256> m_single;
  std::array<int16_t, 256> m_leadRow;
  std::vector<std::array<Utf8, 256>> m_pairs;
};

}  // namespace

std::string FromCp932(std::string_view cp932) {
  if (IsAscii(cp932)) return std::string(cp932);
  static const Cp932Decoder decoder;
  std::string out;
  if (decoder.Decode(cp932, out)) return out;
  // A byte that starts no character (a lone lead byte, a lead byte before a
  // byte that cannot follow it, 0x80, 0xA0, 0xFD-0xFF) is kept as its escape;
  // decoding goes on at the next byte. A lead byte and a trail byte above
  // ASCII that make no character are kept as two escapes, as the table keeps them.
  FromCp932Converter().Convert(cp932, out, [](std::string_view rest, std::string& out) {
    const auto lead = static_cast<unsigned char>(rest.front());
    AppendEscape(lead, out);
    if (rest.size() < 2 || !IsCp932LeadByte(lead) || !IsCp932UpperTrailByte(static_cast<unsigned char>(rest[1])))
      return Replaced{1, false};
    AppendEscape(static_cast<unsigned char>(rest[1]), out);
    return Replaced{2, false};
  });
  return out;
}

bool IsCp932Encodable(std::string_view utf8) {
  std::string ignored;
  return Utf8ToCp932(utf8, ignored);
}

size_t Cp932SafeLength(std::string_view cp932, size_t maxBytes) {
  size_t i = 0;
  while (i < cp932.size()) {
    size_t width = IsCp932LeadByte(static_cast<unsigned char>(cp932[i])) ? 2 : 1;
    if (i + width > maxBytes) break;
    i += width;
  }
  return i < cp932.size() ? i : cp932.size();
}

size_t Cp932Length(std::string_view utf8) {
  if (IsAscii(utf8)) return utf8.size();
  return ToCp932(utf8).size();
}

}  // namespace vorn
