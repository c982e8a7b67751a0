#include "strokefonts/stroke_font_error.h"

#include "text/messages.h"
#include "text/terminal_text.h"

namespace hollowtype {
namespace {

std::string Message(const std::string& file, StrokeFontError::Place place, std::size_t where,
                    const std::string& reason) {
  const std::string shownFile = TerminalSafe(file);
  switch (place) {
    case StrokeFontError::Place::kLine:
      return Format(Tr("フォント「{1}」の {2} 行目: {3}"), {shownFile, std::to_string(where), reason});
    case StrokeFontError::Place::kByteOffset:
      return Format(Tr("フォント「{1}」のバイト位置 {2}: {3}"), {shownFile, std::to_string(where), reason});
    case StrokeFontError::Place::kWholeFile: break;
  }
  return Format(Tr("フォント「{1}」: {2}"), {shownFile, reason});
}

}  // namespace

StrokeFontError::StrokeFontError(const std::string& file, Place place, std::size_t where, const std::string& reason)
    : ProgramError(ErrorKind::kBadInput, Message(file, place, where, reason)),
      place_(place),
      position_(where),
      reason_(reason) {}

}  // namespace hollowtype
