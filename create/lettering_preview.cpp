#include "create/lettering_preview.h"

#include "create/create_run.h"
#include "create/drawing_target.h"

namespace hollowtype {
namespace {

// The files the run asks for: one recorder.
class RecordedOutputs final : public LetteringOutputs {
 public:
  std::unique_ptr<LetteringOutput> Open(const std::filesystem::path&, OutputFormat) override {
    return std::make_unique<ForwardedOutput>(recorder_);
  }
  RecordedLettering Take() { return recorder_.Take(); }

 private:
  LetteringRecorder recorder_;
};

// The save dialog answers a name that is never written; there are no
// messages and no progress to show.
class SilentPort final : public CreatePort {
 public:
  std::optional<std::filesystem::path> AskSavePath(const std::u16string&) override { return std::filesystem::path(); }
  void ShowMessage(const std::u16string&) override {}
  void SetProgress(int) override {}
};

}  // namespace

RecordedLettering PreviewLettering(const CreateRequest& request, const CreateRules& rules, GlyphSource& glyphs) {
  CreateRequest recorded = request;
  recorded.dxfMode = true;  // a file of its own: the CAD program is not asked for its layer
  recorded.format = OutputFormat::kDxf;
  NoDrawingTarget noCad;
  RecordedOutputs outputs;
  CreateEnvironment environment{glyphs, [] { return std::filesystem::path(); }, noCad, outputs};
  SilentPort port;
  SessionState session;
  RunCreate(recorded, rules, environment, port, session);
  return outputs.Take();
}

}  // namespace hollowtype
