#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

#include "cad/cad_automation.h"
#include "cad/cad_window_port.h"
#include "cad/convert_request.h"
#include "create/drawing_target.h"
#include "desktop/desktop_windows.h"
#include "text/program_error.h"

namespace hollowtype {

// How long the program sleeps between two looks at the CAD program's state.
inline constexpr std::chrono::milliseconds kIdlePollInterval{200};
using Sleep = std::function<void(std::chrono::milliseconds)>;

// The CAD program's application object and its active document, held for one
// Create run: opened by the first step that needs them, reused by the later
// one, released with the run.
struct AutoCadSession {
  std::unique_ptr<CadApplication> application;
  std::unique_ptr<CadDocument> document;
  bool Held() const { return application != nullptr; }
  void Open(CadConnection& cad);
};

// Blocks until the CAD program reports that it has finished the commands
// sent: sleeps, then asks a fresh state object for the idle flag every
// `kIdlePollInterval`. There is no time-out (the user works in the CAD
// program meanwhile); a CAD program that goes away ends the wait with the
// error of the failed call.
void WaitForAutoCad(CadApplication& application, const Sleep& sleep);

// Deletes the first block definition, in collection order, whose name equals
// `name` with the ASCII letters a–z taken as upper case (other characters
// compare as they are). True when one was found and deleted; false when none
// matches or its deletion fails. Failures to read the collection are errors.
bool PurgeBlockByName(CadDocument& document, const std::string& name);

// The layer from the text of the CAD program's "CLAYER": a text with a double
// quote anywhere loses its first and last characters. A layer that ends up
// empty is "0" (an entity needs a layer name).
std::string LayerFromCurrentLayerText(const std::string& text);

// Whether a top-level IntelliCAD window (class "IntelliCADApplicationWindow"
// with a child of class "MDIClient") is on the desktop; it is brought to the
// foreground when it is.
bool ProbeIntelliCad(DesktopWindows& desktop);

// What the insertion of a run came to.
enum class InsertionResult {
  kNotAsked,     // the run did not hand a file to the CAD program
  kNotRunning,   // no CAD program runs: the file stays where it is
  kFileMissing,  // the file was not there: "DXFファイルの作成に失敗しました. "
  kInserted,     // inserted (and the block purged, or the TEXT's deletion tried)
  kPurgeFailed,  // inserted, but no block definition could be purged: "PURGE に失敗しました. "
};

// What a run in drawing mode does when no CAD program answers.
enum class WithoutCadProgram {
  kWriteFile,  // the file is written all the same (the command line prints its path)
  kRefuse,     // nothing is written: NoCadProgramError, naming the way out
};

// No CAD program answers a run that needs one; the message says what to do.
class NoCadProgramError : public ProgramError {
 public:
  explicit NoCadProgramError(const std::string& message) : ProgramError(ErrorKind::kIo, message) {}
};

struct CadTargetContext {
  CadConnection& cad;
  CadWindowPort& window;
  ConvertRequest& convert;
  DesktopWindows& desktop;
  Sleep sleep;  // empty: the thread sleeps
  WithoutCadProgram withoutCadProgram = WithoutCadProgram::kWriteFile;
};

// The running CAD program as the target of one Create run in drawing mode:
// the lettering goes on its current layer (the TEXT's layer in a conversion)
// and the finished file is inserted into its drawing, then the block
// definition the insertion leaves is purged (or, in a conversion, the TEXT
// deleted). Make one per run: the session it opens is released with it.
class CadDrawingTarget final : public DrawingTarget {
 public:
  explicit CadDrawingTarget(CadTargetContext context);

  // Asked first in drawing mode, before anything is written: layer "0"
  // when no CAD program answers, or NoCadProgramError when the run refuses.
  std::string ReadCurrentLayer() override;
  void ProbeIntelliCad() override;
  void InsertIntoDrawing(const std::filesystem::path& path) override;

  InsertionResult Result() const { return result_; }

 private:
  CadDocument& Document();
  void BringCadToForeground();
  void OrdinaryInsertion(const std::filesystem::path& path);
  void ConversionInsertion(const std::filesystem::path& path);
  void DeleteConvertedText();

  CadTargetContext context_;
  AutoCadSession session_;
  bool purgeFailed_ = false;
  InsertionResult result_ = InsertionResult::kNotAsked;
};

}  // namespace hollowtype
