/*
 * Builds small drawings in memory, each with one INSERT carrying two attributes, and checks how
 * the first is classified and what hiding it changes. Hiding is an edit that the drawing applies,
 * after which the attributes are looked up again and read back. The second attribute serves as a
 * control that must stay plain.
 */
#include "drawing/attributes.h"

#include <gtest/gtest.h>

#include <string>

#include "drawing/record_reader.h"

namespace hollowtype {
namespace {

// An R12 drawing of one INSERT with one ATTRIB (tag TAG, value V) holding
// `groups` after its tag, and a second one after it.
Drawing InsertWithAttribute(const std::string& groups) {
  // The record stops after its tag and has no flags group, so that each case can supply one, add
  // further groups or leave the flags out.
  const std::string attribute = "  0\nATTRIB\n  8\n0\n 10\n1.0\n 20\n2.0\n 30\n0.0\n 40\n2.5\n  1\nV\n  2\nTAG\n";
  return Drawing::Read("  0\nSECTION\n  2\nENTITIES\n  0\nINSERT\n  8\n0\n 66\n     1\n  2\nB\n 10\n0.0\n 20\n0.0\n" +
                       attribute + groups + attribute + " 70\n     0\n  0\nSEQEND\n  8\n0\n  0\nENDSEC\n  0\nEOF\n");
}

struct AttributeCase {
  const char* name;
  std::string groups;
  AttributeForm form;
  long long hiddenFlags;  // the flags once hidden (plain ones only)
};

TEST(Attributes, FormAndHidingKeepEveryOtherFlagAndGroup) {
  // Hiding sets bit 1 and keeps the others: 0 becomes 1, and 8 becomes 9. The multi-line case has
  // flags of 0 like the plain one, so its form has to come from the embedded object that follows.
  const AttributeCase cases[] = {
      {"plain", " 70\n     0\n", AttributeForm::kPlain, 1},
      {"preset", " 70\n     8\n", AttributeForm::kPlain, 9},
      {"flags missing", "", AttributeForm::kPlain, 1},
      {"invisible", " 70\n     1\n", AttributeForm::kInvisible, 0},
      {"constant", " 70\n     2\n", AttributeForm::kConstant, 0},
      {"multi-line", " 70\n     0\n101\nEmbedded Object\n 10\n1.0\n", AttributeForm::kMultiline, 0},
  };
  for (const AttributeCase& c : cases) {
    Drawing drawing = InsertWithAttribute(c.groups);
    const std::vector<RecordSpan> attributes = AttributesOf(drawing, drawing.Index().entities.at(0));
    // Asserted and not just expected, because both elements are indexed below.
    ASSERT_EQ(attributes.size(), 2u) << c.name;
    EXPECT_EQ(FormOfAttribute(drawing, attributes[0]), c.form) << c.name;
    if (c.form != AttributeForm::kPlain) continue;

    const std::size_t groupsBefore = drawing.Groups().size();
    drawing.Apply({HidingAttribute(drawing, attributes[0])});
    // The edit may insert a group and shift what follows, so the spans found before it no longer
    // hold.
    const std::vector<RecordSpan> after = AttributesOf(drawing, drawing.Index().entities.at(0));
    ASSERT_EQ(after.size(), 2u) << c.name;
    const RecordReader hidden(drawing, after[0].groups);
    EXPECT_EQ(hidden.Integer(dxf::attribute::kFlags), c.hiddenFlags) << c.name;
    EXPECT_EQ(hidden.Raw(dxf::attribute::kTag), "TAG") << c.name;
    EXPECT_EQ(hidden.Raw(dxf::text::kContents), "V") << c.name;
    // Existing flags are replaced in place and leave the count unchanged; missing flags add
    // exactly one group.
    EXPECT_EQ(drawing.Groups().size(), groupsBefore + (c.groups.empty() ? 1 : 0)) << c.name;
    // The next attribute is not touched.
    EXPECT_EQ(FormOfAttribute(drawing, after[1]), AttributeForm::kPlain) << c.name;
  }
}

}  // namespace
}  // namespace hollowtype
