#pragma once

#include <string>

namespace hollowtype::test {

// Lettering as our DXF writer makes it under a UTF-8 locale (byte-order
// mark, CR LF, no tables, no handles): a closed square of side 2 with its
// lower left corner at the origin and one line across it, on `layer`.
inline std::string SquareLettering(const std::string& layer) {
  const std::string l = layer;
  const std::string lines[] = {
      "  0", "SECTION",  "  2", "HEADER",   "  9", "$ACADVER", "  1", "AC1009",   "  0", "ENDSEC",   "  0", "SECTION",
      "  2", "TABLES",   "  0", "ENDSEC",   "  0", "SECTION",  "  2", "BLOCKS",   "  0", "ENDSEC",   "  0", "SECTION",
      "  2", "ENTITIES", "  0", "POLYLINE", "  8", l,          " 66", "     1",   " 10", "0.0",      " 20", "0.0",
      " 30", "0.0",      " 70", "     1",   "  0", "VERTEX",   "  8", l,          " 10", "0.000000", " 20", "0.000000",
      " 30", "0.0",      "  0", "VERTEX",   "  8", l,          " 10", "2.000000", " 20", "0.000000", " 30", "0.0",
      "  0", "VERTEX",   "  8", l,          " 10", "2.000000", " 20", "2.000000", " 30", "0.0",      "  0", "VERTEX",
      "  8", l,          " 10", "0.000000", " 20", "2.000000", " 30", "0.0",      "  0", "SEQEND",   "  0", "LINE",
      "  8", l,          " 10", "0.000000", " 20", "1.000000", " 11", "2.000000", " 21", "1.000000", "  0", "ENDSEC",
      "  0", "EOF"};
  std::string text = "\xEF\xBB\xBF";
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

}  // namespace hollowtype::test
