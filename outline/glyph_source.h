#pragma once

#include <cstdint>

namespace hollowtype {

// What the glyph engine asks of the font: the outline of a glyph in the native
// TrueType record layout (see native_outline.h) and its advance width. The
// platform's font adapter answers it; tests answer it with fixture bytes.
class GlyphSource {
 public:
  static constexpr std::uint32_t kError = 0xFFFFFFFFu;

  virtual ~GlyphSource() = default;

  // With bufferSize 0 (buffer may be null): returns the size of the outline
  // data in bytes, 0 for a glyph without outline. Otherwise fills `buffer` with
  // at most bufferSize bytes and returns the number of bytes written. Returns
  // kError when the face has no outlines. `code` is a Unicode code point; a
  // code the font has no glyph for gives the font's default glyph.
  virtual std::uint32_t GlyphOutline(std::uint32_t code, std::uint32_t bufferSize, std::uint8_t* buffer) = 0;

  // The integer advance width of `code` in glyph units.
  virtual int CharWidth(std::uint32_t code) = 0;
};

}  // namespace hollowtype
