#pragma once

#include <filesystem>
#include <memory>
#include <optional>

#include "create/create_request.h"
#include "lettering/lettering_sink.h"

namespace hollowtype {

// A lettering file being made: the lettering goes in as it is made, and
// Commit() puts the finished file at its path. Destroyed without Commit() it
// leaves nothing behind and whatever was at the path as it was.
class LetteringOutput : public LetteringSink {
 public:
  virtual void Commit() = 0;
};

// Opens lettering files. The run asks for one once it knows the path and the
// format; front ends and tests decide where the bytes really go.
class LetteringOutputs {
 public:
  virtual ~LetteringOutputs() = default;
  virtual std::unique_ptr<LetteringOutput> Open(const std::filesystem::path& path, OutputFormat format) = 0;
};

// The format a file name asks for: ".svg" (in any case) is SVG, ".png" PNG,
// anything else DXF.
OutputFormat FormatForPath(const std::filesystem::path& path);

// The format of a file name that names one: ".dxf", ".svg" or ".png" in any
// case; nothing for any other name.
std::optional<OutputFormat> KnownFormatForPath(const std::filesystem::path& path);

}  // namespace hollowtype
