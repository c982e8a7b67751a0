#include "unicode/utf8.h"

#include "unicode/code_points.h"

namespace hollowtype {
namespace {

constexpr unsigned char kContinuationMask = 0xC0;
constexpr unsigned char kContinuationTag = 0x80;
constexpr unsigned char kContinuationBits = 0x3F;

// The length of the sequence a lead byte begins and the range its second
// byte must lie in, which rules out overlong forms (E0, F0), surrogates (ED)
// and codes beyond U+10FFFF (F4); length 0 for a byte that leads none.
struct LeadByte {
  std::size_t length = 0;
  unsigned char secondLow = 0x80;
  unsigned char secondHigh = 0xBF;
};

LeadByte ReadLeadByte(unsigned char lead) {
  if (lead < 0x80) return {1};
  if (lead >= 0xC2 && lead <= 0xDF) return {2};
  if (lead == 0xE0) return {3, 0xA0, 0xBF};
  if (lead == 0xED) return {3, 0x80, 0x9F};
  if (lead >= 0xE1 && lead <= 0xEF) return {3};
  if (lead == 0xF0) return {4, 0x90, 0xBF};
  if (lead == 0xF4) return {4, 0x80, 0x8F};
  if (lead >= 0xF1 && lead <= 0xF3) return {4};
  return {};
}

bool IsWellFormed(std::string_view text, std::size_t at, const LeadByte& lead) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[at + i]); };
  if (lead.length == 0 || lead.length > text.size() - at) return false;
  if (lead.length == 1) return true;
  if (byte(1) < lead.secondLow || byte(1) > lead.secondHigh) return false;
  for (std::size_t i = 2; i < lead.length; ++i) {
    if (!IsUtf8ContinuationByte(text[at + i])) return false;
  }
  return true;
}

char32_t CodePointOf(std::string_view sequence) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(sequence[i]); };
  if (sequence.size() == 1) return byte(0);
  char32_t code = byte(0) & (0x7F >> sequence.size());  // the lead byte's own bits
  for (std::size_t i = 1; i < sequence.size(); ++i) code = (code << 6) | (byte(i) & kContinuationBits);
  return code;
}

char ContinuationByte(char32_t code, int shift) {
  return static_cast<char>(kContinuationTag | ((code >> shift) & kContinuationBits));
}

}  // namespace

bool IsUtf8ContinuationByte(char byte) {
  return (static_cast<unsigned char>(byte) & kContinuationMask) == kContinuationTag;
}

Utf8Character Utf8CharacterAt(std::string_view text, std::size_t at) {
  if (at >= text.size()) return {kReplacementCharacter, 1, false};
  const LeadByte lead = ReadLeadByte(static_cast<unsigned char>(text[at]));
  if (!IsWellFormed(text, at, lead)) return {kReplacementCharacter, 1, false};
  return {CodePointOf(text.substr(at, lead.length)), lead.length, true};
}

std::size_t InvalidUtf8Offset(std::string_view text) {
  for (std::size_t at = 0; at < text.size();) {
    const Utf8Character character = Utf8CharacterAt(text, at);
    if (!character.valid) return at;
    at += character.length;
  }
  return text.size();
}

void AppendUtf8(std::string& out, char32_t code) {
  if (IsSurrogate(code) || code > kLastCodePoint) code = kReplacementCharacter;
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xC0 | (code >> 6));
    out += ContinuationByte(code, 0);
  } else if (code < 0x10000) {
    out += static_cast<char>(0xE0 | (code >> 12));
    out += ContinuationByte(code, 6);
    out += ContinuationByte(code, 0);
  } else {
    out += static_cast<char>(0xF0 | (code >> 18));
    out += ContinuationByte(code, 12);
    out += ContinuationByte(code, 6);
    out += ContinuationByte(code, 0);
  }
}

std::string CodePointToUtf8(char32_t code) {
  std::string out;
  AppendUtf8(out, code);
  return out;
}

}  // namespace hollowtype
