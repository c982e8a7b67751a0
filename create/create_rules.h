#pragma once

#include <string>
#include <string_view>

namespace hollowtype {

// Where the ordinary Create command and the older one behind the unseen
// button differ. Everything else about a run is the same for both.
struct CreateRules {
  // Height rule: Scale = typed height / heightDivisor, then, when
  // scaleToReferenceGlyph, Scale * 200 / (height of "A" in glyph units), so
  // that the top of "A" stands at the typed height.
  long double heightDivisor;
  bool scaleToReferenceGlyph;
  // Sign rule: a negative height negates a typed width factor, so that the
  // letters stand upside down but still read left to right.
  bool negativeHeightMirrorsWidth;
  // An empty number box takes the window's default; otherwise it is not a number.
  bool emptyBoxesTakeDefaults;
  // A text of blanks and control characters draws nothing; otherwise only an
  // empty text does.
  bool blankTextDrawsNothing;
  // A character whose advance width is 0 moves the pen by the width of "A".
  bool zeroAdvanceTakesWidthOfA;
  // The run also works in drawing mode (into the CAD program); otherwise it
  // works only in DXF mode and does nothing in drawing mode.
  bool drawingModeAllowed;
  // The header variable that carries the file's version.
  std::string_view versionVariable;
  // The message shown in DXF mode once the file exists, for a DXF, an SVG and
  // a PNG file; empty for none.
  std::u16string_view doneMessage;
  std::u16string_view svgDoneMessage;
  std::u16string_view pngDoneMessage;
};

// The Create command of the "作成" / "DXF" button.
inline constexpr CreateRules kOrdinaryRules{
    .heightDivisor = 200.0L,
    .scaleToReferenceGlyph = true,
    .negativeHeightMirrorsWidth = true,
    .emptyBoxesTakeDefaults = true,
    .blankTextDrawsNothing = true,
    .zeroAdvanceTakesWidthOfA = true,
    .drawingModeAllowed = true,
    .versionVariable = "$ACADVER",
    .doneMessage = u"DXFﾌｧｲﾙを作成しました. ",
    .svgDoneMessage = u"SVGﾌｧｲﾙを作成しました. ",
    .pngDoneMessage = u"PNGﾌｧｲﾙを作成しました. ",
};

// The older Create command behind the unseen button.
inline constexpr CreateRules kLegacyRules{
    .heightDivisor = 137.5L,
    .scaleToReferenceGlyph = false,
    .negativeHeightMirrorsWidth = false,
    .emptyBoxesTakeDefaults = false,
    .blankTextDrawsNothing = false,
    .zeroAdvanceTakesWidthOfA = false,
    .drawingModeAllowed = false,
    .versionVariable = "$IJcadVER",
    .doneMessage = u"",
    .svgDoneMessage = u"",
    .pngDoneMessage = u"",
};

// True when `text` draws nothing under `rules`: it is empty, or, for the
// ordinary command, holds only blanks and control characters (up to U+0020).
bool DrawsNothing(std::u16string_view text, const CreateRules& rules);

// True when a run ends before drawing: its text draws nothing, or it is asked
// for the drawing mode, which the legacy command does not have.
bool RunDrawsNothing(std::u16string_view text, bool dxfMode, const CreateRules& rules);

}  // namespace hollowtype
