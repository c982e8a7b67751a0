#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "cadhost/host_process.h"
#include "drawing/ezdxf_facts.h"
#include "tools/scratch_folder.h"

namespace hollowtype::test {

// A drawing host process of the test's own, on the test's session bus: a
// ProgID of its own registered in a scratch XDG_DATA_HOME (set in this
// process, which the host inherits), the test's drawing made by ezdxf, picks
// and points answered from a file or by the test.
class CadHost {
 public:
  CadHost();
  ~CadHost();

  const std::string& ProgId() const { return progId_; }
  const std::filesystem::path& Folder() const { return folder_.Path(); }
  const std::filesystem::path& Drawing() const { return drawing_; }
  ChildProcess& Process() { return *host_; }

  // Makes the drawing (cad_drawing.py make with `options`); the handle of
  // each TEXT case by name. False on the way when ezdxf fails.
  std::map<std::string, std::string> MakeDrawing(const std::vector<std::string>& options = {});
  // Starts the host and waits until it owns its name. With `answers` the
  // host reads them from a file; without, from the test (Process().Answer).
  bool Start(const std::optional<std::vector<std::string>>& answers);
  // What ezdxf sees changed from the drawing as made, the new entities also
  // in the frame of a TEXT at (x, y) turned by `degrees` ("added_frame").
  EzdxfFacts Read(double x = 0, double y = 0, double degrees = 0) const;
  // The block definitions in the host's collection order.
  std::vector<std::string> BlockNames() const;

 private:
  ScratchFolder folder_;
  std::string progId_;
  std::filesystem::path original_, drawing_;
  std::unique_ptr<ChildProcess> host_;
};

}  // namespace hollowtype::test
