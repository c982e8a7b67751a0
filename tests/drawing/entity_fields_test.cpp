#include "drawing/entity_fields.h"

#include <gtest/gtest.h>

#include <string>

namespace hollowtype {
namespace {

// Values of a made-up entity, each field's default one its groups never give.
struct Sample {
  std::string name = "unnamed";
  double size = -1;
  int count = -1;
  double x = -1, y = -1, z = -1;
  bool hasAt = false;
  double atX = -1, atY = -1, atZ = -1;
};

constexpr GroupDef kName{"name", 1, ""};
constexpr GroupDef kSize{"size", 40, "2.5"};
constexpr GroupDef kCount{"count", 70, "4"};
constexpr PointDef kCorner{"corner", 10, 0, 0, 9};
constexpr PointDef kAt{"at", 11, 0, 0, 0};

constexpr FieldBinding<Sample> kSampleFields[] = {
    StringField<Sample>{&kName, &Sample::name},
    RealField<Sample>{&kSize, &Sample::size},
    IntegerField<Sample>{&kCount, &Sample::count},
    PointField<Sample>{&kCorner, &Sample::x, &Sample::y, &Sample::z},
    PointField<Sample>{&kAt, &Sample::atX, &Sample::atY, &Sample::atZ, &Sample::hasAt},
};

struct Read {
  Sample values;
  std::vector<std::string> notNumbers;
  std::vector<int> notDecoded;
};

// Reads the fields of the one entity of an R12 drawing holding `groups`.
Read ReadSample(const std::string& groups) {
  const Drawing drawing =
      Drawing::Read("  0\nSECTION\n  2\nENTITIES\n  0\nSAMPLE\n" + groups + "  0\nENDSEC\n  0\nEOF\n");
  Read read;
  FieldReader reader(drawing, drawing.Index().entities.at(0).groups, read.notNumbers, read.notDecoded);
  reader.Read<Sample>(kSampleFields, read.values);
  return read;
}

TEST(FieldReader, ReadsEachFieldFromItsGroup) {
  const Read read = ReadSample(" 70\n    12\n  1\nPLATE\n 40\n3.25\n 10\n1.5\n 20\n-2\n 30\n0.5\n 11\n7\n");
  EXPECT_EQ(read.values.name, "PLATE");
  EXPECT_EQ(read.values.size, 3.25);
  EXPECT_EQ(read.values.count, 12);
  EXPECT_EQ(read.values.x, 1.5);
  EXPECT_EQ(read.values.y, -2);
  EXPECT_EQ(read.values.z, 0.5);
  EXPECT_TRUE(read.values.hasAt);
  EXPECT_EQ(read.values.atX, 7);
  EXPECT_EQ(read.values.atY, 0);  // the point's declared coordinate
  EXPECT_TRUE(read.notNumbers.empty());
}

// Left out: a number takes its declared value, a string keeps the field's
// default, a point its declared coordinates; a point that may be left out
// is noted as missing and its fields are not touched.
TEST(FieldReader, GivesWhatTheDeclarationsSayForGroupsLeftOut) {
  const Read read = ReadSample("");
  EXPECT_EQ(read.values.name, "unnamed");
  EXPECT_EQ(read.values.size, 2.5);
  EXPECT_EQ(read.values.count, 4);
  EXPECT_EQ(read.values.z, 9);
  EXPECT_FALSE(read.values.hasAt);
  EXPECT_EQ(read.values.atX, -1);
  EXPECT_TRUE(read.notNumbers.empty());
}

// Values that are no numbers are listed in the order of the table, with
// their codes and bytes, and leave their fields as they were.
TEST(FieldReader, ListsTheValuesThatAreNoNumbersInTableOrder) {
  const Read read = ReadSample(" 20\nnan\n 70\n1.5\n 40\n12,5\n");
  EXPECT_EQ(read.notNumbers, (std::vector<std::string>{"40: 12,5", "70: 1.5", "20: nan"}));
  EXPECT_EQ(read.values.size, -1);
  EXPECT_EQ(read.values.count, -1);
  EXPECT_EQ(read.values.y, -1);
}

}  // namespace
}  // namespace hollowtype
