#include "cli/cli_grammar.h"

#include <exception>
#include <iostream>

#include "cli/cli_options.h"
#include "cli/cli_output.h"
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
  } catch (const ProgramError& error) {
    // A value that cannot be used is the command line's to change here;
    // any other failure stays what it is.
    if (error.Kind() != ErrorKind::kBadInput) throw;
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

int ExitStatusFor(ErrorKind kind) {
  switch (kind) {
    case ErrorKind::kUsage:
    case ErrorKind::kBadValue:
    case ErrorKind::kUnknownFace: return kExitCommandLineWrong;
    case ErrorKind::kBadInput:
    case ErrorKind::kUnsupported:
    case ErrorKind::kIo:
    case ErrorKind::kInternal: break;
  }
  // Every other failure of a run ends with its own message, as the window's
  // error box shows it; nothing has been written.
  return kExitRunFailed;
}

namespace {

// What follows the message of an error of `kind`: the way to the help after
// a usage error, the list of faces after a face that this machine lacks.
std::string HintAfter(ErrorKind kind, const std::string& usageHint) {
  if (kind == ErrorKind::kUsage) return usageHint;
  if (kind == ErrorKind::kUnknownFace) return Tr(" 使えるフォントは hollowtype-cli --list-fonts で表示します。");
  return "";
}

int Reported(std::string_view program, const std::string& usageHint, const ProgramError& error) {
  PrintError(program, error.what() + HintAfter(error.Kind(), usageHint));
  return ExitStatusFor(error.Kind());
}

}  // namespace

int ExitStatusOf(std::string_view program, const std::string& usageHint, const std::function<int()>& command) {
  try {
    return command();
  } catch (const ProgramError& error) {
    return Reported(program, usageHint, error);
  } catch (const std::exception& error) {
    return Reported(program, usageHint, InternalError(error));
  }
}

}  // namespace hollowtype
