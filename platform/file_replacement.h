#pragma once

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

namespace hollowtype {

// A file could not be written or put in place. The message names the file and
// the reason, in Japanese.
class FileWriteError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Where a writer's bytes go: a file replaced as a whole, standard output, or
// memory in the tests.
class ByteSink {
 public:
  virtual ~ByteSink() = default;
  // Takes the next bytes. Writers hand over large pieces, never byte by byte.
  virtual void Write(std::string_view bytes) = 0;
};

// New contents for the file at `target`. The bytes go to a temporary file in
// the target's folder as they come; Commit() puts that file in the target's
// place only once it is complete, so an existing file is replaced by a whole
// one or not at all. A replacement destroyed without Commit() (an error, an
// exception on the way) removes what it wrote and leaves the target as it was.
//
// `what` names the kind of file in error messages ("DXFファイル", "設定ファイル").
class FileReplacement final : public ByteSink {
 public:
  FileReplacement(const std::filesystem::path& target, std::string_view what);
  ~FileReplacement() override;
  FileReplacement(const FileReplacement&) = delete;
  FileReplacement& operator=(const FileReplacement&) = delete;

  void Write(std::string_view bytes) override;
  // Makes the new contents durable and puts them at the target. Throws
  // FileWriteError; the target is then unchanged.
  void Commit();

  // The path the contents end up at.
  const std::filesystem::path& Target() const;

 private:
  struct State;
  std::unique_ptr<State> state_;
};

// Writes `bytes` as the whole new contents of `target` (a FileReplacement
// written once and committed).
void ReplaceFileContents(const std::filesystem::path& target, std::string_view bytes, std::string_view what);

}  // namespace hollowtype
