#include "typesetting/text_setting.h"

#include <optional>
#include <vector>

#include "typesetting/text_lines.h"
#include "typesetting/vertical_orientation.h"

namespace hollowtype {
namespace {

constexpr std::uint32_t kWidthReferenceCode = 65;  // "A"

bool IsBlank(std::uint32_t code) { return code == 0x20 || code == 0x3000; }

// The fraction of its length a line is moved back by to stand at the origin
// as aligned.
long double AlignmentShare(LineAlignment alignment) {
  switch (alignment) {
    case LineAlignment::kLeft: return 0.0L;
    case LineAlignment::kCenter: return 0.5L;
    case LineAlignment::kRight: return 1.0L;
  }
  return 0.0L;
}

// The pen of one line or column in drawing units. Glyph units become drawing
// units as in the glyph engine, in extended precision and stored as doubles:
// x by Scale * WidthFactor, y by Scale. The letter spacing goes the way the
// line reads: right, or left when the lettering is mirrored or turned; down
// a column, or up when it is upside down.
class LinePen {
 public:
  LinePen(const SettingScale& scale, bool vertical, double letterSpacing, PenPosition origin)
      : settings_(scale.settings), vertical_(vertical), pen_(origin) {
    // Forwards is +x along a line, -y down a column.
    const double forwards = vertical ? -1.0 : 1.0;
    const bool readsBackwards = vertical ? settings_.Scale < 0 : (settings_.Scale < 0) != (settings_.WidthFactor < 0);
    spacing_ = (readsBackwards ? -forwards : forwards) * letterSpacing;
  }

  PenPosition Pen() const { return pen_; }

  // The pen of a glyph whose origin lies `xOffset`, `yOffset` glyph units
  // from the line's pen.
  PenPosition At(double xOffset, double yOffset) const {
    PenPosition at = pen_;
    if (xOffset != 0) at.x = MovedX(at.x, xOffset);
    if (yOffset != 0) at.y = MovedY(at.y, yOffset);
    return at;
  }

  void Advance(double xAdvance, double yAdvance) {
    if (xAdvance != 0) pen_.x = MovedX(pen_.x, xAdvance);
    if (yAdvance != 0) pen_.y = MovedY(pen_.y, yAdvance);
  }

  // The letter spacing between two characters.
  void Space() {
    if (spacing_ == 0) return;
    if (vertical_) {
      pen_.y = pen_.y + spacing_;
    } else {
      pen_.x = pen_.x + spacing_;
    }
  }

 private:
  double MovedX(double x, double glyphUnits) const {
    return static_cast<double>(x + static_cast<long double>(glyphUnits) * settings_.Scale * settings_.WidthFactor);
  }
  double MovedY(double y, double glyphUnits) const {
    return static_cast<double>(y + static_cast<long double>(glyphUnits) * settings_.Scale);
  }

  OutlineSettings settings_;
  bool vertical_;
  double spacing_ = 0;
  PenPosition pen_;
};

// Sets the lines of one text.
class Typesetter {
 public:
  Typesetter(const TypesettingOptions& options, const SettingScale& scale, GlyphSource& glyphs,
             GlyphPlacement& placement)
      : options_(options), scale_(scale), glyphs_(glyphs), placement_(placement) {}

  void SetLine(std::u32string_view line, std::size_t number) {
    const PenPosition start = LineStart(number);
    if (!options_.kerning && !options_.vertical) {
      SetByOwnAdvances(line, start);
    } else {
      SetShaped(line, start);
    }
  }

 private:
  // Baselines step down by the line spacing times the height; columns step
  // to the left by as much, narrowed with the letters by the width factor.
  PenPosition LineStart(std::size_t number) const {
    const long double step = static_cast<long double>(number) * options_.lineSpacing * scale_.height;
    PenPosition start;
    if (options_.vertical) {
      start.x = static_cast<double>(0.0L - step * scale_.settings.WidthFactor);
    } else {
      start.y = static_cast<double>(0.0L - step);
    }
    return start;
  }

  // The line moved back along its direction by its share of `end`, the pen
  // after the whole line set from `start`.
  PenPosition Aligned(PenPosition start, PenPosition end) const {
    const long double share = AlignmentShare(options_.alignment);
    if (share == 0) return start;
    if (options_.vertical) {
      start.y = static_cast<double>(start.y - (end.y - static_cast<long double>(start.y)) * share);
    } else {
      start.x = static_cast<double>(start.x - (end.x - static_cast<long double>(start.x)) * share);
    }
    return start;
  }

  // Each character's own glyph, advanced by its integer width.
  void SetByOwnAdvances(std::u32string_view line, PenPosition start) {
    if (options_.alignment != LineAlignment::kLeft) start = Aligned(start, WalkOwnAdvances(line, start, false));
    WalkOwnAdvances(line, start, true);
  }

  // Walks the line from `start`, drawing when `draw`; returns the pen at its end.
  PenPosition WalkOwnAdvances(std::u32string_view line, PenPosition start, bool draw) {
    LinePen pen(scale_, false, options_.letterSpacing, start);
    for (std::size_t i = 0; i < line.size(); ++i) {
      glyphs_.LoadGlyph(line[i], glyph_);
      int advance = glyph_.advance;
      if (advance == 0 && scale_.zeroAdvanceTakesWidthOfA) {
        if (!widthOfA_) widthOfA_ = glyphs_.CharWidth(kWidthReferenceCode);
        advance = *widthOfA_;
      }
      if (i > 0) pen.Space();
      if (draw) {
        if (!IsBlank(line[i])) placement_.Place(glyph_, pen.Pen());
        placement_.CharacterSet();
      }
      pen.Advance(advance, 0);
    }
    return pen.Pen();
  }

  void SetShaped(std::u32string_view line, PenPosition start) {
    shaped_.clear();
    if (!options_.vertical) {
      glyphs_.Shape(line, TextDirection::kHorizontal, options_.kerning, shaped_);
    } else {
      for (const ColumnRun& run : ColumnRuns(line)) {
        const std::size_t first = shaped_.size();
        glyphs_.Shape(line.substr(run.start, run.length),
                      run.sideways ? TextDirection::kVerticalSideways : TextDirection::kVerticalUpright,
                      options_.kerning, shaped_);
        for (std::size_t i = first; i < shaped_.size(); ++i) shaped_[i].character += run.start;
      }
    }
    if (options_.alignment != LineAlignment::kLeft) start = Aligned(start, WalkShaped(start, false));
    WalkShaped(start, true);
  }

  // Walks the shaped glyphs from `start`, drawing when `draw`; returns the
  // pen at the end. The glyphs of one character share its spacing.
  PenPosition WalkShaped(PenPosition start, bool draw) {
    LinePen pen(scale_, options_.vertical, options_.letterSpacing, start);
    for (std::size_t i = 0; i < shaped_.size(); ++i) {
      const ShapedGlyph& shaped = shaped_[i];
      const bool startsCharacter = i == 0 || shaped.character != shaped_[i - 1].character;
      if (startsCharacter && i > 0) pen.Space();
      if (draw) {
        if (!IsBlank(shaped.code)) {
          glyphs_.LoadShapedGlyph(shaped, glyph_);
          placement_.Place(glyph_, pen.At(shaped.xOffset, shaped.yOffset));
        }
        if (startsCharacter) placement_.CharacterSet();
      }
      pen.Advance(shaped.xAdvance, shaped.yAdvance);
    }
    return pen.Pen();
  }

  const TypesettingOptions& options_;
  const SettingScale& scale_;
  GlyphSource& glyphs_;
  GlyphPlacement& placement_;
  GlyphRecord glyph_;  // reused from glyph to glyph
  std::vector<ShapedGlyph> shaped_;
  std::optional<int> widthOfA_;
};

}  // namespace

void SetText(std::u32string_view text, const TypesettingOptions& options, const SettingScale& scale,
             GlyphSource& glyphs, GlyphPlacement& placement) {
  Typesetter typesetter(options, scale, glyphs, placement);
  const std::vector<std::u32string_view> lines = SplitLines(text);
  for (std::size_t number = 0; number < lines.size(); ++number) typesetter.SetLine(lines[number], number);
}

}  // namespace hollowtype
