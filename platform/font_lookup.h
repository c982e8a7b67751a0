#pragma once

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "platform/face_synthesis.h"
#include "platform/glyph_canvas.h"

namespace hollowtype {

// Where fontconfig found the face for a canvas font, and which of the asked
// styles the face lacks and must be synthesised.
struct FaceLocation {
  std::filesystem::path file;
  int index = 0;       // face index within the file, as FreeType takes it
  std::string family;  // the family of the face found
  FaceSynthesis synthesis;
};

// Looks the font up through fontconfig: the face name after SubstituteFaceName,
// weight bold or regular, slant italic or roman. A name fontconfig does not
// know falls back to its best match. Throws FontError when there is no match.
FaceLocation LookupFace(const CanvasFont& font);

// The Windows face names that stand for free faces, each with its stand-in
// (see SubstituteFaceName).
std::vector<std::pair<std::string, std::string>> WindowsFaceSubstitutes();

}  // namespace hollowtype
