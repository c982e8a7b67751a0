/*
 * Checks how failures inside a command become an exit status and a line on standard error, and how
 * errors met while reading option values change kind. Most tests hand a throwing lambda to a
 * helper that runs it through ExitStatusOf with stderr captured, then compare the status and text
 * it returns. The last test calls ReadOptionValues directly and inspects the exception that comes
 * out.
 */
#include <gtest/gtest.h>

#include <functional>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include "cli/cli_grammar.h"
#include "cli/cli_options.h"
#include "fonts/installed_faces.h"

namespace hollowtype {
namespace {

constexpr const char* kUsageHint = "  (--help で使い方を表示)";
// Compared literally with the output, leading space included, so a change to the wording printed
// for an unknown face has to be made here too.
constexpr const char* kFontListHint = " 使えるフォントは hollowtype-cli --list-fonts で表示します。";

struct Ran {
  int status;
  std::string standardError;
};

// Capture must start before the command runs and end after it, since gtest allows one stderr
// capture at a time. The status is stored first so that the text is complete when it is fetched.
Ran Reported(const std::function<int()>& command) {
  testing::internal::CaptureStderr();
  const int status = ExitStatusOf("hollowtype-cli", kUsageHint, command);
  return {status, testing::internal::GetCapturedStderr()};
}

struct KindCase {
  ErrorKind kind;
  int status;
  std::string after;  // what follows the message on its line
};

class ExitStatusByKind : public testing::TestWithParam<KindCase> {};

TEST_P(ExitStatusByKind, IsTheKindsWithTheMessageOnOneLine) {
  const KindCase& c = GetParam();
  // The explicit int return type is needed: a lambda that only throws would deduce void and not
  // convert to std::function<int()>.
  const Ran ran = Reported([&]() -> int { throw ProgramError(c.kind, "値を確かめてください。"); });
  EXPECT_EQ(ran.status, c.status);
  EXPECT_EQ(ran.standardError, "hollowtype-cli: 値を確かめてください。" + c.after + "\n");
}

// Only kUsage and kUnknownFace add a hint; kBadValue shares their status but its line ends right
// after the message.
INSTANTIATE_TEST_SUITE_P(EveryKind, ExitStatusByKind,
                         testing::Values(KindCase{ErrorKind::kUsage, kExitCommandLineWrong, kUsageHint},
                                         KindCase{ErrorKind::kBadValue, kExitCommandLineWrong, ""},
                                         KindCase{ErrorKind::kUnknownFace, kExitCommandLineWrong, kFontListHint},
                                         KindCase{ErrorKind::kBadInput, kExitRunFailed, ""},
                                         KindCase{ErrorKind::kUnsupported, kExitRunFailed, ""},
                                         KindCase{ErrorKind::kIo, kExitRunFailed, ""},
                                         KindCase{ErrorKind::kInternal, kExitRunFailed, ""}));

TEST(ExitStatus, ErrorsThatAreNotOursAreReportedAsInternalOnes) {
  const Ran noMemory = Reported([]() -> int { throw std::bad_alloc(); });
  EXPECT_EQ(noMemory.status, kExitRunFailed);
  EXPECT_EQ(noMemory.standardError, "hollowtype-cli: std::bad_alloc\n");
  const Ran library = Reported([]() -> int { throw std::invalid_argument("stoi"); });
  EXPECT_EQ(library.status, kExitRunFailed);
  EXPECT_EQ(library.standardError, "hollowtype-cli: stoi\n");
}

TEST(ExitStatus, TheProgramsErrorClassesKeepTheirStatuses) {
  EXPECT_EQ(Reported([]() -> int { throw UsageError("不明なオプションです: -x"); }).status, kExitCommandLineWrong);
  const Ran face = Reported([]() -> int { throw UnknownFaceError("Nowhere Sans", {"Noto Sans"}); });
  EXPECT_EQ(face.status, kExitCommandLineWrong);
  // Only the end is compared, which leaves the wording of the face message free; the full text is
  // printed on failure.
  EXPECT_TRUE(face.standardError.ends_with(std::string(kFontListHint) + "\n")) << face.standardError;
  EXPECT_EQ(Reported([]() -> int { throw FontError("フォントが読めません。"); }).status, kExitRunFailed);
}

TEST(ExitStatus, ACommandThatEndsGivesItsOwnStatusAndSaysNothing) {
  const Ran ran = Reported([] { return 4; });
  EXPECT_EQ(ran.status, 4);
  EXPECT_EQ(ran.standardError, "");
}

// Reading the command line's values, a value that cannot be used is the
// command line's fault; any other failure keeps its kind.
TEST(ReadOptionValues, MakesAnUnusableValueTheCommandLinesFaultAndNothingElse) {
  try {
    ReadOptionValues(
        [] { throw ProgramError(ErrorKind::kBadInput, "「曲線分割数」は 1 以上 100 以下にしてください。"); });
    // Without this, a call that returned normally would pass unnoticed.
    ADD_FAILURE() << "nothing thrown";
  } catch (const OptionValueError& error) {
    EXPECT_EQ(error.Kind(), ErrorKind::kBadValue);
    EXPECT_STREQ(error.what(), "「曲線分割数」は 1 以上 100 以下にしてください。");
  }
  // kBadInput is absent because it is the kind that gets turned into kBadValue above.
  for (const ErrorKind kind : {ErrorKind::kIo, ErrorKind::kInternal, ErrorKind::kUnknownFace}) {
    try {
      ReadOptionValues([&] { throw ProgramError(kind, "x"); });
      ADD_FAILURE() << "nothing thrown";
    } catch (const ProgramError& error) {
      EXPECT_EQ(error.Kind(), kind);
    }
  }
}

}  // namespace
}  // namespace hollowtype
