// The G-code writer, read back by an interpreter of our own: the path it
// cuts is the lettering, the tool is on or down only while it cuts, travel
// goes with the tool off or up.
#include "machine/gcode_writer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "lettering/six_decimals.h"
#include "machine/gcode_trace.h"
#include "machine/machine_checks.h"
#include "machine/machine_fixtures.h"
#include "tools/recording_sink.h"

namespace hollowtype {
namespace {

using test::GcodeMove;
using test::GcodeTrace;
using test::Lettering;

// The text is copied out while the writer still exists, so Replay alone must have finished the
// program, M2 included.
std::string Write(const Lettering& lettering, const GcodeProfile& profile, const JobDescription& job = {}) {
  test::StringSink out;
  GcodeLetteringWriter writer(out, profile, job);
  lettering.Replay(writer);
  return out.text;
}

// Exact comparison is enough: the trace copies an axis that a line leaves out, so a plunge or a
// lift has equal ends.
bool MovesInPlane(const GcodeMove& move) { return move.from.x != move.to.x || move.from.y != move.to.y; }

// The cuts as open paths through points along them: arcs as chords that stay
// within a thousandth of a half circle's radius.
Lettering CutsOf(const GcodeTrace& trace) {
  // Each cutting move becomes a path of its own, two points for a line and 65 for an arc. Plunges
  // are left out, and a router's passes lie on top of each other.
  Lettering cuts;
  for (const GcodeMove& move : trace.moves) {
    if (move.motion == 0 || !MovesInPlane(move)) continue;
    CutPath& path = cuts.paths.emplace_back();
    path.closed = false;
    for (const DrawingPoint& p : test::PointsAlong(move, move.motion >= 2 ? 64 : 1)) path.vertices.push_back({p, 0});
  }
  return cuts;
}

void ExpectLaserRules(const GcodeTrace& trace, const LaserSettings& laser, const std::string& program) {
  // This searches the comments too, so it holds only for jobs whose description has no capital Z.
  EXPECT_EQ(program.find('Z'), std::string::npos);
  for (const GcodeMove& move : trace.moves) {
    if (move.motion == 0) {
      EXPECT_FALSE(move.toolOn) << "line " << move.line;
    } else {
      EXPECT_TRUE(move.toolOn) << "line " << move.line;
      EXPECT_EQ(move.power, laser.power);
      EXPECT_EQ(move.feed, laser.feed);
    }
  }
  // The leading line break finds the command at the start of a line and not inside a comment.
  EXPECT_NE(program.find(laser.dynamicPower ? "\nM4 S" : "\nM3 S"), std::string::npos);
}

// Travel in the plane must stay at or above the safe height, while cuts must run level, below zero
// and at the cutting feed. The depths of the cuts are gathered on the way and compared with the
// planned passes at the end.
void ExpectRouterRules(const GcodeTrace& trace, const RouterSettings& router) {
  std::set<long double> depths;
  for (const GcodeMove& move : trace.moves) {
    if (move.motion == 0) {
      if (MovesInPlane(move)) {
        EXPECT_GE(move.zFrom, router.safeZ) << "line " << move.line;
        EXPECT_GE(move.zTo, router.safeZ) << "line " << move.line;
      } else {
        EXPECT_GT(move.zTo, move.zFrom) << "line " << move.line;  // rapid moves in Z only go up
      }
      continue;
    }
    EXPECT_TRUE(move.toolOn) << "line " << move.line;
    if (MovesInPlane(move)) {
      EXPECT_EQ(move.zFrom, move.zTo) << "line " << move.line;
      EXPECT_LT(move.zTo, 0) << "line " << move.line;
      EXPECT_EQ(move.feed, router.feed) << "line " << move.line;
      depths.insert(move.zTo);
    } else {
      // What is left here is a cutting move in Z alone, the plunge, which has its own feed.
      EXPECT_EQ(move.feed, router.plungeFeed) << "line " << move.line;
    }
  }
  const std::vector<double> passes = PassDepths(router);
  // Equal sets mean that each planned pass was cut and no other depth: for 2 in steps of 0.75
  // these are -0.75, -1.5 and -2. How often or in what order they came is not checked.
  EXPECT_EQ(depths, (std::set<long double>(passes.begin(), passes.end())));
}

struct ProfileCase {
  const char* name;
  GcodeProfile profile;
};

// Leaves `kind` at its default, which is the laser; Router below has to set it.
GcodeProfile Laser(double feed, double power, bool dynamicPower = true) {
  GcodeProfile profile;
  profile.laser = {feed, power, dynamicPower};
  return profile;
}

GcodeProfile Router(double depth, double step) {
  GcodeProfile profile;
  profile.kind = MachineKind::kRouter;
  profile.router.cutDepth = depth;
  profile.router.stepDown = step;
  return profile;
}

const ProfileCase kProfiles[] = {
    {"laser", GcodeProfile{}},
    {"laser_constant_power", Laser(600, 300, false)},
    {"router", Router(2, 1)},
    {"router_uneven_passes", Router(2, 0.75)},
};

// `make` is a plain function pointer, so a lettering is built when its test runs and not when the
// tests are registered.
struct WriterCase {
  const char* name;
  Lettering (*make)();
};

// The added stroke is an open path, which must not be closed by the writer.
Lettering HandMade() {
  Lettering lettering = test::Joined({test::Registered(), test::Kaiko(), test::Eight()});
  lettering.paths.push_back(test::Stroke({1, 1}, {2, 2}));
  return lettering;
}

Lettering Fukuro() { return test::RealLettering("IPAexMincho", u"袋文字", 10, true, 1.0); }

const WriterCase kLetterings[] = {{"hand_made", HandMade}, {"fukuro_arcs_hatched", Fukuro}};

class GcodeWriter : public ::testing::TestWithParam<std::tuple<ProfileCase, WriterCase>> {};

TEST_P(GcodeWriter, CutsTheLetteringWithTheToolOnOnlyWhileCutting) {
  const auto& [profileCase, letteringCase] = GetParam();
  const GcodeProfile& profile = profileCase.profile;
  const Lettering lettering = letteringCase.make();
  const std::string program = Write(lettering, profile);
  const GcodeTrace trace = test::TraceGcode(program);
  ASSERT_EQ(trace.error, "") << program.substr(0, 2000);
  EXPECT_TRUE(trace.ended);
  ASSERT_FALSE(trace.moves.empty());
  // The tool goes off before the program ends.
  EXPECT_TRUE(program.ends_with("M5\nM2\n"));
  if (profile.kind == MachineKind::kLaser) {
    ExpectLaserRules(trace, profile.laser, program);
  } else {
    ExpectRouterRules(trace, profile.router);
  }
  // An arc may be replaced by its chord within the tolerance; the rest allows for rounded
  // coordinates.
  const long double within = profile.arcTolerance + 2e-6;
  const Lettering cuts = CutsOf(trace);
  // Compared both ways, since a program that cut just half the lettering would still lie on it
  // everywhere.
  EXPECT_EQ(test::PathsAway(cuts, lettering, within), 0u);
  EXPECT_EQ(test::PathsAway(lettering, cuts, within), 0u);
  // The space after G2 keeps G21 from matching. Each lettering in the table must contain arcs, or
  // this fails.
  const bool arcs = program.find("\nG2 ") != std::string::npos || program.find("\nG3 ") != std::string::npos;
  EXPECT_TRUE(arcs);
}

INSTANTIATE_TEST_SUITE_P(Profiles, GcodeWriter,
                         ::testing::Combine(::testing::ValuesIn(kProfiles), ::testing::ValuesIn(kLetterings)),
                         [](const auto& tested) {
                           // GoogleTest allows letters, digits and underscores in these names, so
                           // the names in both tables must keep to them, as in
                           // "router_uneven_passes_hand_made".
                           return std::string(std::get<0>(tested.param).name) + "_" + std::get<1>(tested.param).name;
                         });

// An arc that rises no more than the tolerance above its chord is a straight
// move; others are G2 (clockwise) or G3 with the centre from their start.
TEST(GcodeArcs, ArcsByTheirTurnAndFlatArcsAsLines) {
  // A bulge times half the chord is the rise: 0.5 over a chord of 4 rises 1, while 1e-5 over a
  // chord of 1 rises 0.000005 and becomes a line. The closed path has five vertices and so five
  // cuts, and the travel to its start makes six moves.
  const Lettering lettering{{{{{{0, 0}, 0.5}, {{4, 0}, -0.5}, {{8, 0}, 1e-5}, {{9, 0}, 0}, {{9, 5}, 0}}, true}}};
  const std::string program = Write(lettering, GcodeProfile{});
  const GcodeTrace trace = test::TraceGcode(program);
  ASSERT_EQ(trace.error, "");
  std::vector<int> motions;
  for (const GcodeMove& move : trace.moves) motions.push_back(move.motion);
  // Travel, the two arcs, the flat arc and two lines, the closing line.
  EXPECT_EQ(motions.size(), 6u) << program;
  EXPECT_EQ(std::count(motions.begin(), motions.end(), 3), 1) << program;
  EXPECT_EQ(std::count(motions.begin(), motions.end(), 2), 1) << program;
}

// Nothing from outside ends the header's comments or starts a line of G-code.
TEST(GcodeHeader, OutsideTextStaysInsideItsComment) {
  const std::string plain = Write(test::Kaiko(), GcodeProfile{}, {"plain", "IPAexMincho", "--height 10"});
  const GcodeTrace expected = test::TraceGcode(plain);
  ASSERT_EQ(expected.error, "");
  // In turn: a bracket that closes the comment followed by a new line, nested brackets, a carriage
  // return with a line feed, the control character U+0085 in UTF-8, and a byte that is not valid
  // UTF-8.
  for (const std::string& hostile : {std::string("a)\nG0 X0 Y0 M3 S1000"), std::string("(M3 S1000)"),
                                     std::string("x\r\nM2"), std::string("袋文字\xC2\x85(G1"), std::string("\x80)")}) {
    const std::string program = Write(test::Kaiko(), GcodeProfile{}, {hostile, hostile, hostile});
    const GcodeTrace trace = test::TraceGcode(program);
    ASSERT_EQ(trace.error, "") << program;
    // Only lines with words are compared, so the comments may differ while the G-code must not.
    EXPECT_EQ(trace.programLines, expected.programLines);
    ASSERT_GE(trace.comments.size(), 4u);
    EXPECT_EQ(trace.comments[1].rfind("text: ", 0), 0u);
  }
  EXPECT_NE(plain.find("(text: plain)\n(font: IPAexMincho)\n(options: --height 10)\n"), std::string::npos);
}

TEST(GcodeProfileValues, UnusableValuesAreRefusedBeforeAByteIsWritten) {
  // Each profile has one unusable value and is otherwise sound, so a refusal can be put down to
  // that value.
  std::vector<GcodeProfile> bad;
  bad.push_back(Laser(0, 1000));
  bad.push_back(Laser(1000, -1));
  bad.push_back(Laser(INFINITY, 1000));
  GcodeProfile noTolerance;
  noTolerance.arcTolerance = 0;
  bad.push_back(noTolerance);
  bad.push_back(Router(2, 0));
  bad.push_back(Router(-1, 1));
  bad.push_back(Router(NAN, 1));
  bad.push_back(Router(1000, 0.5));  // 2000 passes
  GcodeProfile noSafeHeight = Router(2, 1);
  noSafeHeight.router.safeZ = 0;
  bad.push_back(noSafeHeight);
  for (const GcodeProfile& profile : bad) {
    test::StringSink out;
    // The constructor itself must throw, before a path is handed over; otherwise a header could
    // already be in the sink.
    EXPECT_THROW(GcodeLetteringWriter(out, profile, {}), MachineProfileError);
    EXPECT_EQ(out.text, "");
  }
  // A laser's profile is not refused for the router's values.
  GcodeProfile laser;
  laser.router.stepDown = 0;
  EXPECT_NO_THROW(CheckProfile(laser));
}

TEST(GcodeWriterCoordinates, ACoordinateThatIsNoNumberIsRefused) {
  for (const long double bad : {INFINITY, -INFINITY, NAN}) {
    test::StringSink out;
    // The bad coordinate sits in the second path, behind a good square, so the refusal has to work
    // in the middle of a job too.
    EXPECT_THROW(Write({{test::Square(0, 0, 1, 1), test::Stroke({0, 0}, {bad, 1})}}, GcodeProfile{}),
                 InvalidCoordinateError);
  }
}

TEST(GcodeProfileValues, PassesReachTheCutDepthInSteps) {
  EXPECT_EQ(PassDepths(Router(2, 1).router), (std::vector<double>{-1, -2}));
  // The last step is cut short, from -1.5 to -2, so as not to go below the cut depth.
  EXPECT_EQ(PassDepths(Router(2, 0.75).router), (std::vector<double>{-0.75, -1.5, -2}));
  // In doubles 0.1 + 0.1 + 0.1 is slightly more than 0.3. The exact comparison asks for three
  // passes, the last at the cut depth itself and not at a sum of steps.
  EXPECT_EQ(PassDepths(Router(0.3, 0.1).router), (std::vector<double>{-0.1, -0.2, -0.3}));
  // A step larger than the depth gives a single pass at the depth.
  EXPECT_EQ(PassDepths(Router(0.5, 1).router), (std::vector<double>{-0.5}));
}

}  // namespace
}  // namespace hollowtype
