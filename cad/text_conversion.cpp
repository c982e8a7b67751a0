#include "cad/text_conversion.h"

#include "cad/cad_numbers.h"
#include "text/messages.h"

namespace hollowtype {
namespace {

constexpr std::int32_t kMirroredLeftRight = 2;
constexpr std::int32_t kUpsideDown = 4;

// Makes the request inactive when the Create run returns or fails, so that
// only that run acts on it.
class ActiveRequest {
 public:
  explicit ActiveRequest(ConvertRequest& request) : request_(request) { request_.Active = true; }
  ~ActiveRequest() { request_.Active = false; }
  ActiveRequest(const ActiveRequest&) = delete;
  ActiveRequest& operator=(const ActiveRequest&) = delete;

 private:
  ConvertRequest& request_;
};

// The TEXT's properties, read in this order.
void ReadText(CadText& text, ConvertRequest& request) {
  request.ObjectId = text.ObjectID();
  request.StyleName = text.StyleName();
  request.LayerName = text.Layer();
  const std::array<double, 3> point = text.InsertionPoint();
  request.InsertX = point[0];
  request.InsertY = point[1];
  request.RotationDegrees = static_cast<double>(text.Rotation() * kDegreesPerRadian);
  request.TextHeight = text.Height();
  request.TextWidthFactor = text.ScaleFactor();
  request.ObliqueDegrees = static_cast<double>(text.ObliqueAngle() * kDegreesPerRadian);
  request.TextString = text.TextString();
  request.GenerationFlags = text.TextGenerationFlag();
}

// The font of the first style named exactly `styleName`; an empty typeface
// when no style has that name.
AutomationFont StyleFont(CadDocument& document, const std::string& styleName) {
  const std::unique_ptr<CadTextStyles> styles = document.TextStyles();
  const std::int32_t count = styles->Count();
  for (std::int32_t index = 0; index < count; ++index) {
    const std::unique_ptr<CadTextStyle> style = styles->Item(index);
    if (style->Name() == styleName) return style->GetFont();
  }
  return {};
}

}  // namespace

ConvertFields FieldsFor(const ConvertRequest& request) {
  const bool upsideDown = (request.GenerationFlags & kUpsideDown) != 0;
  const bool mirrored = (request.GenerationFlags & kMirroredLeftRight) != 0;
  return {FixedNumberText(upsideDown ? -request.TextHeight : request.TextHeight, 1),
          FixedNumberText(mirrored ? -request.TextWidthFactor : request.TextWidthFactor, 2),
          FixedNumberText(request.ObliqueDegrees, 1), request.TextString};
}

ConversionOutcome ConvertPickedText(CadConnection& cad, ConvertPort& port, ConvertRequest& request) {
  const MainWindowRestoredAtEnd restore(port);
  if (!cad.IsAutoCadRunning()) return {ConversionResult::kNotRunning, {}, {}};

  const std::unique_ptr<CadApplication> application = cad.AttachToAutoCad();
  application->BringToForeground(application->MainWindowHandle());
  port.MinimizeMainWindow();
  application->BringToForeground(application->MainWindowHandle());
  const std::unique_ptr<CadDocument> document = application->ActiveDocument();

  CadPick pick;
  try {
    pick = document->Utility()->GetEntity(kConvertPrompt);
  } catch (const AutomationError& error) {
    return {ConversionResult::kNotPicked, error, {}};
  }
  const std::string objectName = pick.entity->ObjectName();
  if (objectName != "AcDbText") return {ConversionResult::kNotAText, {}, objectName};

  ReadText(*pick.entity->AsText(), request);
  const AutomationFont font = StyleFont(*document, request.StyleName);
  if (!font.typeface.empty()) {
    port.SetConvertFields(FieldsFor(request));
    port.SetLetteringFont(font.typeface, font.bold, font.italic);
  } else {
    if (!port.AskYesNo(Tr("SHX ﾌｫﾝﾄです.TTF 袋文字に変換しますか？"))) return {ConversionResult::kShxDeclined, {}, {}};
    // The lettering keeps the TrueType font the window has.
    port.SetConvertFields(FieldsFor(request));
  }
  const ActiveRequest active(request);
  port.RunCreateCommand();
  return {ConversionResult::kCreateRun, {}, {}};
}

}  // namespace hollowtype
