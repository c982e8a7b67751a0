#include "convert/text_conversion.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "convert/lettering_entities.h"
#include "convert/mtext_lettering.h"
#include "convert/style_fonts.h"
#include "create/create_rules.h"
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

// A TEXT, MTEXT or ATTRIB that will be lettered, kept small since a
// drawing may hold a hundred thousand: where it stands, the font it is
// lettered in (an MTEXT's own: its inline codes may name others) and the
// style that gave it, each an index into the conversion's lists. Its values
// are read from the drawing once in each pass rather than kept.
struct PlannedText {
  GroupSpan record;
  std::optional<std::size_t> block;
  std::uint32_t font = 0;
  std::uint32_t style = 0;
  TextSourceKind kind = TextSourceKind::kText;
  bool fallback = false;
};

// The TEXTs lettered in one place (the model space or a block definition),
// by their index among those lettered, the handles their lettering takes and
// their layers (as the drawing holds them, a run of TEXTs on one layer
// listing it once, as drawings mostly hold them).
struct LetteringPlace {
  std::vector<std::size_t> texts;
  std::uint64_t handles = 0;
  std::vector<std::string> layers;
};

// What lettering a TEXT gives, counted as it is made.
struct LetteringCount {
  std::uint64_t entities = 0;
  std::uint64_t handles = 0;
  bool finite = true;
};

// What the first pass keeps of a TEXT it lettered for the second.
struct CountedText {
  std::uint64_t handles = 0;
  std::string layer;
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
    if (options_.blocks) blockRecords_ = BlockRecordHandles(drawing_);
    lettered_ = Plan(Selected());
    // The TEXTs that cannot be lettered are dropped in place: a copy of the
    // plan would be as large as the plan.
    report_.converted.reserve(lettered_.size());
    std::size_t kept = 0;
    for (std::size_t at = 0; at < lettered_.size(); ++at) {
      const std::optional<CountedText> counted = Count(lettered_[at]);
      if (!counted) continue;
      LetteringPlace& place = places_[lettered_[at].block];
      place.texts.push_back(kept);
      place.handles += counted->handles;
      if (place.layers.empty() || place.layers.back() != counted->layer) place.layers.push_back(counted->layer);
      lettered_[kept++] = lettered_[at];
    }
    lettered_.resize(kept);
    // In the order of the drawing, whichever step left them.
    std::stable_sort(report_.skipped.begin(), report_.skipped.end(),
                     [](const SkippedText& a, const SkippedText& b) { return a.text.line < b.text.line; });
  }

  // The TEXTs within the limits, in the order of the drawing; those that
  // share a handle are skipped, those left in blocks counted. The entity
  // table goes once they are chosen.
  std::vector<TextSource> Selected() {
    const EntityTable table(drawing_);
    const std::vector<TextSource> others = TextsInBlocksAndAttributes(drawing_);
    if (!options_.blocks) RefuseHandlesOf(others, options_.limits);
    SelectedTexts selected = SelectTexts(drawing_, table, options_.limits, options_.blocks ? others : NoSources());
    if (!options_.blocks) CountLeft(WithinLimits(drawing_, options_.limits, others));
    report_.layersWithoutTexts = std::move(selected.layersWithoutTexts);
    for (const EntityEntry& entry : selected.sharingHandles)
      Skip(ReferenceOf(drawing_, ModelSpaceText(drawing_, entry)), SkipReason::kSharedHandle);
    NoteLinkedColumns(table);
    return std::move(selected.texts);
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

  std::nullopt_t Skipped(const TextReference& text, SkipReason reason, std::string detail = "") {
    Skip(text, reason, std::move(detail));
    return std::nullopt;
  }

  // Decides the font of every TEXT to letter; refuses the whole conversion
  // when some need the fallback font and there is none. The sources go when
  // the plan is made.
  std::vector<PlannedText> Plan(std::vector<TextSource> texts) {
    std::vector<PlannedText> planned;
    planned.reserve(texts.size());
    std::vector<std::string> missing;
    for (const TextSource& source : texts) {
      std::optional<std::string> styleName = StyleToLetter(source);
      if (!styleName) continue;
      const StyleFont& style = styles_.For(*styleName);
      PlannedText text{source.record.groups, source.block, 0, IndexOf(style.styleName, styleNames_), source.kind};
      if (!style.font.typeface.empty()) {
        text.font = IndexOf(CanvasFont{style.font.typeface, style.font.bold, style.font.italic, options_.fontFallback},
                            letteringFonts_);
      } else if (options_.fallbackFont) {
        CanvasFont font = *options_.fallbackFont;
        font.fallback = options_.fontFallback;
        text.font = IndexOf(font, letteringFonts_);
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

  // The index of `item` in `list`, added at its end when it is not there:
  // the fonts and styles of the plan, a few for any number of TEXTs.
  template <typename Item>
  static std::uint32_t IndexOf(const Item& item, std::vector<Item>& list) {
    const auto found = std::find(list.begin(), list.end(), item);
    if (found != list.end()) return static_cast<std::uint32_t>(found - list.begin());
    list.push_back(item);
    return static_cast<std::uint32_t>(list.size() - 1);
  }

  const CanvasFont& FontOf(const PlannedText& text) const { return letteringFonts_[text.font]; }

  TextSource SourceOf(const PlannedText& text) const {
    return hollowtype::SourceOf(drawing_, text.kind, text.record, text.block);
  }

  static bool IsMText(const PlannedText& text) { return text.kind == TextSourceKind::kMText; }

  // Makes the lettering of a TEXT or an MTEXT, each entity in its place, for
  // `take`: the second pass, which reads each once.
  void Letter(const PlannedText& text, const LetteringEntities::Take& take) const {
    const RecordSpan record = SourceOf(text).record;
    if (IsMText(text)) return Letter(text, ReadMTextEntity(drawing_, record), take);
    Letter(text, ReadTextEntity(drawing_, record), take);
  }

  // Makes the MTEXT's lettering, each entity in its place, for `take`.
  void Letter(const PlannedText& text, const MTextEntity& mtext, const LetteringEntities::Take& take) const {
    const bool seenFromBelow = mtext.plane == TextPlane::kMirrored;
    LetterMText(mtext, FontOf(text), options_.lettering, glyphs_,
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
    LetterRequest(LetteringRequest(entity.values, options_.lettering), kOrdinaryRules, glyphs_.For(FontOf(text)),
                  entities, entity.values.layer);
  }

  // The first pass over a TEXT's or MTEXT's lettering, which reads it once:
  // whether it can be lettered (none: skipped and reported), and what it
  // adds.
  std::optional<CountedText> Count(const PlannedText& text) {
    const TextSource source = SourceOf(text);
    if (IsMText(text)) return Count(text, source, ReadMTextEntity(drawing_, source.record));
    return Count(text, source, ReadTextEntity(drawing_, source.record));
  }

  template <typename Entity>
  std::optional<CountedText> Count(const PlannedText& text, const TextSource& source, const Entity& entity) {
    const TextReference reference = ReferenceOf(source, entity.values);
    LetteringCount count;
    try {
      Letter(text, entity, [&](const InsertableEntity& lettering) {
        ++count.entities;
        count.handles += HandleCount(lettering);
        count.finite = count.finite && IsFinite(lettering);
      });
      NoteFont(text, entity);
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
    if (drawing_.Codec().Guessed() && HoldsBytesBeyondAscii(drawing_, text.record)) {
      report_.decodedByGuess.push_back(reference);
    }
    CountKind(text, entity);
    report_.entitiesAdded += count.entities;
    return CountedText{count.handles, entity.look.layer};
  }

  void CountKind(const PlannedText&, const MTextEntity&) { ++report_.mtextConverted; }

  void CountKind(const PlannedText& text, const TextEntity& entity) {
    if (text.kind == TextSourceKind::kAttribute) {
      ++report_.attributesConverted;
    } else if (!HasDefaultAlignment(entity.values)) {
      ++report_.alignedConverted;
    }
  }

  void NoteFont(const PlannedText& text, const TextEntity&) {
    NoteFont(FontOf(text), styleNames_[text.style], text.fallback);
  }

  void NoteFont(const PlannedText& text, const MTextEntity& mtext) {
    // The faces an MTEXT's font codes name are its own, not its style's
    // fallback.
    for (const CanvasFont& font : FontsOfMText(mtext, FontOf(text))) {
      const bool own = font == FontOf(text);
      NoteFont(font, styleNames_[text.style], own && text.fallback);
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
    erased.reserve(lettered_.size());
    for (const PlannedText& text : lettered_) {
      if (text.kind == TextSourceKind::kAttribute) {
        edit.replaced.push_back(HidingAttribute(drawing_, SourceOf(text).record));
      } else {
        erased.push_back(text.record);
      }
    }
    std::vector<GroupSplice> erasing = ErasingSplices(drawing_, std::move(erased));
    edit.replaced.reserve(edit.replaced.size() + erasing.size());
    for (GroupSplice& splice : erasing) edit.replaced.push_back(std::move(splice));
    for (const auto& [block, place] : places_) edit.added.push_back(Lettering(block, place));
    return edit;
  }

  StreamedEntities Lettering(std::optional<std::size_t> block, const LetteringPlace& place) const {
    StreamedEntities lettering;
    lettering.block = block;
    lettering.handles = place.handles;
    lettering.layers = place.layers;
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
  // The fonts and style names the plan's TEXTs refer to.
  std::vector<CanvasFont> letteringFonts_;
  std::vector<std::string> styleNames_;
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
