#include "create/create_run.h"

#include "create/create_rules.h"
#include "create/lettering_run.h"

namespace hollowtype {
namespace {

// Lettering in a file of its own goes on layer "0".
const std::string& DxfModeLayer() {
  static const std::string layer = "0";
  return layer;
}

std::u16string SuggestedFileName(std::u16string_view text) {
  std::u16string name(text);
  name.append(u".DXF");
  return name;
}

// Where the lettering goes: the file the user names (layer "0") or the file
// beside the executable on the CAD program's layer. False when the user
// cancels the dialog.
bool DecideOutput(const CreateRequest& request, CreateEnvironment& env, CreatePort& port, SessionState& session) {
  if (request.dxfMode) {
    const std::optional<std::filesystem::path> chosen = port.AskSavePath(SuggestedFileName(request.text));
    if (!chosen) return false;
    session.outputPath = *chosen;
    session.layerName = request.layer.value_or(DxfModeLayer());
  } else {
    session.layerName = env.drawing.ReadCurrentLayer();
    session.outputPath = env.drawingModeFile();
  }
  return true;
}

// Drawing mode hands DXF to the CAD program; a named file has the format
// asked for, or that of its extension.
OutputFormat FormatFor(const CreateRequest& request, const std::filesystem::path& path) {
  if (!request.dxfMode) return OutputFormat::kDxf;
  return request.format.value_or(FormatForPath(path));
}

// Passes the lettering on and notes whether anything was drawn: a contour, or
// hatch pieces where the outlines are left out.
class DrawnLettering final : public ForwardedOutput {
 public:
  using ForwardedOutput::ForwardedOutput;
  void Contour(std::string_view layer, std::span<const DrawingPoint> points) override {
    any_ = true;
    ForwardedOutput::Contour(layer, points);
  }
  void ArcContour(std::string_view layer, std::span<const ArcVertex> vertices) override {
    any_ = true;
    ForwardedOutput::ArcContour(layer, vertices);
  }
  void HatchPieces(std::string_view layer, std::span<const HatchPiece> pieces) override {
    any_ = true;
    ForwardedOutput::HatchPieces(layer, pieces);
  }
  bool Any() const { return any_; }

 private:
  bool any_ = false;
};

// Letters the request into the file decided on, which takes its place only
// once complete. In drawing mode the CAD program's window is looked for
// before every glyph. Lettering that draws nothing at all (only characters
// without a shape, or values that leave no contour) is not committed, as
// blank text is never written: false then.
bool WriteLettering(const CreateRequest& request, const CreateRules& rules, OutputFormat format, CreateEnvironment& env,
                    CreatePort& port, const SessionState& session) {
  const std::unique_ptr<LetteringOutput> output = env.outputs.Open(session.outputPath, format);
  LayoutWatchers watchers;
  watchers.progress = [&port](int position) { port.SetProgress(position); };
  watchers.charactersSet = [&port](std::size_t set, std::size_t total) { port.SetCharactersSet(set, total); };
  if (!request.dxfMode) watchers.beforeEachGlyph = [&env] { env.drawing.ProbeIntelliCad(); };
  DrawnLettering drawn(*output);
  LetterRequest(request, rules, env.glyphs, drawn, session.layerName, watchers);
  // The older rules write whatever a text draws, even nothing, as they write
  // a file for blank text.
  if (!drawn.Any() && rules.blankTextDrawsNothing) return false;
  output->Commit();
  return true;
}

}  // namespace

CreateOutcome RunCreate(const CreateRequest& request, const CreateRules& rules, CreateEnvironment& env,
                        CreatePort& port, SessionState& session) {
  session.writingDxf = false;
  if (RunDrawsNothing(request.text, request.dxfMode, rules)) return {CreateResult::kNothingToDraw, {}};
  if (!DecideOutput(request, env, port, session)) return {CreateResult::kCancelled, {}};
  session.writingDxf = true;

  const OutputFormat format = FormatFor(request, session.outputPath);
  if (!WriteLettering(request, rules, format, env, port, session)) {
    session.writingDxf = false;
    return {CreateResult::kNothingToDraw, {}};
  }

  if (request.dxfMode) {
    const std::u16string_view done = format == OutputFormat::kSvg   ? rules.svgDoneMessage
                                     : format == OutputFormat::kPng ? rules.pngDoneMessage
                                                                    : rules.doneMessage;
    if (!done.empty() && std::filesystem::exists(session.outputPath)) port.ShowMessage(std::u16string(done));
  } else {
    env.drawing.InsertIntoDrawing(session.outputPath);
  }
  return {CreateResult::kWritten, session.outputPath};
}

}  // namespace hollowtype
