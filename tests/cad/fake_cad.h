#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "automation/automation_protocol.h"
#include "cad/cad_automation.h"
#include "cad/cad_window_port.h"

namespace hollowtype::test {

// A CAD program played by the test: the test sets what it holds and answers,
// and every call made to it is written to `log`, named as the operation (with
// its argument where that matters).
struct FakeCadProgram {
  struct Block {
    std::string name;
    bool deletable = true;
  };
  struct Style {
    std::string name;
    AutomationFont font;
  };
  struct Entity {
    std::string className = "AcDbText";
    TextValues text;  // its layer for any entity
    bool deletable = true;
  };

  bool running = true;
  AutomationValue currentLayer = std::string("0");
  std::vector<Block> blocks;
  std::vector<Style> styles;
  std::map<std::int64_t, Entity> entities;
  std::optional<std::int64_t> picked;  // none: the user cancels the pick
  int busyPollsAfterCommand = 0;       // how often the idle flag says busy after a command
  std::string failingCall;             // the operation that fails, if any

  std::vector<std::string> log;
  std::vector<std::string> commands;
  int attachments = 0;
  int statesMade = 0;
  int busyPolls = 0;

  // Logs the call; throws when it is the failing one.
  void Called(const std::string& call) {
    log.push_back(call);
    if (!failingCall.empty() && call.rfind(failingCall, 0) == 0) {
      throw AutomationError(automation::kFailedError, call + " に失敗しました");
    }
  }
};

class FakeConnection final : public CadConnection {
 public:
  explicit FakeConnection(FakeCadProgram& program) : program_(program) {}
  bool IsAutoCadRunning() override;
  std::unique_ptr<CadApplication> AttachToAutoCad() override;

 private:
  FakeCadProgram& program_;
};

// The main window as the test sees it: every minimize, restore and message,
// in order, in `events`.
class RecordingWindow : public CadWindowPort {
 public:
  std::vector<std::string>* log = nullptr;  // also written here when set
  std::vector<std::string> events;

  void MinimizeMainWindow() override { Record("minimize"); }
  void RestoreMainWindow() override { Record("restore"); }
  void ShowCadMessage(const std::string& text) override { Record("message " + text); }

 protected:
  void Record(const std::string& event) {
    events.push_back(event);
    if (log != nullptr) log->push_back(event);
  }
};

}  // namespace hollowtype::test
