// The installation as a user gets it: `cmake --install` into a fresh prefix,
// then the programs, the desktop entry, the icons, the manual page and the
// README found there; and the Debian package that cpack makes of the same
// installation, its control data and contents written to the test log.
#include <gtest/gtest.h>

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
    const CommandResult install = RunCommand(ShellQuote(HOLLOWTYPE_CMAKE) + " --install " +
                                             ShellQuote(HOLLOWTYPE_BINARY_DIR) + " --prefix " + ShellQuote(Prefix()));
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

TEST_F(Installation, BothProgramsAnswerHelpFromThePrefixWithoutADisplay) {
  for (const std::string program : {"hollowtype", "hollowtype-cli"}) {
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

TEST_F(Installation, DesktopEntryIsValidAndNamesTheInstalledProgramAndIcon) {
  const fs::path entry = Prefix() / "share" / "applications" / "hollowtype.desktop";
  ASSERT_TRUE(fs::is_regular_file(entry)) << entry;
  const CommandResult validation = RunCommand(ShellQuote(HOLLOWTYPE_DESKTOP_FILE_VALIDATE) + " " + ShellQuote(entry.string()));
  EXPECT_EQ(validation.status, 0) << validation.output;
  EXPECT_EQ(validation.output, "") << "hints or warnings";

  const std::string text = ReadFileBytes(entry);
  for (const char* line : {"\nName=Hollowtype\n", "\nName[ja]=", "\nExec=hollowtype\n", "\nIcon=hollowtype\n",
                           "\nCategories=Graphics;"}) {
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
  const CommandResult parsed = RunCommand(
      ShellQuote(HOLLOWTYPE_PYTHON3) + " -c 'import sys, xml.etree.ElementTree as t; r = t.parse(sys.argv[1]).getroot(); "
                                       "print(r.tag, r.get(\"viewBox\"), len(list(r.iter(\"{http://www.w3.org/2000/svg}line\"))))' " +
      ShellQuote((Prefix() / "share/icons/hicolor/scalable/apps/hollowtype.svg").string()));
  EXPECT_EQ(parsed.status, 0) << parsed.output;
  EXPECT_EQ(parsed.output.rfind("{http://www.w3.org/2000/svg}svg 0 0 256 256 ", 0), 0u) << parsed.output;
  EXPECT_NE(svg.find("clip-path=\"url(#letter)\""), std::string::npos);
}

TEST_F(Installation, ManualPageReadsAndCoversEveryOptionOfTheHelp) {
  const fs::path page = Prefix() / "share/man/man1/hollowtype-cli.1.gz";
  ASSERT_TRUE(fs::is_regular_file(page)) << page;
  // Without hyphenation or justification, every option stays one word.
  const CommandResult man = RunCommand("LC_ALL=C.UTF-8 MANWIDTH=100 man --nh --nj -l " + ShellQuote(page.string()));
  ASSERT_EQ(man.status, 0) << man.output;
  EXPECT_NE(man.output.find("hollowtype-cli - "), std::string::npos) << man.output;
  EXPECT_EQ(man.output.find("warning"), std::string::npos) << man.output;
  EXPECT_NE(man.output.find("\"ＭＳ Ｐ明朝\""), std::string::npos) << "Japanese face names lost:\n" << man.output;

  const CommandResult help =
      RunCommand(WithoutDisplay(ShellQuote((Prefix() / "bin" / "hollowtype-cli").string()) + " --help"));
  const std::vector<std::string> options = OptionsOfHelp(help.output);
  ASSERT_GE(options.size(), 5u) << help.output;
  for (const std::string& option : options) {
    EXPECT_NE(man.output.find(option), std::string::npos) << option << " missing in the manual page";
  }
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
       {"libc6", "libstdc++6", "libfreetype6", "libfontconfig1", "libpolyclipping22", "libqt6core6", "libqt6gui6",
        "libqt6widgets6", "fonts-ipafont-mincho", "fonts-ipafont-gothic", "qt6-translations-l10n"}) {
    EXPECT_TRUE(named.contains(package)) << package << " not in Depends: " << depends.output;
  }

  // The same files as the installation, under /usr.
  const fs::path root = *scratch_ / "unpacked";
  ASSERT_EQ(RunCommand("dpkg-deb -x " + deb + " " + ShellQuote(root.string())).status, 0);
  EXPECT_EQ(FilesBelow(root / "usr"), FilesBelow(Prefix()));
  for (const std::string program : {"hollowtype", "hollowtype-cli"}) {
    const CommandResult help = RunCommand(WithoutDisplay(ShellQuote((root / "usr/bin" / program).string()) + " --help"));
    EXPECT_EQ(help.status, 0) << program << ": " << help.output;
  }
}

}  // namespace
}  // namespace hollowtype::test
