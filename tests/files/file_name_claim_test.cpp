/*
 * Has several claims ask for the same usual path and checks which names they get: the path itself,
 * then the stem with "-2", "-3" before the extension. A name comes free when its claim is
 * destroyed or when the process holding it dies. Each test works in a scratch folder of its own,
 * so the numbering starts afresh.
 */
#include "files/file_name_claim.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tools/scratch_folder.h"

namespace hollowtype {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> Names(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

TEST(FileNameClaim, RunsAtOnceGetNamesOfTheirOwnAndAFreedNameIsTakenAgain) {
  test::ScratchFolder folder;
  const fs::path usual = folder / "hollowtype-cli.dxf";
  FileNameClaim first;
  EXPECT_EQ(first.Claim(usual), usual);
  EXPECT_EQ(first.Claim(folder / "other.dxf"), usual);  // one name a claim
  {
    // The inner scope destroys both claims at its end while `first` lives on, so the next claim
    // gets the lowest free number, 2, and not 4.
    FileNameClaim second, third;
    EXPECT_EQ(second.Claim(usual), folder / "hollowtype-cli-2.dxf");
    EXPECT_EQ(third.Claim(usual), folder / "hollowtype-cli-3.dxf");
  }
  FileNameClaim again;
  EXPECT_EQ(again.Claim(usual), folder / "hollowtype-cli-2.dxf");
  // The claims write no file of theirs but the hidden lock.
  EXPECT_EQ(Names(folder.Path()), std::vector<std::string>{".hollowtype-cli.dxf.lock"});
}

// A claim is held by the process that made it until it ends, even by SIGKILL.
TEST(FileNameClaim, AnotherProcessHoldsItsNameUntilItEnds) {
  test::ScratchFolder folder;
  const fs::path usual = folder / "hollowtype.dxf";
  // The child sends one byte once it has its claim. Without that wait the parent could claim first
  // and take the usual name itself.
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  const pid_t child = ::fork();
  if (child == 0) {
    FileNameClaim claim;
    const bool usualName = claim.Claim(usual) == usual;
    [[maybe_unused]] const auto written = ::write(ready[1], usualName ? "y" : "n", 1);
    ::pause();
    ::_exit(0);
  }
  char answer = 0;
  ASSERT_EQ(::read(ready[0], &answer, 1), 1);
  EXPECT_EQ(answer, 'y');
  {
    FileNameClaim claim;
    EXPECT_EQ(claim.Claim(usual), folder / "hollowtype-2.dxf");
  }
  ::kill(child, SIGKILL);
  ::waitpid(child, nullptr, 0);
  // Made only after waitpid: kill merely sends the signal, and the name is held until the child
  // has really ended.
  FileNameClaim claim;
  EXPECT_EQ(claim.Claim(usual), usual);
  ::close(ready[0]);
  ::close(ready[1]);
}

}  // namespace
}  // namespace hollowtype
