#include "drawing/drawing.h"

#include <algorithm>
#include <span>

#include "drawing/drawing_errors.h"
#include "drawing/dxf_values.h"
#include "drawing/group_tables.h"
#include "drawing/string_sink.h"
#include "files/file_replacement.h"
#include "text/messages.h"
#include "unicode/utf8.h"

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

// Writes the bytes of the groups in order, handing over runs that lie side
// by side in one buffer as one piece.
template <typename BytesOf>
void WriteRuns(std::span<const DxfGroup> groups, ByteSink& sink, BytesOf bytesOf) {
  const char* runBegin = nullptr;
  std::size_t runSize = 0;
  for (const DxfGroup& group : groups) {
    const std::string_view bytes = bytesOf(group);
    if (runBegin && runBegin + runSize == bytes.data()) {
      runSize += bytes.size();
      continue;
    }
    if (runBegin) sink.Write(std::string_view(runBegin, runSize));
    runBegin = bytes.data();
    runSize = bytes.size();
  }
  if (runBegin) sink.Write(std::string_view(runBegin, runSize));
}

}  // namespace

Drawing Drawing::Read(std::string bytes, const UserCharset& userCharset) {
  Drawing drawing;
  drawing.buffers_.push_back(std::make_shared<const std::string>(std::move(bytes)));
  const std::string& file = *drawing.buffers_.back();
  bool utf8Mark = false;
  if (IsBinaryDxf(file)) {
    drawing.ReadBinary(file);
  } else {
    ScannedGroups scanned = ScanGroups(file, 0);
    drawing.lead_ = scanned.lead;
    drawing.tail_ = scanned.tail;
    drawing.groups_ = std::move(scanned.groups);
    utf8Mark = !scanned.lead.empty();
    const std::size_t firstLineEnd = file.find('\n');
    if (firstLineEnd != std::string::npos)
      drawing.lineEnd_ = firstLineEnd > 0 && file[firstLineEnd - 1] == '\r' ? "\r\n" : "\n";
  }
  drawing.nextSerial_ = static_cast<std::uint32_t>(drawing.groups_.size());
  const std::string& text = *drawing.buffers_.back();  // the ASCII form
  try {
    drawing.Reindex();
  } catch (const DrawingFormatError& error) {
    if (!drawing.IsBinary() || error.Line() == 0) throw;
    // The lines of the ASCII form mean nothing to the user: the offset in the file does.
    const std::size_t group = (error.Line() - 1) / 2;
    const std::size_t offset =
        static_cast<std::size_t>(drawing.binaryGroups_[drawing.groups_[group].serial].data() - file.data());
    throw DrawingFormatError(Format(Tr("バイナリ DXF の {1} バイト目: {2}"), {std::to_string(offset), error.Reason()}));
  }

  const DxfGroup* version = drawing.HeaderValue(dxf::header::kVersion.name);
  drawing.version_ = version ? std::string(version->TrimmedValue()) : std::string(dxf::header::kVersion.absent);
  CheckVersion(drawing.version_);
  const DxfGroup* codePage = drawing.HeaderValue(dxf::header::kCodePage.name);
  const std::string_view named = codePage ? codePage->TrimmedValue() : "";
  // Whether all of it is UTF-8 matters only when nothing else tells.
  const bool guess = !utf8Mark && drawing.version_ < "AC1021" && CharsetOfCodePage(named).empty();
  const bool allUtf8 = guess && InvalidUtf8Offset(text) == text.size();
  drawing.codec_ = TextCodec::ForDrawing(drawing.version_, named, utf8Mark, allUtf8, userCharset);
  return drawing;
}

void Drawing::ReadBinary(std::string_view bytes) {
  BinaryScan scan = ScanBinaryDxf(bytes);
  buffers_.push_back(std::make_shared<const std::string>(std::move(scan.text)));
  ScannedGroups scanned = ScanGroups(*buffers_.back(), 0);
  lead_ = bytes.substr(0, kBinaryDxfSentinel.size());
  tail_ = scan.tail;
  groups_ = std::move(scanned.groups);
  lineEnd_ = "\n";
  binaryCodes_ = scan.codes;
  binaryGroups_ = std::move(scan.raw);
}

void Drawing::StoreBinary(const std::vector<DxfGroup>& groups, std::uint32_t firstSerial) {
  std::vector<std::pair<std::uint32_t, std::size_t>> ends;  // serial, end in `bytes`
  std::string bytes;
  for (const DxfGroup& group : groups) {
    if (group.serial < firstSerial) continue;
    AppendBinaryGroup(group.code, group.Value(), *binaryCodes_, bytes);
    ends.emplace_back(group.serial, bytes.size());
  }
  buffers_.push_back(std::make_shared<const std::string>(std::move(bytes)));
  const std::string_view stored = *buffers_.back();
  binaryGroups_.resize(nextSerial_);
  std::size_t begin = 0;
  for (const auto& [serial, end] : ends) {
    binaryGroups_[serial] = stored.substr(begin, end - begin);
    begin = end;
  }
}

void Drawing::WriteTo(ByteSink& sink) const {
  WriteLead(sink);
  WriteGroups({0, groups_.size()}, sink);
  WriteTail(sink);
}

void Drawing::WriteLead(ByteSink& sink) const {
  if (!lead_.empty()) sink.Write(lead_);
}

void Drawing::WriteGroups(GroupSpan span, ByteSink& sink) const {
  const std::span<const DxfGroup> groups(groups_.data() + span.begin, span.end - span.begin);
  if (IsBinary()) {
    WriteRuns(groups, sink, [&](const DxfGroup& group) { return binaryGroups_[group.serial]; });
  } else {
    WriteRuns(groups, sink, [](const DxfGroup& group) { return group.raw; });
  }
}

void Drawing::WriteTail(ByteSink& sink) const {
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
  std::stable_sort(splices.begin(), splices.end(),
                   [](const GroupSplice& a, const GroupSplice& b) { return SplicedBefore(a.replaced, b.replaced); });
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
  const std::uint32_t firstSerial = nextSerial_;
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
  if (IsBinary()) StoreBinary(groups, firstSerial);
  groups_ = std::move(groups);
  Reindex();
}

void Drawing::Reindex() { index_ = IndexDrawing(groups_); }

}  // namespace hollowtype
