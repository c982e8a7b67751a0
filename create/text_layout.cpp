/*
 * Sets the text once per call, reporting to the watchers along the way. LayOutText cuts the text
 * to the characters within the limit and hands them to SetText, which calls back into DrawnGlyphs:
 * Place draws a glyph, CharacterSet moves the bar. Both helpers hold references to the caller's
 * watchers, output and settings, so they must not outlive the call.
 */
#include "create/text_layout.h"

#include <algorithm>
#include <string>

#include "unicode/utf16.h"

namespace hollowtype {
namespace {

// Steps the progress bar the way the window's bar moves: by maximum / count
// per character, never beyond the maximum.
// The characters set are counted for LayoutWatchers::charactersSet.
class ProgressSteps {
 public:
  // The division drops the fraction: 8 code units give steps of 12, and more than 100 give 0, so
  // the bar then stays at 0 until Finish. A count of 0 must not reach the division.
  ProgressSteps(const LayoutWatchers& watchers, std::size_t count, std::size_t characters)
      : progress_(watchers.progress),
        charactersSet_(watchers.charactersSet),
        step_(count == 0 ? 0 : static_cast<int>(kProgressMaximum / count)),
        characters_(characters) {
    Set(step_);
  }
  void Advance() {
    // The constructor has already taken one step, so 8 characters would end at 12 + 8 * 12 = 108
    // without the cap.
    Set(std::min(position_ + step_, kProgressMaximum));
    if (charactersSet_) charactersSet_(++set_, characters_);
  }
  void Finish() {
    // Shows the bar full, whatever the steps added up to, then empties it.
    Set(kProgressMaximum);
    Set(0);
  }

 private:
  void Set(int position) {
    position_ = position;
    if (progress_) progress_(position);
  }
  const std::function<void(int)>& progress_;
  const std::function<void(std::size_t, std::size_t)>& charactersSet_;
  int step_;
  int position_ = 0;
  std::size_t characters_;
  std::size_t set_ = 0;
};

// Every glyph set goes through the glyph engine, the watcher told first;
// every character steps the bar.
class DrawnGlyphs final : public GlyphPlacement {
 public:
  DrawnGlyphs(GlyphOutput& output, const OutlineSettings& settings, ProgressSteps& progress,
              const std::function<void()>& beforeEachGlyph, double baselineShift)
      : output_(output),
        settings_(settings),
        progress_(progress),
        beforeEachGlyph_(beforeEachGlyph),
        baselineShift_(baselineShift) {}
  void Place(const GlyphRecord& glyph, PenPosition pen) override {
    if (beforeEachGlyph_) beforeEachGlyph_();
    // The pen is a copy, so the shift does not add up from glyph to glyph.
    if (baselineShift_ != 0) pen.y = pen.y + baselineShift_;
    OutlineGlyph(output_, glyph, pen, settings_);
  }
  void CharacterSet() override { progress_.Advance(); }

 private:
  GlyphOutput& output_;
  const OutlineSettings& settings_;
  ProgressSteps& progress_;
  const std::function<void()>& beforeEachGlyph_;
  double baselineShift_;
};

}  // namespace

void LayOutText(std::u16string_view text, std::size_t codeUnitLimit, GlyphOutput& output,
                const TypesettingOptions& options, const SettingScale& scale, const LayoutWatchers& watchers,
                double baselineShift) {
  const std::u32string characters = CharactersBefore(text, codeUnitLimit);
  // Steps are sized by UTF-16 units, the total by characters: a surrogate pair counts 2 in the
  // first and 1 in the second.
  ProgressSteps progress(watchers, text.size(), characters.size());
  DrawnGlyphs drawn(output, scale.settings, progress, watchers.beforeEachGlyph, baselineShift);
  SetText(characters, options, scale, output.glyphs, drawn);
  progress.Finish();
}

}  // namespace hollowtype
