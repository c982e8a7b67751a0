#pragma once

#include <cstdint>

namespace hollowtype {

// Where each line stands against the insertion point: its left end, its
// middle or its right end (in a column: its top, middle or bottom).
enum class LineAlignment : std::uint8_t { kLeft, kCenter, kRight };

// What the typed height measures.
struct ReferenceHeight {
  enum class Kind : std::uint8_t {
    kCapitalA,   // the capital "A" of the font
    kEm,         // the em square (文字高さ as Japanese sign makers mean it)
    kCharacter,  // the character given
  };
  Kind kind = Kind::kCapitalA;
  char32_t character = U'A';  // for kCharacter

  bool operator==(const ReferenceHeight&) const = default;
};

// How the text is set, beyond the size, slant and font of its letters.
struct TypesettingOptions {
  // Glyph positions from the font's shaping: kerning, ligatures, contextual
  // forms, marks on their bases. Off, each glyph advances by its own width.
  bool kerning = false;
  // Drawing units added after each character but the last of a line
  // (negative tightens).
  double letterSpacing = 0;
  // The distance between baselines (between columns when vertical), times
  // the height. CAD programs space the lines of multi-line text so.
  double lineSpacing = 5.0 / 3.0;
  LineAlignment alignment = LineAlignment::kLeft;
  // Columns top to bottom, right to left.
  bool vertical = false;
  ReferenceHeight heightOf;

  bool operator==(const TypesettingOptions&) const = default;
};

}  // namespace hollowtype
