#include "cadhost/host_options.h"

#include "drawing/text_codec.h"

namespace hollowtype {

HostOptions ParseHostOptions(const std::vector<std::string>& arguments) {
  HostOptions options;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    const auto value = [&]() -> const std::string& {
      if (i + 1 >= arguments.size()) throw HostUsageError(argument + " には値が必要です");
      return arguments[++i];
    };
    if (argument == "--help" || argument == "-h") {
      options.action = HostOptions::Action::Help;
      return options;
    } else if (argument == "--progid") {
      options.progId = value();
    } else if (argument == "--answers") {
      options.answers = value();
    } else if (argument == "--codepage") {
      const std::string& codePage = value();
      options.charset = CharsetOfCodePage(codePage);
      if (options.charset.empty()) {
        throw HostUsageError(
            "--codepage には $DWGCODEPAGE の形でコードページを指定してください (日本語なら ANSI_932): " + codePage);
      }
    } else if (argument == "--register") {
      options.action = HostOptions::Action::Register;
    } else if (argument == "--unregister") {
      options.action = HostOptions::Action::Unregister;
    } else if (!argument.empty() && argument[0] == '-') {
      throw HostUsageError("不明なオプションです: " + argument);
    } else if (options.drawing.empty()) {
      options.drawing = argument;
    } else {
      throw HostUsageError("図面は一つだけ指定してください: " + argument);
    }
  }
  if (options.action == HostOptions::Action::Serve && options.drawing.empty()) {
    throw HostUsageError("図面ファイルを指定してください");
  }
  if (options.action != HostOptions::Action::Serve && !options.drawing.empty()) {
    throw HostUsageError("--register と --unregister は図面を取りません");
  }
  return options;
}

std::string HostUsage() {
  return "使い方:\n"
         "  hollowtype-cadhost [--progid PROGID] [--answers FILE] [--codepage ANSI_932] DRAWING.dxf\n"
         "  hollowtype-cadhost --register [--progid PROGID]\n"
         "  hollowtype-cadhost --unregister [--progid PROGID]\n"
         "\n"
         "DRAWING.dxf (DXF、R10〜R2018、ASCII またはバイナリ) を開き、D-Bus のセッションバスで\n"
         "CAD プログラムのオートメーションに答えます。図面は変更のたびに保存します\n"
         "(最初の保存の前に DRAWING.bak を作ります)。\n"
         "\n"
         "  --progid PROGID   答えるクラス (既定: AutoCAD.Application.24)\n"
         "  --answers FILE    点と図形の選択をこのファイルの行から答える (既定: 端末で尋ねる)\n"
         "  --codepage CP     $DWGCODEPAGE のない図面の文字コード (日本語なら ANSI_932)。図面全体が\n"
         "                    UTF-8 として読めれば UTF-8、そうでなければ CP、指定がなければ ANSI_1252\n"
         "  --register        このクラスをユーザーの登録 ($XDG_DATA_HOME/hollowtype/automation/) に書く\n"
         "  --unregister      ユーザーの登録を消す\n"
         "\n"
         "Ctrl+C (SIGINT) か SIGTERM で終わります。\n";
}

}  // namespace hollowtype
