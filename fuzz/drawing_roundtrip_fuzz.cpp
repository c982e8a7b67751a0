// libFuzzer target: the drawing reader either refuses the bytes or writes
// them back unchanged, and never crashes or hangs on them; the edits made on
// what it reads write only what reads back (drawing_roundtrip_check.h).

#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "fuzz/drawing_roundtrip_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto failure = hollowtype::CheckDrawingRoundTrip({reinterpret_cast<const char*>(data), size});
  if (failure) {
    std::fprintf(stderr, "drawing round trip: %s\n", failure->c_str());
    std::abort();
  }
  return 0;
}
