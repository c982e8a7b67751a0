/*
 * Reads and writes single entries of INI files by working on the whole file in memory.
 * ReadWholeFile loads the bytes, SplitLines cuts them into lines that keep their own breaks, and
 * section and key names are compared as ANSI bytes. Reading then converts the value to UTF-8 and
 * limits its length; writing changes or inserts lines, joins them all again and overwrites the
 * file. Nothing is cached or locked between calls, so each call sees the file as it is on disk.
 */
#include "platform/profile_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>
#include <vector>

#include "platform/ansi_code_page.h"

namespace hollowtype {
namespace {

// One line of the file without its line break, and the line break it had
// ("\r\n", "\n", or nothing for a last line without one).
struct ProfileLine {
  std::string text;
  std::string lineBreak;
};

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// The result is a view into the caller's text and must not outlive it.
std::string_view TrimBlanks(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

char AsciiLower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool EqualIgnoringAsciiCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    // Bytes outside A to Z must match exactly, so full-width or accented letters are not folded.
    if (AsciiLower(a[i]) != AsciiLower(b[i])) return false;
  }
  return true;
}

// The section name of a "[name]" line, or nothing for any other line.
std::optional<std::string_view> SectionName(std::string_view line) {
  line = TrimBlanks(line);
  if (line.empty() || line.front() != '[') return std::nullopt;
  line.remove_prefix(1);
  const std::size_t close = line.find(']');
  // Text after the bracket is ignored, and without a closing bracket the rest of the line is the
  // name: "[ Main ] x" and "[Main" both give "Main".
  return TrimBlanks(line.substr(0, close));
}

// The key of a "key=value" line, or nothing for a line without "=".
std::optional<std::string_view> KeyName(std::string_view line) {
  // The first "=" divides the line, so "a=b=c" has the key "a" and the value "b=c".
  const std::size_t equals = line.find('=');
  if (equals == std::string_view::npos) return std::nullopt;
  return TrimBlanks(line.substr(0, equals));
}

// Loses no byte: joining each text with its break gives the input again, which WriteProfileString
// relies on. "a\r\nb" becomes {"a", "\r\n"} and {"b", ""}; a final line break adds no empty line
// after it.
std::vector<ProfileLine> SplitLines(const std::string& bytes) {
  std::vector<ProfileLine> lines;
  std::size_t start = 0;
  while (start < bytes.size()) {
    std::size_t end = bytes.find('\n', start);
    ProfileLine line;
    if (end == std::string::npos) {
      line.text = bytes.substr(start);
      start = bytes.size();
    } else {
      line.text = bytes.substr(start, end - start);
      line.lineBreak = "\n";
      start = end + 1;
    }
    if (!line.text.empty() && line.text.back() == '\r') {
      line.text.pop_back();
      line.lineBreak.insert(0, "\r");
    }
    lines.push_back(std::move(line));
  }
  return lines;
}

enum class ReadResult { kRead, kMissing, kFailed };

// Appends to `bytes`; `error` has a meaning just for kMissing and kFailed. The two are kept apart
// because a writer may start a missing file from nothing, but doing so after a failed read would
// wipe out the existing entries.
ReadResult ReadWholeFile(const std::filesystem::path& file, std::string& bytes, int& error) {
  std::FILE* stream = std::fopen(file.c_str(), "rb");
  if (stream == nullptr) {
    error = errno;
    return error == ENOENT ? ReadResult::kMissing : ReadResult::kFailed;
  }
  char buffer[4096];
  std::size_t count;
  while ((count = std::fread(buffer, 1, sizeof buffer, stream)) > 0) bytes.append(buffer, count);
  const bool failed = std::ferror(stream) != 0;
  // Saved before fclose, which may change errno.
  error = errno;
  std::fclose(stream);
  return failed ? ReadResult::kFailed : ReadResult::kRead;
}

[[noreturn]] void ThrowWriteError(const std::filesystem::path& file, int error) {
  throw ProfileWriteError("設定ファイル「" + file.string() + "」に書き込めません (" + std::strerror(error) +
                          ")。フォルダーとファイルに書き込みできるか確かめてください。");
}

void WriteWholeFile(const std::filesystem::path& file, const std::string& bytes) {
  // Written in place rather than through a renamed temporary: a writable file
  // in a read-only folder must stay writable, as it is for the profile
  // functions this follows.
  std::FILE* stream = std::fopen(file.c_str(), "wb");
  if (stream == nullptr) ThrowWriteError(file, errno);
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), stream) == bytes.size();
  int error = errno;
  // fclose flushes what stdio still buffers, so a full disk may show up here first. The error of
  // an earlier failed fwrite is kept, since it is the cause.
  const bool closed = std::fclose(stream) == 0;
  if (!closed && written) error = errno;
  if (!written || !closed) ThrowWriteError(file, error);
}

// The first UTF-8 code points of `text` that fit into `units` UTF-16 code units.
std::string LimitUtf16Units(const std::string& text, std::size_t units) {
  std::size_t used = 0;
  std::size_t i = 0;
  while (i < text.size()) {
    const auto lead = static_cast<unsigned char>(text[i]);
    const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    // A four-byte sequence needs a surrogate pair, hence two units. With units = 2, "a" followed
    // by an emoji stops at 1 + 2 > 2 and returns "a", so no pair is split.
    const std::size_t width = length == 4 ? 2 : 1;
    if (used + width > units) break;
    used += width;
    i += length;
  }
  return text.substr(0, std::min(i, text.size()));
}

bool NeedsQuotes(std::string_view value) {
  if (value.empty()) return false;
  if (IsBlank(value.front()) || IsBlank(value.back())) return true;
  // Mirrors the unquoting in ReadProfileString: the stored form of "a" with its quotes is ""a"",
  // from which reading removes the outer pair. A lone quote character is left as it is.
  return value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.front() == value.back();
}

}  // namespace

std::string ReadProfileString(std::string_view section, std::string_view key, std::string_view defaultValue,
                              std::size_t bufferSize, const std::filesystem::path& file) {
  // Returning here also keeps bufferSize - 1 from wrapping round at the end.
  if (bufferSize == 0) return {};
  std::string value(defaultValue);
  std::string bytes;
  int error = 0;
  // A file that is missing or cannot be read leaves the default in place, and the default is cut
  // to the buffer size too.
  if (ReadWholeFile(file, bytes, error) == ReadResult::kRead) {
    const std::string ansiSection = Utf8ToAnsi(section);
    const std::string ansiKey = Utf8ToAnsi(key);
    bool inSection = false;
    bool sectionSeen = false;
    for (const ProfileLine& line : SplitLines(bytes)) {
      if (auto name = SectionName(line.text)) {
        if (sectionSeen) break;  // only the first matching section counts
        inSection = EqualIgnoringAsciiCase(*name, TrimBlanks(ansiSection));
        sectionSeen = inSection;
        continue;
      }
      if (!inSection) continue;
      auto name = KeyName(line.text);
      if (!name || !EqualIgnoringAsciiCase(*name, TrimBlanks(ansiKey))) continue;
      // Blanks are trimmed before the quotes come off, so blanks inside the quotes survive.
      std::string_view raw = TrimBlanks(std::string_view(line.text).substr(line.text.find('=') + 1));
      if (raw.size() >= 2 && (raw.front() == '"' || raw.front() == '\'') && raw.front() == raw.back()) {
        raw = raw.substr(1, raw.size() - 2);
      }
      value = AnsiToUtf8(raw);
      break;
    }
  }
  return LimitUtf16Units(value, bufferSize - 1);
}

void WriteProfileString(std::string_view section, std::string_view key, std::string_view value,
                        const std::filesystem::path& file) {
  std::string bytes;
  int error = 0;
  if (ReadWholeFile(file, bytes, error) == ReadResult::kFailed) ThrowWriteError(file, error);
  std::vector<ProfileLine> lines = SplitLines(bytes);
  // New lines take the break of the file's first line, or CRLF when there is none to copy.
  const std::string lineBreak = lines.empty() || lines.front().lineBreak.empty() ? "\r\n" : lines.front().lineBreak;

  std::string storedValue(value);
  // Done before the quote check, because a break at the end becomes a blank that needs quotes:
  // "abc\n" turns into "abc " and is stored quoted.
  for (char& c : storedValue) {
    if (c == '\r' || c == '\n') c = ' ';
  }
  if (NeedsQuotes(storedValue)) storedValue = '"' + storedValue + '"';
  const std::string ansiSection = Utf8ToAnsi(section);
  const std::string ansiKey = Utf8ToAnsi(key);
  const std::string entry = ansiKey + "=" + Utf8ToAnsi(storedValue);

  // The first matching section, the place after its last entry, and the key.
  std::optional<std::size_t> sectionLine;
  std::size_t insertAt = lines.size();
  std::optional<std::size_t> keyLine;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (auto name = SectionName(lines[i].text)) {
      if (sectionLine) break;
      if (EqualIgnoringAsciiCase(*name, TrimBlanks(ansiSection))) {
        sectionLine = i;
        insertAt = i + 1;
      }
      continue;
    }
    if (!sectionLine) continue;
    // Blank lines do not move the insertion point, so the gap before the next section stays below
    // the new entry. For "[A]", "x=1", "", "[B]" insertAt ends at 2, right after "x=1".
    if (!TrimBlanks(lines[i].text).empty()) insertAt = i + 1;
    auto name = KeyName(lines[i].text);
    if (name && EqualIgnoringAsciiCase(*name, TrimBlanks(ansiKey))) {
      keyLine = i;
      break;
    }
  }

  if (keyLine) {
    // The line's own break is left alone, so files with mixed line endings keep them.
    lines[*keyLine].text = entry;
  } else {
    std::vector<ProfileLine> added;
    if (!sectionLine) added.push_back({"[" + ansiSection + "]", lineBreak});
    added.push_back({entry, lineBreak});
    // The line before the new ones needs a line break of its own.
    if (insertAt > 0 && lines[insertAt - 1].lineBreak.empty()) lines[insertAt - 1].lineBreak = lineBreak;
    lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(insertAt), added.begin(), added.end());
  }

  std::string result;
  for (const ProfileLine& line : lines) result += line.text + line.lineBreak;
  WriteWholeFile(file, result);
}

}  // namespace hollowtype
