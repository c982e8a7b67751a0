// A caller under another Unix user is refused by the host, on a bus of the
// test's own that lets every user connect. Needs root to run the caller as
// another user; the comparison itself is tested in CallerCheck.

#include <grp.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

#include "automation/automation_registry.h"
#include "cadhost/host_process.h"
#include "tools/scratch_folder.h"

namespace hollowtype {
namespace {

namespace fs = std::filesystem;
using test::ChildProcess;
using test::WaitFor;

constexpr uid_t kOtherUser = 65534;  // nobody

// Runs the probe as `uid` on the bus at `address`; its output.
std::string ProbeAs(uid_t uid, const fs::path& probe, const std::string& address, const std::string& busName) {
  int output[2];
  if (::pipe(output) != 0) return "pipe failed";
  const std::string environment = "DBUS_SESSION_BUS_ADDRESS=" + address;
  char* envp[] = {const_cast<char*>(environment.c_str()), const_cast<char*>("HOME=/"), nullptr};
  char* argv[] = {const_cast<char*>(probe.c_str()), const_cast<char*>(busName.c_str()), nullptr};
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::dup2(output[1], STDOUT_FILENO);
    ::dup2(output[1], STDERR_FILENO);
    if (uid != ::getuid() && (::setgroups(0, nullptr) != 0 || ::setgid(uid) != 0 || ::setuid(uid) != 0)) ::_exit(126);
    ::execve(probe.c_str(), argv, envp);
    ::_exit(127);
  }
  ::close(output[1]);
  std::string text;
  char buffer[1024];
  ssize_t n;
  while ((n = ::read(output[0], buffer, sizeof buffer)) > 0) text.append(buffer, static_cast<std::size_t>(n));
  ::close(output[0]);
  int status = 0;
  ::waitpid(pid, &status, 0);
  return text + "(status " + std::to_string(WEXITSTATUS(status)) + ")";
}

TEST(RefusedCaller, AnotherUsersCallIsRefusedWithAReason) {
  if (::geteuid() != 0) GTEST_SKIP() << "running a caller as another user needs root";
  test::ScratchFolder folder;
  ::chmod(folder.Path().c_str(), 0755);
  const fs::path probe = folder / "automation-probe";
  fs::copy_file(HOLLOWTYPE_AUTOMATION_PROBE, probe);
  ::chmod(probe.c_str(), 0755);
  test::WriteFileBytes(folder / "bus.conf", test::BusOfEveryUserConfig(folder / "bus"));
  ChildProcess bus("/usr/bin/dbus-daemon",
                   {"--config-file=" + (folder / "bus.conf").string(), "--nofork", "--print-address"}, folder.Path());
  ASSERT_TRUE(WaitFor([&] { return bus.Output().find('\n') != std::string::npos; })) << bus.Errors();
  const std::string address = bus.Output().substr(0, bus.Output().find('\n'));

  ::setenv("XDG_DATA_HOME", (folder / "data").c_str(), 1);
  const ClassRegistration registration = DefaultRegistration("HollowtypeTest.Refusal" + std::to_string(::getpid()));
  WriteUserRegistration(registration);
  test::WriteFileBytes(folder / "d.dxf",
                       "  0\nSECTION\n  2\nHEADER\n  9\n$CLAYER\n  8\nL1\n  0\nENDSEC\n"
                       "  0\nSECTION\n  2\nENTITIES\n  0\nENDSEC\n  0\nEOF\n");
  fs::create_directories(folder / "host");
  ChildProcess host(HOLLOWTYPE_CADHOST, {"--progid", registration.progId, (folder / "d.dxf").string()}, folder / "host",
                    {{"DBUS_SESSION_BUS_ADDRESS", address}});
  ASSERT_TRUE(WaitFor([&] { return !host.Running() || host.Output().find(registration.busName) != std::string::npos; }))
      << host.Output() << host.Errors();
  ASSERT_TRUE(host.Running()) << host.Errors();

  EXPECT_EQ(ProbeAs(::getuid(), probe, address, registration.busName), "ok L1\n(status 0)");
  const std::string refused = ProbeAs(kOtherUser, probe, address, registration.busName);
  EXPECT_NE(refused.find("org.hollowtype.Automation.Error.AccessDenied"), std::string::npos) << refused;
  EXPECT_NE(refused.find("ユーザー 65534 からの要求は受け付けません"), std::string::npos) << refused;
  EXPECT_NE(refused.find("(status 3)"), std::string::npos) << refused;
  host.Stop(SIGTERM);
  bus.Stop(SIGTERM);
}

}  // namespace
}  // namespace hollowtype
