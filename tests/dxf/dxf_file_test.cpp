#include "dxf/dxf_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "dxf/dxf_entities.h"
#include "tools/file_size_limit.h"
#include "tools/private_locale.h"
#include "tools/scratch_folder.h"

namespace hollowtype {
namespace {

namespace fs = std::filesystem;

using test::ReadFileBytes;
using test::WriteFileBytes;

class SaveDxfTest : public ::testing::Test {
 protected:
  void TearDown() override { test::RestoreDefaultLocale(); }
  // Only the target file may be left in the folder: no temporary beside it.
  void ExpectOnlyFile(const fs::path& file) {
    for (const auto& entry : fs::directory_iterator(folder_.Path())) EXPECT_EQ(entry.path(), file);
  }
  static DxfLines SmallFile(std::string_view layer) {
    DxfLines lines;
    AppendDxfHead(lines, kAcadVersionVariable);
    AppendLine(lines, layer, 0, 0, 1, 1);
    AppendDxfTail(lines);
    return lines;
  }
  test::ScratchFolder folder_;
};

TEST_F(SaveDxfTest, WritesTheTextWithoutByteOrderMarkAndEndsWithEofCrLf) {
  const fs::path file = folder_ / "out.dxf";
  const DxfLines lines = SmallFile("0");
  SaveDxf(lines, file);
  const std::string bytes = ReadFileBytes(file);
  EXPECT_EQ(bytes, lines.Text());
  EXPECT_EQ(bytes.substr(0, 5), "  0\r\n");
  EXPECT_EQ(bytes.substr(bytes.size() - 5), "EOF\r\n");
  ExpectOnlyFile(file);
}

TEST_F(SaveDxfTest, ReplacesAnExistingFile) {
  const fs::path file = folder_ / "out.dxf";
  WriteFileBytes(file, std::string(100000, 'x'));
  SaveDxf(SmallFile("0"), file);
  EXPECT_EQ(ReadFileBytes(file), SmallFile("0").Text());
  ExpectOnlyFile(file);
}

TEST_F(SaveDxfTest, MissingFolderIsAnErrorNamingThePath) {
  const fs::path file = folder_ / "no-such-folder" / "out.dxf";
  try {
    SaveDxf(SmallFile("0"), file);
    FAIL() << "expected DxfWriteError";
  } catch (const DxfWriteError& error) {
    EXPECT_NE(std::string(error.what()).find(file.string()), std::string::npos);
  }
}

// A write that fails half-way (here: the file size limit) must leave the old
// file as it was and no partial file behind.
TEST_F(SaveDxfTest, FailedWriteLeavesTheOldFileIntact) {
  const fs::path file = folder_ / "out.dxf";
  WriteFileBytes(file, "old contents");
  DxfLines big;
  for (int i = 0; i < 2000; ++i) AppendLine(big, "0", i, i, i + 1, i + 1);

  {
    const test::FileSizeLimit limit(4096);
    EXPECT_THROW(SaveDxf(big, file), DxfWriteError);
  }

  EXPECT_EQ(ReadFileBytes(file), "old contents");
  ExpectOnlyFile(file);
}

TEST_F(SaveDxfTest, LayerNameIsWrittenInTheLocaleCharacterSet) {
  ASSERT_TRUE(test::UsePrivateLocale("ja_JP", "EUC-JP"));
  const fs::path file = folder_ / "out.dxf";
  SaveDxf(SmallFile("文字\xF0\x9F\x98\x80"), file);  // 文字 and U+1F600, which EUC-JP cannot hold
  const std::string bytes = ReadFileBytes(file);
  EXPECT_NE(bytes.find("  8\r\n\xCA\xB8\xBB\xFA?\r\n"), std::string::npos);
}

TEST_F(SaveDxfTest, Utf8LocaleWritesUtf8LayerWithoutByteOrderMark) {
  ASSERT_TRUE(test::UsePrivateLocale("ja_JP", "UTF-8"));
  const fs::path file = folder_ / "out.dxf";
  SaveDxf(SmallFile("文字"), file);
  const std::string bytes = ReadFileBytes(file);
  EXPECT_EQ(bytes.substr(0, 3), "  0");
  EXPECT_NE(bytes.find("  8\r\n文字\r\n"), std::string::npos);
}

}  // namespace
}  // namespace hollowtype
