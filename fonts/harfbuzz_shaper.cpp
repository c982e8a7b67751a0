// HarfBuzz, the shaping engine: the only file of the program that talks to
// it, through the library loaded when the first text is shaped.

#include "fonts/harfbuzz_shaper.h"

#include <array>

#include "fonts/glyph_canvas.h"
#include "fonts/harfbuzz_library.h"
#include "text/messages.h"

namespace hollowtype {
namespace {

struct HbDeleter {
  void operator()(hb_face_t* p) const { LoadedHarfBuzz().hb_face_destroy(p); }
  void operator()(hb_font_t* p) const { LoadedHarfBuzz().hb_font_destroy(p); }
  void operator()(hb_buffer_t* p) const { LoadedHarfBuzz().hb_buffer_destroy(p); }
  void operator()(hb_blob_t* p) const { LoadedHarfBuzz().hb_blob_destroy(p); }
};
using FacePtr = std::unique_ptr<hb_face_t, HbDeleter>;
using FontPtr = std::unique_ptr<hb_font_t, HbDeleter>;
using BufferPtr = std::unique_ptr<hb_buffer_t, HbDeleter>;
using BlobPtr = std::unique_ptr<hb_blob_t, HbDeleter>;

constexpr hb_feature_t Feature(const char (&tag)[5], std::uint32_t value) {
  return {HB_TAG(tag[0], tag[1], tag[2], tag[3]), value, HB_FEATURE_GLOBAL_START, HB_FEATURE_GLOBAL_END};
}

// Without kerning the glyphs keep their own advances and shapes: no kerning
// and no ligatures or contextual forms that a script can do without.
constexpr std::array<hb_feature_t, 4> kPlainFeatures = {Feature("kern", 0), Feature("liga", 0), Feature("clig", 0),
                                                        Feature("calt", 0)};
// Vertical kerning is not among HarfBuzz's defaults for a column.
constexpr std::array<hb_feature_t, 1> kVerticalKerning = {Feature("vkrn", 1)};

hb_script_t ScriptOf(hb_unicode_funcs_t* unicode, char32_t code) {
  return LoadedHarfBuzz().hb_unicode_script(unicode, code);
}

// Scripts that take the script of the characters around them.
bool IsNeutral(hb_script_t script) {
  return script == HB_SCRIPT_COMMON || script == HB_SCRIPT_INHERITED || script == HB_SCRIPT_UNKNOWN;
}

// Japanese text mixes kanji, hiragana and katakana within a word; they are
// set as one stretch.
hb_script_t Family(hb_script_t script) {
  return script == HB_SCRIPT_HIRAGANA || script == HB_SCRIPT_KATAKANA ? HB_SCRIPT_HAN : script;
}

// A stretch of one script, its script that of its first character that has one.
struct ScriptRun {
  std::size_t start = 0;
  std::size_t length = 0;
  hb_script_t script = HB_SCRIPT_COMMON;
};

std::vector<ScriptRun> ScriptRuns(std::u32string_view text) {
  hb_unicode_funcs_t* unicode = LoadedHarfBuzz().hb_unicode_funcs_get_default();
  std::vector<ScriptRun> runs;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const hb_script_t script = ScriptOf(unicode, text[i]);
    if (runs.empty()) {
      runs.push_back({i, 0, script});
    } else if (!IsNeutral(script)) {
      ScriptRun& run = runs.back();
      if (IsNeutral(run.script)) {
        run.script = script;
      } else if (Family(run.script) != Family(script)) {
        runs.push_back({i, 0, script});
      }
    }
    ++runs.back().length;
  }
  return runs;
}

}  // namespace

struct FaceShaper::HarfBuzz {
  FacePtr face;
  FontPtr font;
  BufferPtr buffer{LoadedHarfBuzz().hb_buffer_create()};
  bool verticalMetrics = false;
};

FaceShaper::FaceShaper(const std::filesystem::path& file, int index, double slant) : hb_(std::make_unique<HarfBuzz>()) {
  const BlobPtr blob(LoadedHarfBuzz().hb_blob_create_from_file_or_fail(file.c_str()));
  if (!blob) {
    throw FontError(
        Format(Tr("フォントファイル「{1}」を読み込めません。別のフォントを選んでください。"), {file.string()}));
  }
  // The low 16 bits number the face in a collection; FreeType keeps the
  // named instance of a variable font above them.
  hb_->face.reset(LoadedHarfBuzz().hb_face_create(blob.get(), static_cast<unsigned>(index) & 0xFFFFu));
  hb_->font.reset(
      LoadedHarfBuzz().hb_font_create(hb_->face.get()));  // OpenType metrics at a scale of one em: font units
  if (slant != 0) LoadedHarfBuzz().hb_font_set_synthetic_slant(hb_->font.get(), static_cast<float>(slant));
  const BlobPtr vmtx(LoadedHarfBuzz().hb_face_reference_table(hb_->face.get(), HB_TAG('v', 'm', 't', 'x')));
  hb_->verticalMetrics = LoadedHarfBuzz().hb_blob_get_length(vmtx.get()) > 0;
}

FaceShaper::~FaceShaper() = default;

bool FaceShaper::CanShape() const { return LoadedHarfBuzz().hb_face_get_glyph_count(hb_->face.get()) > 0; }

bool FaceShaper::HasVerticalMetrics() const { return hb_->verticalMetrics; }

std::int32_t FaceShaper::UnitsPerEm() const {
  return static_cast<std::int32_t>(LoadedHarfBuzz().hb_face_get_upem(hb_->face.get()));
}

FontExtents FaceShaper::HorizontalExtents() const {
  hb_font_extents_t extents{};
  LoadedHarfBuzz().hb_font_get_h_extents(hb_->font.get(), &extents);
  return {extents.ascender, extents.descender};
}

std::int32_t FaceShaper::HorizontalAdvance(std::uint32_t glyph) const {
  return LoadedHarfBuzz().hb_font_get_glyph_h_advance(hb_->font.get(), glyph);
}

void FaceShaper::Shape(std::u32string_view text, bool vertical, bool kerning, std::vector<FontGlyph>& glyphs) {
  hb_buffer_t* buffer = hb_->buffer.get();
  std::vector<hb_feature_t> features;
  if (!kerning) features.assign(kPlainFeatures.begin(), kPlainFeatures.end());
  if (kerning && vertical) features.assign(kVerticalKerning.begin(), kVerticalKerning.end());
  static const hb_language_t japanese = LoadedHarfBuzz().hb_language_from_string("ja", -1);
  for (const ScriptRun& run : ScriptRuns(text)) {
    LoadedHarfBuzz().hb_buffer_clear_contents(buffer);
    // The whole text is the context (for contextual forms), the run is shaped.
    LoadedHarfBuzz().hb_buffer_add_utf32(buffer, reinterpret_cast<const std::uint32_t*>(text.data()),
                                         static_cast<int>(text.size()), static_cast<unsigned>(run.start),
                                         static_cast<int>(run.length));
    LoadedHarfBuzz().hb_buffer_set_script(buffer, run.script);
    LoadedHarfBuzz().hb_buffer_set_language(buffer, japanese);
    LoadedHarfBuzz().hb_buffer_set_direction(
        buffer, vertical ? HB_DIRECTION_TTB : LoadedHarfBuzz().hb_script_get_horizontal_direction(run.script));
    LoadedHarfBuzz().hb_buffer_guess_segment_properties(buffer);
    LoadedHarfBuzz().hb_shape(hb_->font.get(), buffer, features.data(), static_cast<unsigned>(features.size()));
    unsigned count = 0;
    const hb_glyph_info_t* infos = LoadedHarfBuzz().hb_buffer_get_glyph_infos(buffer, &count);
    const hb_glyph_position_t* positions = LoadedHarfBuzz().hb_buffer_get_glyph_positions(buffer, &count);
    for (unsigned i = 0; i < count; ++i) {
      glyphs.push_back({infos[i].codepoint, infos[i].cluster, positions[i].x_advance, positions[i].y_advance,
                        positions[i].x_offset, positions[i].y_offset});
    }
  }
}

bool FaceShaper::CombinesWithPrevious(char32_t code) {
  switch (LoadedHarfBuzz().hb_unicode_general_category(LoadedHarfBuzz().hb_unicode_funcs_get_default(), code)) {
    case HB_UNICODE_GENERAL_CATEGORY_NON_SPACING_MARK:
    case HB_UNICODE_GENERAL_CATEGORY_SPACING_MARK:
    case HB_UNICODE_GENERAL_CATEGORY_ENCLOSING_MARK: return true;
    default: return code == 0x200C || code == 0x200D;  // the joiners
  }
}

}  // namespace hollowtype
