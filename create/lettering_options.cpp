#include "create/lettering_options.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "create/number_parsing.h"
#include "hatch/hatch_family.h"
#include "text/messages.h"
#include "unicode/utf16.h"

namespace hollowtype {

struct OptionValues {
  LetteringChoices choices;
  bool hatch = false;
  double pitch = HatchInput{}.pitch;
  bool pitchGiven = false;
  OptionReading reading;
};

namespace {

// The names of the boxes, which messages name (translated like any message).
constexpr std::string_view kDivisionsLabel = TrMark("曲線分割数");
constexpr std::string_view kPitchLabel = TrMark("ﾋﾟｯﾁ");
constexpr std::string_view kHatchAngleLabel = TrMark("角度");
constexpr std::string_view kLetterSpacingLabel = TrMark("文字間隔");
constexpr std::string_view kLineSpacingLabel = TrMark("行間");
constexpr std::string_view kToleranceLabel = TrMark("許容誤差");
constexpr std::string_view kOffsetLabel = TrMark("オフセット");

// The up-down control offers 1 to 10 samples per curve piece. A typed value
// below 1 would collapse every curve to its end points (and a contour of only
// curves to a single vertex); a huge one would fill memory with billions of
// points, since a contour has no point limit. 100 is ten times the finest the
// control offers and far beyond what any plotter or screen shows.
constexpr std::int32_t kMinDivisions = 1;
constexpr std::int32_t kMaxDivisions = 100;

// A tolerance finer than the last decimal written cannot be kept, and would
// only multiply the points.
constexpr double kFinestTolerance = 1e-6;

// --help puts the text of an option from this column on.
constexpr std::size_t kHelpColumn = 24;

double Real(std::string_view text, std::string_view label) { return ParseBoxReal(Utf8ToUtf16(text), label); }

bool On(std::string_view text) { return text == "1"; }

// Blanks and control characters around a text do not count.
std::string_view WithoutBlanks(std::string_view text) {
  while (!text.empty() && static_cast<unsigned char>(text.front()) <= ' ') text.remove_prefix(1);
  while (!text.empty() && static_cast<unsigned char>(text.back()) <= ' ') text.remove_suffix(1);
  return text;
}

void ReadDivisions(std::string_view text, OptionValues& v) {
  if (text.empty() && v.reading.emptyTakesDefault) return;
  const std::int32_t divisions = ParseBoxInteger(Utf8ToUtf16(text), kDivisionsLabel);
  if (divisions < kMinDivisions || divisions > kMaxDivisions) {
    throw OutOfRangeError(Format(Tr("「曲線分割数」は {1} 以上 {2} 以下にしてください。"),
                                 {std::to_string(kMinDivisions), std::to_string(kMaxDivisions)}));
  }
  v.choices.divisions = divisions;
}

void ReadPitch(std::string_view text, OptionValues& v) {
  v.pitch = Real(text, kPitchLabel);
  v.pitchGiven = true;
  HatchCount(HatchInput{0.0, v.pitch});  // refuses a pitch of 0
  if (v.reading.positivePitch && v.pitch < 0) {
    throw OutOfRangeError(Tr("ハッチングのピッチにはプラスの値を指定してください。"));
  }
}

// The hatch lines only: hatching is then on too, so that lettering is never
// made with neither outlines nor hatch lines.
void ReadNoOutline(std::string_view text, OptionValues& v) {
  v.choices.noOutline = On(text);
  v.hatch = v.hatch || On(text);
}

void ReadHatchAngle(std::string_view text, OptionValues& v) {
  if (!text.empty()) v.choices.hatchAngleDegrees = Real(text, kHatchAngleLabel);
}

void ReadLetterSpacing(std::string_view text, OptionValues& v) {
  if (!WithoutBlanks(text).empty()) v.choices.typesetting.letterSpacing = Real(text, kLetterSpacingLabel);
}

void ReadLineSpacing(std::string_view text, OptionValues& v) {
  if (WithoutBlanks(text).empty()) return;
  const double spacing = Real(text, kLineSpacingLabel);
  if (!(spacing > 0)) throw OutOfRangeError(Tr("「行間」には 0 より大きい値 (文字高さの倍数) を指定してください。"));
  v.choices.typesetting.lineSpacing = spacing;
}

constexpr std::array<OptionChoice, 3> kAlignments = {{
    {"left", "左揃え"},
    {"center", "中央揃え"},
    {"right", "右揃え"},
}};

// The alignments in the order of kAlignments.
constexpr std::array<LineAlignment, 3> kAlignmentValues = {LineAlignment::kLeft, LineAlignment::kCenter,
                                                           LineAlignment::kRight};

// A name that is no alignment keeps the default (a settings file's, say;
// the command line refuses it before).
void ReadAlignment(std::string_view text, OptionValues& v) {
  for (std::size_t i = 0; i < kAlignments.size(); ++i) {
    if (kAlignments[i].name == text) v.choices.typesetting.alignment = kAlignmentValues[i];
  }
}

// What the height measures: "A" (also an empty text), "em" or one character.
void ReadHeightOf(std::string_view text, OptionValues& v) {
  const std::string_view core = WithoutBlanks(text);
  ReferenceHeight& height = v.choices.typesetting.heightOf;
  if (core.empty() || core == "A") {
    height = {};
    return;
  }
  if (core == "em") {
    height = {ReferenceHeight::Kind::kEm, 0};
    return;
  }
  const std::u16string units = Utf8ToUtf16(core);
  const Utf16Character character = CharacterAt(units, 0);
  if (character.units != units.size()) {
    throw ReferenceCharacterError(
        Format(Tr("「高さの基準」には em か、高さを測る 1 文字を指定してください: {1}"), {std::string(text)}));
  }
  height = {ReferenceHeight::Kind::kCharacter, character.code};
}

void ReadTolerance(std::string_view text, OptionValues& v) {
  if (text.empty()) return;
  const double tolerance = Real(text, kToleranceLabel);
  if (!(tolerance >= kFinestTolerance)) {
    throw OutOfRangeError(Tr("「許容誤差」は 0.000001 (ファイルに書く最後の桁) 以上にしてください。"));
  }
  v.choices.shape.tolerance = tolerance;
}

void ReadOffset(std::string_view text, OptionValues& v) {
  if (!text.empty()) v.choices.shape.offset = Real(text, kOffsetLabel);
}

// A switch that sets `Field` of the choices, or `Field` of their part `Part`.
template <auto Field>
void ReadSwitch(std::string_view text, OptionValues& v) {
  v.choices.*Field = On(text);
}
template <auto Part, auto Field>
void ReadPartSwitch(std::string_view text, OptionValues& v) {
  (v.choices.*Part).*Field = On(text);
}

const LetteringOption kOptions[] = {
    {.name = "--divisions",
     .valueName = "N",
     .settingsKey = "TextB",
     .value = OptionValue::kNumber,
     .defaultText = "5",
     .helpSection = HelpSection::kCommand,
     .read = ReadDivisions},
    {.name = "--hatch",
     .settingsKey = "Haatch",
     .value = OptionValue::kSwitch,
     .defaultText = "0",
     .helpSection = HelpSection::kCommand,
     .read = [](std::string_view text, OptionValues& v) { v.hatch = v.hatch || On(text); }},
    {.name = "--pitch",
     .valueName = "P",
     .settingsKey = "HatchP",
     .value = OptionValue::kNumber,
     .defaultText = "2.0",
     .helpSection = HelpSection::kCommand,
     .read = ReadPitch},
    {.name = "--no-outline",
     .settingsKey = "NoOutLine",
     .value = OptionValue::kSwitch,
     .defaultText = "0",
     .helpSection = HelpSection::kCommand,
     .read = ReadNoOutline},
    {.name = "--kerning",
     .settingsKey = "Kerning",
     .value = OptionValue::kSwitch,
     .defaultText = "0",
     .help = TrMark("フォントのカーニング・合字・文脈形・結合文字の位置で\n"
                    "組みます (HarfBuzz)。指定がなければ各文字の送り幅で"),
     .helpSection = HelpSection::kTypesetting,
     .dialogSection = DialogSection::kTypesetting,
     .caption = "カーニング",
     .hint = "ﾌｫﾝﾄのｶｰﾆﾝｸﾞ・合字で文字を組む",
     .read = ReadPartSwitch<&LetteringChoices::typesetting, &TypesettingOptions::kerning>},
    {.name = "--letter-spacing",
     .valueName = "D",
     .settingsKey = "LetterSpacing",
     .value = OptionValue::kNumber,
     .defaultText = "0",
     .help = TrMark("文字のあとに D (図面単位) を足します (マイナスで詰めます)"),
     .helpSection = HelpSection::kTypesetting,
     .dialogSection = DialogSection::kTypesetting,
     .caption = "文字間隔",
     .hint = "文字のあとに足す間隔 (図面単位)、ﾏｲﾅｽで詰める",
     .read = ReadLetterSpacing},
    {.name = "--line-spacing",
     .valueName = "F",
     .value = OptionValue::kNumber,
     .help = TrMark("行の基線の間隔を文字高さの F 倍に (既定 5/3)。\n"
                    "テキストの改行 (LF、CR LF、CR) で行を分けます"),
     .helpSection = HelpSection::kTypesetting,
     .read = ReadLineSpacing},
    {.name = "--align",
     .valueName = "left|center|right",
     .settingsKey = "Align",
     .value = OptionValue::kChoice,
     .defaultText = "left",
     .help = TrMark("各行の左端・中央・右端を挿入点に合わせます\n"
                    "(縦書きでは上端・中央・下端)"),
     .helpSection = HelpSection::kTypesetting,
     .dialogSection = DialogSection::kTypesetting,
     .caption = "揃え",
     .hint = "挿入点に合わせる位置 (縦書きでは上端・中央・下端)",
     .choices = kAlignments,
     .unknownChoice = TrMark("--align には left、center、right のどれかを指定してください: {1}"),
     .read = ReadAlignment},
    {.name = "--vertical",
     .settingsKey = "Vertical",
     .value = OptionValue::kSwitch,
     .defaultText = "0",
     .help = TrMark("縦書き: 上から下へ、2 行目からは左の列へ。挿入点は\n"
                    "1 列目の上端の中央。縦書き用の字形 (vert/vrt2) を使い、\n"
                    "欧文字と数字は右に 90° 回します"),
     .helpSection = HelpSection::kTypesetting,
     .dialogSection = DialogSection::kTypesetting,
     .caption = "縦書き",
     .hint = "上から下へ、欧文字と数字は右に 90° 回す",
     .read = ReadPartSwitch<&LetteringChoices::typesetting, &TypesettingOptions::vertical>},
    {.name = "--height-of",
     .valueName = "em|CHAR",
     .settingsKey = "HeightOf",
     .value = OptionValue::kText,
     .defaultText = "A",
     .help = TrMark("文字高さで測るもの: em なら全角の枠 (em)、CHAR なら\n"
                    "その文字の高さ (既定 A: 大文字 \"A\" の高さ)"),
     .helpSection = HelpSection::kTypesetting,
     .dialogSection = DialogSection::kTypesetting,
     .caption = "高さの基準",
     .hint = "文字高さで測るもの: A の高さ、em (全角の枠)、または入力した 1 文字の高さ",
     .read = ReadHeightOf},
    {.name = "--tolerance",
     .valueName = "T",
     .settingsKey = "Tolerance",
     .value = OptionValue::kNumber,
     .help = TrMark("曲線を、真の曲線から T (図面単位) 以内に収まる最少の\n"
                    "直線に分けます (--divisions の代わり。曲がりの強い\n"
                    "ところほど細かく)"),
     .helpSection = HelpSection::kCutting,
     .dialogSection = DialogSection::kCutting,
     .caption = "許容誤差",
     .hint = "曲線を直線に分けるときの誤差の上限 (図面単位)。空なら曲線分割数で分けます",
     .read = ReadTolerance},
    {.name = "--arcs",
     .settingsKey = "Arcs",
     .value = OptionValue::kSwitch,
     .defaultText = "0",
     .help = TrMark("曲線を円弧 (2 つの円弧を接線をそろえてつないだもの)\n"
                    "で書き込みます: DXF は VERTEX のふくらみ (42)、SVG は\n"
                    "A。誤差は --tolerance、なければ 0.01"),
     .helpSection = HelpSection::kCutting,
     .dialogSection = DialogSection::kCutting,
     .caption = "曲線を円弧で出力",
     .hint = "DXF は VERTEX のふくらみ、SVG は円弧。許容誤差が空なら 0.01",
     .read = ReadPartSwitch<&LetteringChoices::shape, &ShapeOptions::arcs>},
    {.name = "--merge",
     .settingsKey = "Merge",
     .value = OptionValue::kSwitch,
     .defaultText = "0",
     .help = TrMark("重なり合う輪郭 (文字の中、接したり重なったりする文字\n"
                    "どうし、合成した太字) を結合し、交差のない外形と穴に\n"
                    "します。ハッチングは結合した外形を塗ります"),
     .helpSection = HelpSection::kCutting,
     .dialogSection = DialogSection::kCutting,
     .caption = "重なった輪郭を結合",
     .hint = "重なり合う輪郭 (合成した太字も) を交差のない外形と穴にします",
     .read = ReadPartSwitch<&LetteringChoices::shape, &ShapeOptions::merge>},
    {.name = "--offset",
     .valueName = "D",
     .settingsKey = "Offset",
     .value = OptionValue::kNumber,
     .help = TrMark("塗りつぶした文字を D だけ太らせます (マイナスなら細ら\n"
                    "せます)。角は丸く、重なりは結合し、ふさがる穴は消え\n"
                    "ます (カッターの刃幅の補正、文字の縁取り)"),
     .helpSection = HelpSection::kCutting,
     .dialogSection = DialogSection::kCutting,
     .caption = "オフセット",
     .hint = "文字を太らせる幅 (マイナスで細らせます、図面単位)。空ならなし",
     .read = ReadOffset},
    {.name = "--hatch-angle",
     .valueName = "DEG",
     .settingsKey = "HatchR",
     .value = OptionValue::kNumber,
     .defaultText = "0.0",
     .help = TrMark("ハッチング線の角度 (度、既定 0 で水平)"),
     .helpSection = HelpSection::kCutting,
     .read = ReadHatchAngle},
    {.name = "--cross-hatch",
     .settingsKey = "CrossHatch",
     .value = OptionValue::kSwitch,
     .defaultText = "0",
     .help = TrMark("DEG + 90° のハッチング線も引きます"),
     .helpSection = HelpSection::kCutting,
     .dialogSection = DialogSection::kCutting,
     .caption = "クロスハッチング",
     .hint = "角度 + 90° のハッチング線も引きます",
     .read = ReadSwitch<&LetteringChoices::crossHatch>},
};

// The title of a part of --help, after an empty line.
const char* HelpTitle(HelpSection section) {
  switch (section) {
    case HelpSection::kTypesetting: return Tr("文字組み:");
    case HelpSection::kCutting: return Tr("切断・加工向けの輪郭とハッチング:");
    case HelpSection::kCommand: break;
  }
  return "";
}

// The lines of one row: the option and its value, then its help from the
// help column, on the next line when the option reaches it.
std::string HelpLines(const LetteringOption& option) {
  std::string head = "  " + std::string(option.name);
  if (!option.valueName.empty()) head += " " + std::string(option.valueName);
  const std::string indent(kHelpColumn, ' ');
  std::string lines =
      head.size() < kHelpColumn ? head + std::string(kHelpColumn - head.size(), ' ') : head + "\n" + indent;
  const std::string help = Tr(std::string(option.help).c_str());
  for (const char c : help) lines += c == '\n' ? "\n" + indent : std::string(1, c);
  return lines + "\n";
}

}  // namespace

std::span<const LetteringOption> LetteringOptionTable() { return kOptions; }

const LetteringOption* FindLetteringOption(std::string_view name) {
  const auto row = std::find_if(std::begin(kOptions), std::end(kOptions),
                                [&](const LetteringOption& option) { return option.name == name; });
  return row == std::end(kOptions) ? nullptr : &*row;
}

std::string LetteringOptionDefault(std::string_view name) {
  return std::string(FindLetteringOption(name)->defaultText);
}

OptionTexts DialogRowDefaults() {
  OptionTexts texts;
  for (const LetteringOption& option : kOptions) {
    if (option.dialogSection != DialogSection::kNone) texts.emplace(option.name, option.defaultText);
  }
  return texts;
}

std::optional<std::size_t> ChoiceIndex(const LetteringOption& option, std::string_view text) {
  for (std::size_t i = 0; i < option.choices.size(); ++i) {
    if (option.choices[i].name == text) return i;
  }
  return std::nullopt;
}

LetteringChoices ReadLetteringOptions(const OptionTexts& given, const OptionReading& reading) {
  OptionValues values;
  values.reading = reading;
  for (const LetteringOption& option : kOptions) {
    const auto text = given.find(option.name);
    if (text != given.end()) option.read(text->second, values);
  }
  if (values.hatch || (reading.pitchHatches && values.pitchGiven)) values.choices.hatchPitch = values.pitch;
  return values.choices;
}

std::optional<std::string> ConflictingLetteringOptions(const std::set<std::string>& given) {
  if (given.contains("--divisions") && (given.contains("--tolerance") || given.contains("--arcs"))) {
    return Tr("--divisions は --tolerance や --arcs と一緒に指定できません (曲線は許容誤差で分けます)。");
  }
  const bool hatch = given.contains("--hatch") || given.contains("--no-outline");
  if (!hatch && (given.contains("--hatch-angle") || given.contains("--cross-hatch"))) {
    return Tr("--hatch-angle と --cross-hatch は --hatch (または --no-outline) と一緒に指定します。");
  }
  return std::nullopt;
}

std::string LetteringOptionHelp(HelpSection section) {
  std::string help = section == HelpSection::kCommand ? "" : "\n" + std::string(HelpTitle(section)) + "\n";
  for (const LetteringOption& option : kOptions) {
    if (option.helpSection == section) help += HelpLines(option);
  }
  return help;
}

}  // namespace hollowtype
