#include "convert/text_conversion.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "convert/lettering_entities.h"
#include "convert/mtext_lettering.h"
#include "convert/style_fonts.h"
#include "create/create_boxes.h"
#include "create/lettering_run.h"
#include "drawing/attributes.h"
#include "drawing/drawing_edits.h"
#include "drawing/drawing_objects.h"
#include "drawing/dxf_values.h"
#include "drawing/mtext_entity.h"
#include "drawing/new_groups.h"
#include "drawing/owned_objects.h"
#include "drawing/text_entity.h"
#include "fonts/font_families.h"
#include "fonts/font_lookup.h"
#include "fonts/installed_faces.h"
#include "text/messages.h"
#include "text/program_error.h"

namespace hollowtype {
namespace {

// A TEXT or MTEXT that will be lettered, with the font it is lettered in
// (an MTEXT's own: its inline codes may name others) and the handles its
// lettering takes. Its values are read again from the drawing where they are
// needed rather than kept: a drawing may hold a hundred thousand TEXTs.
struct PlannedText {
  TextSource source;
  CanvasFont font;
  std::string style;
  bool fallback = false;
  std::uint64_t handles = 0;
};

// The TEXTs lettered in one place (the model space or a block definition),
// by their index among those lettered, and the handles their lettering takes.
struct LetteringPlace {
  std::vector<std::size_t> texts;
  std::uint64_t handles = 0;
};

// What lettering a TEXT gives, counted as it is made.
struct LetteringCount {
  std::uint64_t entities = 0;
  std::uint64_t handles = 0;
  bool finite = true;
};

TextReference ReferenceOf(const TextSource& source, const TextValues& text) {
  return {source.handle, LineOfGroup(source.record.groups.begin), text.layer, text.contents};
}

TextReference ReferenceOf(const TextSource& source, const MTextValues& text) {
  return {source.handle, LineOfGroup(source.record.groups.begin), text.layer, text.contents};
}

// The reference of either kind, read from the drawing.
TextReference ReferenceOf(const Drawing& drawing, const TextSource& source) {
  if (source.kind == TextSourceKind::kMText) return ReferenceOf(source, ReadMTextEntity(drawing, source.record).values);
  return ReferenceOf(source, ReadTextEntity(drawing, source.record).values);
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
  if (text.plane == TextPlane::kOther) return SkippedText{reference, SkipReason::kNotInWorldPlane, ""};
  switch (ProblemOfValues(text.values)) {
    case TextValueProblem::kUnusableSize: return SkippedText{reference, SkipReason::kUnusableValues, ""};
    case TextValueProblem::kSteepOblique: return SkippedText{reference, SkipReason::kSteepOblique, ""};
    case TextValueProblem::kNone: break;
  }
  return std::nullopt;
}

// Why an MTEXT cannot be lettered whatever its fonts, if it cannot.
std::optional<SkippedText> ReasonToSkip(const Drawing& drawing, const MTextEntity& mtext,
                                        const TextReference& reference) {
  if (!mtext.notNumbers.empty()) return SkippedText{reference, SkipReason::kNotANumber, Joined(mtext.notNumbers)};
  if (!mtext.notDecoded.empty()) return SkippedText{reference, SkipReason::kNotDecoded, drawing.Codec().Charset()};
  if (mtext.columns) return SkippedText{reference, SkipReason::kColumns, ""};
  if (!IsMTextAttachment(mtext.values.attachment)) {
    return SkippedText{reference, SkipReason::kUnknownAttachment, std::to_string(mtext.values.attachment)};
  }
  if (ShowsNothing(mtext)) return SkippedText{reference, SkipReason::kEmptyText, ""};
  if (mtext.plane == TextPlane::kOther) return SkippedText{reference, SkipReason::kNotInWorldPlane, ""};
  switch (ProblemOfMText(mtext)) {
    case TextValueProblem::kUnusableSize: return SkippedText{reference, SkipReason::kUnusableValues, ""};
    case TextValueProblem::kSteepOblique: return SkippedText{reference, SkipReason::kSteepOblique, ""};
    case TextValueProblem::kNone: break;
  }
  return std::nullopt;
}

// Where the lettering goes in the TEXT's plane: its origin where CAD programs
// align the TEXT, turned about it by the TEXT's rotation.
Placement LetteringPlacement(const TextValues& text) {
  const TextOrigin origin = LetteringOrigin(text);
  return {{origin.x, origin.y, origin.z}, 1.0, origin.rotationDegrees};
}

Point3 SeenFromBelow(const Point3& p) { return {-p.x, p.y, -p.z}; }

// A number as the drawing wrote it, with the other sign: the thickness of a
// TEXT seen from below stands its walls the other way up.
std::string Negated(std::string number) {
  const std::size_t first = number.find_first_not_of(' ');
  if (first == std::string::npos) return number;
  if (number[first] == '-') return number.erase(first, 1);
  if (number[first] == '+') number.erase(first, 1);
  return number.insert(first, "-");
}

// Lettering made in the plane of a TEXT whose extrusion is 0,0,-1, moved into
// the drawing's XY plane: that plane's x and z axes run the other way, so
// arcs turn the other way and the walls stand the other way up.
InsertableEntity SeenFromBelow(InsertableEntity entity) {
  if (auto* line = std::get_if<InsertableLine>(&entity)) {
    line->start = SeenFromBelow(line->start);
    line->end = SeenFromBelow(line->end);
    return entity;
  }
  auto& polyline = std::get<InsertablePolyline>(entity);
  polyline.elevation = -polyline.elevation;
  if (!polyline.look.thickness.empty()) polyline.look.thickness = Negated(polyline.look.thickness);
  for (InsertableVertex& vertex : polyline.vertices) {
    vertex.at = SeenFromBelow(vertex.at);
    if (vertex.bulge) vertex.bulge = -*vertex.bulge;
  }
  return entity;
}

}  // namespace

// A conversion made in two passes over the lettering: the first counts it
// (what is lettered, what is skipped, the handles and layers it takes), the
// second makes it again as the drawing is written, so that it is never held.
class TextConversion {
 public:
  TextConversion(const Drawing& drawing, const ConversionOptions& options, const FontFileReader& readFontFile,
                 GlyphSources& glyphs)
      : drawing_(drawing), options_(options), styles_(drawing, readFontFile), glyphs_(glyphs) {
    Run();
  }

  const ConversionReport& Report() const { return report_; }

  void WriteTo(ByteSink& sink) const {
    if (lettered_.empty()) return drawing_.WriteTo(sink);
    WriteWithEntities(drawing_, Edit(), sink);
  }

  void ApplyTo(Drawing& drawing) const {
    if (!lettered_.empty()) ReplaceWithEntities(drawing, Edit());
  }

 private:
  void Run() {
    const EntityTable table(drawing_);
    const std::vector<TextSource> others = TextsInBlocksAndAttributes(drawing_);
    if (!options_.blocks) RefuseHandlesOf(others, options_.limits);
    SelectedTexts selected = SelectTexts(drawing_, table, options_.limits, options_.blocks ? others : NoSources());
    if (!options_.blocks) CountLeft(WithinLimits(drawing_, options_.limits, others));
    report_.layersWithoutTexts = std::move(selected.layersWithoutTexts);
    for (const EntityEntry& entry : selected.sharingHandles)
      Skip(ReferenceOf(drawing_, ModelSpaceText(drawing_, entry)), SkipReason::kSharedHandle);
    NoteLinkedColumns(table);
    if (options_.blocks) blockRecords_ = BlockRecordHandles(drawing_);
    // The TEXTs that cannot be lettered are dropped in place: a copy of the
    // plan would be as large as the plan.
    lettered_ = Plan(selected.texts);
    report_.converted.reserve(lettered_.size());
    std::size_t kept = 0;
    for (std::size_t at = 0; at < lettered_.size(); ++at) {
      if (!Counted(lettered_[at])) continue;
      if (kept != at) lettered_[kept] = std::move(lettered_[at]);
      ++kept;
    }
    lettered_.resize(kept);
    for (std::size_t at = 0; at < lettered_.size(); ++at) {
      LetteringPlace& place = places_[lettered_[at].source.block];
      place.texts.push_back(at);
      place.handles += lettered_[at].handles;
    }
    // In the order of the drawing, whichever step left them.
    std::stable_sort(report_.skipped.begin(), report_.skipped.end(),
                     [](const SkippedText& a, const SkippedText& b) { return a.text.line < b.text.line; });
  }

  static const std::vector<TextSource>& NoSources() {
    static const std::vector<TextSource> none;
    return none;
  }

  void CountLeft(const std::vector<TextSource>& left) {
    for (const TextSource& source : left) {
      ++(source.kind == TextSourceKind::kAttribute ? report_.attributesLeft : report_.textsLeftInBlocks);
    }
  }

  // The MTEXTs that hold further columns of another are left with it.
  void NoteLinkedColumns(const EntityTable& table) {
    for (const EntityEntry& entry : table.Entries()) {
      const RecordSpan& record = drawing_.Index().entities[entry.record];
      if (record.type != dxf::mtext::kType) continue;
      for (const std::string& handle : LinkedColumnsOf(drawing_, record)) linkedColumns_.insert(AsciiUpper(handle));
    }
  }

  void Skip(const TextReference& text, SkipReason reason, std::string detail = "") {
    report_.skipped.push_back({text, reason, std::move(detail)});
  }

  bool Skipped(const TextReference& text, SkipReason reason, std::string detail = "") {
    Skip(text, reason, std::move(detail));
    return false;
  }

  // Decides the font of every TEXT to letter; refuses the whole conversion
  // when some need the fallback font and there is none.
  std::vector<PlannedText> Plan(const std::vector<TextSource>& texts) {
    std::vector<PlannedText> planned;
    planned.reserve(texts.size());
    std::vector<std::string> missing;
    for (const TextSource& source : texts) {
      std::optional<std::string> styleName = StyleToLetter(source);
      if (!styleName) continue;
      const StyleFont& style = styles_.For(*styleName);
      PlannedText text{source, {}, style.styleName, false};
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

  // The style of a TEXT or MTEXT that can be lettered; none, with the
  // entity skipped, for one that cannot.
  std::optional<std::string> StyleToLetter(const TextSource& source) {
    std::optional<SkippedText> skipped;
    std::string style;
    if (source.block && !HasBlockRecord(*source.block)) {
      const std::string block = drawing_.Codec().Decode(drawing_.Index().blocks[*source.block].name);
      Skip(ReferenceOf(drawing_, source), SkipReason::kNoBlockRecord, block);
      return std::nullopt;
    }
    if (source.kind == TextSourceKind::kMText) {
      MTextEntity mtext = ReadMTextEntity(drawing_, source.record);
      mtext.columns = mtext.columns || linkedColumns_.contains(AsciiUpper(source.handle));
      skipped = ReasonToSkip(drawing_, mtext, ReferenceOf(source, mtext.values));
      style = std::move(mtext.values.style);
    } else {
      TextEntity text = ReadTextEntity(drawing_, source.record);
      skipped = ReasonToSkip(drawing_, text, options_, ReferenceOf(source, text.values));
      style = std::move(text.values.style);
    }
    if (!skipped) return style;
    report_.skipped.push_back(std::move(*skipped));
    return std::nullopt;
  }

  // Whether the lettering of a block has the record to belong to: R12 has
  // no block records; from R13 on a block without one (a damaged drawing)
  // keeps its TEXTs.
  bool HasBlockRecord(std::size_t block) const { return drawing_.IsR12() || !blockRecords_.at(block).empty(); }

  static std::string MissingFontMessage(const std::vector<std::string>& styles) {
    std::string list;
    for (const std::string& style : styles) list += (list.empty() ? "" : ", ") + style;
    return Format(Tr("変換する TEXT の文字スタイルに TrueType フォントのないものがあります: {1}。"
                     "これらの TEXT に使うフォントを --font で指定してください。"),
                  {list});
  }

  TextEntity EntityOf(const PlannedText& text) const { return ReadTextEntity(drawing_, text.source.record); }

  MTextEntity MTextOf(const PlannedText& text) const { return ReadMTextEntity(drawing_, text.source.record); }

  static bool IsMText(const PlannedText& text) { return text.source.kind == TextSourceKind::kMText; }

  // Makes the lettering of a TEXT or an MTEXT, each entity in its place, for
  // `take`.
  void Letter(const PlannedText& text, const LetteringEntities::Take& take) const {
    if (!IsMText(text)) return Letter(text, EntityOf(text), take);
    const MTextEntity mtext = MTextOf(text);
    const bool seenFromBelow = mtext.plane == TextPlane::kMirrored;
    LetterMText(mtext, text.font, options_.lettering, glyphs_,
                [&](const InsertableEntity& lettering) { take(seenFromBelow ? SeenFromBelow(lettering) : lettering); });
  }

  // Makes the TEXT's lettering, each entity in its place, for `take`.
  void Letter(const PlannedText& text, const TextEntity& entity, const LetteringEntities::Take& take) const {
    const Placement placement = LetteringPlacement(entity.values);
    const bool seenFromBelow = entity.plane == TextPlane::kMirrored;
    LetteringEntities entities(entity.look, [&](const InsertableEntity& lettering) {
      InsertableEntity placed = Placed(lettering, Point3{}, placement);
      take(seenFromBelow ? SeenFromBelow(std::move(placed)) : std::move(placed));
    });
    LetterRequest(LetteringRequest(entity.values, options_.lettering), kOrdinaryRules, glyphs_.For(text.font), entities,
                  entity.values.layer);
  }

  // The first pass over a TEXT's lettering: whether it can be lettered
  // (false: skipped and reported), and how much it adds.
  bool Counted(PlannedText& text) {
    const TextReference reference = ReferenceOf(drawing_, text.source);
    LetteringCount count;
    try {
      Letter(text, [&](const InsertableEntity& lettering) {
        ++count.entities;
        count.handles += HandleCount(lettering);
        count.finite = count.finite && IsFinite(lettering);
      });
      NoteFont(text);
    } catch (const ProgramError& error) {
      // Lettering that cannot be made of this TEXT's values and font (far too
      // many hatch lines, a damaged glyph): the TEXT stays and is listed.
      return Skipped(reference, SkipReason::kLetteringFailed, error.what());
    }
    if (count.entities == 0) return Skipped(reference, SkipReason::kNothingDrawn);
    if (!count.finite) {
      return Skipped(
          reference, SkipReason::kLetteringFailed,
          Tr("文字の座標が大きすぎて数値になりません。文字高さ・横幅係数・傾斜角度の値を確かめてください。"));
    }
    report_.converted.push_back(reference);
    if (drawing_.Codec().Guessed() && HoldsBytesBeyondAscii(drawing_, text.source.record.groups)) {
      report_.decodedByGuess.push_back(reference);
    }
    if (IsMText(text)) {
      ++report_.mtextConverted;
    } else if (text.source.kind == TextSourceKind::kAttribute) {
      ++report_.attributesConverted;
    } else if (!HasDefaultAlignment(EntityOf(text).values)) {
      ++report_.alignedConverted;
    }
    report_.entitiesAdded += count.entities;
    text.handles = count.handles;
    return true;
  }

  void NoteFont(const PlannedText& text) {
    if (!IsMText(text)) return NoteFont(text.font, text.style, text.fallback);
    // The faces an MTEXT's font codes name are its own, not its style's
    // fallback.
    for (const CanvasFont& font : FontsOfMText(MTextOf(text), text.font)) {
      const bool own = font == text.font;
      NoteFont(font, text.style, own && text.fallback);
    }
  }

  void NoteFont(const CanvasFont& font, const std::string& style, bool fallback) {
    const auto known = fontUses_.find({font, fallback});
    if (known != fontUses_.end()) {
      std::vector<std::string>& styles = report_.fonts[known->second].styles;
      if (std::find(styles.begin(), styles.end(), style) == styles.end()) styles.push_back(style);
      return;
    }
    const FaceLocation face = glyphs_.FaceOf(font);
    fontUses_.emplace(std::pair{font, fallback}, report_.fonts.size());
    report_.fonts.push_back({font, face.family, face.file, {style}, fallback, !IsFaceOf(font, face)});
  }

  // Whether the face found is of the family asked for, under any of the
  // names the family goes by (IPA fonts name it in English and in Japanese).
  // The installed families are listed once, when the first font is noted:
  // the fonts the styles name by file are known to fontconfig by then.
  bool IsFaceOf(const CanvasFont& font, const FaceLocation& face) {
    if (!installedFamilies_) installedFamilies_.emplace();
    return installedFamilies_->FaceNamesFamily(font.faceName, face.family);
  }

  // The second pass: the lettering of every TEXT counted, made again, place
  // by place (the model space first), each TEXT's where it stands. What
  // goes: a TEXT or MTEXT lettered is erased with the objects it owns (its
  // extension dictionary), an ATTRIB lettered is hidden.
  EntityEdit Edit() const {
    EntityEdit edit;
    std::vector<GroupSpan> erased;
    for (const PlannedText& text : lettered_) {
      if (text.source.kind == TextSourceKind::kAttribute) {
        edit.replaced.push_back(HidingAttribute(drawing_, text.source.record));
      } else {
        erased.push_back(text.source.record.groups);
      }
    }
    for (GroupSplice& splice : ErasingSplices(drawing_, erased)) edit.replaced.push_back(std::move(splice));
    for (const auto& [block, place] : places_) edit.added.push_back(Lettering(block, place));
    return edit;
  }

  StreamedEntities Lettering(std::optional<std::size_t> block, const LetteringPlace& place) const {
    StreamedEntities lettering;
    lettering.block = block;
    lettering.handles = place.handles;
    for (const std::size_t at : place.texts) {
      const PlannedText& text = lettered_[at];
      std::string layer = IsMText(text) ? MTextOf(text).look.layer : EntityOf(text).look.layer;
      // Runs of TEXTs on one layer, as drawings mostly hold them, list it once.
      if (lettering.layers.empty() || lettering.layers.back() != layer) lettering.layers.push_back(std::move(layer));
    }
    lettering.write = [this, &place](EntityOutput& out) {
      for (const std::size_t at : place.texts) {
        const PlannedText& text = lettered_[at];
        Letter(text, [&](const InsertableEntity& entity) { out.Write(entity); });
      }
    };
    return lettering;
  }

  const Drawing& drawing_;
  const ConversionOptions& options_;
  StyleFonts styles_;
  GlyphSources& glyphs_;
  // The TEXTs to letter, in the order of the drawing, and where their
  // lettering goes: the model space (no block) first.
  std::vector<PlannedText> lettered_;
  std::map<std::optional<std::size_t>, LetteringPlace> places_;
  // The MTEXTs left because they hold further columns of another.
  std::set<std::string> linkedColumns_;
  std::optional<InstalledFamilies> installedFamilies_;
  // Where report_.fonts lists each font asked for, by the font and whether
  // it is the fallback font.
  std::map<std::pair<CanvasFont, bool>, std::size_t> fontUses_;
  // The record of each block definition, when the blocks are lettered.
  std::vector<std::string> blockRecords_;
  ConversionReport report_;
};

ConvertedDrawing::ConvertedDrawing(std::unique_ptr<const TextConversion> conversion)
    : conversion_(std::move(conversion)) {}
ConvertedDrawing::ConvertedDrawing(ConvertedDrawing&&) noexcept = default;
ConvertedDrawing::~ConvertedDrawing() = default;

const ConversionReport& ConvertedDrawing::Report() const { return conversion_->Report(); }

void ConvertedDrawing::WriteTo(ByteSink& sink) const { conversion_->WriteTo(sink); }

ConvertedDrawing PlanConversion(const Drawing& drawing, const ConversionOptions& options,
                                const FontFileReader& readFontFile, GlyphSources& glyphs) {
  return ConvertedDrawing(std::make_unique<const TextConversion>(drawing, options, readFontFile, glyphs));
}

ConversionReport ConvertTexts(Drawing& drawing, const ConversionOptions& options, const FontFileReader& readFontFile,
                              GlyphSources& glyphs) {
  const TextConversion conversion(drawing, options, readFontFile, glyphs);
  conversion.ApplyTo(drawing);
  return conversion.Report();
}

}  // namespace hollowtype
