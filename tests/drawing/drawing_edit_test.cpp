#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <csignal>
#include <filesystem>
#include <functional>
#include <future>
#include <iterator>
#include <stdexcept>
#include <string>

#include "drawing/drawing.h"
#include "drawing/drawing_edits.h"
#include "drawing/drawing_errors.h"
#include "drawing/drawing_file.h"
#include "drawing/drawing_objects.h"
#include "drawing/dxf_values.h"
#include "drawing/edit_size.h"
#include "drawing/ezdxf_facts.h"
#include "drawing/lettering_fixture.h"
#include "drawing/new_groups.h"
#include "drawing/text_entity.h"
#include "files/file_replacement.h"
#include "tools/scratch_folder.h"

namespace hollowtype {
namespace {

namespace fs = std::filesystem;
using test::EzdxfFacts;

std::string Lettering() { return test::SquareLettering("新レイヤー"); }

class DrawingEdits : public ::testing::TestWithParam<std::string> {
 protected:
  void SetUp() override {
    ASSERT_TRUE(test::MakeFixtureDrawings(folder_.Path())) << "ezdxf could not make the fixture drawings";
    before_ = folder_ / GetParam();
    drawing_.emplace(Drawing::Read(test::ReadFileBytes(before_)));
  }
  // Writes the edited drawing and has ezdxf compare it with the fixture.
  EzdxfFacts Check() {
    const fs::path after = folder_ / ("edited-" + GetParam());
    test::WriteFileBytes(after, drawing_->Bytes());
    EzdxfFacts facts = test::CompareWithEzdxf(before_, after);
    EXPECT_EQ(facts["loaded"], std::vector<std::string>{"1"}) << test::Describe(facts);
    EXPECT_EQ(facts["audit"], (std::vector<std::string>{"0", "0"})) << test::Describe(facts);
    return facts;
  }
  std::int64_t IdOfText(const std::string& contents) {
    const EntityTable table(*drawing_);
    for (const EntityEntry& entry : table.Entries()) {
      const RecordSpan& record = drawing_->Index().entities[entry.record];
      if (record.type == "TEXT" && ReadTextEntity(*drawing_, record).values.contents == contents) return entry.id;
    }
    return 0;
  }
  std::uint32_t BlockKey(const std::string& name) {
    for (const BlockEntry& block : BlockDefinitions(*drawing_)) {
      if (block.name == name) return block.key;
    }
    return 0;
  }
  static InsertableDrawing LetteringEntities() { return ReadInsertableDrawing(Drawing::Read(Lettering())); }

  test::ScratchFolder folder_;
  fs::path before_;
  std::optional<Drawing> drawing_;
};

TEST_P(DrawingEdits, DeleteTextRemovesOnlyIt) {
  const std::int64_t id = IdOfText("袋文字 Full");
  ASSERT_NE(id, 0);
  DeleteEntity(*drawing_, id);
  EzdxfFacts facts = Check();
  EXPECT_EQ(facts["removed"], std::vector<std::string>{HandleText(static_cast<std::uint64_t>(id))});
  EXPECT_TRUE(facts["changed"].empty()) << test::Describe(facts);
  EXPECT_TRUE(facts["added"].empty());
  EXPECT_THROW(DeleteEntity(*drawing_, id), DrawingEditError);
}

TEST_P(DrawingEdits, DeleteUnusedBlockDefinition) {
  DeleteBlockDefinition(*drawing_, BlockKey("Unused_Block"));
  EzdxfFacts facts = Check();
  EXPECT_EQ(facts["blocks"], (std::vector<std::string>{"*Model_Space", "*Paper_Space", "MARK"}));
  EXPECT_TRUE(facts["changed"].empty());
}

TEST_P(DrawingEdits, BlocksInUseAndSpacesCannotBeDeleted) {
  const std::string before = drawing_->Bytes();
  EXPECT_THROW(DeleteBlockDefinition(*drawing_, BlockKey("MARK")), DrawingEditError);
  EXPECT_THROW(DeleteBlockDefinition(*drawing_, BlockKey("*Model_Space")), DrawingEditError);
  EXPECT_THROW(DeleteBlockDefinition(*drawing_, 0xFFFFFFFFu), DrawingEditError);
  EXPECT_EQ(drawing_->Bytes(), before);
}

TEST_P(DrawingEdits, InsertExplodedRotatedAtAPoint) {
  InsertExploded(*drawing_, LetteringEntities(), {{100, 50, 0}, 1, 90});
  EzdxfFacts facts = Check();
  EXPECT_TRUE(facts["removed"].empty());
  EXPECT_TRUE(facts["changed"].empty()) << test::Describe(facts);
  EXPECT_EQ(facts["added"], (std::vector<std::string>{"POLYLINE", "LINE"}));
  EXPECT_EQ(facts["added_layers"], std::vector<std::string>{"新レイヤー"});
  // The square turned a quarter about the insertion point: x from 98 to 100, y from 50 to 52.
  EXPECT_EQ(facts["added_box"], (std::vector<std::string>{"98.0", "50.0", "100.0", "52.0"}));
  const auto& layers = facts["layers"];
  EXPECT_NE(std::find(layers.begin(), layers.end(), "新レイヤー"), layers.end());
}

TEST_P(DrawingEdits, InsertAtAnAngleKeepsTheShape) {
  InsertExploded(*drawing_, LetteringEntities(), {{12.5, -3, 0}, 1, 30});
  EzdxfFacts facts = Check();
  ASSERT_EQ(facts["added_box"].size(), 4u);
  const double c = std::cos(M_PI / 6), s = std::sin(M_PI / 6);
  EXPECT_NEAR(std::stod(facts["added_box"][0]), 12.5 - 2 * s, 1e-12);
  EXPECT_NEAR(std::stod(facts["added_box"][1]), -3.0, 1e-12);
  EXPECT_NEAR(std::stod(facts["added_box"][2]), 12.5 + 2 * c, 1e-12);
  EXPECT_NEAR(std::stod(facts["added_box"][3]), -3.0 + 2 * s + 2 * c, 1e-12);
}

TEST_P(DrawingEdits, DefineBlockThenInsertThenPurge) {
  DefineBlock(*drawing_, "hollowtype", LetteringEntities());
  InsertExploded(*drawing_, LetteringEntities(), {{1, 2, 0}, 1, 0});
  EzdxfFacts facts = Check();
  EXPECT_EQ(facts["blocks"],
            (std::vector<std::string>{"*Model_Space", "*Paper_Space", "MARK", "Unused_Block", "hollowtype"}));
  EXPECT_EQ(facts["added_box"], (std::vector<std::string>{"1.0", "2.0", "3.0", "4.0"}));

  DefineBlock(*drawing_, "HOLLOWTYPE", LetteringEntities());  // redefinition, any case
  EXPECT_EQ(Check()["blocks"].size(), 5u);

  DeleteBlockDefinition(*drawing_, BlockKey("hollowtype"));
  facts = Check();
  EXPECT_EQ(facts["blocks"], (std::vector<std::string>{"*Model_Space", "*Paper_Space", "MARK", "Unused_Block"}));
  EXPECT_EQ(facts["added"], (std::vector<std::string>{"POLYLINE", "LINE"}));
}

TEST_P(DrawingEdits, NewHandlesComeFromTheSeedAndAdvanceIt) {
  const std::string seedBefore(drawing_->HeaderValue("$HANDSEED")->TrimmedValue());
  InsertExploded(*drawing_, LetteringEntities(), {{0, 0, 0}, 1, 0});
  const std::uint64_t seed = *HandleValue(drawing_->HeaderValue("$HANDSEED")->Value());
  EXPECT_GT(seed, *HandleValue(seedBefore));
  // Every handle lies below the new seed, and none is used twice.
  std::set<std::uint64_t> seen;
  for (const DxfGroup& group : drawing_->Groups()) {
    if (group.code != 5 || &group == drawing_->HeaderValue("$HANDSEED")) continue;
    const auto handle = HandleValue(group.Value());
    if (!handle) continue;  // group 5 of an R12 DIMSTYLE names a block
    EXPECT_LT(*handle, seed);
    EXPECT_TRUE(seen.insert(*handle).second) << group.Value();
  }
}

// A layer name with a carriage return (as a CAD program's current layer may
// hold one, escaped in its drawing) goes into the drawing as its escape:
// written raw it would end the line, and no reader could read the file.
// (The lettering's LINE alone: ezdxf refuses a POLYLINE on a layer whose name
// holds a backslash, as \U+000D does, by its rule for names.)
TEST_P(DrawingEdits, ControlCharactersInNamesAreWrittenAsTheDrawingsEscapes) {
  InsertableDrawing line = ReadInsertableDrawing(Drawing::Read(test::SquareLettering("X\rY")));
  line.entities.erase(line.entities.begin());
  InsertExploded(*drawing_, line, {{0, 0, 0}, 1, 0});
  const bool r12 = GetParam() == "fixture_r12.dxf";
  const std::string escaped = r12 ? "X^MY" : "X\\U+000DY";
  const std::string bytes = drawing_->Bytes();
  EXPECT_NE(bytes.find("\n" + escaped + std::string(drawing_->LineEnd())), std::string::npos);
  EXPECT_EQ(bytes.find("X\rY"), std::string::npos);
  const fs::path after = folder_ / ("edited-" + GetParam());
  test::WriteFileBytes(after, bytes);
  EzdxfFacts facts = test::CompareWithEzdxf(before_, after);
  EXPECT_EQ(facts["loaded"], std::vector<std::string>{"1"}) << test::Describe(facts);
  EXPECT_EQ(facts["added_layers"], std::vector<std::string>{escaped});
  // ezdxf's audit holds the backslash of the escape against the name (CAD
  // programs allow none in a layer name), and nothing else.
  EXPECT_EQ(facts["audit"], (std::vector<std::string>{r12 ? "0" : "1", "0"})) << test::Describe(facts);
  if (!r12) {
    ASSERT_FALSE(facts["finding"].empty());
    EXPECT_EQ(facts["finding"][0], "203") << test::Describe(facts);  // invalid layer name
  }
  // It reads back as it was.
  const std::vector<std::string> layers = LayerNames(*drawing_);
  EXPECT_NE(std::find(layers.begin(), layers.end(), "X\rY"), layers.end());
}

TEST_P(DrawingEdits, BlockNamesWithControlCharactersAreRefused) {
  const std::string before = drawing_->Bytes();
  for (const char* name : {"a\rb", "a\nb", "tab\tbed", "esc\x1B[2J"}) {
    EXPECT_THROW(DefineBlock(*drawing_, name, LetteringEntities()), DrawingEditError) << name;
  }
  EXPECT_EQ(drawing_->Bytes(), before);
}

TEST_P(DrawingEdits, UnsupportedEntitiesAreRefusedNamingKindAndLine) {
  std::string source = Lettering();
  source.replace(source.find("\r\nLINE\r\n") + 2, 4, "CIRCLE");
  try {
    ReadInsertableDrawing(Drawing::Read(source));
    FAIL() << "a CIRCLE was accepted";
  } catch (const DrawingEditError& error) {
    EXPECT_NE(std::string(error.what()).find("83 行目: CIRCLE は挿入できません"), std::string::npos) << error.what();
  }
}

// An insertion far away or at a huge scale would give values beyond the
// doubles ("inf", "nan" in the file): refused, the drawing left as it was.
TEST_P(DrawingEdits, InsertionWhoseValuesWouldNotBeFiniteIsRefused) {
  const Placement placements[] = {
      {{1e308, 1e308, 0}, 1e308, 0},  // point and scale
      {{0, 0, 0}, 1e308, 0},          // scale alone
      {{0, 0, 0}, -1e308, 45},        // mirrored and turned
      {{1.79e308, 0, 0}, 1e307, 0},   // a point that the entities' size takes past the largest double
  };
  const std::string before = drawing_->Bytes();
  for (const Placement& placement : placements) {
    SCOPED_TRACE(FormatReal(placement.point.x) + " " + FormatReal(placement.scale));
    EXPECT_THROW(InsertExploded(*drawing_, LetteringEntities(), placement), DrawingEditError);
    EXPECT_TRUE(drawing_->Bytes() == before);
  }
  InsertExploded(*drawing_, LetteringEntities(), {{1e300, -1e300, 0}, 1e5, 1e308});  // far, but finite
  EXPECT_EQ(Check()["added"], (std::vector<std::string>{"POLYLINE", "LINE"}));
}

INSTANTIATE_TEST_SUITE_P(Fixtures, DrawingEdits, ::testing::Values("fixture_r12.dxf", "fixture_r2010.dxf"),
                         [](const auto& tested) { return tested.param.substr(8, tested.param.size() - 12); });

class BinaryDrawingEdits : public DrawingEdits {};

// A binary drawing is edited as its ASCII twin and written back binary:
// every group it had stays as its bytes were, the new ones in its form.
TEST_P(BinaryDrawingEdits, AreWrittenBackBinary) {
  ASSERT_TRUE(drawing_->IsBinary());
  const std::int64_t id = IdOfText("袋文字 Full");
  ASSERT_NE(id, 0);
  DeleteEntity(*drawing_, id);
  DefineBlock(*drawing_, "hollowtype", LetteringEntities());
  InsertExploded(*drawing_, LetteringEntities(), {{100, 50, 0}, 1, 90});
  const std::string bytes = drawing_->Bytes();
  EXPECT_TRUE(Drawing::Read(bytes).IsBinary());
  EzdxfFacts facts = Check();
  EXPECT_EQ(facts["removed"], std::vector<std::string>{HandleText(static_cast<std::uint64_t>(id))});
  EXPECT_TRUE(facts["changed"].empty()) << test::Describe(facts);
  EXPECT_EQ(facts["added"], (std::vector<std::string>{"POLYLINE", "LINE"}));
  EXPECT_EQ(facts["added_box"], (std::vector<std::string>{"98.0", "50.0", "100.0", "52.0"}));
  EXPECT_EQ(facts["added_layers"], std::vector<std::string>{"新レイヤー"});
  const std::vector<std::string>& blocks = facts["blocks"];
  EXPECT_NE(std::find(blocks.begin(), blocks.end(), "hollowtype"), blocks.end());
}

// Lettering on the layer of one of the drawing's own entities takes its
// name's bytes; a binary drawing may hold raw control characters there, line
// ends too. They go in as the drawing's escapes: the new entities and layer
// hold no raw control character, and the layer reads back as the same name.
TEST_P(BinaryDrawingEdits, OwnNamesWithControlCharactersGoInAsEscapes) {
  InsertableDrawing lettering;
  EntityLook look;
  look.layer = "X\rY\x01";
  lettering.entities.push_back(InsertableLine{look, {0, 0, 0}, {1, 1, 0}});
  InsertExploded(*drawing_, lettering, {{0, 0, 0}, 1, 0});
  const bool r12 = GetParam() == "fixture_r12_binary.dxf";
  const std::string escaped = r12 ? "X^MY^A" : "X\\U+000DY\\U+0001";
  const std::string bytes = drawing_->Bytes();
  EXPECT_NE(bytes.find(escaped + std::string(1, '\0')), std::string::npos);
  EXPECT_EQ(bytes.find("X\rY"), std::string::npos);
  const std::vector<std::string> layers = LayerNames(Drawing::Read(bytes));
  EXPECT_NE(std::find(layers.begin(), layers.end(), "X\rY\x01"), layers.end());
}

INSTANTIATE_TEST_SUITE_P(Fixtures, BinaryDrawingEdits,
                         ::testing::Values("fixture_r12_binary.dxf", "fixture_r2010_binary.dxf"),
                         [](const auto& tested) { return tested.param.substr(8, tested.param.size() - 12); });

// --- Drawings without handles and new lines ----------------------------------

TEST(DrawingWithoutHandles, SessionIdsStayThroughEditsAndNewGroupsUseTheFileLineEnd) {
  std::string text = Lettering().substr(3);  // our writer's file, without mark
  Drawing drawing = Drawing::Read(text);
  const EntityTable before(drawing);
  ASSERT_EQ(before.Entries().size(), 2u);
  const std::int64_t lineId = before.Entries()[1].id;

  DeleteEntity(drawing, before.Entries()[0].id);
  InsertExploded(drawing, ReadInsertableDrawing(Drawing::Read(Lettering())), {{5, 5, 0}, 1, 0});
  const EntityTable after(drawing);
  ASSERT_EQ(after.Entries().size(), 3u);
  EXPECT_EQ(after.Entries()[0].id, lineId);
  EXPECT_NE(after.Entries()[1].id, before.Entries()[0].id);
  EXPECT_EQ(after.Entries()[1].handle, "");  // no handles in a drawing that has none

  const std::string bytes = drawing.Bytes();
  std::size_t bareLineFeeds = 0;
  for (std::size_t i = 0; i < bytes.size(); ++i) bareLineFeeds += bytes[i] == '\n' && (i == 0 || bytes[i - 1] != '\r');
  EXPECT_EQ(bareLineFeeds, 0u);
  // Untouched groups keep their bytes: the file up to the deleted polyline is as it was.
  EXPECT_EQ(bytes.substr(0, text.find("  0\r\nPOLYLINE")), text.substr(0, text.find("  0\r\nPOLYLINE")));
}

// New handles never wrap past FFFFFFFFFFFFFFF onto handles in use: the last
// handles are handed out, then the edit is refused and changes nothing.
TEST(HandlesRunningOut, TheLastHandlesAreUsedThenTheEditIsRefused) {
  std::string text = Lettering().substr(3);
  const std::string header = "  9\r\n$ACADVER\r\n  1\r\nAC1009\r\n";
  text.replace(text.find(header), header.size(),
               header + "  9\r\n$HANDLING\r\n 70\r\n     1\r\n  9\r\n$HANDSEED\r\n  5\r\n30\r\n");
  text.replace(text.find("LINE\r\n"), 6, "LINE\r\n  5\r\nFFFFFFFFFFFFFFFD\r\n");
  Drawing drawing = Drawing::Read(text);
  ASSERT_TRUE(drawing.HasHandles());
  InsertableDrawing line = ReadInsertableDrawing(Drawing::Read(Lettering()));
  line.entities.erase(line.entities.begin());  // the LINE alone takes one handle

  InsertExploded(drawing, line, {{0, 0, 0}, 1, 0});
  const std::string bytes = drawing.Bytes();
  EXPECT_NE(bytes.find("  5\r\nFFFFFFFFFFFFFFFE\r\n"), std::string::npos);
  EXPECT_NE(bytes.find("$HANDSEED\r\n  5\r\nFFFFFFFFFFFFFFFF\r\n"), std::string::npos);

  EXPECT_THROW(InsertExploded(drawing, line, {{0, 0, 0}, 1, 0}), DrawingEditError);
  EXPECT_EQ(drawing.Bytes(), bytes);

  // A drawing that uses the last handle itself gets no new one either.
  text.replace(text.find("FFFFFFFFFFFFFFFD"), 16, "FFFFFFFFFFFFFFFF");
  drawing = Drawing::Read(text);
  EXPECT_THROW(InsertExploded(drawing, line, {{0, 0, 0}, 1, 0}), DrawingEditError);
  EXPECT_EQ(drawing.Bytes(), text);
}

// A drawing without BLOCKS and ENTITIES sections gets them, in their order,
// when a block is defined and lettering inserted.
TEST(DrawingWithoutEntities, DefiningAndInsertingAddTheSections) {
  test::ScratchFolder folder;
  const std::string text =
      "  0\nSECTION\n  2\nHEADER\n  9\n$ACADVER\n  1\nAC1009\n  0\nENDSEC\n"
      "  0\nSECTION\n  2\nTABLES\n  0\nENDSEC\n  0\nEOF\n";
  Drawing drawing = Drawing::Read(text);
  EXPECT_TRUE(drawing.Index().entities.empty());
  const InsertableDrawing lettering = ReadInsertableDrawing(Drawing::Read(Lettering()));
  DefineBlock(drawing, "hollowtype", lettering);
  InsertExploded(drawing, lettering, {{5, 5, 0}, 1, 0});
  const std::string bytes = drawing.Bytes();
  EXPECT_LT(bytes.find("TABLES"), bytes.find("BLOCKS"));
  EXPECT_LT(bytes.find("BLOCKS"), bytes.find("ENTITIES"));
  EXPECT_EQ(Drawing::Read(bytes).Index().entities.size(), 2u);
  test::WriteFileBytes(folder / "before.dxf", text);
  test::WriteFileBytes(folder / "after.dxf", bytes);
  EzdxfFacts facts = test::CompareWithEzdxf(folder / "before.dxf", folder / "after.dxf");
  EXPECT_EQ(facts["loaded"], std::vector<std::string>{"1"}) << test::Describe(facts);
  EXPECT_EQ(facts["audit"], (std::vector<std::string>{"0", "0"})) << test::Describe(facts);
  EXPECT_EQ(facts["added"], (std::vector<std::string>{"POLYLINE", "LINE"}));
  EXPECT_EQ(facts["blocks"],
            (std::vector<std::string>{"*Model_Space", "*Paper_Space", "hollowtype"}));  // ezdxf adds the spaces
}

// Edits hand many splices to one Apply (a conversion deletes every TEXT at
// once): the result is that of applying them one after the other.
TEST(DrawingSplices, ManyAtOnceAsOneAfterTheOtherAndInsertionsInTheOrderGiven) {
  const Drawing original = Drawing::Read(Lettering());
  const std::vector<RecordSpan> entities = original.Index().entities;  // POLYLINE, LINE
  const std::size_t end = original.Index().entitiesEnd;
  const std::string a = "  0\r\nPOINT\r\n  8\r\nA\r\n", b = "  0\r\nPOINT\r\n  8\r\nB\r\n";
  Drawing batch = original;
  batch.Apply({{{end, end}, a}, {entities[1].groups, ""}, {{end, end}, b}, {entities[0].groups, ""}});

  Drawing stepwise = original;
  stepwise.Apply({{{end, end}, a}});
  stepwise.Apply({{{end + 2, end + 2}, b}});  // after the two groups of a
  stepwise.Apply({{stepwise.Index().entities[0].groups, ""}});
  stepwise.Apply({{stepwise.Index().entities[0].groups, ""}});
  EXPECT_EQ(batch.Bytes(), stepwise.Bytes());
  ASSERT_EQ(batch.Index().entities.size(), 2u);
  EXPECT_NE(batch.Bytes().find(a + b + "  0\r\nENDSEC"), std::string::npos);
}

TEST(DrawingFiles, FirstSaveKeepsABackupOfTheFileAsOpened) {
  test::ScratchFolder folder;
  const fs::path path = folder / "plan.dxf";
  const std::string original = Lettering();
  test::WriteFileBytes(path, original);
  DrawingFile file(path);
  Drawing edited = file.Current();
  DeleteEntity(edited, EntityTable(edited).Entries()[0].id);
  file.Save(edited);
  EXPECT_EQ(test::ReadFileBytes(folder / "plan.bak"), original);
  EXPECT_EQ(test::ReadFileBytes(path), edited.Bytes());

  Drawing again = file.Current();
  DeleteEntity(again, EntityTable(again).Entries()[0].id);
  file.Save(again);
  EXPECT_EQ(test::ReadFileBytes(folder / "plan.bak"), original);  // only the first save backs up
}

// The backup's usual name can be the drawing itself; the file as it was then
// goes to the first free name after it, and nothing else is touched.
TEST(DrawingFiles, BackupNeverReplacesTheDrawingItKeeps) {
  struct BackupCase {
    const char* name;
    const char* opened;
    std::function<void(const fs::path& folder)> arrange;  // plan.dxf and plan.bak hold "the drawing"
    const char* backup;
  };
  const auto link = [](const char* target, const char* name) {
    return [=](const fs::path& folder) {
      fs::remove(folder / name);
      fs::create_symlink(target, folder / name);
    };
  };
  const BackupCase cases[] = {
      {"another file at the usual name", "plan.dxf", [](const fs::path&) {}, "plan.bak"},
      {"the drawing is plan.bak", "plan.bak", [](const fs::path&) {}, "plan.bak.1"},
      {"plan.bak a symbolic link to the drawing", "plan.dxf", link("plan.dxf", "plan.bak"), "plan.bak.1"},
      {"the drawing a symbolic link to plan.bak", "plan.dxf", link("plan.bak", "plan.dxf"), "plan.bak.1"},
      {"plan.bak a hard link to the drawing", "plan.dxf",
       [](const fs::path& folder) {
         fs::remove(folder / "plan.bak");
         fs::create_hard_link(folder / "plan.dxf", folder / "plan.bak");
       },
       "plan.bak.1"},
      {"the next names taken, even by a link to nowhere", "plan.bak",
       [](const fs::path& folder) {
         test::WriteFileBytes(folder / "plan.bak.1", "kept");
         fs::create_symlink("nowhere", folder / "plan.bak.2");
       },
       "plan.bak.3"},
  };
  for (const BackupCase& c : cases) {
    SCOPED_TRACE(c.name);
    test::ScratchFolder folder;
    const std::string original = Lettering();
    test::WriteFileBytes(folder / "plan.dxf", original);
    test::WriteFileBytes(folder / "plan.bak", original);
    c.arrange(folder.Path());
    DrawingFile file(folder / c.opened);
    Drawing edited = file.Current();
    DeleteEntity(edited, EntityTable(edited).Entries()[0].id);
    file.Save(edited);
    EXPECT_EQ(file.BackupPath(), folder / c.backup);
    EXPECT_EQ(file.UsualBackupPath(), (folder / c.opened).replace_extension(".bak"));
    EXPECT_EQ(test::ReadFileBytes(folder / c.backup), original);
    EXPECT_EQ(test::ReadFileBytes(folder / c.opened), edited.Bytes());
    if (fs::exists(folder / "plan.bak.1") && c.backup != std::string("plan.bak.1")) {
      EXPECT_EQ(test::ReadFileBytes(folder / "plan.bak.1"), "kept");
    }
  }
}

// A save that fails or is ended part-way through writing the new drawing (an
// error, a signal, the file size limit a full disk acts like) leaves both the
// drawing and the backup of an earlier session byte for byte as they were.
TEST(DrawingFiles, AnUnfinishedSaveKeepsTheDrawingAndTheOldBackup) {
  struct UnfinishedSave {
    const char* name;
    std::function<void(ByteSink&)> write;  // run in a child process
  };
  const std::string huge(std::size_t{4} << 20, 'x');
  const UnfinishedSave cases[] = {
      {"an error",
       [](ByteSink& sink) {
         sink.Write("  0\r\nSECTION\r\n");
         throw std::runtime_error("a value this file cannot store");
       }},
      {"SIGTERM",
       [](ByteSink& sink) {
         sink.Write("  0\r\nSECTION\r\n");
         ::raise(SIGTERM);
       }},
      {"SIGKILL",
       [](ByteSink& sink) {
         sink.Write("  0\r\nSECTION\r\n");
         ::raise(SIGKILL);
       }},
      {"the file size limit",
       [&](ByteSink& sink) {
         const struct rlimit limit = {64 * 1024, 64 * 1024};
         ::setrlimit(RLIMIT_FSIZE, &limit);
         sink.Write(huge);
       }},
  };
  for (const UnfinishedSave& c : cases) {
    SCOPED_TRACE(c.name);
    test::ScratchFolder folder;
    const fs::path path = folder / "plan.dxf";
    const std::string original = Lettering();
    test::WriteFileBytes(path, original);
    test::WriteFileBytes(folder / "plan.bak", "OLD\n");
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      try {
        DrawingFile file(path);
        file.SaveLast(c.write);
      } catch (...) {
        ::_exit(1);
      }
      ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_FALSE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the save was finished";
    EXPECT_EQ(test::ReadFileBytes(path), original);
    EXPECT_EQ(test::ReadFileBytes(folder / "plan.bak"), "OLD\n");
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.Path()), fs::directory_iterator()), 2)
        << "a temporary file was left behind";
  }
}

TEST(DrawingFiles, WriteProtectedDrawingIsRefusedBeforeAnythingIsWritten) {
  test::ScratchFolder folder;
  const fs::path path = folder / "plan.dxf";
  const std::string original = Lettering();
  test::WriteFileBytes(path, original);
  ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
  DrawingFile file(path);
  Drawing edited = file.Current();
  DeleteEntity(edited, EntityTable(edited).Entries()[0].id);
  EXPECT_THROW(file.Save(edited), WriteProtectedFileError);
  EXPECT_EQ(test::ReadFileBytes(path), original);
  EXPECT_EQ(file.Current().Bytes(), original);
  EXPECT_FALSE(fs::exists(folder / "plan.bak"));
}

// A named pipe would keep the reader waiting for a writer that never comes;
// it is refused at once, as a device is.
TEST(DrawingFiles, AnythingButARegularFileIsRefusedWithoutWaiting) {
  test::ScratchFolder folder;
  const fs::path fifo = folder / "pipe.dxf";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  for (const fs::path& path : {fifo, fs::path("/dev/null"), folder.Path()}) {
    SCOPED_TRACE(path);
    auto read = std::async(std::launch::async, [&] { return ReadDrawingFile(path); });
    if (read.wait_for(std::chrono::seconds(10)) == std::future_status::timeout) {
      ADD_FAILURE() << "still reading";
      const int writer = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK);  // lets the reader go
      if (writer >= 0) ::close(writer);
    }
    try {
      read.get();
      ADD_FAILURE() << "read";
    } catch (const DrawingReadError& error) {
      EXPECT_NE(std::string(error.what()).find(path.string()), std::string::npos) << error.what();
    } catch (const std::exception& error) {
      ADD_FAILURE() << error.what();
    }
  }
}

TEST(EditSize, AnEditOverTheLimitIsRefusedSayingHowLargeItWouldBe) {
  EXPECT_EQ(PointCount(ReadInsertableDrawing(Drawing::Read(Lettering()))), 6u);  // a square and a line
  EditSize size;
  size.Add(kEditPointLimit);
  EXPECT_NO_THROW(size.Check());
  size.Add(1'234'567);
  try {
    size.Check();
    FAIL() << "not refused";
  } catch (const EditTooLargeError& error) {
    EXPECT_NE(std::string(error.what()).find("4,234,567"), std::string::npos) << error.what();
    EXPECT_NE(std::string(error.what()).find("3,000,000"), std::string::npos) << error.what();
  }
  const std::uint64_t largest = kEditPointLimit * kInsertedFileBytesPerPoint;
  EXPECT_NO_THROW(CheckInsertedFileSize("lettering.dxf", largest));
  EXPECT_THROW(CheckInsertedFileSize("lettering.dxf", largest + 1), EditTooLargeError);
}

TEST(DrawingFiles, ErrorsNameTheFileAndLine) {
  test::ScratchFolder folder;
  const fs::path path = folder / "bad.dxf";
  test::WriteFileBytes(path, "  0\nSECTION\n  x\nHEADER\n");
  try {
    DrawingFile file(path);
    FAIL();
  } catch (const DrawingFormatError& error) {
    EXPECT_EQ(std::string(error.what())
                  .rfind("図面「" + path.string() + "」の 3 行目: グループコード「  x」が数値ではありません", 0),
              0u)
        << error.what();
  }
  EXPECT_THROW(DrawingFile(folder / "missing.dxf"), DrawingReadError);
}

}  // namespace
}  // namespace hollowtype
