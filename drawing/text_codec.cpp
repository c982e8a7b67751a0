#include "drawing/text_codec.h"

#include <iconv.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>

#include "drawing/dxf_groups.h"
#include "text/ansi_code_page.h"

namespace hollowtype {
namespace {

bool IsUtf8Name(std::string_view name) {
  return name == "UTF-8" || name == "UTF8" || name == "utf-8" || name == "utf8";
}

bool IsHex(char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f'); }

void AppendUtf8(std::string& out, std::uint32_t code) {
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xC0 | (code >> 6));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    out += static_cast<char>(0xE0 | (code >> 12));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (code >> 18));
    out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
}

// The length of the UTF-8 sequence starting with `lead` (1 for a stray byte).
std::size_t SequenceLength(unsigned char lead) {
  if (lead >= 0xF0) return 4;
  if (lead >= 0xE0) return 3;
  if (lead >= 0xC0) return 2;
  return 1;
}

std::uint32_t CodePointOf(std::string_view sequence) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(sequence[i]); };
  switch (sequence.size()) {
    case 2: return ((byte(0) & 0x1F) << 6) | (byte(1) & 0x3F);
    case 3: return ((byte(0) & 0x0F) << 12) | ((byte(1) & 0x3F) << 6) | (byte(2) & 0x3F);
    case 4: return ((byte(0) & 0x07) << 18) | ((byte(1) & 0x3F) << 12) | ((byte(2) & 0x3F) << 6) | (byte(3) & 0x3F);
    default: return byte(0);
  }
}

// Replaces \U+XXXX (four hexadecimal digits) by the character.
std::string ExpandUnicodeEscapes(std::string text) {
  if (text.find("\\U+") == std::string::npos) return text;
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text.compare(i, 3, "\\U+") == 0 && i + 7 <= text.size() && IsHex(text[i + 3]) && IsHex(text[i + 4]) &&
        IsHex(text[i + 5]) && IsHex(text[i + 6])) {
      AppendUtf8(out, static_cast<std::uint32_t>(std::stoul(text.substr(i + 3, 4), nullptr, 16)));
      i += 6;
    } else {
      out += text[i];
    }
  }
  return out;
}

// Passes valid UTF-8 through and turns every invalid byte into U+FFFD.
std::string ValidUtf8(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size());
  for (std::size_t i = 0; i < bytes.size();) {
    const std::size_t length = ValidUtf8Length(bytes, i);
    if (length > 0) {
      out.append(bytes.substr(i, length));
      i += length;
    } else {
      out += "\xEF\xBF\xBD";
      ++i;
    }
  }
  return out;
}

class Iconv {
 public:
  Iconv(const std::string& to, const std::string& from) : cd_(iconv_open(to.c_str(), from.c_str())) {}
  ~Iconv() {
    if (Ok()) iconv_close(cd_);
  }
  Iconv(const Iconv&) = delete;
  Iconv& operator=(const Iconv&) = delete;
  bool Ok() const { return cd_ != reinterpret_cast<iconv_t>(-1); }

  // Converts all of `in`, appending to `out`. A byte that cannot be
  // converted ends the conversion (false) when `replacement` is null, else it
  // becomes the replacement and the conversion goes on after it.
  bool Convert(std::string_view in, std::string& out, const std::string_view* replacement = nullptr) {
    iconv(cd_, nullptr, nullptr, nullptr, nullptr);
    char* source = const_cast<char*>(in.data());
    std::size_t sourceLeft = in.size();
    char buffer[256];
    while (sourceLeft > 0) {
      char* target = buffer;
      std::size_t targetLeft = sizeof buffer;
      const std::size_t result = iconv(cd_, &source, &sourceLeft, &target, &targetLeft);
      out.append(buffer, sizeof buffer - targetLeft);
      if (result != static_cast<std::size_t>(-1) || errno == E2BIG) continue;
      if (!replacement) return false;
      out.append(*replacement);
      ++source;
      --sourceLeft;
      iconv(cd_, nullptr, nullptr, nullptr, nullptr);
    }
    return true;
  }

 private:
  iconv_t cd_;
};

}  // namespace

std::string CharsetOfCodePage(std::string_view codePage) {
  std::string name(TrimBlanks(codePage));
  for (char& c : name) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  if (IsUtf8Name(name) || name == "UTF-8") return "UTF-8";
  std::string number;
  if (name.rfind("ANSI_", 0) == 0) number = name.substr(5);
  if (name.rfind("DOS", 0) == 0) number = name.substr(3);
  if (number.empty() || number.find_first_not_of("0123456789") != std::string::npos) return "";
  if (number == "936") return "GBK";
  if (number == "949") return "UHC";
  if (number == "950") return "BIG5";
  return "CP" + number;
}

TextCodec::TextCodec(std::string charset) : charset_(std::move(charset)), utf8_(IsUtf8Name(charset_)) {
  if (!utf8_ && !Iconv("UTF-8", charset_).Ok()) {
    charset_ = "UTF-8";
    utf8_ = true;
  }
}

TextCodec TextCodec::ForDrawing(std::string_view version, std::string_view codePage, bool utf8Mark,
                                const std::string& fallbackCharset) {
  if (utf8Mark || version >= "AC1021") return TextCodec("UTF-8");
  const std::string named = CharsetOfCodePage(codePage);
  if (!named.empty()) return TextCodec(named);
  return TextCodec(fallbackCharset.empty() ? "CP1252" : fallbackCharset);
}

std::string TextCodec::Decode(std::string_view bytes) const {
  std::string utf8;
  if (utf8_) {
    utf8 = ValidUtf8(bytes);
  } else {
    const std::string_view replacement = "\xEF\xBF\xBD";
    Iconv("UTF-8", charset_).Convert(bytes, utf8, &replacement);
  }
  return ExpandUnicodeEscapes(std::move(utf8));
}

bool TextCodec::Decodes(std::string_view bytes) const {
  if (utf8_) return InvalidUtf8Offset(bytes) == bytes.size();
  std::string ignored;
  return Iconv("UTF-8", charset_).Convert(bytes, ignored);
}

std::string TextCodec::Encode(std::string_view utf8) const {
  if (utf8_) return std::string(utf8);
  std::string out;
  Iconv convert(charset_, "UTF-8");
  for (std::size_t i = 0; i < utf8.size();) {
    const std::size_t length = std::min(SequenceLength(static_cast<unsigned char>(utf8[i])), utf8.size() - i);
    const std::string_view sequence = utf8.substr(i, length);
    if (length == 1 && static_cast<unsigned char>(sequence[0]) < 0x80) {
      out += sequence[0];
    } else if (!convert.Convert(sequence, out)) {
      char escape[16];
      std::snprintf(escape, sizeof escape, "\\U+%04X", static_cast<unsigned>(CodePointOf(sequence) & 0xFFFF));
      out += escape;
    }
    i += length;
  }
  return out;
}

}  // namespace hollowtype
