#include "strokefonts/shape_program.h"

#include <cmath>
#include <cstdio>
#include <numbers>
#include <vector>

#include "strokefonts/stroke_font_error.h"
#include "text/messages.h"

namespace hollowtype {
namespace {

constexpr int kMaxSubshapeDepth = 16;
constexpr std::size_t kMaxPushedPositions = 16;
constexpr std::size_t kMaxVertices = 1'000'000;
constexpr long double kMaxScale = 1e6L;
constexpr long double kPi = std::numbers::pi_v<long double>;
constexpr long double kOctant = kPi / 4;

// The 16 directions of a vector byte's low nibble, counter-clockwise from +x
// in steps of about 22.5 degrees, on the square of side 2 as CAD programs
// draw them (direction 1 is (1, 0.5), not a unit vector).
constexpr long double kDirectionX[16] = {1, 1, 1, 0.5L, 0, -0.5L, -1, -1, -1, -1, -1, -0.5L, 0, 0.5L, 1, 1};
constexpr long double kDirectionY[16] = {0, 0.5L, 1, 1, 1, 1, 1, 0.5L, 0, -0.5L, -1, -1, -1, -1, -1, -0.5L};

enum class Step { kGoOn, kSkipNext, kEnd };

// A shape number as shape sources write it, in hex.
std::string HexNumber(std::uint32_t number) {
  char text[16];
  std::snprintf(text, sizeof text, "0x%X", static_cast<unsigned>(number));
  return text;
}

// Reads one shape's bytes, failing with the file offset when they end early.
class ShapeReader {
 public:
  ShapeReader(const ShapeBytes& shape, const std::string& file) : shape_(shape), file_(file) {}

  std::size_t Offset() const { return shape_.fileOffset + at_; }

  std::uint8_t Byte() {
    if (at_ >= shape_.bytes.size()) {
      throw StrokeFontError::AtByte(file_, Offset(), Tr("図形のバイト列が終わりのコード 0 の前に途切れています。"));
    }
    return static_cast<std::uint8_t>(shape_.bytes[at_++]);
  }

  int Signed() { return static_cast<std::int8_t>(Byte()); }

 private:
  const ShapeBytes& shape_;
  const std::string& file_;
  std::size_t at_ = 0;
};

class ShapeInterpreter {
 public:
  ShapeInterpreter(const ShapeLookup& lookup, SubshapeNumbers subshapes, ShapeBudget& budget, const std::string& file)
      : lookup_(lookup), subshapes_(subshapes), budget_(budget), file_(file) {}

  StrokeGlyph Draw(const ShapeBytes& shape) {
    Run(shape, 0);
    glyph_.advance = at_.x;
    return std::move(glyph_);
  }

 private:
  [[noreturn]] void Fail(std::size_t offset, const std::string& reason) const {
    throw StrokeFontError::AtByte(file_, offset, reason);
  }

  // Every shape, a subshape too, starts with the pen down; a subshape leaves
  // the pen, its position and the scale as it ends.
  void Run(const ShapeBytes& shape, int depth) {
    penDown_ = true;
    ShapeReader reader(shape, file_);
    bool execute = true;
    for (;;) {
      const Step step = Command(reader, execute, depth);
      if (step == Step::kEnd) return;
      execute = step != Step::kSkipNext;
    }
  }

  Step Command(ShapeReader& reader, bool execute, int depth) {
    const std::size_t offset = reader.Offset();
    if (budget_.commandsLeft == 0) Fail(offset, Tr("図形の命令が多すぎます。"));
    --budget_.commandsLeft;
    const std::uint8_t code = reader.Byte();
    if (code >= 0x10) {
      if (execute) MoveBy(kDirectionX[code & 0xF] * (code >> 4), kDirectionY[code & 0xF] * (code >> 4), 0, offset);
      return Step::kGoOn;
    }
    switch (code) {
      case 0: return Step::kEnd;
      case 1:
        if (execute) penDown_ = true;
        break;
      case 2:
        if (execute) LiftPen();
        break;
      case 3:
      case 4: ChangeScale(code == 4, reader.Byte(), execute, offset); break;
      case 5:
        if (execute) PushPosition(offset);
        break;
      case 6:
        if (execute) PopPosition(offset);
        break;
      case 7: Subshape(reader, execute, depth, offset); break;
      case 8:
      case 9: Displacements(reader, code == 9, execute, offset); break;
      case 10: OctantArc(reader, execute, offset); break;
      case 11: FractionalArc(reader, execute, offset); break;
      case 12:
      case 13: BulgeArcs(reader, code == 13, execute, offset); break;
      case 14: return Step::kSkipNext;
      default: Fail(offset, Format(Tr("図形のコード {1} は定義されていません。"), {std::to_string(code)}));
    }
    return Step::kGoOn;
  }

  void LiftPen() {
    penDown_ = false;
    strokeOpen_ = false;
  }

  void ChangeScale(bool multiply, std::uint8_t factor, bool execute, std::size_t offset) {
    if (!execute) return;
    if (factor == 0) Fail(offset, Tr("図形の倍率が 0 です。"));
    scale_ = multiply ? scale_ * factor : scale_ / factor;
    if (scale_ > kMaxScale || scale_ < 1 / kMaxScale) Fail(offset, Tr("図形の倍率が大きすぎるか小さすぎます。"));
  }

  void PushPosition(std::size_t offset) {
    if (pushed_.size() == kMaxPushedPositions) Fail(offset, Tr("図形の位置の保存が深すぎます。"));
    pushed_.push_back(at_);
  }

  void PopPosition(std::size_t offset) {
    if (pushed_.empty()) Fail(offset, Tr("保存されていない位置を取り出しています。"));
    at_ = pushed_.back();
    pushed_.pop_back();
    strokeOpen_ = false;
  }

  void Subshape(ShapeReader& reader, bool execute, int depth, std::size_t offset) {
    std::uint32_t number = reader.Byte();
    if (subshapes_ == SubshapeNumbers::kBigFont && number == 0) {
      Fail(offset, Tr("ビッグフォントの拡張された部分図形 (7,0,...) には対応していません。"));
    }
    if (subshapes_ != SubshapeNumbers::kOneByte) number = number << 8 | reader.Byte();
    if (!execute) return;
    const ShapeBytes* shape = lookup_(number);
    if (shape == nullptr) Fail(offset, Format(Tr("部分図形 {1} がありません。"), {HexNumber(number)}));
    if (depth + 1 > kMaxSubshapeDepth) Fail(offset, Tr("部分図形の入れ子が深すぎます (自分自身を呼んでいませんか)。"));
    Run(*shape, depth + 1);
  }

  void Displacements(ShapeReader& reader, bool many, bool execute, std::size_t offset) {
    do {
      const int dx = reader.Signed();
      const int dy = reader.Signed();
      if (many && dx == 0 && dy == 0) return;
      if (execute) MoveBy(dx, dy, 0, offset);
    } while (many);
  }

  void BulgeArcs(ShapeReader& reader, bool many, bool execute, std::size_t offset) {
    do {
      const int dx = reader.Signed();
      const int dy = reader.Signed();
      if (many && dx == 0 && dy == 0) return;
      const int bulge = reader.Signed();
      if (bulge == -128) Fail(offset, Tr("円弧のふくらみは -127 から 127 です。"));
      if (execute) MoveBy(dx, dy, bulge / 127.0, offset);
    } while (many);
  }

  // Code 10: radius, then the octants: bit 7 clockwise, bits 4-6 the first
  // octant, bits 0-3 how many (0: all eight).
  void OctantArc(ShapeReader& reader, bool execute, std::size_t offset) {
    const std::uint8_t radius = reader.Byte();
    const std::uint8_t octants = reader.Byte();
    if (!execute) return;
    const int count = OctantCount(octants, offset);
    const bool clockwise = octants & 0x80;
    const long double start = ((octants >> 4) & 7) * kOctant;
    ArcFrom(radius * scale_, start, (clockwise ? -count : count) * kOctant, offset);
  }

  // Code 11: start and end offsets within their octants (in 256ths of an
  // octant, an end of 0 meaning the whole octant), the radius high byte first,
  // then the octants as for code 10, the first and the last counted in.
  void FractionalArc(ShapeReader& reader, bool execute, std::size_t offset) {
    const int startOffset = reader.Byte();
    int endOffset = reader.Byte();
    const int radius = reader.Byte() << 8;
    const long double fullRadius = radius | reader.Byte();
    const std::uint8_t octants = reader.Byte();
    if (!execute) return;
    const int count = OctantCount(octants, offset);
    const bool clockwise = octants & 0x80;
    const int first = (octants >> 4) & 7;
    if (endOffset == 0) endOffset = 256;
    const int direction = clockwise ? -1 : 1;
    const long double start = first * kOctant + direction * startOffset * kOctant / 256;
    const long double end = (first + direction * (count - 1)) * kOctant + direction * endOffset * kOctant / 256;
    long double sweep = direction * (end - start);
    while (sweep <= 0) sweep += 2 * kPi;
    while (sweep > 2 * kPi) sweep -= 2 * kPi;
    ArcFrom(fullRadius * scale_, start, direction * sweep, offset);
  }

  int OctantCount(std::uint8_t octants, std::size_t offset) const {
    const int count = octants & 0x0F;
    if (count > 8) Fail(offset, Tr("円弧の八分円の数は 0 から 8 です。"));
    return count == 0 ? 8 : count;
  }

  // An arc of `radius` that starts at the pen, which lies at `start` seen
  // from its centre, and turns by `sweep`: pieces of at most a half turn.
  void ArcFrom(long double radius, long double start, long double sweep, std::size_t offset) {
    if (radius == 0) Fail(offset, Tr("円弧の半径が 0 です。"));
    const DrawingPoint center{at_.x - radius * std::cos(start), at_.y - radius * std::sin(start)};
    const int pieces = std::fabs(sweep) > kPi ? 2 : 1;
    const long double piece = sweep / pieces;
    for (int i = 1; i <= pieces; ++i) {
      const long double angle = start + piece * i;
      const DrawingPoint to{center.x + radius * std::cos(angle), center.y + radius * std::sin(angle)};
      PenTo(to, static_cast<double>(std::tan(piece / 4)), offset);
    }
  }

  void MoveBy(long double dx, long double dy, double bulge, std::size_t offset) {
    PenTo({at_.x + dx * scale_, at_.y + dy * scale_}, bulge, offset);
  }

  // Draws to `to` with the pen down, moves there with it up.
  void PenTo(const DrawingPoint& to, double bulge, std::size_t offset) {
    if (!penDown_) {
      at_ = to;
      return;
    }
    if (!strokeOpen_) {
      glyph_.strokes.emplace_back();
      AddVertex(at_, offset);
      strokeOpen_ = true;
    }
    glyph_.strokes.back().vertices.back().bulge = bulge;
    AddVertex(to, offset);
    at_ = to;
  }

  void AddVertex(const DrawingPoint& point, std::size_t offset) {
    if (++vertices_ > kMaxVertices) Fail(offset, Tr("文字の点が多すぎます。"));
    if (budget_.verticesLeft == 0) Fail(offset, Tr("フォントの点が多すぎます。"));
    --budget_.verticesLeft;
    glyph_.strokes.back().vertices.push_back({point, 0});
  }

  const ShapeLookup& lookup_;
  SubshapeNumbers subshapes_;
  ShapeBudget& budget_;
  const std::string& file_;
  StrokeGlyph glyph_;
  DrawingPoint at_;
  long double scale_ = 1;
  bool penDown_ = true;
  bool strokeOpen_ = false;
  std::vector<DrawingPoint> pushed_;
  std::size_t vertices_ = 0;
};

}  // namespace

StrokeGlyph DrawShape(const ShapeBytes& shape, const ShapeLookup& lookup, SubshapeNumbers subshapes,
                      ShapeBudget& budget, const std::string& file) {
  return ShapeInterpreter(lookup, subshapes, budget, file).Draw(shape);
}

}  // namespace hollowtype
