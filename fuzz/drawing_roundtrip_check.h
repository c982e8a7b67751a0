#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace hollowtype {

// The check of the drawing reader's round trip, for the fuzzer and for the
// tests over its seed corpus: any bytes are either refused with a
// DrawingFormatError or read; a drawing read is written back byte for byte
// unchanged and its objects can be read. Then the edits are made on it:
// deleting an entity, inserting lettering (also far away and at a huge
// scale), inserting the drawing's own entities, replacing its TEXT entities
// by lettering with their values. Each is refused with a DrawingEditError or
// gives a drawing that reads again, whose new values are finite numbers where
// numbers belong, hold no control character, and whose new handles no other
// object has; and inserting a line on a layer whose name holds control
// characters gives back that name as it was. Returns what went wrong, or
// nullopt.
std::optional<std::string> CheckDrawingRoundTrip(std::string_view bytes);

}  // namespace hollowtype
