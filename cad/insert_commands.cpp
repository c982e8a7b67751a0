/*
 * Builds the two -INSERT command texts, each as one string in which a carriage return ends an
 * answer. Both builders pass the path through the same check, so a path that cannot be quoted
 * throws and no partial command is ever returned.
 */
#include "cad/insert_commands.h"

#include <algorithm>

#include "cad/cad_numbers.h"
#include "text/messages.h"

namespace hollowtype {
namespace {

constexpr char kEndOfAnswer = '\r';

// The path as the command quotes it.
std::string QuotablePath(const std::filesystem::path& file) {
  const std::string path = file.string();
  // The cast matters where char is signed: a UTF-8 byte such as 0xE3 would be negative there,
  // count as less than 0x20 and get a usable path refused.
  const bool unquotable = std::any_of(
      path.begin(), path.end(), [](char c) { return c == '"' || (static_cast<unsigned char>(c) < 0x20) || c == 0x7F; });
  if (unquotable) {
    throw CommandPathError(
        Format(Tr("ファイル「{1}」のパスには二重引用符か制御文字があるため、CAD プログラムのコマンドに書けません。"
                  "プログラムを別のフォルダに置くか、XDG_CACHE_HOME で別のフォルダを指定してください。"),
               {path}));
  }
  return path;
}

}  // namespace

std::string OrdinaryInsertCommand(const std::filesystem::path& file) {
  return "-INSERT \"" + QuotablePath(file) + "\"" + kEndOfAnswer + "S 1 R 0 E Y" + kEndOfAnswer;
}

std::string ConversionInsertCommand(const std::filesystem::path& file, long double x, long double y,
                                    long double rotationDegrees) {
  return "-INSERT \"*" + QuotablePath(file) + "\"" + kEndOfAnswer + GeneralNumberText(x) + "," + GeneralNumberText(y) +
         kEndOfAnswer + "1" + kEndOfAnswer + GeneralNumberText(rotationDegrees) + kEndOfAnswer;
}

}  // namespace hollowtype
