#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace hollowtype {

// The check of the drawing reader's round trip, for the fuzzer and for the
// tests over its seed corpus: any bytes are either refused with a
// DrawingFormatError or read; a drawing read is written back byte for byte
// unchanged, its objects can be read, and deleting an entity gives a drawing
// that reads again. Returns what went wrong, or nullopt.
std::optional<std::string> CheckDrawingRoundTrip(std::string_view bytes);

}  // namespace hollowtype
