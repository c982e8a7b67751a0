#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>

#include "text/program_error.h"

namespace hollowtype {

// A stroke font file that cannot be read as its format: cut off, a count that
// runs past its end, a value that is not a number, a reference to a glyph
// that is not there, shapes that call each other without end, a glyph far
// too large. The message (Japanese) names the file and where: the line of a
// text format, the byte offset of a binary one.
class StrokeFontError : public ProgramError {
 public:
  enum class Place { kWholeFile, kLine, kByteOffset };

  StrokeFontError(const std::string& file, Place place, std::size_t where, const std::string& reason);

  static StrokeFontError AtLine(const std::string& file, std::size_t line, const std::string& reason) {
    return StrokeFontError(file, Place::kLine, line, reason);
  }
  static StrokeFontError AtByte(const std::string& file, std::size_t offset, const std::string& reason) {
    return StrokeFontError(file, Place::kByteOffset, offset, reason);
  }

  Place Where() const { return place_; }
  // The 1-based line or the 0-based byte offset.
  std::size_t Position() const { return position_; }
  const std::string& Reason() const { return reason_; }

 private:
  Place place_;
  std::size_t position_;
  std::string reason_;
};

}  // namespace hollowtype
