#pragma once

#include <vector>

#include "drawing/drawing.h"

namespace hollowtype {

// What an ATTRIB shows of its value.
enum class AttributeForm {
  kPlain,      // one line of text, as a TEXT shows it
  kInvisible,  // flag 1: the value is kept but not shown
  kConstant,   // flag 2: the value is the block's own, not the insert's
  kMultiline,  // the value is an MTEXT (R2018 multi-line attribute)
};

AttributeForm FormOfAttribute(const Drawing& drawing, const RecordSpan& attribute);

// The ATTRIB records of an INSERT (its record span with them), in order.
std::vector<RecordSpan> AttributesOf(const Drawing& drawing, const RecordSpan& insert);

// The splice that makes an ATTRIB invisible (flag 1 set) and keeps every
// other group and flag of it: its value stays for attribute extraction and
// the INSERT's chain of attributes stays whole.
GroupSplice HidingAttribute(const Drawing& drawing, const RecordSpan& attribute);

}  // namespace hollowtype
