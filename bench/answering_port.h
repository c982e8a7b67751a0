#pragma once

#include <filesystem>
#include <string>

#include "create/create_run.h"

namespace hollowtype {

// The dialogs of a benchmarked run: the save dialog always answers `path`,
// messages and progress go nowhere.
class AnsweringPort final : public CreatePort {
 public:
  explicit AnsweringPort(std::filesystem::path path) : path_(std::move(path)) {}
  std::optional<std::filesystem::path> AskSavePath(const std::u16string&) override { return path_; }
  void ShowMessage(const std::u16string&) override {}
  void SetProgress(int) override {}
  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace hollowtype
