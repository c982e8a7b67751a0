#include "cli/cli_cutting.h"

#include "cli/cli_grammar.h"
#include "cli/cli_options.h"
#include "text/messages.h"
#include "unicode/utf16.h"

namespace hollowtype {
namespace {

void SetBox(std::u16string& box, const std::optional<std::string>& option, std::string_view name) {
  if (option) box = Utf8ToUtf16(Decoded(*option, name));
}

}  // namespace

void SetCuttingBoxes(const CuttingArguments& arguments, CreateBoxes& boxes) {
  SetBox(boxes.cutting.toleranceText, arguments.tolerance, "--tolerance");
  boxes.cutting.arcs = arguments.arcs;
  boxes.cutting.merge = arguments.merge;
  SetBox(boxes.cutting.offsetText, arguments.offset, "--offset");
  boxes.cutting.crossHatch = arguments.crossHatch;
  SetBox(boxes.hatchAngleText, arguments.hatchAngle, "--hatch-angle");
}

void CheckCuttingOptions(const std::set<std::string>& given, bool hatch) {
  if (given.contains("--divisions") && (given.contains("--tolerance") || given.contains("--arcs"))) {
    throw UsageError(Tr("--divisions は --tolerance や --arcs と一緒に指定できません (曲線は許容誤差で分けます)。"));
  }
  if (!hatch && (given.contains("--hatch-angle") || given.contains("--cross-hatch"))) {
    throw UsageError(Tr("--hatch-angle と --cross-hatch は --hatch (または --no-outline) と一緒に指定します。"));
  }
}

std::string CuttingUsage() {
  return Tr(R"(
切断・加工向けの輪郭とハッチング:
  --tolerance T         曲線を、真の曲線から T (図面単位) 以内に収まる最少の
                        直線に分けます (--divisions の代わり。曲がりの強い
                        ところほど細かく)
  --arcs                曲線を円弧 (2 つの円弧を接線をそろえてつないだもの)
                        で書き込みます: DXF は VERTEX のふくらみ (42)、SVG は
                        A。誤差は --tolerance、なければ 0.01
  --merge               重なり合う輪郭 (文字の中、接したり重なったりする文字
                        どうし、合成した太字) を結合し、交差のない外形と穴に
                        します。ハッチングは結合した外形を塗ります
  --offset D            塗りつぶした文字を D だけ太らせます (マイナスなら細ら
                        せます)。角は丸く、重なりは結合し、ふさがる穴は消え
                        ます (カッターの刃幅の補正、文字の縁取り)
  --hatch-angle DEG     ハッチング線の角度 (度、既定 0 で水平)
  --cross-hatch         DEG + 90° のハッチング線も引きます
)");
}

}  // namespace hollowtype
