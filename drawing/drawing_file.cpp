#include "drawing/drawing_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "drawing/drawing_errors.h"
#include "platform/ansi_code_page.h"
#include "platform/file_replacement.h"
#include "platform/messages.h"

namespace hollowtype {

std::string ReadDrawingBytes(const std::filesystem::path& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) throw DrawingReadError(Format(Tr("図面「{1}」を開けません: {2}"), {path.string(), std::strerror(errno)}));
  std::string bytes;
  struct stat status = {};
  if (::fstat(fd, &status) == 0 && S_ISREG(status.st_mode)) bytes.reserve(static_cast<std::size_t>(status.st_size));
  char buffer[1 << 16];
  while (true) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      const int error = errno;
      ::close(fd);
      throw DrawingReadError(Format(Tr("図面「{1}」を読めません: {2}"), {path.string(), std::strerror(error)}));
    }
    if (n == 0) break;
    bytes.append(buffer, static_cast<std::size_t>(n));
  }
  ::close(fd);
  return bytes;
}

Drawing ReadDrawingFile(const std::filesystem::path& path) {
  try {
    return Drawing::Read(ReadDrawingBytes(path), AnsiCodePageName());
  } catch (const DrawingFormatError& error) {
    throw DrawingFormatError(error.Line(), error.Reason(), path.string());
  }
}

DrawingFile::DrawingFile(std::filesystem::path path) : path_(std::move(path)), drawing_(ReadDrawingFile(path_)) {}

std::filesystem::path DrawingFile::BackupPath() const {
  std::filesystem::path backup = path_;
  return backup.replace_extension(".bak");
}

void DrawingFile::Save(Drawing edited) {
  if (!backedUp_) {
    // Until the first save the drawing is unedited, so its bytes are the
    // file's bytes as opened.
    FileReplacement backup(BackupPath(), TrMark("バックアップファイル"));
    drawing_.WriteTo(backup);
    backup.Commit();
    backedUp_ = true;
  }
  FileReplacement file(path_, TrMark("図面ファイル"));
  edited.WriteTo(file);
  file.Commit();
  drawing_ = std::move(edited);
}

}  // namespace hollowtype
