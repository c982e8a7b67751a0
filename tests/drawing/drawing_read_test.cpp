/*
 * Exercises the reading side of the DXF code with two sources of input: a small R12 text assembled
 * in memory and drawings that ezdxf writes into a scratch folder. Bytes go through Drawing::Read,
 * and the results are compared with the input bytes, with the line and reason of the error, or
 * with the values found in the index, tables and entities. The TextCodec tests need no drawing:
 * they build a codec from a version and character-set hints and check both directions of
 * conversion. Most checks are table driven, so a new case is usually one more row. Fixture files
 * exist only while a suite based on FixtureDrawings runs, so its tables hold file names or
 * functions rather than file contents.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "drawing/drawing.h"
#include "drawing/drawing_errors.h"
#include "drawing/drawing_objects.h"
#include "drawing/ezdxf_facts.h"
#include "drawing/text_entity.h"
#include "drawing/text_style_font.h"
#include "fonts/font_file_family.h"
#include "tools/scratch_folder.h"

namespace hollowtype {
namespace {

namespace fs = std::filesystem;

// A small R12 drawing as our own writer makes them: no tables, no handles.
std::string SmallR12(std::string_view lineEnd = "\r\n") {
  const char* lines[] = {"  0", "SECTION", "  2", "HEADER",   "  9", "$ACADVER", "  1", "AC1009", "  0", "ENDSEC",
                         "  0", "SECTION", "  2", "ENTITIES", "  0", "TEXT",     "  8", "0",      " 10", "1.5",
                         " 20", "2.5",     " 40", "2.0",      "  1", "first",    "  0", "LINE",   "  8", "L1",
                         " 10", "0.0",     " 20", "0.0",      " 11", "1.0",      " 21", "1.0",    "  0", "TEXT",
                         "  1", "second",  "  0", "ENDSEC",   "  0", "EOF"};
  std::string text;
  for (const char* line : lines) text += std::string(line) + std::string(lineEnd);
  return text;
}

// Puts a carriage return before each line feed without looking at what precedes it, so the input
// must have bare line feeds; "\r\n" would become "\r\r\n".
std::string ToCrLf(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == '\n') out += '\r';
    out += c;
  }
  return out;
}

// The folder is static because making the drawings is slow work worth doing once per suite.
// GoogleTest calls the suite hooks again for each derived suite, and these share the same two
// statics, so every teardown must leave them ready for the next setup.
class FixtureDrawings : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    folder_ = new test::ScratchFolder();
    // The outcome is kept in a flag and asserted in SetUp, where a fatal failure stops the test
    // body from running against files that were not made.
    made_ = test::MakeFixtureDrawings(folder_->Path());
  }
  static void TearDownTestSuite() {
    delete folder_;
    // Cleared so that the next suite, which assigns a new folder, does not start from a dangling
    // pointer.
    folder_ = nullptr;
  }
  void SetUp() override { ASSERT_TRUE(made_) << "ezdxf could not make the fixture drawings"; }
  static std::string Fixture(const std::string& name) { return test::ReadFileBytes(folder_->Path() / name); }
  static fs::path FixturePath(const std::string& name) { return folder_->Path() / name; }

  static test::ScratchFolder* folder_;
  static bool made_;
};
test::ScratchFolder* FixtureDrawings::folder_ = nullptr;
bool FixtureDrawings::made_ = false;

// --- Lossless reading -------------------------------------------------------

struct RoundTripCase {
  std::string name;
  // Builds the input when the test runs. The rows themselves are initialized at program start,
  // before any fixture file exists; lambdas without captures convert to this pointer type.
  std::string (*make)(const std::string& r12, const std::string& r2010);
};

class RoundTrip : public FixtureDrawings, public ::testing::WithParamInterface<RoundTripCase> {};

TEST_P(RoundTrip, SavingWithoutEditGivesTheSameBytes) {
  const std::string bytes = GetParam().make(Fixture("fixture_r12.dxf"), Fixture("fixture_r2010.dxf"));
  // Read refuses empty input, so this reports an unusable fixture directly instead of through an
  // exception.
  ASSERT_FALSE(bytes.empty());
  EXPECT_EQ(Drawing::Read(bytes).Bytes(), bytes);
}

// Each row changes something a parser might normalize away: line ends, a byte-order mark, blanks
// around a number, or data after EOF. MixedLineEnds converts only the first 200 bytes, so one file
// holds both kinds of line end.
const RoundTripCase kRoundTripCases[] = {
    {"EzdxfR12ShiftJis", [](const std::string& r12, const std::string&) { return r12; }},
    {"EzdxfR2010", [](const std::string&, const std::string& r2010) { return r2010; }},
    {"CrLfLineEnds", [](const std::string&, const std::string& r2010) { return ToCrLf(r2010); }},
    {"MixedLineEnds",
     [](const std::string& r12, const std::string&) { return ToCrLf(r12.substr(0, 200)) + r12.substr(200); }},
    {"ByteOrderMark", [](const std::string&, const std::string& r2010) { return "\xEF\xBB\xBF" + r2010; }},
    {"BytesAfterEof", [](const std::string& r12, const std::string&) { return r12 + "\x1A garbage\nmore"; }},
    {"NoLineEndAfterEof",
     [](const std::string&, const std::string&) {
       std::string s = SmallR12();
       // Drops the two bytes of the final CR LF, leaving EOF as the last characters.
       return s.substr(0, s.size() - 2);
     }},
    {"BlanksAroundValues",
     [](const std::string&, const std::string&) {
       std::string s = SmallR12("\n");
       // The first "1.5" is the x coordinate of the first TEXT. Its blanks must survive in the
       // saved bytes although they mean nothing to the number.
       return s.replace(s.find("1.5"), 3, " 1.5 \t");
     }},
};

INSTANTIATE_TEST_SUITE_P(Drawings, RoundTrip, ::testing::ValuesIn(kRoundTripCases),
                         [](const auto& tested) { return tested.param.name; });

// Binary drawings (R12 with one-byte group codes, R2010 with two) save back
// as the bytes they were read from.
TEST_F(FixtureDrawings, BinaryDrawingsSaveBackAsTheyWereRead) {
  for (const char* name : {"fixture_r12_binary.dxf", "fixture_r2010_binary.dxf"}) {
    const std::string bytes = Fixture(name);
    const Drawing drawing = Drawing::Read(bytes);
    // Read receives only bytes and no file name, so the binary form has to be recognized from the
    // content.
    EXPECT_TRUE(drawing.IsBinary()) << name;
    EXPECT_EQ(drawing.Bytes(), bytes) << name;
  }
}

// --- Refused input ----------------------------------------------------------

using namespace std::string_literals;
// The s suffix keeps the closing NUL, which a plain C string would lose. The sentinel is 22 bytes
// long, so the first group of the binary cases lies at offset 22 and, after a two-byte group code,
// its string at offset 24. It must stay above kBadInputs, whose rows use it during initialization.
const std::string kSentinel = "AutoCAD Binary DXF\r\n\x1A\0"s;

struct BadInputCase {
  std::string name;
  std::string bytes;
  std::size_t line;  // the line the error names (0: the whole file)
  // Only a fragment of the message is compared, enough to tell one reason from another.
  std::string reasonPart;
};

class BadInput : public ::testing::TestWithParam<BadInputCase> {};

// FAIL records the failure and returns from the test without throwing, so the handler does not see
// it. An exception of another type passes the handler and GoogleTest reports it as a failure.
TEST_P(BadInput, IsRefusedWithTheLineAndAReason) {
  try {
    Drawing::Read(GetParam().bytes);
    FAIL() << "read without error";
  } catch (const DrawingFormatError& error) {
    EXPECT_EQ(error.Line(), GetParam().line) << error.what();
    EXPECT_NE(std::string(error.what()).find(GetParam().reasonPart), std::string::npos) << error.what();
  }
}

// Replaces the first occurrence only. The text must contain it: otherwise find gives npos and
// replace throws out_of_range, here while the table below is being initialized.
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
  return text.replace(text.find(from), from.size(), to);
}

const BadInputCase kBadInputs[] = {
    {"CutBinaryDxf", kSentinel + "\0\0SECT"s, 0, "24 バイト目でグループが途中で切れています"},
    {"BinaryDxfWithoutEof", kSentinel + "\0\0SECTION\0"s, 0, "EOF がありません"},
    {"BinaryDxfWithALineBreak", kSentinel + "\0\0SECTION\0\x02\0X\nY\0"s, 0, "34 バイト目の文字列に改行"},
    {"BinarySectionNotClosed", kSentinel + "\0\0SECTION\0\x02\0ENTITIES\0\0\0EOF\0"s, 0,
     "バイナリ DXF の 22 バイト目: セクション ENTITIES が ENDSEC で閉じていません"},
    {"Dwg", std::string("AC1015\0\0\0\0\x01\x02", 12), 1, "DWG"},
    {"TruncatedInEntities", SmallR12().substr(0, SmallR12().find("  0\r\nLINE")), 11, "ENDSEC で閉じていません"},
    {"TruncatedBeforeEof", SmallR12().substr(0, SmallR12().rfind("  0")), 44, "EOF がありません"},
    {"OddLineCount", SmallR12().substr(0, SmallR12().find("first")), 25, "奇数"},
    {"GroupCodeNotANumber", Replaced(SmallR12(), " 20\r\n2.5", " 2x\r\n2.5"), 21, "「 2x」が数値ではありません"},
    {"EmptyGroupCode", Replaced(SmallR12(), " 40\r\n", "\r\n"), 23, "数値ではありません"},
    {"GroupOutsideSections", "  0\r\nLINE\r\n" + SmallR12(), 1, "セクションの外"},
    {"UnsupportedVersion", Replaced(SmallR12(), "AC1009", "AC1003"), 0, "AC1003 (R2.6) には対応していません"},
    {"EmptyFile", "", 1, "EOF がありません"},
};

INSTANTIATE_TEST_SUITE_P(Drawings, BadInput, ::testing::ValuesIn(kBadInputs),
                         [](const auto& tested) { return tested.param.name; });

// --- What is read -----------------------------------------------------------

class FixtureReads : public FixtureDrawings, public ::testing::WithParamInterface<std::string> {
 protected:
  Drawing Read() { return Drawing::Read(Fixture(GetParam())); }
  // The model-space TEXT whose contents are `contents`.
  static const RecordSpan* FindText(const Drawing& drawing, const std::string& contents) {
    // The comparison is on decoded contents, so one UTF-8 string finds the entity in a Shift-JIS
    // and in a UTF-8 drawing alike. The result points into the drawing's index and must not
    // outlive the drawing; it is null when nothing matches, so callers assert before
    // dereferencing.
    for (const RecordSpan& entity : drawing.Index().entities) {
      if (entity.type == "TEXT" && ReadTextEntity(drawing, entity).values.contents == contents) return &entity;
    }
    return nullptr;
  }
};

TEST_P(FixtureReads, HeaderLayersAndBlocks) {
  const Drawing drawing = Read();
  // rfind with position 0 can match only at the start, making it a prefix test that covers both
  // the ASCII and the binary R12 file.
  EXPECT_EQ(drawing.Version(), GetParam().rfind("fixture_r12", 0) == 0 ? "AC1009" : "AC1024");
  EXPECT_EQ(drawing.IsBinary(), GetParam().find("_binary") != std::string::npos);
  EXPECT_TRUE(drawing.HasHandles());
  EXPECT_EQ(CurrentLayer(drawing), "文字レイヤー");
  const auto layers = LayerNames(drawing);
  EXPECT_NE(std::find(layers.begin(), layers.end(), "文字レイヤー"), layers.end());
  std::vector<std::string> blocks;
  for (const BlockEntry& block : BlockDefinitions(drawing)) blocks.push_back(block.name);
  EXPECT_NE(std::find(blocks.begin(), blocks.end(), "MARK"), blocks.end());
  EXPECT_NE(std::find(blocks.begin(), blocks.end(), "Unused_Block"), blocks.end());
}

TEST_P(FixtureReads, TextWithEveryProperty) {
  const Drawing drawing = Read();
  const RecordSpan* text = FindText(drawing, "袋文字 Full");
  ASSERT_NE(text, nullptr);
  const TextEntity entity = ReadTextEntity(drawing, *text);
  const TextValues& p = entity.values;
  EXPECT_EQ(p.style, "TT_BOLDITALIC");
  EXPECT_EQ(p.layer, "文字レイヤー");
  // The numbers are compared exactly, without tolerance. A detour through another unit, such as
  // degrees to radians and back, could change the last bit and fail here.
  EXPECT_EQ(p.x, 12.5);
  EXPECT_EQ(p.y, -3.0);
  EXPECT_EQ(p.z, 0.25);
  EXPECT_EQ(p.height, 2.5);
  EXPECT_EQ(p.widthFactor, 0.8);
  EXPECT_EQ(p.rotationDegrees, 30.0);  // as the file holds them
  EXPECT_EQ(p.obliqueDegrees, 15.0);
  EXPECT_EQ(p.generationFlags, 6);
  // Values alone would not show whether a field had been read or had fallen back, so the lists of
  // fields that could not be read as numbers or text must be empty too.
  EXPECT_TRUE(entity.notNumbers.empty());
  EXPECT_TRUE(entity.notDecoded.empty());
  EXPECT_EQ(ObjectClassName(drawing, *text), "AcDbText");
}

TEST_P(FixtureReads, TextDefaults) {
  const Drawing drawing = Read();
  const RecordSpan* text = FindText(drawing, "plain");
  ASSERT_NE(text, nullptr);
  const TextValues p = ReadTextEntity(drawing, *text).values;
  EXPECT_EQ(p.style, "STANDARD");  // no group 7
  // The width factor defaults to 1, not 0, since as a multiplier zero would collapse the text.
  EXPECT_EQ(p.widthFactor, 1.0);
  EXPECT_EQ(p.rotationDegrees, 0.0);
  EXPECT_EQ(p.generationFlags, 0);
}

TEST_P(FixtureReads, ClassNamesOfOtherEntities) {
  const Drawing drawing = Read();
  std::vector<std::string> names;
  for (const RecordSpan& entity : drawing.Index().entities) names.push_back(ObjectClassName(drawing, entity));
  for (const char* expected : {"AcDbLine", "AcDbCircle", "AcDbBlockReference", "AcDb2dPolyline"}) {
    EXPECT_NE(std::find(names.begin(), names.end(), expected), names.end()) << expected;
  }
  // MTEXT does not exist in R12, so its class is expected only from the newer drawings.
  if (GetParam().rfind("fixture_r12", 0) != 0) {
    EXPECT_NE(std::find(names.begin(), names.end(), "AcDbMText"), names.end());
  }
}

TEST_P(FixtureReads, StyleTypefaces) {
  const Drawing drawing = Read();
  // The search starts from the folder that holds the drawing, so a font file named without a path
  // can be looked for beside it.
  const FontFileReader reader = FontFilesFoundBy(FontFileOfStyle, FixturePath(GetParam()).parent_path());
  std::map<std::string, TextStyleFont> fonts;
  for (const TextStyleEntry& style : TextStyles(drawing)) fonts[style.name] = ReadTextStyleFont(style, reader);
  // Checked with count first, because operator[] on the map would quietly insert an empty font for
  // a missing name.
  ASSERT_EQ(fonts.count("TT_BOLDITALIC"), 1u);
  EXPECT_EQ(fonts["TT_BOLDITALIC"].typeface, "IPAexMincho");
  EXPECT_TRUE(fonts["TT_BOLDITALIC"].bold);
  EXPECT_TRUE(fonts["TT_BOLDITALIC"].italic);
  EXPECT_EQ(fonts["TT_BOLDITALIC"].charset, 128);
  EXPECT_EQ(fonts["TT_BOLDITALIC"].pitchAndFamily, 0x11);
  EXPECT_EQ(fonts["TT_PLAIN"].typeface, "IPAexGothic");
  EXPECT_FALSE(fonts["TT_PLAIN"].bold);
  EXPECT_FALSE(fonts["TT_PLAIN"].italic);
  EXPECT_EQ(fonts["SHX_ROMANS"].typeface, "");
  // No extended data: the family of the font file, found among the system's fonts.
  EXPECT_EQ(fonts["TTF_FILE_ONLY"].typeface, "Liberation Sans");
  // The weight comes from the font file as well, so this test needs the bold Liberation Sans
  // installed on the machine.
  EXPECT_TRUE(fonts["TTF_FILE_ONLY"].bold);
  // Again count, not operator[], which would create the very entry whose absence is tested.
  EXPECT_EQ(fonts.count("NO_SUCH_STYLE"), 0u);
}

// Binary drawings read as their ASCII twins read.
INSTANTIATE_TEST_SUITE_P(Fixtures, FixtureReads,
                         ::testing::Values("fixture_r12.dxf", "fixture_r2010.dxf", "fixture_r12_binary.dxf",
                                           "fixture_r2010_binary.dxf"),
                         [](const auto& tested) { return tested.param.substr(8, tested.param.size() - 12); });

TEST(FontFileStyle, MissingFileGivesAnEmptyTypeface) {
  TextStyleEntry style;
  // Only the font file is set, so the lookup by file is the one possible source of a typeface.
  // Finding nothing is an ordinary result, not an error.
  style.fontFile = "no-such-font-file.ttf";
  EXPECT_EQ(ReadTextStyleFont(style, FontFilesFoundBy(FontFileOfStyle, "/nonexistent")).typeface, "");
}

// --- Object ids -------------------------------------------------------------

TEST(ObjectIds, HandlesAreIdsAndEntitiesWithoutHandleGetSessionIds) {
  const Drawing drawing = Drawing::Read(SmallR12());
  EXPECT_FALSE(drawing.HasHandles());
  const EntityTable table(drawing);
  // The three entities are the two TEXTs and the LINE of SmallR12.
  ASSERT_EQ(table.Entries().size(), 3u);
  // The loop must bind by reference: Find is compared by address with the stored entry, and a copy
  // would have a different one.
  for (const EntityEntry& entry : table.Entries()) {
    EXPECT_GE(entry.id, kSessionIdBase);
    EXPECT_EQ(entry.handle, "");
    EXPECT_EQ(table.Find(entry.id), &entry);
  }
  EXPECT_EQ(table.Find(12345), nullptr);
}

TEST_F(FixtureDrawings, HandleNumbersAreTheObjectIds) {
  const Drawing drawing = Drawing::Read(Fixture("fixture_r2010.dxf"));
  const EntityTable table(drawing);
  ASSERT_FALSE(table.Entries().empty());
  for (const EntityEntry& entry : table.Entries()) {
    // Handles are hexadecimal text, so "2A" must give the id 42. An empty handle would make stoll
    // throw, so the check also requires one on every entity.
    EXPECT_EQ(entry.id, std::stoll(entry.handle, nullptr, 16));
  }
}

TEST(TextCodecs, ShiftJisWithUnicodeEscapesAndInvalidBytes) {
  // The arguments are the version, the code page the drawing names, whether the file has a UTF-8
  // byte-order mark, whether all its bytes are valid UTF-8, and the user's character set.
  const TextCodec codec = TextCodec::ForDrawing("AC1009", "ANSI_932", false, false, "");
  EXPECT_EQ(codec.Decode("\x95\xB6\x8E\x9A"), "文字");
  // The escape takes exactly four digits, so the B after 00E9 is a letter of the text although it
  // is also a hexadecimal digit.
  EXPECT_EQ(codec.Decode("A\\U+00E9B"), "AéB");
  EXPECT_EQ(codec.Decode("\xFF"), "\xEF\xBF\xBD");
  EXPECT_EQ(codec.Encode("文字é"), "\x95\xB6\x8E\x9A\\U+00E9");
  // From R2007 on the text is UTF-8, which holds the character directly, so no escape is written.
  EXPECT_EQ(TextCodec::ForDrawing("AC1024", "ANSI_932", false, false, "").Encode("é"), "é");
}

// A drawing of R2007 on holds UTF-8: every byte of a damaged sequence reads as
// U+FFFD, never as some other character.
TEST(TextCodecs, DamagedUtf8ReadsAsReplacementCharacters) {
  const TextCodec codec = TextCodec::ForDrawing("AC1024", "ANSI_1252", false, false, "");
  const std::string replacement = "\xEF\xBF\xBD";
  EXPECT_EQ(codec.Decode("袋\xF8\x80\x80"), "袋" + replacement + replacement + replacement);  // no such lead byte
  // Decoded naively, C0 AF would give 2F, the slash, and ED A0 80 below would give D800. Both must
  // be rejected byte by byte, one replacement for each.
  EXPECT_EQ(codec.Decode("\xC0\xAF"), replacement + replacement);                             // overlong "/"
  EXPECT_EQ(codec.Decode("\xED\xA0\x80"), replacement + replacement + replacement);           // a surrogate
  EXPECT_EQ(codec.Decode("\xF4\x90\x80\x80"), replacement + replacement + replacement + replacement);  // > U+10FFFF
  // The counterpart to the damaged sequences: a valid four-byte character passes through whole.
  EXPECT_EQ(codec.Decode("\xF0\x9F\x98\x80"), "\xF0\x9F\x98\x80");
}

// Text written into a drawing reads back as it was, control characters and
// all: each becomes the drawing's escape, so that no value breaks its line,
// and text that would read as an escape is escaped itself.
struct EscapeCase {
  const char* name;
  const char* version;
  const char* codePage;
  std::string text;     // UTF-8
  std::string written;  // as the drawing holds it
};

class Escapes : public ::testing::TestWithParam<EscapeCase> {};

// Both directions are checked against the same pair, so an escape that reads back correctly but is
// spelled differently from the drawing's form still fails.
TEST_P(Escapes, EncodedAsTheDrawingEscapesAndDecodedBack) {
  const EscapeCase& c = GetParam();
  const TextCodec codec = TextCodec::ForDrawing(c.version, c.codePage, false, false, "");
  EXPECT_EQ(codec.Encode(c.text), c.written);
  EXPECT_EQ(codec.Decode(c.written), c.text);
}

// R12 writes a control character as a caret and the character 0x40 higher: CR, 0x0D, becomes ^M,
// 0x4D. DEL has no such form and takes \U+007F. A real caret is written as caret and blank where
// the next character would make it an escape, so "^J" becomes "^ J", while "^2" is harmless and
// stays. Later versions give carets no meaning. A backslash is escaped only before a complete
// escape: "\U+12" has too few digits, and 7 in "\M+7889F" names no code page.
const EscapeCase kEscapeCases[] = {
    {"CarriageReturnR2010", "AC1024", "", "X\rY", "X\\U+000DY"},
    {"LineFeedR2000", "AC1015", "ANSI_1252", "X\nY", "X\\U+000AY"},
    {"NulAndEscapeR14", "AC1014", "ANSI_1252", std::string("A\0B\x1B", 4), "A\\U+0000B\\U+001B"},
    {"DeleteAndC1R2010", "AC1024", "", "A\x7F\xC2\x85", "A\\U+007F\\U+0085"},
    {"CarriageReturnR12", "AC1009", "ANSI_932", "X\rY", "X^MY"},
    {"LineFeedAndNulR12", "AC1009", "ANSI_932", std::string("\n\0", 2), "^J^@"},
    {"DeleteR12", "AC1009", "ANSI_932", "A\x7F", "A\\U+007F"},
    {"CaretBeforeALetterR12", "AC1009", "ANSI_932", "x^Jy^ z^2", "x^ Jy^  z^2"},
    {"CaretBeforeAControlR12", "AC1009", "ANSI_932", "x^\r", "x^ ^M"},
    {"CaretR2010StaysACaret", "AC1024", "", "x^J", "x^J"},
    {"BackslashBeforeAnEscape", "AC1024", "", "\\U+0041 \\U+12", "\\U+005CU+0041 \\U+12"},
    {"BackslashBeforeAMultibyteEscape", "AC1009", "ANSI_1252", "\\M+1889F \\M+7889F", "\\U+005CM+1889F \\M+7889F"},
    {"OutsideTheCodePage", "AC1009", "ANSI_932", "文字é", "\x95\xB6\x8E\x9A\\U+00E9"},
    {"BeyondTheBmpInUtf8", "AC1024", "", "\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80"},
};

INSTANTIATE_TEST_SUITE_P(TextCodecs, Escapes, ::testing::ValuesIn(kEscapeCases),
                         [](const auto& tested) { return tested.param.name; });

// A drawing's own bytes copied into a new value: unchanged without a control
// character; with one, the drawing's escapes for it, reading as the same text
// (an escape the bytes hold stays one, a caret before the control character
// stays a caret).
struct CopiedCase {
  const char* name;
  const char* version;
  const char* codePage;
  std::string bytes;    // as the drawing holds them
  std::string written;  // as the new value holds them
};

class CopiedValues : public ::testing::TestWithParam<CopiedCase> {};

// Unlike Encode, WithEscapedControls takes bytes already in the drawing's own encoding, so
// existing escapes keep their meaning instead of being escaped again. The second check compares
// the decoded texts, since the bytes may differ.
TEST_P(CopiedValues, ControlCharactersBecomeTheDrawingsEscapes) {
  const CopiedCase& c = GetParam();
  const TextCodec codec = TextCodec::ForDrawing(c.version, c.codePage, false, false, "");
  EXPECT_EQ(codec.WithEscapedControls(c.bytes), c.written);
  EXPECT_EQ(codec.Decode(c.written), codec.Decode(c.bytes));
}

// The caret rows show why the bytes must be read from the left. In "^^" plus 0x01 the two carets
// already form one escape and stay, giving "^^^A". A single caret before 0x01 is a literal one and
// needs its blank, "^ ^A"; without it the pair "^^" would read as an escape followed by a plain A.
const CopiedCase kCopiedCases[] = {
    {"NoControlStaysByteForByte", "AC1009", "ANSI_932", "\\U+0041^J\\x", "\\U+0041^J\\x"},
    {"UndecodableBytesStay", "AC1015", "ANSI_932", "\xFF\x81", "\xFF\x81"},
    {"StartOfHeadingR2000", "AC1015", "", "\x01", "\\U+0001"},
    {"StartOfHeadingR12", "AC1009", "", "\x01", "^A"},
    {"CarriageReturnInBinaryR2010", "AC1024", "", "X\rY", "X\\U+000DY"},
    {"CaretBeforeTheControlR12", "AC1009", "", "^\x01", "^ ^A"},
    {"CaretEscapeBeforeTheControlR12", "AC1009", "", "^^\x01", "^^^A"},
    {"ShiftJisBesideTheControlR12", "AC1009", "ANSI_932", "\x95\xB6\x1F", "\x95\xB6^_"},
};

INSTANTIATE_TEST_SUITE_P(TextCodecs, CopiedValues, ::testing::ValuesIn(kCopiedCases),
                         [](const auto& tested) { return tested.param.name; });

// \M+nXXXX, the character of code XXXX in the double-byte code page n, as
// drawings of Asian CAD programs hold characters their code page lacks; one
// that names no character stays as it is written.
struct MultibyteCase {
  const char* name;
  const char* version;
  const char* codePage;
  std::string written;
  std::string text;  // UTF-8
};

class MultibyteEscapes : public ::testing::TestWithParam<MultibyteCase> {};

// Checks decoding only; the escape is an accepted input form, not necessarily what Encode would
// write for the character.
TEST_P(MultibyteEscapes, DecodeToTheirCharacter) {
  const MultibyteCase& c = GetParam();
  EXPECT_EQ(TextCodec::ForDrawing(c.version, c.codePage, false, false, "").Decode(c.written), c.text);
}

// The digit after the plus sign selects the code page and exactly four more give the code, so in
// "\M+1889FB" the B is ordinary text. Code 4142 would be the two single-byte letters A and B, not
// one double-byte character, and is therefore left as written.
const MultibyteCase kMultibyteCases[] = {
    {"ShiftJisInWindows1252", "AC1015", "ANSI_1252", "A\\M+1889FB", "A亜B"},
    {"ShiftJisInUtf8", "AC1024", "", "\\M+1889F", "亜"},
    {"ShiftJisInR12Carets", "AC1009", "ANSI_932", "^J\\M+1889F", "\n亜"},
    {"Big5", "AC1015", "ANSI_1252", "\\M+2A440", "一"},
    {"KoreanWansung", "AC1015", "ANSI_1252", "\\M+3B0A1", "가"},
    {"KoreanJohab", "AC1015", "ANSI_1252", "\\M+48861", "가"},
    {"SimplifiedChinese", "AC1015", "ANSI_1252", "\\M+5B0A1", "啊"},
    {"LowerCaseHexDigits", "AC1015", "ANSI_1252", "\\M+1889f", "亜"},
    {"NoSuchCodePage", "AC1015", "ANSI_1252", "\\M+6889F", "\\M+6889F"},
    {"NoCharacterOfThatCode", "AC1015", "ANSI_1252", "\\M+1FFFF", "\\M+1FFFF"},
    {"TwoCharactersAreNoEscape", "AC1015", "ANSI_1252", "\\M+14142", "\\M+14142"},
    {"TooFewDigits", "AC1015", "ANSI_1252", "\\M+1889", "\\M+1889"},
};

INSTANTIATE_TEST_SUITE_P(TextCodecs, MultibyteEscapes, ::testing::ValuesIn(kMultibyteCases),
                         [](const auto& tested) { return tested.param.name; });

// What no escape can hold is refused, never written as something else.
TEST(TextCodecs, WhatNoEscapeHoldsIsRefused) {
  const TextCodec shiftJis = TextCodec::ForDrawing("AC1009", "ANSI_932", false, false, "");
  // CP932 lacks this character and its code needs five digits, so neither the character set nor
  // the escape can carry it.
  EXPECT_THROW(shiftJis.Encode("\xF0\x9F\x98\x80"), DrawingEditError);  // U+1F600: \U+ holds four digits
  EXPECT_THROW(shiftJis.Encode("A\xFF"), DrawingEditError);             // not UTF-8
  EXPECT_THROW(TextCodec().Encode("\xC0\xAF"), DrawingEditError);       // an overlong "/"
}

// A drawing that names no code page: UTF-8 when all of it is, else the
// character set the user names, else Windows-1252; a code page it names
// wins; R2007 on is UTF-8 whatever it says.
TEST(TextCodecs, CharacterSetOfDrawingsThatNameNone) {
  // A plain string as the last argument is only a fallback, consulted after the drawing's code
  // page and the UTF-8 check. UserCharset::Overriding, tested below, puts the same name ahead of
  // both.
  EXPECT_EQ(TextCodec::ForDrawing("AC1009", "", false, true, "CP932").Charset(), "UTF-8");
  EXPECT_EQ(TextCodec::ForDrawing("AC1009", "", false, false, "CP932").Charset(), "CP932");
  EXPECT_EQ(TextCodec::ForDrawing("AC1009", "", false, false, "").Charset(), "CP1252");
  // A name that is not recognized counts as no name at all.
  EXPECT_EQ(TextCodec::ForDrawing("AC1009", "ANSI_UNKNOWN", false, false, "").Charset(), "CP1252");
  EXPECT_EQ(TextCodec::ForDrawing("AC1015", "ANSI_1251", false, true, "CP932").Charset(), "CP1251");
  EXPECT_EQ(TextCodec::ForDrawing("AC1024", "ANSI_932", false, false, "CP932").Charset(), "UTF-8");
  // Code page names match regardless of case, and an unknown one gives an empty string rather than
  // an exception.
  EXPECT_EQ(CharsetOfCodePage("ansi_932"), "CP932");
  EXPECT_EQ(CharsetOfCodePage("ANSI_99999"), "");
}

// A character set the user names overriding (--codepage) is that of every
// drawing before R2007, whatever the drawing says or its bytes suggest;
// R2007 on, and a file with a UTF-8 byte-order mark, stay UTF-8.
TEST(TextCodecs, CharacterSetTheUserNamesOverridesTheDrawings) {
  const UserCharset shiftJis = UserCharset::Overriding("CP932");
  EXPECT_EQ(TextCodec::ForDrawing("AC1015", "ANSI_1252", false, false, shiftJis).Charset(), "CP932");
  EXPECT_EQ(TextCodec::ForDrawing("AC1009", "", false, true, shiftJis).Charset(), "CP932");
  EXPECT_EQ(TextCodec::ForDrawing("AC1009", "", false, false, shiftJis).Charset(), "CP932");
  EXPECT_EQ(TextCodec::ForDrawing("AC1024", "ANSI_1252", false, false, shiftJis).Charset(), "UTF-8");
  EXPECT_EQ(TextCodec::ForDrawing("AC1009", "ANSI_1252", true, false, shiftJis).Charset(), "UTF-8");
  // Overriding with an empty name overrides nothing, so the drawing's own code page applies.
  EXPECT_EQ(TextCodec::ForDrawing("AC1015", "ANSI_1251", false, false, UserCharset::Overriding("")).Charset(),
            "CP1251");
}

// Only Windows-1252 standing in for a drawing that says nothing is a guess.
TEST(TextCodecs, OnlyTheDefaultCharacterSetIsAGuess) {
  EXPECT_TRUE(TextCodec::ForDrawing("AC1009", "", false, false, "").Guessed());
  EXPECT_TRUE(TextCodec::ForDrawing("AC1015", "ANSI_UNKNOWN", false, false, "").Guessed());
  EXPECT_FALSE(TextCodec::ForDrawing("AC1009", "ANSI_1252", false, false, "").Guessed());
  EXPECT_FALSE(TextCodec::ForDrawing("AC1009", "", false, true, "").Guessed());
  // CP1252 is also the default, but here the user named it. Guessed reports where the character
  // set came from, not which one it is.
  EXPECT_FALSE(TextCodec::ForDrawing("AC1009", "", false, false, "CP1252").Guessed());
  EXPECT_FALSE(TextCodec::ForDrawing("AC1009", "", false, false, UserCharset::Overriding("CP1252")).Guessed());
  EXPECT_FALSE(TextCodec::ForDrawing("AC1024", "", false, false, "").Guessed());
  EXPECT_FALSE(TextCodec().Guessed());
}

}  // namespace
}  // namespace hollowtype
