/*
 * Runs one conversion from the pick in the CAD program to the Create command. ConvertPickedText
 * stores the picked TEXT in the caller's request, fills the window through the port and starts the
 * Create command with the request active. Expected endings come back as a ConversionOutcome, while
 * other failures leave as exceptions. Two guard objects undo the window state and the active flag
 * on either way out.
 */
#include "cad/text_conversion.h"

#include "cad/cad_numbers.h"
#include "cad/cad_presence.h"
#include "text/messages.h"
#include "textentity/style_names.h"
#include "textentity/text_control_codes.h"

namespace hollowtype {
namespace {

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

// The font of the first style that `styleName` names; an empty typeface when
// none does.
AutomationFont StyleFont(CadDocument& document, const std::string& styleName) {
  // The styles are read one by one up to the first match. A style missing from the collection
  // gives the same empty typeface as one without a TrueType font, so both lead to the SHX
  // question.
  const std::unique_ptr<CadTextStyles> styles = document.TextStyles();
  const std::int32_t count = styles->Count();
  for (std::int32_t index = 0; index < count; ++index) {
    const std::unique_ptr<CadTextStyle> style = styles->Item(index);
    if (SameStyleName(style->Name(), styleName)) return style->GetFont();
  }
  return {};
}

}  // namespace

ConvertFields FieldsFor(const TextValues& text) {
  // The sign carries the mirroring: a height of 2.5 upside down shows as "-2.5", a width factor of
  // 0.8 backward as "-0.80". Only these texts are rounded and negated; `text` itself is left as it
  // is.
  return {FixedNumberText(IsUpsideDown(text) ? -text.height : text.height, 1),
          FixedNumberText(IsBackward(text) ? -text.widthFactor : text.widthFactor, 2),
          FixedNumberText(text.obliqueDegrees, 1), DisplayedText(text.contents)};
}

std::string TextValueProblemText(TextValueProblem problem) {
  switch (problem) {
    case TextValueProblem::kUnusableSize: return Tr("文字高さか横幅係数が 0、または数値でない値があります");
    case TextValueProblem::kSteepOblique: return Tr("傾斜角度が ±85° 以上です (CAD プログラムでは作れない値です)");
    case TextValueProblem::kNone: break;
  }
  return {};
}

ConversionOutcome ConvertPickedText(CadConnection& cad, ConvertPort& port, ConvertRequest& request) {
  // Declared first and so destroyed last: the request is already inactive again when the window is
  // restored.
  const MainWindowRestoredAtEnd restore(port);
  if (!CadProgramAnswers(cad)) return {ConversionResult::kNotRunning, {}, {}};

  const std::unique_ptr<CadApplication> application = cad.AttachToAutoCad();
  application->BringToForeground(application->MainWindowHandle());
  port.MinimizeMainWindow();
  application->BringToForeground(application->MainWindowHandle());
  const std::unique_ptr<CadDocument> document = application->ActiveDocument();

  CadPick pick;
  try {
    // Only the pick stands inside the try, so an AutomationError from any other call goes on to
    // the caller.
    pick = document->Utility()->GetEntity(kConvertPrompt);
  } catch (const AutomationError& error) {
    return {ConversionResult::kNotPicked, error, {}};
  }
  const std::string objectName = pick.entity->ObjectName();
  if (objectName != "AcDbText") return {ConversionResult::kNotAText, {}, objectName};

  const std::unique_ptr<CadText> text = pick.entity->AsText();
  // Both values stay in the request even when the conversion ends below without a Create run; the
  // active flag is what tells whether they count.
  request.ObjectId = text->ObjectID();
  request.Text = text->Values();
  const AutomationFont font = StyleFont(*document, request.Text.style);
  if (const TextValueProblem problem = ProblemOfValues(request.Text); problem != TextValueProblem::kNone) {
    port.ShowCadMessage(Format(Tr("選択した TEXT は変換できません: {1}"), {TextValueProblemText(problem)}));
    return {ConversionResult::kUnusableText, {}, {}, problem};
  }
  if (!font.typeface.empty()) {
    port.SetConvertFields(FieldsFor(request.Text));
    port.SetLetteringFont(font.typeface, font.bold, font.italic);
  } else {
    if (!port.AskYesNo(Tr("SHX ﾌｫﾝﾄです.TTF 袋文字に変換しますか？"))) return {ConversionResult::kShxDeclined, {}, {}};
    // The lettering keeps the TrueType font the window has.
    port.SetConvertFields(FieldsFor(request.Text));
  }
  const CreateRequest lettering = LetteringRequest(request.Text, port.Choices());
  // Set only around the Create command, after every early return, so that a refused or declined
  // TEXT never leaves an active request.
  const ActiveRequest active(request);
  port.RunCreateCommand(lettering);
  return {ConversionResult::kCreateRun, {}, {}};
}

}  // namespace hollowtype
