#include "convert/text_entity_values.h"

#include "drawing/dxf_values.h"

namespace hollowtype {

TextEntityValues ReadTextEntityValues(const Drawing& drawing, const RecordSpan& text) {
  const auto& groups = drawing.Groups();
  const auto find = [&](int code) { return FindGroup(groups, text.groups, code); };
  TextEntityValues values;
  values.properties = ReadTextProperties(drawing, text);
  values.rotationDegrees = RealValue(find(50)).value_or(0);
  values.obliqueDegrees = RealValue(find(51)).value_or(0);
  values.horizontalAlignment = static_cast<int>(IntegerValue(find(72)).value_or(0));
  values.verticalAlignment = static_cast<int>(IntegerValue(find(73)).value_or(0));
  values.inWorldPlane = RealValue(find(210)).value_or(0) == 0 && RealValue(find(220)).value_or(0) == 0 &&
                        RealValue(find(230)).value_or(1) == 1;
  values.look.layer = values.properties.layer;
  if (const DxfGroup* linetype = find(6)) values.look.linetype = drawing.Codec().Decode(linetype->Value());
  if (const auto color = IntegerValue(find(62))) values.look.color = static_cast<int>(*color);
  return values;
}

}  // namespace hollowtype
