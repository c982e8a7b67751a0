#pragma once

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include "text/program_error.h"

namespace hollowtype {

// A file could not be written or put in place. The message names the file and
// the reason, in Japanese.
class FileWriteError : public ProgramError {
 public:
  explicit FileWriteError(const std::string& message) : ProgramError(ErrorKind::kIo, message) {}
};

// Something other than a regular file is at the path (a device, a named pipe,
// a socket, a folder): it is never replaced. The message names the path and
// what is there.
class NotARegularFileError : public FileWriteError {
 public:
  using FileWriteError::FileWriteError;
};

// The file at the path is write-protected: its user may not write it, or, for
// root, who may write anything, its mode gives nobody the right to. It is
// never replaced. The message names the path and its mode.
class WriteProtectedFileError : public FileWriteError {
 public:
  using FileWriteError::FileWriteError;
};

// Where a writer's bytes go: a file replaced as a whole, standard output, or
// memory in the tests.
class ByteSink {
 public:
  virtual ~ByteSink() = default;
  // Takes the next bytes. Writers hand over large pieces, never byte by byte.
  virtual void Write(std::string_view bytes) = 0;
};

// Writes all of `bytes` at the descriptor's position, again after a signal
// interrupts it; false with errno set when it cannot (a write that makes no
// progress counts as EIO).
bool WriteAll(int fd, std::string_view bytes);

// How FileReplacement keeps the new contents until Commit().
enum class TemporaryFile {
  // A file without a name in the target's folder (O_TMPFILE), which nothing
  // can leave behind, not even SIGKILL; a named one where the file system
  // cannot make it.
  kNamelessWherePossible,
  // Always a named file: what file systems without O_TMPFILE get (tests).
  kNamed,
};

// New contents for the file at `target`. The bytes go to a temporary file in
// the folder of the file they will replace as they come; Commit() puts that
// file in the target's place only once it is complete, so an existing file is
// replaced by a whole one or not at all. A replacement destroyed without
// Commit() (an error, an exception on the way) removes what it wrote and
// leaves the target as it was.
//
// - A symbolic link at `target` is followed, through chains of links and
//   relative links, and the file it leads to is replaced; the links stay. A
//   link that leads nowhere creates the file it names.
// - Only a regular file is replaced. A device, a named pipe, a socket or a
//   folder at the path (or at the end of its links) is refused with
//   NotARegularFileError, at construction and again at Commit().
// - A write-protected file (see WriteProtectedFileError) is refused in the
//   same way: a user who made a file read-only keeps it as it is.
// - The replacement keeps the mode of the file it replaces, and its owner and
//   group as far as the system permits; a new file gets 0666 less the umask.
//   The temporary file is readable by its owner alone until then.
// - A file with other hard links is not replaced but overwritten in place,
//   once the new contents are complete, so that every link sees them: its size
//   is reserved first (a full disk fails before a byte of it changes), and the
//   signals below are held until it is written. Only a crash of the machine
//   or SIGKILL during that copy can leave it part old, part new.
// - The temporary file's name has a fixed length, whatever the target's name
//   (a target name of up to 255 bytes works).
// - When the process is ended by a signal while the file is being written
//   (SIGINT, SIGTERM, SIGHUP, SIGXFSZ and the like, see
//   temporary_file_cleanup.h), nothing is left behind: a nameless temporary
//   file vanishes with the process, a named one is removed by the handler.
//
// `what` names the kind of file in error messages ("DXFファイル", "設定ファイル").
class FileReplacement final : public ByteSink {
 public:
  FileReplacement(const std::filesystem::path& target, std::string_view what,
                  TemporaryFile temporary = TemporaryFile::kNamelessWherePossible);
  ~FileReplacement() override;
  FileReplacement(const FileReplacement&) = delete;
  FileReplacement& operator=(const FileReplacement&) = delete;

  void Write(std::string_view bytes) override;
  // Makes the new contents durable and puts them at the target. Throws
  // FileWriteError; the target is then unchanged.
  void Commit();

  // The path the contents end up at: the target with its symbolic links
  // followed.
  const std::filesystem::path& Target() const;

  // True when the file at the target had other hard links when the
  // replacement began: Commit() then overwrites it in place (front ends may
  // say so).
  bool TargetHasOtherLinks() const;

 private:
  struct State;
  std::unique_ptr<State> state_;
};

// Writes `bytes` as the whole new contents of `target` (a FileReplacement
// written once and committed).
void ReplaceFileContents(const std::filesystem::path& target, std::string_view bytes, std::string_view what);

// True when a new file can be made beside `target` (its folder, after its
// symbolic links, is writable), which FileReplacement needs.
bool CanReplaceFile(const std::filesystem::path& target);

// Writes `bytes` over the existing regular file `target` in place, for a file
// whose folder is not writable: the new size is reserved before a byte
// changes, so a full disk leaves the file as it was; then the bytes are
// written, the file is cut to their length and flushed, with the signals held.
// Throws FileWriteError (NotARegularFileError, WriteProtectedFileError) and
// leaves the file unchanged when it cannot be opened or the space cannot be
// reserved.
void OverwriteFileContents(const std::filesystem::path& target, std::string_view bytes, std::string_view what);

}  // namespace hollowtype
