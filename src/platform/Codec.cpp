#include "platform/Codec.h"

#include <iconv.h>

#include <algorithm>
#include <cerrno>
#include <mutex>
#include <stdexcept>

namespace vorn {
namespace {

bool IsAscii(std::string_view s) {
  for (unsigned char c : s)
    if (c >= 0x80) return false;
  return true;
}

// One converter per direction, opened on first use. The user interface runs
// on one thread; the lock keeps the converters sound if a test runs others.
class Converter {
 public:
  Converter(const char* to, const char* from) {
    cd_ = iconv_open(to, from);
    if (cd_ == reinterpret_cast<iconv_t>(-1))
      throw std::runtime_error(std::string("iconv cannot convert ") + from + " to " + to);
  }
  ~Converter() { iconv_close(cd_); }

  // Converts the whole input. Characters that cannot be converted are replaced
  // (replacement written in the target encoding) and reported through the result.
  bool Convert(std::string_view in, std::string& out, std::string_view replacement,
               size_t badInputStep) {
    std::lock_guard<std::mutex> lock(mutex_);
    iconv(cd_, nullptr, nullptr, nullptr, nullptr);
    out.clear();
    out.reserve(in.size() * 2);
    bool clean = true;
    char* src = const_cast<char*>(in.data());
    size_t srcLeft = in.size();
    char buffer[1024];
    while (srcLeft > 0) {
      char* dst = buffer;
      size_t dstLeft = sizeof buffer;
      size_t rc = iconv(cd_, &src, &srcLeft, &dst, &dstLeft);
      out.append(buffer, dst - buffer);
      if (rc != static_cast<size_t>(-1)) continue;
      if (errno == E2BIG) continue;
      // EILSEQ or EINVAL: skip one character of input and put the replacement.
      clean = false;
      out.append(replacement);
      size_t step = badInputStep ? badInputStep : Utf8SequenceLength(*src);
      if (step > srcLeft) step = srcLeft;
      src += step;
      srcLeft -= step;
      iconv(cd_, nullptr, nullptr, nullptr, nullptr);
    }
    char* dst = buffer;
    size_t dstLeft = sizeof buffer;
    iconv(cd_, nullptr, nullptr, &dst, &dstLeft);
    out.append(buffer, dst - buffer);
    return clean;
  }

 private:
  static size_t Utf8SequenceLength(char lead) {
    unsigned char c = static_cast<unsigned char>(lead);
    if (c >= 0xF0) return 4;
    if (c >= 0xE0) return 3;
    if (c >= 0xC0) return 2;
    return 1;
  }

  iconv_t cd_;
  std::mutex mutex_;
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
  return ToCp932Converter().Convert(utf8, cp932, "?", 0);
}

std::string ToCp932(std::string_view utf8) {
  std::string out;
  Utf8ToCp932(utf8, out);
  return out;
}

std::string FromCp932(std::string_view cp932) {
  if (IsAscii(cp932)) return std::string(cp932);
  std::string out;
  // A bad lead byte swallows its trail byte too, so one character gives one mark.
  FromCp932Converter().Convert(cp932, out, "\xEF\xBF\xBD", 1);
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
