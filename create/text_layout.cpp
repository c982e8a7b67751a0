#include "create/text_layout.h"

#include <algorithm>
#include <optional>

#include "create/utf16_text.h"

namespace hollowtype {
namespace {

constexpr std::uint32_t kWidthReferenceCode = 65;  // "A"

bool IsSpace(std::uint32_t code) { return code == 0x20 || code == 0x3000; }

// Steps the progress bar the way the window's bar moves: by maximum / count
// per character, never beyond the maximum.
class ProgressSteps {
 public:
  ProgressSteps(CreatePort& port, std::size_t count)
      : port_(port), step_(count == 0 ? 0 : static_cast<int>(kProgressMaximum / count)) {
    Set(step_);
  }
  void Advance() { Set(std::min(position_ + step_, kProgressMaximum)); }
  void Finish() {
    Set(kProgressMaximum);
    Set(0);
  }

 private:
  void Set(int position) {
    position_ = position;
    port_.SetProgress(position);
  }
  CreatePort& port_;
  int step_;
  int position_ = 0;
};

}  // namespace

void LayOutText(std::u16string_view text, std::size_t codeUnitLimit, GlyphOutput& output,
                const OutlineSettings& settings, CreatePort& port, bool zeroAdvanceTakesWidthOfA) {
  ProgressSteps progress(port, text.size());
  PenPosition pen;
  int previousAdvance = 0;
  std::optional<int> widthOfA;
  GlyphRecord glyph;
  for (std::size_t position = 0; position < text.size() && position < codeUnitLimit;) {
    pen.x = static_cast<double>(pen.x + static_cast<long double>(previousAdvance) * settings.Scale *
                                            settings.WidthFactor);
    const Utf16Character character = CharacterAt(text, position);
    output.glyphs.LoadGlyph(character.code, glyph);
    previousAdvance = glyph.advance;
    if (previousAdvance == 0 && zeroAdvanceTakesWidthOfA) {
      if (!widthOfA) widthOfA = output.glyphs.CharWidth(kWidthReferenceCode);
      previousAdvance = *widthOfA;
    }
    position += character.units;
    if (!IsSpace(character.code)) OutlineGlyph(output, glyph, pen, settings);
    progress.Advance();
  }
  progress.Finish();
}

}  // namespace hollowtype
