#include "drawing/drawing_file.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>

#include "drawing/drawing_errors.h"
#include "platform/ansi_code_page.h"
#include "platform/file_replacement.h"

namespace hollowtype {

std::string ReadDrawingBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw DrawingReadError("図面「" + path.string() + "」を開けません: " + std::strerror(errno));
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) throw DrawingReadError("図面「" + path.string() + "」を読めません: " + std::strerror(errno));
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
    ReplaceFileContents(BackupPath(), drawing_.Bytes(), "バックアップファイル");
    backedUp_ = true;
  }
  FileReplacement file(path_, "図面ファイル");
  edited.WriteTo(file);
  file.Commit();
  drawing_ = std::move(edited);
}

}  // namespace hollowtype
