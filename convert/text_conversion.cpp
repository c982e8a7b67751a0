#include "convert/text_conversion.h"

#include <algorithm>
#include <cmath>

#include "convert/lettering_collector.h"
#include "convert/style_fonts.h"
#include "create/create_boxes.h"
#include "create/lettering_run.h"
#include "drawing/drawing_edits.h"
#include "drawing/drawing_objects.h"
#include "drawing/dxf_values.h"
#include "drawing/text_entity.h"
#include "fonts/font_families.h"
#include "fonts/font_lookup.h"
#include "fonts/installed_faces.h"
#include "hatch/hatch_family.h"
#include "lettering/six_decimals.h"
#include "outline/reference_glyph.h"
#include "shapes/lettering_shaping.h"
#include "shapes/polygon_clipping.h"
#include "text/messages.h"

namespace hollowtype {
namespace {

// A TEXT that will be lettered, with the font it is lettered in.
struct PlannedText {
  EntityEntry entry;
  TextReference reference;
  TextEntity text;
  CanvasFont font;
  std::string style;
  bool fallback = false;
};

// A TEXT lettered: the entities in their place.
struct LetteredText {
  EntityEntry entry;
  TextReference reference;
  std::vector<InsertableEntity> entities;
};

TextReference ReferenceOf(const Drawing& drawing, const EntityEntry& entry, const TextValues& text) {
  return {entry.handle, LineOfGroup(drawing.Index().entities[entry.record].groups.begin), text.layer, text.contents};
}

std::string Joined(const std::vector<std::string>& items) {
  std::string joined;
  for (const std::string& item : items) joined += (joined.empty() ? "" : ", ") + item;
  return joined;
}

// Why a TEXT cannot be lettered whatever its font, if it cannot, with the
// detail the reason names.
std::optional<SkippedText> ReasonToSkip(const Drawing& drawing, const TextEntity& text,
                                        const ConversionOptions& options, const TextReference& reference) {
  if (!text.notNumbers.empty()) return SkippedText{reference, SkipReason::kNotANumber, Joined(text.notNumbers)};
  if (!text.notDecoded.empty()) return SkippedText{reference, SkipReason::kNotDecoded, drawing.Codec().Charset()};
  if (DrawsNothing(LetteringRequest(text.values, options.lettering).text, kOrdinaryRules)) {
    return SkippedText{reference, SkipReason::kEmptyText, ""};
  }
  if (!HasDefaultAlignment(text) && !options.alignedAtInsertionPoint) {
    return SkippedText{reference, SkipReason::kAligned, ""};
  }
  if (!text.inWorldPlane) return SkippedText{reference, SkipReason::kNotInWorldPlane, ""};
  switch (ProblemOfValues(text.values)) {
    case TextValueProblem::kUnusableSize: return SkippedText{reference, SkipReason::kUnusableValues, ""};
    case TextValueProblem::kSteepOblique: return SkippedText{reference, SkipReason::kSteepOblique, ""};
    case TextValueProblem::kNone: break;
  }
  return std::nullopt;
}

// Where the lettering goes: the origin of its baseline on the TEXT's
// insertion point, turned about it by the TEXT's rotation.
Placement LetteringPlacement(const TextValues& text) { return {{text.x, text.y, text.z}, 1.0, text.rotationDegrees}; }

class Conversion {
 public:
  Conversion(const Drawing& drawing, const ConversionOptions& options, const FontFileReader& readFontFile,
             GlyphSources& glyphs)
      : drawing_(drawing), options_(options), styles_(drawing, readFontFile), glyphs_(glyphs) {}

  ConversionReport Run(Drawing& edited) {
    const EntityTable table(drawing_);
    SelectedTexts selected = SelectTexts(drawing_, table, options_.limits);
    report_.layersWithoutTexts = std::move(selected.layersWithoutTexts);
    for (const EntityEntry& entry : selected.sharingHandles) {
      const TextEntity text = ReadTextEntity(drawing_, drawing_.Index().entities[entry.record]);
      Skip(ReferenceOf(drawing_, entry, text.values), SkipReason::kSharedHandle);
    }
    std::vector<PlannedText> planned = Plan(selected.texts);
    for (PlannedText& text : planned) Letter(text);
    size_.Check();
    Apply(edited);
    // In the order of the drawing, whichever step left them.
    std::stable_sort(report_.skipped.begin(), report_.skipped.end(),
                     [](const SkippedText& a, const SkippedText& b) { return a.text.line < b.text.line; });
    return std::move(report_);
  }

 private:
  void Skip(const TextReference& text, SkipReason reason, std::string detail = "") {
    report_.skipped.push_back({text, reason, std::move(detail)});
  }

  // Decides the font of every TEXT to letter; refuses the whole conversion
  // when some need the fallback font and there is none.
  std::vector<PlannedText> Plan(const std::vector<EntityEntry>& texts) {
    std::vector<PlannedText> planned;
    std::vector<std::string> missing;
    for (const EntityEntry& entry : texts) {
      TextEntity entity = ReadTextEntity(drawing_, drawing_.Index().entities[entry.record]);
      const TextReference reference = ReferenceOf(drawing_, entry, entity.values);
      if (std::optional<SkippedText> skipped = ReasonToSkip(drawing_, entity, options_, reference)) {
        report_.skipped.push_back(std::move(*skipped));
        continue;
      }
      const StyleFont& style = styles_.For(entity.values.style);
      PlannedText text{entry, reference, std::move(entity), {}, style.styleName, false};
      if (!style.font.typeface.empty()) {
        text.font = {style.font.typeface, style.font.bold, style.font.italic, options_.fontFallback};
      } else if (options_.fallbackFont) {
        text.font = *options_.fallbackFont;
        text.font.fallback = options_.fontFallback;
        text.fallback = true;
      } else {
        const std::string named = style.styleName + " (" + WhyNoTrueTypeFont(style) + ")";
        if (std::find(missing.begin(), missing.end(), named) == missing.end()) missing.push_back(named);
        continue;
      }
      planned.push_back(std::move(text));
    }
    if (!missing.empty()) throw MissingFontError(MissingFontMessage(missing), missing);
    return planned;
  }

  static std::string MissingFontMessage(const std::vector<std::string>& styles) {
    std::string list;
    for (const std::string& style : styles) list += (list.empty() ? "" : ", ") + style;
    return Format(Tr("変換する TEXT の文字スタイルに TrueType フォントのないものがあります: {1}。"
                     "これらの TEXT に使うフォントを --font で指定してください。"),
                  {list});
  }

  void Letter(PlannedText& text) {
    LetteringCollector collector(text.text.look, size_);
    try {
      LetterRequest(LetteringRequest(text.text.values, options_.lettering), kOrdinaryRules, glyphs_.For(text.font),
                    collector, text.text.values.layer);
      NoteFont(text);
    } catch (const ReferenceGlyphError& error) {
      return Skip(text.reference, SkipReason::kLetteringFailed, error.what());
    } catch (const HatchParameterError& error) {
      return Skip(text.reference, SkipReason::kLetteringFailed, error.what());
    } catch (const InvalidCoordinateError& error) {
      return Skip(text.reference, SkipReason::kLetteringFailed, error.what());
    } catch (const FontError& error) {
      return Skip(text.reference, SkipReason::kLetteringFailed, error.what());
    } catch (const EmptyOffsetError& error) {
      return Skip(text.reference, SkipReason::kLetteringFailed, error.what());
    } catch (const ShapeRangeError& error) {
      return Skip(text.reference, SkipReason::kLetteringFailed, error.what());
    }
    Place(text, collector.Lettering());
  }

  void Place(const PlannedText& text, const InsertableDrawing& lettering) {
    if (lettering.entities.empty()) return Skip(text.reference, SkipReason::kNothingDrawn);
    const Placement placement = LetteringPlacement(text.text.values);
    LetteredText lettered{text.entry, text.reference, {}};
    lettered.entities.reserve(lettering.entities.size());
    for (const InsertableEntity& entity : lettering.entities) {
      lettered.entities.push_back(Placed(entity, lettering.base, placement));
      if (!IsFinite(lettered.entities.back())) {
        return Skip(text.reference, SkipReason::kLetteringFailed,
                    Tr("文字の座標が大きすぎて数値になりません。文字高さ・横幅係数・傾斜角度の値を確かめてください。"));
      }
    }
    lettered_.push_back(std::move(lettered));
  }

  void NoteFont(const PlannedText& text) {
    for (FontUse& use : report_.fonts) {
      if (use.asked != text.font || use.fallback != text.fallback) continue;
      if (std::find(use.styles.begin(), use.styles.end(), text.style) == use.styles.end())
        use.styles.push_back(text.style);
      return;
    }
    const FaceLocation face = LookupFace(text.font);
    report_.fonts.push_back(
        {text.font, face.family, face.file, {text.style}, text.fallback, !IsFaceOf(text.font, face)});
  }

  // Whether the face found is of the family asked for, under any of the
  // names the family goes by (IPA fonts name it in English and in Japanese).
  static bool IsFaceOf(const CanvasFont& font, const FaceLocation& face) {
    return FaceNamesFamily(font.faceName, face.family);
  }

  // Deletes the lettered TEXT entities and adds their lettering, all in one
  // edit of `edited`.
  void Apply(Drawing& edited) {
    if (lettered_.empty()) return;
    std::vector<GroupSplice> deletions;
    InsertableDrawing lettering;
    for (LetteredText& text : lettered_) {
      deletions.push_back({edited.Index().entities[text.entry.record].groups, ""});
      for (InsertableEntity& entity : text.entities) lettering.entities.push_back(std::move(entity));
      report_.converted.push_back(std::move(text.reference));
    }
    report_.entitiesAdded = lettering.entities.size();
    edited.Apply(std::move(deletions));
    // Each entity is in its place already: the insertion adds them unmoved.
    InsertExploded(edited, lettering, Placement{});
  }

  const Drawing& drawing_;
  const ConversionOptions& options_;
  StyleFonts styles_;
  GlyphSources& glyphs_;
  std::vector<LetteredText> lettered_;
  EditSize size_;
  ConversionReport report_;
};

}  // namespace

ConversionReport ConvertTexts(Drawing& drawing, const ConversionOptions& options, const FontFileReader& readFontFile,
                              GlyphSources& glyphs) {
  Drawing edited = drawing;
  ConversionReport report = Conversion(drawing, options, readFontFile, glyphs).Run(edited);
  drawing = std::move(edited);
  return report;
}

}  // namespace hollowtype
