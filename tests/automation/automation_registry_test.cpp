#include "automation/automation_registry.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "automation/automation_caller_check.h"
#include "tools/scratch_folder.h"

namespace hollowtype {
namespace {

namespace fs = std::filesystem;

class Registry : public ::testing::Test {
 protected:
  void SetUp() override {
    ::setenv("XDG_DATA_HOME", (folder_ / "user").c_str(), 1);
    ::setenv("XDG_DATA_DIRS", ((folder_ / "local").string() + ":" + (folder_ / "system").string()).c_str(), 1);
  }
  void Put(const std::string& where, const std::string& progId, const std::string& text) {
    fs::create_directories(folder_ / where / "hollowtype" / "automation");
    test::WriteFileBytes(folder_ / where / "hollowtype" / "automation" / (progId + ".class"), text);
  }
  test::ScratchFolder folder_;
};

TEST_F(Registry, UnregisteredProgIdIsAnErrorNamingItAndTheFolders) {
  try {
    FindClassRegistration("Nobody.Application.1");
    FAIL();
  } catch (const ClassNotRegisteredError& error) {
    const std::string message = error.what();
    EXPECT_NE(message.find("ProgID「Nobody.Application.1」は登録されていません"), std::string::npos) << message;
    EXPECT_NE(message.find((folder_ / "system").string()), std::string::npos) << message;
  }
}

// Without HOME (a service, a bare container) the user's folder is the home
// folder the password database names, never a folder relative to wherever
// the program was started.
TEST_F(Registry, UserFolderWithoutHomeIsStillAbsolute) {
  const char* home = std::getenv("HOME");
  const std::string savedHome = home ? home : "";
  ::unsetenv("HOME");
  ::unsetenv("XDG_DATA_HOME");
  const std::vector<fs::path> folders = RegistryFolders();
  if (home) ::setenv("HOME", savedHome.c_str(), 1);
  ASSERT_FALSE(folders.empty());
  EXPECT_TRUE(folders.front().is_absolute()) << folders.front();
  EXPECT_EQ(folders.front().filename(), "automation");
}

TEST_F(Registry, UserRegistrationComesBeforeTheSystemsAndTheSystemsInOrder) {
  const std::string id = "{F5C8A364-E821-5184-9029-05C659876FB6}";
  Put("system", "A.B.1", "ClassId=" + id + "\nBusName=org.example.System\n");
  Put("local", "A.B.1", "ClassId=" + id + "\nBusName=org.example.Local\n");
  EXPECT_EQ(FindClassRegistration("A.B.1").busName, "org.example.Local");
  Put("user", "A.B.1", "# mine\r\nProgID=A.B.1\r\nClassId=" + id + "\r\nBusName=org.example.User\r\n");
  const ClassRegistration found = FindClassRegistration("A.B.1");
  EXPECT_EQ(found.busName, "org.example.User");
  EXPECT_EQ(found.classId, id);
  EXPECT_EQ(found.file, folder_ / "user" / "hollowtype" / "automation" / "A.B.1.class");
}

TEST_F(Registry, BadRegistrationsAndProgIdsAreRefused) {
  Put("user", "Bad.Bus.1", "ClassId={F5C8A364-E821-5184-9029-05C659876FB6}\nBusName=org.1bad\n");
  Put("user", "Bad.Id.1", "ClassId=nonsense\nBusName=org.example.Ok\n");
  EXPECT_THROW(FindClassRegistration("Bad.Bus.1"), ClassNotRegisteredError);
  EXPECT_THROW(FindClassRegistration("Bad.Id.1"), ClassNotRegisteredError);
  for (const char* progId : {"../../etc/passwd", "a/b", "", ".hidden", "A..B"}) {
    EXPECT_FALSE(IsValidProgId(progId)) << progId;
    EXPECT_THROW(FindClassRegistration(progId), ClassNotRegisteredError) << progId;
    EXPECT_THROW(WriteUserRegistration({progId, "", "", {}}), ClassNotRegisteredError) << progId;
  }
}

TEST_F(Registry, RegisterThenFindThenUnregister) {
  const fs::path file = WriteUserRegistration(DefaultRegistration("Test.Host-App.2"));
  EXPECT_EQ(file, folder_ / "user" / "hollowtype" / "automation" / "Test.Host-App.2.class");
  const ClassRegistration found = FindClassRegistration("Test.Host-App.2");
  EXPECT_EQ(found.busName, "org.hollowtype.Automation.Test.Host_App._2");
  EXPECT_EQ(found.classId, DefaultRegistration("Test.Host-App.2").classId);
  RemoveUserRegistration("Test.Host-App.2");
  EXPECT_THROW(FindClassRegistration("Test.Host-App.2"), ClassNotRegisteredError);
}

// The file `cmake --install` puts in place is what --register writes.
TEST_F(Registry, InstalledRegistrationIsTheDefaultOne) {
  EXPECT_EQ(test::ReadFileBytes(fs::path(HOLLOWTYPE_SOURCE_DIR) / "cadhost" / "AutoCAD.Application.24.class"),
            RegistrationText(DefaultRegistration("AutoCAD.Application.24")));
}

TEST(CallerCheck, OnlyTheHostsOwnUserMayCall) {
  EXPECT_EQ(CallerRefusal(1000u, 1000u), std::nullopt);
  EXPECT_EQ(CallerRefusal(0u, 0u), std::nullopt);
  ASSERT_TRUE(CallerRefusal(1001u, 1000u));
  EXPECT_NE(CallerRefusal(1001u, 1000u)->find("ユーザー 1001 からの要求は受け付けません"), std::string::npos);
  EXPECT_TRUE(CallerRefusal(0u, 1000u));  // not even root
  EXPECT_TRUE(CallerRefusal(std::nullopt, 1000u));
}

}  // namespace
}  // namespace hollowtype
