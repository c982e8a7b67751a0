#pragma once

namespace hollowtype {

// The last code point Unicode has.
inline constexpr char32_t kLastCodePoint = 0x10FFFF;

// The character that stands in for one that cannot be read or written.
inline constexpr char32_t kReplacementCharacter = 0xFFFD;

// The code points UTF-16 spends on surrogate pairs, which are no characters
// of their own.
inline constexpr char32_t kFirstHighSurrogate = 0xD800;
inline constexpr char32_t kFirstLowSurrogate = 0xDC00;
inline constexpr char32_t kLastSurrogate = 0xDFFF;

inline constexpr bool IsSurrogate(char32_t code) { return code >= kFirstHighSurrogate && code <= kLastSurrogate; }

}  // namespace hollowtype
