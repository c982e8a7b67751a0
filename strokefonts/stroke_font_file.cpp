#include "strokefonts/stroke_font_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "files/file_reading.h"
#include "strokefonts/hershey_font.h"
#include "strokefonts/lff_font.h"
#include "strokefonts/shx_font.h"
#include "strokefonts/stroke_font_error.h"
#include "strokefonts/stroke_font_kind.h"
#include "text/messages.h"
#include "text/system_errors.h"

namespace hollowtype {
namespace {

[[noreturn]] void Refuse(const std::filesystem::path& path, const std::string& reason) {
  throw StrokeFontError(path.string(), StrokeFontError::Place::kWholeFile, 0, reason);
}

std::string FileBytes(const std::filesystem::path& path) {
  // Not blocking, so that a named pipe at the path cannot stop the program
  // before it is refused.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) Refuse(path, Format(Tr("開けません: {1}"), {SystemErrorText(errno)}));
  struct stat status {};
  if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
    ::close(fd);
    Refuse(path, Tr("通常のファイルではないので読めません。"));
  }
  std::string bytes;
  if (!ReadAll(fd, bytes)) {
    const int error = errno;
    ::close(fd);
    Refuse(path, Format(Tr("読めません: {1}"), {SystemErrorText(error)}));
  }
  ::close(fd);
  return bytes;
}

}  // namespace

StrokeFont ReadStrokeFontFile(const std::filesystem::path& path) {
  const std::optional<StrokeFontKind> kind = StrokeFontKindOf(path);
  if (!kind) Refuse(path, Tr("拡張子が .lff, .jhf, .shx のどれでもないので、形式が分かりません。"));
  const std::string bytes = FileBytes(path);
  switch (*kind) {
    case StrokeFontKind::kLibreCad: return ParseLffFont(bytes, path.string());
    case StrokeFontKind::kHershey: return ParseHersheyFont(bytes, path.string());
    case StrokeFontKind::kShape: break;
  }
  return ParseShxFont(bytes, path.string());
}

}  // namespace hollowtype
