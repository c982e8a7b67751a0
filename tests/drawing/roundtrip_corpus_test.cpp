#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "fuzz/drawing_roundtrip_check.h"
#include "tools/scratch_folder.h"

namespace hollowtype {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> SeedFiles() {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(fs::path(HOLLOWTYPE_SOURCE_DIR) / "fuzz/corpus/drawing_roundtrip")) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

std::string Seed(const std::string& name) {
  return test::ReadFileBytes(fs::path(HOLLOWTYPE_SOURCE_DIR) / "fuzz/corpus/drawing_roundtrip" / name);
}

class SeedCorpus : public ::testing::TestWithParam<std::string> {};

TEST_P(SeedCorpus, RoundTripsAndReads) {
  const std::string bytes = Seed(GetParam());
  ASSERT_FALSE(bytes.empty());
  EXPECT_EQ(CheckDrawingRoundTrip(bytes), std::nullopt);
}

// Every cut of a seed is refused or read back unchanged.
TEST_P(SeedCorpus, EveryCutIsRefusedOrKept) {
  const std::string bytes = Seed(GetParam());
  for (std::size_t size = 0; size < bytes.size(); size += 1 + bytes.size() / 300) {
    EXPECT_EQ(CheckDrawingRoundTrip(std::string_view(bytes).substr(0, size)), std::nullopt) << "cut at " << size;
  }
}

INSTANTIATE_TEST_SUITE_P(Fuzz, SeedCorpus, ::testing::ValuesIn(SeedFiles()), [](const auto& tested) {
  std::string name = tested.param.substr(0, tested.param.find('.'));
  return name;
});

}  // namespace
}  // namespace hollowtype
