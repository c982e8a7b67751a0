#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

#include "fonts/glyph_canvas.h"

namespace hollowtype {

// A TEXT or MTEXT entity as the user finds it again: its handle (none in a drawing
// without handles), its line in the file (of a drawing converted as it was
// read), its layer and contents (UTF-8).
struct TextReference {
  std::string handle;
  std::size_t line = 0;
  std::string layer;
  std::string contents;
};

// Why a TEXT or MTEXT was left as it is.
enum class SkipReason {
  kEmptyText,          // its contents show nothing: empty, or only blanks
  kNotInWorldPlane,    // it lies in a plane other than the drawing's XY plane, seen from above or below
  kUnusableValues,     // its height or width factor is 0 (an MTEXT code's, or its tracking, 0 or less), or a value is
                       // not a finite number
  kNotANumber,         // a value the file holds is not a number (the detail names them)
  kNotDecoded,         // a string's bytes are not valid in the drawing's character set
  kSteepOblique,       // its oblique angle is 85° or more, either way
  kSharedHandle,       // another entity before it has its handle
  kLetteringFailed,    // its lettering could not be made (the detail says why)
  kNothingDrawn,       // its lettering has no line at all
  kColumns,            // an MTEXT set out in columns
  kNoBlockRecord,      // it stands in a block that has no block record (the detail names the block)
  kUnknownAttachment,  // an MTEXT's attachment point (71) is none of 1 to 9 (the detail is its value)
};

struct SkippedText {
  TextReference text;
  SkipReason reason = SkipReason::kEmptyText;
  std::string detail;  // the error's message for kLetteringFailed, the values for kNotANumber, the character set for
                       // kNotDecoded, the block for kNoBlockRecord, the value for kUnknownAttachment
};

// A font the lettering was made in: what the styles asked for, and the face
// this machine has for it.
struct FontUse {
  CanvasFont asked;
  std::string family;  // the family of the face found
  std::filesystem::path file;
  std::vector<std::string> styles;  // the text styles lettered in it
  bool fallback = false;            // the font given for styles without a TrueType font
  // This machine lacks the face asked for (or its free stand-in for a
  // Windows face) and fontconfig chose another.
  bool substituted = false;
};

struct ConversionReport {
  std::vector<TextReference> converted;
  // Of them, the TEXTs aligned otherwise than left on the baseline, the
  // MTEXTs and the ATTRIBs.
  std::size_t alignedConverted = 0;
  std::size_t mtextConverted = 0;
  std::size_t attributesConverted = 0;
  std::vector<SkippedText> skipped;
  // Of those converted, the ones with bytes beyond ASCII in a drawing whose
  // character set is a guess (TextCodec::Guessed): their characters may be
  // others than the drawing meant.
  std::vector<TextReference> decodedByGuess;
  std::vector<FontUse> fonts;
  // Layers of the limits that no model-space TEXT is on.
  std::vector<std::string> layersWithoutTexts;
  std::size_t entitiesAdded = 0;
  // What a conversion of the blocks and attributes would have lettered too,
  // within the limits, when it was not asked for: TEXTs in block
  // definitions (TEXT and MTEXT), ATTRIBs shown as plain text.
  std::size_t textsLeftInBlocks = 0;
  std::size_t attributesLeft = 0;
};

// Why a TEXT was skipped, in a sentence for the user.
std::string SkipReasonText(const SkippedText& skipped);

}  // namespace hollowtype
