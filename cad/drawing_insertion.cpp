#include "cad/drawing_insertion.h"

#include <thread>

#include "cad/cad_presence.h"
#include "cad/insert_commands.h"
#include "create/text_lettering.h"
#include "text/ansi_code_page.h"
#include "text/messages.h"
#include "unicode/utf8.h"

namespace hollowtype {
namespace {

// The start of the last character of a non-empty UTF-8 text.
std::size_t LastCharacterStart(const std::string& text) {
  std::size_t at = text.size() - 1;
  while (at > 0 && IsUtf8ContinuationByte(text[at])) --at;
  return at;
}

}  // namespace

void AutoCadSession::Open(CadConnection& cad) {
  application = cad.AttachToAutoCad();
  document = application->ActiveDocument();
}

void WaitForAutoCad(CadApplication& application, const Sleep& sleep) {
  sleep(kIdlePollInterval);
  while (application.GetAcadState()->IsQuiescent() == 0) sleep(kIdlePollInterval);
}

bool PurgeBlockByName(CadDocument& document, const std::string& name) {
  const std::string key = AsciiUpper(name);
  const std::unique_ptr<CadBlocks> blocks = document.Blocks();
  const std::int32_t count = blocks->Count();
  for (std::int32_t index = 0; index < count; ++index) {
    if (AsciiUpper(blocks->Item(index)->Name()) != key) continue;
    const std::unique_ptr<CadBlock> match = blocks->Item(index);
    try {
      match->Delete();
      return true;
    } catch (const AutomationError&) {
      return false;  // still in use, or the CAD program refused it: reported as a failed purge
    }
  }
  return false;
}

std::string LayerFromCurrentLayerText(const std::string& text) {
  std::string layer = text;
  if (text.find('"') != std::string::npos) {
    const std::size_t second = Utf8CharacterAt(text, 0).length;
    const std::size_t last = LastCharacterStart(text);
    layer = second < last ? text.substr(second, last - second) : std::string();
  }
  return layer.empty() ? "0" : layer;
}

bool ProbeIntelliCad(DesktopWindows& desktop) {
  const std::optional<DesktopWindow> intelliCad = desktop.FindTopLevelWindow("IntelliCADApplicationWindow");
  if (!intelliCad || !desktop.FindChildWindow(*intelliCad, "MDIClient")) return false;
  desktop.BringToForeground(*intelliCad);
  return true;
}

CadDrawingTarget::CadDrawingTarget(CadTargetContext context) : context_(std::move(context)) {
  if (!context_.sleep) context_.sleep = [](std::chrono::milliseconds time) { std::this_thread::sleep_for(time); };
}

CadDocument& CadDrawingTarget::Document() {
  if (!session_.Held()) session_.Open(context_.cad);
  return *session_.document;
}

std::string CadDrawingTarget::ReadCurrentLayer() {
  if (context_.convert.Active) return context_.convert.Text.layer;
  if (!CadProgramAnswers(context_.cad)) {
    if (context_.withoutCadProgram == WithoutCadProgram::kRefuse) {
      throw NoCadProgramError(NoCadProgramForCreateMessage());
    }
    return "0";
  }
  return LayerFromCurrentLayerText(AutomationValueText(Document().GetVariable("CLAYER")));
}

void CadDrawingTarget::ProbeIntelliCad() { hollowtype::ProbeIntelliCad(context_.desktop); }

void CadDrawingTarget::InsertIntoDrawing(const std::filesystem::path& path) {
  if (!CadProgramAnswers(context_.cad)) {
    result_ = InsertionResult::kNotRunning;
    return;
  }
  if (!std::filesystem::exists(path)) {
    result_ = InsertionResult::kFileMissing;
    context_.window.ShowCadMessage(Tr("DXFファイルの作成に失敗しました. "));
    return;
  }
  if (context_.convert.Active) {
    ConversionInsertion(path);
  } else {
    OrdinaryInsertion(path);
  }
  result_ = purgeFailed_ ? InsertionResult::kPurgeFailed : InsertionResult::kInserted;
  if (purgeFailed_) context_.window.ShowCadMessage(Tr("PURGE に失敗しました. "));
}

void CadDrawingTarget::BringCadToForeground() {
  CadApplication& application = *session_.application;
  application.BringToForeground(application.MainWindowHandle());
}

void CadDrawingTarget::OrdinaryInsertion(const std::filesystem::path& path) {
  context_.window.MinimizeMainWindow();
  const MainWindowRestoredAtEnd restore(context_.window);
  CadDocument& document = Document();
  BringCadToForeground();
  document.SendCommand(OrdinaryInsertCommand(path));
  WaitForAutoCad(*session_.application, context_.sleep);
  // The CAD program names the block an insertion of a file defines after
  // the file's base name, which is the program's own name.
  purgeFailed_ = !PurgeBlockByName(document, path.stem().string());
}

void CadDrawingTarget::ConversionInsertion(const std::filesystem::path& path) {
  ConvertRequest& request = context_.convert;
  request.Active = false;
  CadDocument& document = Document();
  BringCadToForeground();
  // The lettering's origin goes where the TEXT is aligned.
  const TextOrigin origin = LetteringOrigin(request.Text);
  document.SendCommand(ConversionInsertCommand(path, origin.x, origin.y, origin.rotationDegrees));
  WaitForAutoCad(*session_.application, context_.sleep);
  DeleteConvertedText();
}

void CadDrawingTarget::DeleteConvertedText() {
  // The TEXT may be gone already or refuse deletion; the lettering stands
  // either way, and nothing is reported.
  try {
    Document().ObjectIdToObject(context_.convert.ObjectId)->Delete();
  } catch (const AutomationError&) {
  }
}

}  // namespace hollowtype
