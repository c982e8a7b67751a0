/*
 * Reads, edits and writes back INI-style settings text while keeping untouched lines byte for
 * byte. Parsing cuts the bytes into lines, each stored with its own line break, and no index of
 * sections or keys is built: every lookup and change scans the lines again through one shared
 * search. Names and values cross between UTF-8 and the ANSI code page at the edges of lookup and
 * change, so the stored lines stay in the file's encoding. Changes live in memory until the
 * document is saved, which joins the lines and picks between replacing the file and overwriting it
 * in place.
 */
#include "files/profile_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <optional>
#include <vector>

#include "files/file_reading.h"
#include "text/ansi_code_page.h"
#include "text/messages.h"
#include "text/system_errors.h"
#include "unicode/utf8.h"
namespace hollowtype {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view TrimBlanks(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

char AsciiLower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool EqualIgnoringAsciiCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (AsciiLower(a[i]) != AsciiLower(b[i])) return false;
  }
  return true;
}

// The section name of a "[name]" line, or nothing for any other line.
std::optional<std::string_view> SectionName(std::string_view line) {
  line = TrimBlanks(line);
  if (line.empty() || line.front() != '[') return std::nullopt;
  line.remove_prefix(1);
  // Without a closing bracket `close` is npos and substr takes the rest, so "[main" still names
  // "main". Text after the bracket is ignored.
  const std::size_t close = line.find(']');
  return TrimBlanks(line.substr(0, close));
}

// The key of a "key=value" line, or nothing for a line without "=".
std::optional<std::string_view> KeyName(std::string_view line) {
  // The first "=" splits the line, so "a=b=c" has the key "a" and the value "b=c".
  const std::size_t equals = line.find('=');
  if (equals == std::string_view::npos) return std::nullopt;
  return TrimBlanks(line.substr(0, equals));
}

// The first UTF-8 code points of `text` that fit into `units` UTF-16 code units.
std::string LimitUtf16Units(const std::string& text, std::size_t units) {
  std::size_t used = 0;
  std::size_t i = 0;
  while (i < text.size()) {
    const Utf8Character character = Utf8CharacterAt(text, i);
    const std::size_t width = character.length == 4 ? 2 : 1;  // a surrogate pair beyond U+FFFF
    // A character is taken whole or not at all: with units = 3 and two 4-byte characters, the
    // first uses 2 units, the second would make 4, and only the first is returned.
    if (used + width > units) break;
    used += width;
    i += character.length;
  }
  return text.substr(0, std::min(i, text.size()));
}

// Mirrors what Get strips: outer blanks and one matching pair of quotes. A lone quote character
// needs no quoting, since Get only unquotes from two characters up.
bool NeedsQuotes(std::string_view value) {
  if (value.empty()) return false;
  if (IsBlank(value.front()) || IsBlank(value.back())) return true;
  return value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.front() == value.back();
}

constexpr std::string_view kFileKind = TrMark("設定ファイル");
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view kCrLf = "\r\n";
constexpr std::string_view kLf = "\n";
constexpr std::string_view kCr = "\r";

[[noreturn]] void ThrowReadError(const std::filesystem::path& file, int error) {
  throw ProfileReadError(
      Format(Tr("設定ファイル「{1}」を読み込めません: {2}"), {file.string(), SystemErrorText(error)}));
}

// The whole file, read at once; nothing when it does not exist.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& file) {
  // Not blocking: a named pipe in the file's place must not hang the program.
  const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    if (errno == ENOENT) return std::nullopt;
    ThrowReadError(file, errno);
  }
  struct stat status {};
  if (::fstat(fd, &status) != 0) {
    // Saved first because close may overwrite errno.
    const int error = errno;
    ::close(fd);
    ThrowReadError(file, error);
  }
  // Opening a folder read-only succeeds, so it is caught here. Checking the descriptor rather than
  // the path ensures that the file tested is the file read.
  if (!S_ISREG(status.st_mode)) {
    ::close(fd);
    throw ProfileReadError(
        Format(Tr("設定ファイル「{1}」を読み込めません: 通常のファイルではありません。"), {file.string()}));
  }
  std::string bytes;
  if (!ReadAll(fd, bytes)) {
    const int error = errno;
    ::close(fd);
    ThrowReadError(file, error);
  }
  ::close(fd);
  return bytes;
}

// The value as a line of the file holds it, without line breaks and quoted
// where reading would change it.
std::string StoredValue(std::string_view value) {
  std::string stored(value);
  for (char& c : stored) {
    if (c == '\r' || c == '\n') c = ' ';
  }
  // Tested after the line breaks became spaces: "a\n" is now "a " and ends in a blank, so it is
  // stored as "\"a \"" and keeps that blank when read.
  if (NeedsQuotes(stored)) stored = '"' + stored + '"';
  return Utf8ToAnsi(stored);
}

}  // namespace

ProfileDocument ProfileDocument::Parse(std::string_view bytes) {
  ProfileDocument document;
  if (bytes.substr(0, kByteOrderMark.size()) == kByteOrderMark) {
    document.byteOrderMark_ = true;
    bytes.remove_prefix(kByteOrderMark.size());
  }
  // Text that ends in a line break yields no extra empty line: "a\r\nb\n" gives "a" and "b", and
  // "a\n" gives just "a".
  while (!bytes.empty()) {
    const std::size_t end = bytes.find_first_of("\r\n");
    Line line{std::string(bytes.substr(0, end)), {}};
    if (end == std::string_view::npos) {
      bytes = {};
    } else if (bytes.substr(end, 2) == kCrLf) {
      // The view must point at a constant, not into `bytes`, because the document outlives the
      // caller's buffer.
      line.lineBreak = kCrLf;
      bytes.remove_prefix(end + 2);
    } else {
      line.lineBreak = bytes[end] == '\n' ? kLf : kCr;
      bytes.remove_prefix(end + 1);
    }
    document.lines_.push_back(std::move(line));
  }
  return document;
}

ProfileDocument ProfileDocument::Load(const std::filesystem::path& file) {
  const std::optional<std::string> bytes = ReadWholeFile(file);
  return bytes ? Parse(*bytes) : ProfileDocument();
}

ProfileDocument::Place ProfileDocument::Find(std::string_view ansiSection, std::string_view ansiKey) const {
  const std::string_view section = TrimBlanks(ansiSection);
  const std::string_view key = TrimBlanks(ansiKey);
  Place place;
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    const std::string_view text = lines_[i].text;
    if (const auto name = SectionName(text)) {
      if (place.sectionFound) break;  // only the first matching section counts
      if (EqualIgnoringAsciiCase(*name, section)) {
        place.sectionFound = true;
        place.section = i;
        place.endOfEntries = i + 1;
      }
      continue;
    }
    if (!place.sectionFound) continue;
    // Blank lines don't move the insertion point, so a new entry goes before the gap that
    // separates sections. For "[a]", "x=1", "", "[b]" it ends at 2, right after "x=1".
    if (!TrimBlanks(text).empty()) place.endOfEntries = i + 1;
    const auto name = KeyName(text);
    if (name && EqualIgnoringAsciiCase(*name, key)) {
      place.keyFound = true;
      place.key = i;
      break;
    }
  }
  return place;
}

std::string ProfileDocument::Get(std::string_view section, std::string_view key, std::string_view defaultValue,
                                 std::size_t bufferSize) const {
  // Must come before the subtraction below, where 0 - 1 would wrap to a huge limit.
  if (bufferSize == 0) return {};
  std::string value(defaultValue);
  const Place place = Find(Utf8ToAnsi(section), Utf8ToAnsi(key));
  if (place.keyFound) {
    const std::string& text = lines_[place.key].text;
    // The "=" is certain to be there, since Find only reports a key on a line that has one.
    std::string_view raw = TrimBlanks(std::string_view(text).substr(text.find('=') + 1));
    if (raw.size() >= 2 && (raw.front() == '"' || raw.front() == '\'') && raw.front() == raw.back()) {
      raw = raw.substr(1, raw.size() - 2);
    }
    value = AnsiToUtf8(raw);
  }
  // The limit applies to the default value too.
  return LimitUtf16Units(value, bufferSize - 1);
}

std::string_view ProfileDocument::NewLineBreak() const {
  return lines_.empty() || lines_.front().lineBreak.empty() ? kCrLf : lines_.front().lineBreak;
}

void ProfileDocument::Set(std::string_view section, std::string_view key, std::string_view value) {
  const std::string ansiSection = Utf8ToAnsi(section);
  const std::string ansiKey = Utf8ToAnsi(key);
  const std::string entry = ansiKey + "=" + StoredValue(value);
  const Place place = Find(ansiSection, ansiKey);
  if (place.keyFound) {
    // Only the text changes; the line keeps its own break, but spacing around the old "=" and the
    // old spelling of the key are lost.
    lines_[place.key].text = entry;
    return;
  }
  const std::string_view lineBreak = NewLineBreak();
  std::vector<Line> added;
  if (!place.sectionFound) added.push_back({"[" + ansiSection + "]", lineBreak});
  added.push_back({entry, lineBreak});
  // With "[a]\nx=1" and a new key y=2 in "a", `at` is 2, the unterminated "x=1" gains "\n", and
  // the result is "[a]\nx=1\ny=2\n".
  const std::size_t at = place.sectionFound ? place.endOfEntries : lines_.size();
  // The line before the new ones needs a line break of its own.
  if (at > 0 && lines_[at - 1].lineBreak.empty()) lines_[at - 1].lineBreak = lineBreak;
  lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(at), added.begin(), added.end());
}

// The inverse of Parse: an unchanged document gives back exactly the bytes it was parsed from,
// mark included.
std::string ProfileDocument::Bytes() const {
  std::size_t size = byteOrderMark_ ? kByteOrderMark.size() : 0;
  for (const Line& line : lines_) size += line.text.size() + line.lineBreak.size();
  std::string bytes;
  bytes.reserve(size);
  if (byteOrderMark_) bytes += kByteOrderMark;
  for (const Line& line : lines_) {
    bytes += line.text;
    bytes += line.lineBreak;
  }
  return bytes;
}

void ProfileDocument::Save(const std::filesystem::path& file) const {
  const std::string bytes = Bytes();
  // A file its owner made read-only stays as it is, as with the profile
  // functions; replacing it would go round that.
  const bool exists = ::access(file.c_str(), F_OK) == 0;
  if (exists && ::faccessat(AT_FDCWD, file.c_str(), W_OK, AT_EACCESS) != 0) {
    throw ProfileWriteError(
        Format(Tr("設定ファイル「{1}」を書き込めません: {2}"), {file.string(), SystemErrorText(errno)}));
  }
  // A new file can only be made in a writable folder: the replacement says why
  // it cannot.
  if (!exists || CanReplaceFile(file)) {
    // Also taken for a link that leads nowhere: access follows it and finds nothing, and the
    // replacement then creates the file it names.
    ReplaceFileContents(file, bytes, kFileKind);
  } else {
    OverwriteFileContents(file, bytes, kFileKind);
  }
}

}  // namespace hollowtype
