#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

namespace hollowtype {

// The formats of stroke font file, each known by its extension.
enum class StrokeFontKind {
  kLibreCad,  // .lff
  kHershey,   // .jhf
  kShape,     // .shx, a CAD program's shape font (also a big font)
};

// The kind the extension of `fileName` names, in any case; none for another
// extension.
std::optional<StrokeFontKind> StrokeFontKindOf(const std::filesystem::path& fileName);

// What the kind is called where fonts are listed: "LibreCAD", "Hershey", "SHX".
std::string_view StrokeFontKindName(StrokeFontKind kind);

}  // namespace hollowtype
