#include "drawing/drawing.h"

#include <algorithm>

#include "drawing/drawing_errors.h"
#include "drawing/dxf_values.h"
#include "drawing/group_tables.h"
#include "files/file_replacement.h"
#include "text/ansi_code_page.h"
#include "text/messages.h"

namespace hollowtype {
namespace {

constexpr std::string_view kSupportedVersions[] = {"AC1004", "AC1006", "AC1009", "AC1012", "AC1014", "AC1015",
                                                   "AC1018", "AC1021", "AC1024", "AC1027", "AC1032"};

std::string ReleaseName(std::string_view version) {
  constexpr std::pair<std::string_view, std::string_view> kReleases[] = {
      {"AC1002", "R2.5"},  {"AC1003", "R2.6"},  {"AC1004", "R9"},    {"AC1006", "R10"},   {"AC1009", "R12"},
      {"AC1012", "R13"},   {"AC1014", "R14"},   {"AC1015", "R2000"}, {"AC1018", "R2004"}, {"AC1021", "R2007"},
      {"AC1024", "R2010"}, {"AC1027", "R2013"}, {"AC1032", "R2018"}};
  for (const auto& [code, name] : kReleases) {
    if (version == code) return std::string(name);
  }
  return Tr("不明");
}

void CheckVersion(const std::string& version) {
  if (std::find(std::begin(kSupportedVersions), std::end(kSupportedVersions), version) != std::end(kSupportedVersions))
    return;
  throw DrawingFormatError(Format(Tr("DXF のバージョン {1} ({2}) には対応していません。"
                                     "CAD プログラムで R12〜R2018 の DXF として保存し直してください"),
                                  {version, ReleaseName(version)}));
}

// Writes the groups in order, handing over runs that lie side by side in one
// buffer as one piece.
void WriteGroups(const std::vector<DxfGroup>& groups, ByteSink& sink) {
  const char* runBegin = nullptr;
  std::size_t runSize = 0;
  for (const DxfGroup& group : groups) {
    if (runBegin && runBegin + runSize == group.raw.data()) {
      runSize += group.raw.size();
      continue;
    }
    if (runBegin) sink.Write(std::string_view(runBegin, runSize));
    runBegin = group.raw.data();
    runSize = group.raw.size();
  }
  if (runBegin) sink.Write(std::string_view(runBegin, runSize));
}

class StringSink final : public ByteSink {
 public:
  explicit StringSink(std::string& out) : out_(out) {}
  void Write(std::string_view bytes) override { out_.append(bytes); }

 private:
  std::string& out_;
};

}  // namespace

Drawing Drawing::Read(std::string bytes, const std::string& userCharset) {
  Drawing drawing;
  drawing.buffers_.push_back(std::make_shared<const std::string>(std::move(bytes)));
  const std::string& text = *drawing.buffers_.back();
  ScannedGroups scanned = ScanGroups(text, 0);
  drawing.lead_ = scanned.lead;
  drawing.tail_ = scanned.tail;
  drawing.groups_ = std::move(scanned.groups);
  drawing.nextSerial_ = static_cast<std::uint32_t>(drawing.groups_.size());
  const std::size_t firstLineEnd = text.find('\n');
  if (firstLineEnd != std::string::npos)
    drawing.lineEnd_ = firstLineEnd > 0 && text[firstLineEnd - 1] == '\r' ? "\r\n" : "\n";
  drawing.Reindex();

  const DxfGroup* version = drawing.HeaderValue(dxf::header::kVersion.name);
  drawing.version_ = version ? std::string(version->TrimmedValue()) : std::string(dxf::header::kVersion.absent);
  CheckVersion(drawing.version_);
  const DxfGroup* codePage = drawing.HeaderValue(dxf::header::kCodePage.name);
  drawing.codec_ = TextCodec::ForDrawing(drawing.version_, codePage ? codePage->TrimmedValue() : "",
                                         !drawing.lead_.empty(), InvalidUtf8Offset(text) == text.size(), userCharset);
  return drawing;
}

void Drawing::WriteTo(ByteSink& sink) const {
  if (!lead_.empty()) sink.Write(lead_);
  WriteGroups(groups_, sink);
  if (!tail_.empty()) sink.Write(tail_);
}

std::string Drawing::Bytes() const {
  std::string bytes;
  StringSink sink(bytes);
  WriteTo(sink);
  return bytes;
}

bool Drawing::HasHandles() const {
  if (!IsR12()) return true;
  const DxfGroup* handling = HeaderValue(dxf::header::kHandling.name);
  return handling && IntegerValue(handling) == 1;
}

const DxfGroup* Drawing::HeaderValue(std::string_view name) const {
  const HeaderVariableSpan* variable = index_.FindHeaderVariable(name);
  if (!variable || variable->groups.begin + 1 >= variable->groups.end) return nullptr;
  return &groups_[variable->groups.begin + 1];
}

void Drawing::Apply(std::vector<GroupSplice> splices) {
  // One pass over the groups, however many splices: an edit that removes
  // thousands of entities costs no more than one that removes a single one.
  // Splices at the same place go in the order given, insertions first.
  std::stable_sort(splices.begin(), splices.end(), [](const GroupSplice& a, const GroupSplice& b) {
    return a.replaced.begin < b.replaced.begin ||
           (a.replaced.begin == b.replaced.begin && a.replaced.end < b.replaced.end);
  });
  // The new groups are counted first so that the groups of the edited
  // drawing are stored once, at their final size.
  std::size_t count = groups_.size();
  for (GroupSplice& splice : splices) {
    buffers_.push_back(std::make_shared<const std::string>(std::move(splice.text)));
    count += CountGroups(*buffers_.back());
    count -= splice.replaced.end - splice.replaced.begin;
  }
  const std::size_t firstNewBuffer = buffers_.size() - splices.size();
  std::vector<DxfGroup> groups;
  groups.reserve(count);
  std::size_t next = 0;  // the first group neither copied nor replaced yet
  for (std::size_t i = 0; i < splices.size(); ++i) {
    const GroupSpan replaced = splices[i].replaced;
    groups.insert(groups.end(), groups_.begin() + static_cast<std::ptrdiff_t>(next),
                  groups_.begin() + static_cast<std::ptrdiff_t>(replaced.begin));
    const std::size_t before = groups.size();
    AppendGroups(*buffers_[firstNewBuffer + i], nextSerial_, 1, groups);
    nextSerial_ += static_cast<std::uint32_t>(groups.size() - before);
    next = replaced.end;
  }
  groups.insert(groups.end(), groups_.begin() + static_cast<std::ptrdiff_t>(next), groups_.end());
  groups_ = std::move(groups);
  Reindex();
}

void Drawing::Reindex() { index_ = IndexDrawing(groups_); }

}  // namespace hollowtype
