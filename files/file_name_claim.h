#pragma once

#include <filesystem>

namespace hollowtype {

// The name of a file that a run writes and another program then reads (the
// drawing-mode file, which the CAD program inserts), claimed by the run until
// it is done with the file: a second run at the same time writes a file of
// its own instead of replacing the first run's file before it is read.
//
// The claim takes the first of NAME.EXT, NAME-2.EXT, NAME-3.EXT, … that no
// other claim holds; the usual name whenever runs do not overlap. Claims are
// locks of one byte each in a hidden lock file beside the files,
// ".NAME.EXT.lock", which stays there; a process that ends, however it ends,
// gives up its claims with it. Where the lock file cannot be opened, the
// usual name is used without a claim.
class FileNameClaim {
 public:
  FileNameClaim() = default;
  ~FileNameClaim();
  FileNameClaim(const FileNameClaim&) = delete;
  FileNameClaim& operator=(const FileNameClaim&) = delete;

  // Claims a name for the file `usual` at the first call and returns it; every
  // later call returns the same. Throws FileWriteError when every name there
  // is claimed.
  const std::filesystem::path& Claim(const std::filesystem::path& usual);

 private:
  int lockFd_ = -1;
  std::filesystem::path path_;
};

}  // namespace hollowtype
