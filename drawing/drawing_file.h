#pragma once

#include <filesystem>

#include "drawing/drawing.h"

namespace hollowtype {

// A drawing opened from a file and saved back to it. The first save of a
// session first keeps the file as it was opened in a backup beside it (the
// drawing's name with ".bak"), as CAD programs do; every save replaces the
// file as a whole or not at all.
class DrawingFile {
 public:
  // Throws DrawingReadError when the file cannot be read and
  // DrawingFormatError (its message naming the file) when it is no drawing.
  // `userCharset` as for Drawing::Read.
  explicit DrawingFile(std::filesystem::path path, const std::string& userCharset = "");

  const std::filesystem::path& Path() const { return path_; }
  std::filesystem::path BackupPath() const;
  const Drawing& Current() const { return drawing_; }

  // Makes `edited` the drawing and saves it. Throws FileWriteError; the
  // drawing is then unchanged.
  void Save(Drawing edited);

 private:
  std::filesystem::path path_;
  Drawing drawing_;
  bool backedUp_ = false;
};

// Reads the bytes of a file; throws DrawingReadError naming it.
std::string ReadDrawingBytes(const std::filesystem::path& path);

// Reads a drawing from a file; format errors name the file and the line.
// `userCharset` as for Drawing::Read.
Drawing ReadDrawingFile(const std::filesystem::path& path, const std::string& userCharset = "");

}  // namespace hollowtype
