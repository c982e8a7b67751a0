#include "cadhost/insert_command.h"

#include <charconv>
#include <cmath>
#include <vector>

#include "drawing/dxf_values.h"
#include "text/messages.h"
#include "text/terminal_text.h"

namespace hollowtype {
namespace {

bool IsSeparator(char c) { return c == '\r' || c == ' '; }

std::optional<double> ParseNumber(std::string_view text) {
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
    return std::nullopt;
  return value;
}

[[noreturn]] void Refuse(const std::string& text, const std::string& why) {
  throw CommandError(Format(Tr("コマンド「{1}」は実行できません: {2}"), {ShownCommand(text), why}));
}

// The answers after the file name: each ended by CR or blank.
std::vector<std::string> SplitAnswers(const std::string& text, std::size_t at) {
  std::vector<std::string> answers;
  std::string answer;
  for (; at < text.size(); ++at) {
    if (IsSeparator(text[at])) {
      answers.push_back(answer);
      answer.clear();
    } else {
      answer += text[at];
    }
  }
  if (!answer.empty()) Refuse(text, Format(Tr("最後の応答「{1}」が CR で終わっていません"), {answer}));
  return answers;
}

bool Is(const std::string& answer, const char* keyword) { return AsciiUpper(answer) == keyword; }

void ReadOrdinaryAnswers(const std::string& text, const std::vector<std::string>& answers, InsertCommand& command) {
  const auto scale = answers.size() == 6 ? ParseNumber(answers[1]) : std::nullopt;
  const auto rotation = answers.size() == 6 ? ParseNumber(answers[3]) : std::nullopt;
  if (!scale || !rotation || !Is(answers[0], "S") || !Is(answers[2], "R") || !Is(answers[4], "E") ||
      !Is(answers[5], "Y")) {
    Refuse(text, Tr("応答は S <尺度> R <回転角> E Y です"));
  }
  command.scale = *scale;
  command.rotationDegrees = *rotation;
}

void ReadAsteriskAnswers(const std::string& text, const std::vector<std::string>& answers, InsertCommand& command) {
  const auto point = answers.size() == 3 ? ParsePointAnswer(answers[0]) : std::nullopt;
  const auto scale = answers.size() == 3 ? ParseNumber(answers[1]) : std::nullopt;
  const auto rotation = answers.size() == 3 ? ParseNumber(answers[2]) : std::nullopt;
  if (!point || !scale || !rotation) Refuse(text, Tr("応答は <X>,<Y> <尺度> <回転角> です"));
  command.point = point;
  command.scale = *scale;
  command.rotationDegrees = *rotation;
}

}  // namespace

std::string ShownCommand(const std::string& text) {
  std::string shown;
  std::size_t from = 0;
  for (std::size_t cr; (cr = text.find('\r', from)) != std::string::npos; from = cr + 1) {
    shown += TerminalSafe(std::string_view(text).substr(from, cr - from)) + "\\r";
  }
  return shown + TerminalSafe(std::string_view(text).substr(from));
}

std::optional<Point3> ParsePointAnswer(const std::string& text) {
  std::vector<std::string_view> parts;
  std::string_view rest(text);
  while (true) {
    const std::size_t comma = rest.find(',');
    parts.push_back(TrimBlanks(rest.substr(0, comma)));
    if (comma == std::string_view::npos) break;
    rest.remove_prefix(comma + 1);
  }
  if (parts.size() < 2 || parts.size() > 3) return std::nullopt;
  Point3 point;
  double* coordinates[] = {&point.x, &point.y, &point.z};
  for (std::size_t i = 0; i < parts.size(); ++i) {
    const auto value = ParseNumber(parts[i]);
    if (!value) return std::nullopt;
    *coordinates[i] = *value;
  }
  return point;
}

InsertCommand ParseInsertCommand(const std::string& text) {
  constexpr std::string_view kInsert = "-INSERT";
  if (text.size() <= kInsert.size() || AsciiUpper(text.substr(0, kInsert.size())) != kInsert ||
      !IsSeparator(text[kInsert.size()])) {
    Refuse(text, Tr("このホストが実行できるのは -INSERT だけです"));
  }
  std::size_t at = kInsert.size() + 1;
  std::string file;
  if (at < text.size() && text[at] == '"') {
    const std::size_t close = text.find('"', at + 1);
    if (close == std::string::npos) Refuse(text, Tr("ファイル名の引用符が閉じていません"));
    file = text.substr(at + 1, close - at - 1);
    at = close + 1;
    if (at >= text.size() || !IsSeparator(text[at])) Refuse(text, Tr("ファイル名の後に CR がありません"));
  } else {
    while (at < text.size() && !IsSeparator(text[at])) file += text[at++];
    if (at >= text.size()) Refuse(text, Tr("ファイル名の後に CR がありません"));
  }
  InsertCommand command;
  command.asterisk = !file.empty() && file.front() == '*';
  if (command.asterisk) file.erase(0, 1);
  if (file.empty()) Refuse(text, Tr("ファイル名がありません"));
  command.file = file;
  const std::vector<std::string> answers = SplitAnswers(text, at + 1);
  if (command.asterisk) {
    ReadAsteriskAnswers(text, answers, command);
  } else {
    ReadOrdinaryAnswers(text, answers, command);
  }
  if (command.scale == 0) Refuse(text, Tr("尺度 0 では挿入できません"));
  return command;
}

}  // namespace hollowtype
