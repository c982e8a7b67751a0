#include "convert/mtext_lettering.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <set>

#include "create/create_rules.h"
#include "create/lettering_run.h"
#include "drawing/dxf_values.h"
#include "textentity/text_control_codes.h"
#include "unicode/utf16.h"

namespace hollowtype {
namespace {

bool IsPositiveFinite(double value) { return std::isfinite(value) && value > 0; }

bool EndsWithShx(const std::string& name) {
  return name.size() >= 4 && AsciiUpper(name.substr(name.size() - 4)) == ".SHX";
}

// The format of every run of the contents, the MTEXT's own first; a format
// that runs repeat comes as often, since an MTEXT may set thousands of
// formats and looking for each among those before would take their square.
std::vector<MTextFormat> FormatsOf(const MTextEntity& mtext) {
  std::vector<MTextFormat> formats{MTextFormat{}};
  for (const MTextParagraph& paragraph : ReadMTextContents(mtext.values.contents)) {
    for (const MTextRun& run : paragraph.runs) formats.push_back(run.format);
  }
  return formats;
}

// The Create request that letters `text` in `format` at `height`: tracking
// spaces the characters by their average advance times the factor.
CreateRequest PieceRequest(std::u16string_view text, const MTextFormat& format, double height,
                           const LetteringChoices& choices, GlyphSource& glyphs) {
  CreateRequest request;
  request.text = std::u16string(text);
  request.height = height;
  request.widthFactor = format.widthFactor;
  request.obliqueDegrees = format.obliqueDegrees;
  SetLetteringChoices(choices, request);
  request.typesetting.alignment = LineAlignment::kLeft;
  request.typesetting.vertical = false;
  request.codeUnitLimit = std::numeric_limits<std::size_t>::max();
  if (format.tracking != 1) {
    const std::size_t characters = CharactersBefore(request.text, request.codeUnitLimit).size();
    CreateRequest unspaced = request;
    unspaced.typesetting.letterSpacing = 0;
    const double advance = LetteringLength(unspaced, kOrdinaryRules, glyphs) / static_cast<double>(characters);
    request.typesetting.letterSpacing += (format.tracking - 1) * advance;
  }
  return request;
}

// The point of the MTEXT's plane where a point of its frame lies.
Placement PiecePlacement(const MTextPiece& piece, const Point3& insertion, double rotationDegrees) {
  const long double radians = rotationDegrees * std::numbers::pi_v<long double> / 180.0L;
  const long double cosine = std::cos(radians), sine = std::sin(radians);
  const double x = static_cast<double>(insertion.x + (piece.x * cosine - piece.y * sine));
  const double y = static_cast<double>(insertion.y + (piece.x * sine + piece.y * cosine));
  return {{x, y, insertion.z}, 1.0, rotationDegrees};
}

}  // namespace

TextValueProblem ProblemOfMText(const MTextEntity& mtext) {
  const MTextValues& v = mtext.values;
  const bool finite = std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z) && std::isfinite(v.height) &&
                      std::isfinite(v.referenceWidth) && std::isfinite(v.rotationDegrees) &&
                      std::isfinite(v.lineSpacingFactor) && std::isfinite(MTextRotationDegrees(mtext));
  if (!finite || !(v.height > 0) || !(v.lineSpacingFactor > 0)) return TextValueProblem::kUnusableSize;
  for (const MTextFormat& format : FormatsOf(mtext)) {
    // CAD programs take no height, width factor or tracking of 0 or less:
    // a negative one would turn or mirror the run back over the text.
    const double height = HeightOf(format, v.height);
    if (!IsPositiveFinite(height) || !IsPositiveFinite(format.widthFactor) || !IsPositiveFinite(format.tracking)) {
      return TextValueProblem::kUnusableSize;
    }
    if (!(std::fabs(format.obliqueDegrees) < kMaxObliqueDegrees)) return TextValueProblem::kSteepOblique;
  }
  return TextValueProblem::kNone;
}

bool ShowsNothing(const MTextEntity& mtext) {
  for (const MTextParagraph& paragraph : ReadMTextContents(mtext.values.contents)) {
    for (const MTextRun& run : paragraph.runs) {
      if (!DrawsNothing(Utf8ToUtf16(DisplayedText(run.text)), kOrdinaryRules)) return false;
    }
  }
  return true;
}

CanvasFont FontOfFormat(const MTextFormat& format, const CanvasFont& own) {
  if (!format.font || format.font->empty() || format.fontFile || EndsWithShx(*format.font)) return own;
  return {*format.font, format.bold, format.italic, own.fallback};
}

std::vector<CanvasFont> FontsOfMText(const MTextEntity& mtext, const CanvasFont& own) {
  std::vector<CanvasFont> fonts{own};
  std::set<CanvasFont> listed{own};
  for (const MTextFormat& format : FormatsOf(mtext)) {
    const CanvasFont font = FontOfFormat(format, own);
    if (listed.insert(font).second) fonts.push_back(font);
  }
  return fonts;
}

void LetterMText(const MTextEntity& mtext, const CanvasFont& own, const LetteringChoices& choices, GlyphSources& glyphs,
                 const LetteringEntities::Take& take) {
  const MTextValues& v = mtext.values;
  const MTextFrame frame{v.height, v.referenceWidth, v.attachment, v.lineSpacingFactor, v.lineSpacingStyle};
  const MeasureText measure = [&](std::u16string_view text, const MTextFormat& format, double height) {
    GlyphSource& source = glyphs.For(FontOfFormat(format, own));
    return LetteringLength(PieceRequest(text, format, height, choices, source), kOrdinaryRules, source);
  };
  // The insertion point is in the world's coordinates; a plane seen from
  // below has its x and z the other way.
  const bool fromBelow = mtext.plane == TextPlane::kMirrored;
  const Point3 insertion{fromBelow ? -v.x : v.x, v.y, fromBelow ? -v.z : v.z};
  const double rotation = MTextRotationDegrees(mtext);
  for (const MTextPiece& piece : LayOutMText(ReadMTextContents(v.contents), frame, measure)) {
    const Placement placement = PiecePlacement(piece, insertion, rotation);
    GlyphSource& source = glyphs.For(FontOfFormat(piece.format, own));
    LetteringEntities entities(
        mtext.look, [&](const InsertableEntity& lettering) { take(Placed(lettering, Point3{}, placement)); });
    LetterRequest(PieceRequest(piece.text, piece.format, piece.height, choices, source), kOrdinaryRules, source,
                  entities, v.layer);
  }
}

}  // namespace hollowtype
