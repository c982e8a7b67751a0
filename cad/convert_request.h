#pragma once

#include <cstdint>
#include <string>

namespace hollowtype {

// The pending TEXT conversion: filled by the conversion from the picked TEXT,
// read by the insertion of the Create run it starts. One record for the whole
// program; `Active` is false except while that one run goes on, the other
// fields keep the values of the last conversion.
struct ConvertRequest {
  bool Active = false;
  std::int64_t ObjectId = 0;  // the picked TEXT, deleted after the insertion
  std::string StyleName;      // its text style
  std::string TextString;     // its contents
  double TextHeight = 0;      // drawing units
  double TextWidthFactor = 1;
  double ObliqueDegrees = 0;
  double RotationDegrees = 0;        // the rotation the lettering is inserted with
  std::int32_t GenerationFlags = 0;  // 2: mirrored left to right, 4: upside down
  long double InsertX = 0;           // where the lettering is inserted
  long double InsertY = 0;
  std::string LayerName;  // the TEXT's layer, which the lettering goes on (UTF-8)
};

}  // namespace hollowtype
