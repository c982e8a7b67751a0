#pragma once

#include <cstdint>

#include "textentity/text_values.h"

namespace hollowtype {

// The pending TEXT conversion: filled by the conversion from the picked TEXT,
// read by the insertion of the Create run it starts. One record for the whole
// program; `Active` is false except while that one run goes on, the other
// fields keep the values of the last conversion.
struct ConvertRequest {
  bool Active = false;
  std::int64_t ObjectId = 0;  // the picked TEXT, deleted after the insertion
  // The picked TEXT's values: the lettering goes on its layer, at its
  // insertion point, turned by its rotation.
  TextValues Text;
};

}  // namespace hollowtype
