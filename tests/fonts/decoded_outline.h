#pragma once

// Test helper: the native outline bytes read back into contours and records,
// with a strict check of the layout (header type, cb covering exactly the
// records, nothing left over).

#include <cstdint>
#include <ostream>
#include <vector>

#include "outline/glyph_source.h"
#include "outline/native_outline.h"

namespace hollowtype::test {

// A point in glyph units; the values are exact (FIXED converts exactly).
struct Pt {
  double x = 0;
  double y = 0;
  friend bool operator==(const Pt&, const Pt&) = default;
};

struct Record {
  std::uint16_t type = 0;
  std::vector<Pt> points;
  friend bool operator==(const Record&, const Record&) = default;
};

struct Contour {
  Pt start;
  std::vector<Record> records;
  friend bool operator==(const Contour&, const Contour&) = default;
};

// Throws std::runtime_error when the bytes are not well-formed outline data.
std::vector<Contour> DecodeOutline(const std::vector<std::uint8_t>& bytes);

// Loads the glyph of `code` and returns its outline data; fails the test when
// the glyph has no outline form.
std::vector<std::uint8_t> QueryOutline(GlyphSource& source, std::uint32_t code);

Record Line(std::vector<Pt> points);
Record QSpline(std::vector<Pt> points);
Record CSpline(std::vector<Pt> points);

void PrintTo(const Pt& p, std::ostream* os);
void PrintTo(const Record& r, std::ostream* os);
void PrintTo(const Contour& c, std::ostream* os);

}  // namespace hollowtype::test
