#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace hollowtype {

// The check of the drawing reader's round trip, for the fuzzer and for the
// tests over its seed corpus: any bytes are either refused with a
// DrawingFormatError or read; a drawing read is written back byte for byte
// unchanged, its objects can be read, deleting an entity gives a drawing
// that reads again, and so does inserting a line on a layer whose name holds
// control characters (the name reads back as it was, and no new handle is
// one the drawing used). Returns what went wrong, or nullopt.
std::optional<std::string> CheckDrawingRoundTrip(std::string_view bytes);

}  // namespace hollowtype
