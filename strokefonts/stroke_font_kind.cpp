#include "strokefonts/stroke_font_kind.h"

#include "text/ansi_code_page.h"

namespace hollowtype {

std::optional<StrokeFontKind> StrokeFontKindOf(const std::filesystem::path& fileName) {
  const std::string extension = AsciiLower(fileName.extension().string());
  if (extension == ".lff") return StrokeFontKind::kLibreCad;
  if (extension == ".jhf") return StrokeFontKind::kHershey;
  if (extension == ".shx") return StrokeFontKind::kShape;
  return std::nullopt;
}

std::string_view StrokeFontKindName(StrokeFontKind kind) {
  switch (kind) {
    case StrokeFontKind::kLibreCad: return "LibreCAD";
    case StrokeFontKind::kHershey: return "Hershey";
    case StrokeFontKind::kShape: return "SHX";
  }
  return "";
}

}  // namespace hollowtype
