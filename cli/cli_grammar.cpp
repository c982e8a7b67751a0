#include "cli/cli_grammar.h"

#include <exception>
#include <iostream>

#include "cli/cli_options.h"
#include "cli/cli_output.h"
#include "create/lettering_options.h"
#include "create/number_parsing.h"
#include "fonts/installed_faces.h"
#include "hatch/hatch_family.h"
#include "shapes/shaping_limits.h"
#include "text/ansi_code_page.h"
#include "text/messages.h"

namespace hollowtype {

std::string LongOptionName(const std::string& argument) {
  if (argument == "-o") return "--output";
  if (argument == "-h") return "--help";
  return argument;
}

void ThrowRepeatedOption(const std::string& argument) {
  throw UsageError(Format(Tr("オプション {1} が 2 回以上指定されています。"), {argument}));
}

void ThrowMissingValue(const std::string& argument) {
  throw UsageError(Format(Tr("オプション {1} には値が必要です。"), {argument}));
}

void ThrowUnknownOption(const std::string& argument) {
  throw UsageError(Format(Tr("不明なオプションです: {1}"), {argument}));
}

void ThrowValueOfAFlag(const std::string& name) {
  throw UsageError(Format(Tr("オプション {1} は値を取りません。"), {name}));
}

std::optional<std::pair<std::string, std::string>> SplitAttachedValue(const std::string& argument) {
  const std::size_t equals = argument.find('=');
  if (!argument.starts_with("--") || argument.size() < 3 || equals == std::string::npos || equals < 3) {
    return std::nullopt;
  }
  return std::pair{argument.substr(0, equals), argument.substr(equals + 1)};
}

void ReadOptionValues(const std::function<void()>& read) {
  try {
    read();
  } catch (const InvalidNumberError& error) {
    throw OptionValueError(error.what());
  } catch (const OutOfRangeError& error) {
    throw OptionValueError(error.what());
  } catch (const HatchParameterError& error) {
    throw OptionValueError(error.what());
  } catch (const ReferenceCharacterError& error) {
    throw OptionValueError(error.what());
  }
}

std::string Decoded(const std::string& bytes, std::string_view argument) {
  try {
    return DecodeLocaleText(bytes);
  } catch (const TextEncodingError& error) {
    throw TextEncodingError(std::string(argument) + ": " + error.what());
  }
}

int ExitStatusOf(std::string_view program, const std::string& usageHint, const std::function<int()>& command) {
  const auto print = [&](const std::string& message) { PrintError(program, message); };
  try {
    return command();
  } catch (const UsageError& error) {
    print(std::string(error.what()) + usageHint);
    return kExitCommandLineWrong;
  } catch (const OptionValueError& error) {
    print(error.what());
    return kExitCommandLineWrong;
  } catch (const TextEncodingError& error) {
    print(error.what());
    return kExitCommandLineWrong;
  } catch (const ShapingLimitError& error) {
    // A tolerance, height or offset that would take more points than a run
    // can work through: a value of the command line to change.
    print(error.what());
    return kExitCommandLineWrong;
  } catch (const UnknownFaceError& error) {
    // A face the user named that this machine lacks: the list of faces helps.
    print(std::string(error.what()) + Tr(" 使えるフォントは hollowtype-cli --list-fonts で表示します。"));
    return kExitCommandLineWrong;
  } catch (const std::exception& error) {
    // Every failure of a run ends here with its own message, as the window's
    // error box shows it; nothing has been written.
    print(error.what());
    return kExitRunFailed;
  }
}

}  // namespace hollowtype
