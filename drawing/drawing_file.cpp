#include "drawing/drawing_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "drawing/drawing_errors.h"
#include "files/file_reading.h"
#include "files/file_replacement.h"
#include "text/ansi_code_page.h"
#include "text/messages.h"
#include "text/system_errors.h"

namespace hollowtype {

std::string ReadDrawingBytes(const std::filesystem::path& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0)
    throw DrawingReadError(Format(Tr("図面「{1}」を開けません: {2}"), {path.string(), SystemErrorText(errno)}));
  std::string bytes;
  if (!ReadAll(fd, bytes)) {
    const int error = errno;
    ::close(fd);
    throw DrawingReadError(Format(Tr("図面「{1}」を読めません: {2}"), {path.string(), SystemErrorText(error)}));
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
