// The installation as a user gets it: `cmake --install --strip` into a fresh
// prefix, then the programs, the desktop entry, the icons, the manual pages,
// the licence and the README found there, and where the installed programs
// keep their files; and the Debian package that cpack makes of the same
// installation, its control data, contents and lintian's report written to
// the test log.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QImage>
#include <algorithm>
#include <filesystem>
#include <iostream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tools/run_command.h"
#include "tools/scratch_folder.h"

namespace hollowtype::test {
namespace {

namespace fs = std::filesystem;

// Runs with no display at all: what is checked here must not need one.
std::string WithoutDisplay(const std::string& command) {
  return "env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM LC_ALL=C.UTF-8 " + command;
}

// Every file below `root`, as a path relative to it.
std::set<std::string> FilesBelow(const fs::path& root) {
  std::set<std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    if (!entry.is_directory()) files.insert(fs::relative(entry.path(), root).string());
  }
  return files;
}

std::vector<std::string> IconSizes() {
  std::vector<std::string> sizes;
  std::istringstream list(HOLLOWTYPE_ICON_SIZES);
  for (std::string size; list >> size;) sizes.push_back(size);
  return sizes;
}

// The option names in a --help text: the words starting with "-" in the
// lines that introduce options.
std::vector<std::string> OptionsOfHelp(const std::string& help) {
  static const std::regex optionLine(R"(^\s+(-[^ ]+(, -[^ ]+)*))");
  static const std::regex option(R"(--?[A-Za-z][A-Za-z-]*)");
  std::vector<std::string> options;
  std::istringstream lines(help);
  for (std::string line; std::getline(lines, line);) {
    std::smatch introduction;
    if (!std::regex_search(line, introduction, optionLine)) continue;
    const std::string names = introduction[1];
    for (auto it = std::sregex_iterator(names.begin(), names.end(), option); it != std::sregex_iterator(); ++it) {
      options.push_back(it->str());
    }
  }
  return options;
}

// The package names of a Depends field ("a (>= 1), b | c" gives a, b and c).
std::set<std::string> PackageNames(const std::string& field) {
  static const std::regex name(R"((^|[,|])\s*([a-z0-9][a-z0-9+.-]*))");
  std::set<std::string> names;
  for (auto it = std::sregex_iterator(field.begin(), field.end(), name); it != std::sregex_iterator(); ++it) {
    names.insert((*it)[2]);
  }
  return names;
}

// The installation, made once for the tests of a process.
class Installation : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    scratch_ = new ScratchFolder;
    // As the README installs: stripped.
    const CommandResult install =
        RunCommand(ShellQuote(HOLLOWTYPE_CMAKE) + " --install " + ShellQuote(HOLLOWTYPE_BINARY_DIR) +
                   " --strip --prefix " + ShellQuote(Prefix()));
    installOutput_ = new std::string(install.output);
    installed_ = install.status == 0;
  }
  static void TearDownTestSuite() {
    delete scratch_;
    delete installOutput_;
  }
  void SetUp() override { ASSERT_TRUE(installed_) << *installOutput_; }

  static fs::path Prefix() { return *scratch_ / "prefix"; }
  static fs::path Work() { return *scratch_ / "work"; }

  static ScratchFolder* scratch_;
  static std::string* installOutput_;
  static bool installed_;
};

ScratchFolder* Installation::scratch_ = nullptr;
std::string* Installation::installOutput_ = nullptr;
bool Installation::installed_ = false;

TEST_F(Installation, EveryProgramAnswersHelpFromThePrefixWithoutADisplay) {
  for (const std::string program : {"hollowtype", "hollowtype-cli", "hollowtype-cadhost"}) {
    const fs::path installed = Prefix() / "bin" / program;
    const CommandResult help = RunCommand(WithoutDisplay(ShellQuote(installed.string()) + " --help"));
    EXPECT_EQ(help.status, 0) << program << ": " << help.output;
    EXPECT_EQ(help.output.rfind("Usage: " + program + " ", 0), 0u) << help.output;
  }
}

TEST_F(Installation, InstalledCommandLineWritesLettering) {
  fs::create_directories(Work());
  const fs::path file = Work() / "lettering.dxf";
  const CommandResult run = RunCommand(WithoutDisplay(ShellQuote((Prefix() / "bin" / "hollowtype-cli").string()) +
                                                      " '袋文字 A' -o " + ShellQuote(file.string())));
  ASSERT_EQ(run.status, 0) << run.output;
  const std::string dxf = ReadFileBytes(file);
  EXPECT_NE(dxf.find("AC1009"), std::string::npos);
  EXPECT_NE(dxf.find("POLYLINE"), std::string::npos);
}

// The installed command line starts its CAD client from libexec for --cad:
// without a registered CAD program the client itself answers (exit 1 with its
// message), never a client that cannot be found.
TEST_F(Installation, InstalledCommandLineStartsItsCadClient) {
  EXPECT_TRUE(fs::is_regular_file(Prefix() / "libexec" / "hollowtype" / "hollowtype-cli-cad"));
  fs::create_directories(Work());
  const std::string work = ShellQuote(Work().string());
  const CommandResult run =
      RunCommand("cd " + work + " && " +
                 WithoutDisplay("XDG_DATA_HOME=" + work + " XDG_DATA_DIRS=" + work + " " +
                                ShellQuote((Prefix() / "bin" / "hollowtype-cli").string()) + " A --cad"));
  EXPECT_EQ(run.status, 1) << run.output;
  EXPECT_NE(run.output.find("is not registered"), std::string::npos) << run.output;
}

// Whether the process `pid` has a handler for `signal` (its SigCgt mask).
bool CatchesSignal(pid_t pid, int signal) {
  std::istringstream status(ReadFileBytes("/proc/" + std::to_string(pid) + "/status"));
  for (std::string line; std::getline(status, line);) {
    if (line.rfind("SigCgt:", 0) == 0) return (std::stoull(line.substr(7), nullptr, 16) >> (signal - 1)) & 1;
  }
  return false;
}

// An installed program never writes beside itself, though it may (root, or a
// prefix of the user's own): the window keeps its settings in the user's
// config folder and the drawing-mode file of the command line goes to the
// cache folder.
TEST_F(Installation, InstalledProgramsWriteNothingInTheirFolder) {
  const fs::path bin = Prefix() / "bin";
  ASSERT_EQ(::access(bin.c_str(), W_OK), 0) << "the test needs a prefix it may write, as root has /usr";
  const std::set<std::string> installed = FilesBelow(bin);
  const fs::path home = *scratch_ / "home";
  fs::create_directories(home);
  const std::string environment =
      "env -u DISPLAY -u WAYLAND_DISPLAY LC_ALL=C.UTF-8 QT_QPA_PLATFORM=offscreen HOME=" + ShellQuote(home.string()) +
      " XDG_CONFIG_HOME=" + ShellQuote((home / "config").string()) +
      " XDG_CACHE_HOME=" + ShellQuote((home / "cache").string()) +
      " XDG_DATA_HOME=" + ShellQuote((home / "data").string()) +
      " XDG_DATA_DIRS=" + ShellQuote((Prefix() / "share").string()) + " ";

  // The window, started and ended as a logout ends it (SIGTERM closes it,
  // and it writes its settings).
  const pid_t window = ::fork();
  ASSERT_GE(window, 0);
  if (window == 0) {
    const std::string command = "exec " + environment + ShellQuote((bin / "hollowtype").string()) + " >/dev/null 2>&1";
    ::execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
    ::_exit(127);
  }
  for (int i = 0; i < 500 && !CatchesSignal(window, SIGTERM); ++i) ::usleep(20000);
  EXPECT_TRUE(CatchesSignal(window, SIGTERM));
  ::kill(window, SIGTERM);
  int status = 0;
  ASSERT_EQ(::waitpid(window, &status, 0), window);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  EXPECT_NE(ReadFileBytes(home / "config/hollowtype/hollowtype.ini").find("[Holtex]"), std::string::npos);

  // The command line in drawing mode without a CAD program: the file is
  // written all the same, in the cache folder.
  const CommandResult cad =
      RunCommand(environment + ShellQuote((bin / "hollowtype-cli").string()) + " 'A' --cad --font IPAMincho");
  EXPECT_EQ(cad.status, 3) << cad.output;
  const fs::path drawingModeFile = home / "cache/hollowtype/hollowtype-cli.dxf";
  EXPECT_NE(cad.output.find("Wrote " + drawingModeFile.string()), std::string::npos) << cad.output;
  EXPECT_TRUE(fs::is_regular_file(drawingModeFile));

  EXPECT_EQ(FilesBelow(bin), installed);
}

TEST_F(Installation, DesktopEntryIsValidAndNamesTheInstalledProgramAndIcon) {
  const fs::path entry = Prefix() / "share" / "applications" / "hollowtype.desktop";
  ASSERT_TRUE(fs::is_regular_file(entry)) << entry;
  const CommandResult validation =
      RunCommand(ShellQuote(HOLLOWTYPE_DESKTOP_FILE_VALIDATE) + " " + ShellQuote(entry.string()));
  EXPECT_EQ(validation.status, 0) << validation.output;
  EXPECT_EQ(validation.output, "") << "hints or warnings";

  const std::string text = ReadFileBytes(entry);
  for (const char* line :
       {"\nName=Hollowtype\n", "\nName[ja]=", "\nExec=hollowtype\n", "\nIcon=hollowtype\n", "\nCategories=Graphics;"}) {
    EXPECT_NE(text.find(line), std::string::npos) << line << " not in\n" << text;
  }
  EXPECT_TRUE(fs::is_regular_file(Prefix() / "bin" / "hollowtype"));
  EXPECT_TRUE(fs::is_regular_file(Prefix() / "share/icons/hicolor/scalable/apps/hollowtype.svg"));
}

TEST_F(Installation, IconIsTheHatchedLetterInEveryThemeSize) {
  ASSERT_FALSE(IconSizes().empty());
  for (const std::string& size : IconSizes()) {
    const fs::path file = Prefix() / "share/icons/hicolor" / (size + "x" + size) / "apps/hollowtype.png";
    QImage icon;
    ASSERT_TRUE(icon.load(QString::fromStdString(file.string()), "PNG")) << file;
    EXPECT_EQ(icon.width(), std::stoi(size)) << file;
    EXPECT_EQ(icon.height(), std::stoi(size)) << file;
    // A letter on a transparent ground: blue outline, green hatch.
    int transparent = 0, blue = 0, green = 0;
    for (int y = 0; y < icon.height(); ++y) {
      for (int x = 0; x < icon.width(); ++x) {
        const QColor pixel = icon.pixelColor(x, y);
        if (pixel.alpha() == 0) ++transparent;
        if (pixel.alpha() > 128 && pixel.blue() > 2 * std::max(pixel.red(), pixel.green())) ++blue;
        if (pixel.alpha() > 128 && pixel.green() > 2 * std::max(pixel.red(), pixel.blue())) ++green;
      }
    }
    EXPECT_GT(transparent, 0) << file;
    EXPECT_GT(blue, 0) << file;
    EXPECT_GT(green, 0) << file;
  }

  const std::string svg = ReadFileBytes(Prefix() / "share/icons/hicolor/scalable/apps/hollowtype.svg");
  const CommandResult parsed =
      RunCommand(ShellQuote(HOLLOWTYPE_PYTHON3) +
                 " -c 'import sys, xml.etree.ElementTree as t; r = t.parse(sys.argv[1]).getroot(); "
                 "print(r.tag, r.get(\"viewBox\"), len(list(r.iter(\"{http://www.w3.org/2000/svg}line\"))))' " +
                 ShellQuote((Prefix() / "share/icons/hicolor/scalable/apps/hollowtype.svg").string()));
  EXPECT_EQ(parsed.status, 0) << parsed.output;
  EXPECT_EQ(parsed.output.rfind("{http://www.w3.org/2000/svg}svg 0 0 256 256 ", 0), 0u) << parsed.output;
  EXPECT_NE(svg.find("clip-path=\"url(#letter)\""), std::string::npos);
}

TEST_F(Installation, ManualPagesReadAndCoverEveryOptionOfTheHelp) {
  struct Page {
    std::string program;
    std::size_t optionsAtLeast;
  };
  for (const Page& p : {Page{"hollowtype-cli", 5}, Page{"hollowtype-cadhost", 5}, Page{"hollowtype", 0}}) {
    const fs::path page = Prefix() / "share/man/man1" / (p.program + ".1.gz");
    ASSERT_TRUE(fs::is_regular_file(page)) << page;
    // Without hyphenation or justification, every option stays one word.
    const CommandResult man = RunCommand("LC_ALL=C.UTF-8 MANWIDTH=100 man --nh --nj -l " + ShellQuote(page.string()));
    ASSERT_EQ(man.status, 0) << man.output;
    EXPECT_NE(man.output.find(p.program + " - "), std::string::npos) << man.output;
    EXPECT_EQ(man.output.find("warning"), std::string::npos) << man.output;

    const CommandResult help =
        RunCommand(WithoutDisplay(ShellQuote((Prefix() / "bin" / p.program).string()) + " --help"));
    const std::vector<std::string> options = OptionsOfHelp(help.output);
    ASSERT_GE(options.size(), p.optionsAtLeast) << help.output;
    for (const std::string& option : options) {
      EXPECT_NE(man.output.find(option), std::string::npos) << option << " missing in the manual page of " << p.program;
    }
    if (p.program == "hollowtype-cli") {
      EXPECT_NE(man.output.find("\"ＭＳ Ｐ明朝\""), std::string::npos) << "Japanese face names lost:\n" << man.output;
    }
  }
}

// The licence: LICENSE in the sources, the same text in the Debian copyright
// file of the installation, and the history of the package.
TEST_F(Installation, LicenceAndHistoryAreInTheDocumentationFolder) {
  const std::string licence = ReadFileBytes(fs::path(HOLLOWTYPE_SOURCE_DIR) / "LICENSE");
  EXPECT_EQ(licence.rfind("MIT License\n\nCopyright (c) ", 0), 0u);
  EXPECT_NE(licence.find(" The Hollowtype authors\n"), std::string::npos);
  const std::string copyright = ReadFileBytes(Prefix() / "share/doc/hollowtype/copyright");
  EXPECT_NE(copyright.find("\nCopyright: 2026 The Hollowtype authors\nLicense: Expat\n"), std::string::npos);
  // The licence text, as the copyright file indents it (an empty line is " .").
  std::string indented;
  std::istringstream lines(licence.substr(licence.find("Permission is hereby granted")));
  for (std::string line; std::getline(lines, line);) indented += line.empty() ? " .\n" : " " + line + "\n";
  EXPECT_NE(copyright.find(indented), std::string::npos) << indented;

  const CommandResult history =
      RunCommand("zcat " + ShellQuote((Prefix() / "share/doc/hollowtype/changelog.gz").string()) +
                 " | dpkg-parsechangelog -l - -S Version");
  EXPECT_EQ(history.status, 0) << history.output;
  EXPECT_EQ(history.output, std::string(HOLLOWTYPE_VERSION) + "\n");
}

TEST_F(Installation, ReadmeIsInstalledAsItIs) {
  EXPECT_EQ(ReadFileBytes(Prefix() / "share/doc/hollowtype/README.md"),
            ReadFileBytes(fs::path(HOLLOWTYPE_SOURCE_DIR) / "README.md"));
}

// The package holds the installation, depends on what the binaries link and
// on the fonts and translations they open at run time, and its programs run.
// Installing it needs root and a clean system; that stays out of the suite.
TEST_F(Installation, DebianPackageHoldsTheInstallationAndItsRunTimeNeeds) {
  const fs::path output = *scratch_ / "package";
  const CommandResult cpack = RunCommand(ShellQuote(HOLLOWTYPE_CPACK) + " --config " +
                                         ShellQuote(std::string(HOLLOWTYPE_BINARY_DIR) + "/CPackConfig.cmake") +
                                         " -G DEB -B " + ShellQuote(output.string()));
  ASSERT_EQ(cpack.status, 0) << cpack.output;
  std::vector<fs::path> packages;
  for (const auto& entry : fs::directory_iterator(output)) {
    if (entry.path().extension() == ".deb") packages.push_back(entry.path());
  }
  ASSERT_EQ(packages.size(), 1u) << cpack.output;
  const std::string deb = ShellQuote(packages[0].string());

  const CommandResult info = RunCommand("dpkg-deb --info " + deb);
  const CommandResult contents = RunCommand("dpkg-deb --contents " + deb);
  std::cout << "---- " << packages[0].filename().string() << "\n" << info.output << contents.output << "----\n";
  ASSERT_EQ(info.status, 0);
  ASSERT_EQ(contents.status, 0);

  const CommandResult depends = RunCommand("dpkg-deb --field " + deb + " Depends");
  const std::set<std::string> named = PackageNames(depends.output);
  for (const char* package :
       {"libc6", "libstdc++6", "libfreetype6", "libfontconfig1", "libpolyclipping22", "libharfbuzz0b", "libqt6core6",
        "libqt6gui6", "libqt6widgets6", "fonts-ipafont-mincho", "fonts-ipafont-gothic", "qt6-translations-l10n"}) {
    EXPECT_TRUE(named.contains(package)) << package << " not in Depends: " << depends.output;
  }

  // The same files as the installation, under /usr.
  const fs::path root = *scratch_ / "unpacked";
  ASSERT_EQ(RunCommand("dpkg-deb -x " + deb + " " + ShellQuote(root.string())).status, 0);
  EXPECT_EQ(FilesBelow(root / "usr"), FilesBelow(Prefix()));
  for (const std::string program : {"hollowtype", "hollowtype-cli", "hollowtype-cadhost"}) {
    const CommandResult help =
        RunCommand(WithoutDisplay(ShellQuote((root / "usr/bin" / program).string()) + " --help"));
    EXPECT_EQ(help.status, 0) << program << ": " << help.output;
    // Installed stripped.
    EXPECT_EQ(RunCommand("file -b " + ShellQuote((root / "usr/bin" / program).string())).output.find("not stripped"),
              std::string::npos)
        << program;
  }

  // lintian, Debian's own check of packages, finds no error.
  const CommandResult lintian = RunCommand(ShellQuote(HOLLOWTYPE_LINTIAN) + " " + deb);
  std::cout << "---- lintian\n" << lintian.output << "----\n";
  EXPECT_EQ(lintian.output.find("\nE: "), std::string::npos) << lintian.output;
  EXPECT_NE(lintian.output.rfind("E: ", 0), 0u) << lintian.output;
}

}  // namespace
}  // namespace hollowtype::test
