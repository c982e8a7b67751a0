#pragma once

// HarfBuzz's functions, from the library loaded when the first text is
// shaped. A lettering run without kerning or vertical setting never shapes,
// so it does not load HarfBuzz and what HarfBuzz brings along (GLib,
// Graphite): they cost every plain run its start-up time. Only the shaper
// (harfbuzz_shaper.cpp) includes this header.

#include <hb.h>

namespace hollowtype {

// clang-format off
#define HOLLOWTYPE_HARFBUZZ_FUNCTIONS(F) \
  F(hb_blob_create_from_file_or_fail) \
  F(hb_blob_destroy) \
  F(hb_blob_get_length) \
  F(hb_buffer_add_utf32) \
  F(hb_buffer_clear_contents) \
  F(hb_buffer_create) \
  F(hb_buffer_destroy) \
  F(hb_buffer_get_glyph_infos) \
  F(hb_buffer_get_glyph_positions) \
  F(hb_buffer_guess_segment_properties) \
  F(hb_buffer_set_direction) \
  F(hb_buffer_set_language) \
  F(hb_buffer_set_script) \
  F(hb_face_create) \
  F(hb_face_destroy) \
  F(hb_face_get_glyph_count) \
  F(hb_face_get_upem) \
  F(hb_face_reference_table) \
  F(hb_font_create) \
  F(hb_font_destroy) \
  F(hb_font_get_glyph_h_advance) \
  F(hb_font_get_h_extents) \
  F(hb_font_set_synthetic_slant) \
  F(hb_language_from_string) \
  F(hb_script_get_horizontal_direction) \
  F(hb_shape) \
  F(hb_unicode_funcs_get_default) \
  F(hb_unicode_general_category) \
  F(hb_unicode_script)
// clang-format on

// Each member has the name and the type of the HarfBuzz function.
struct HarfBuzzLibrary {
#define HOLLOWTYPE_HARFBUZZ_MEMBER(name) decltype(&::name) name = nullptr;
  HOLLOWTYPE_HARFBUZZ_FUNCTIONS(HOLLOWTYPE_HARFBUZZ_MEMBER)
#undef HOLLOWTYPE_HARFBUZZ_MEMBER
};

// The library, loaded at the first call and kept until the program ends.
// Throws FontError, saying what to install, when it cannot be loaded.
const HarfBuzzLibrary& LoadedHarfBuzz();

}  // namespace hollowtype
