#include "drawing/drawing_objects.h"

#include "drawing/dxf_values.h"

namespace hollowtype {
namespace {

std::string DecodedValue(const Drawing& drawing, const DxfGroup* group, std::string_view absent) {
  return group ? drawing.Codec().Decode(group->Value()) : std::string(absent);
}

// The extended data of application `application` in a record: the groups
// after its 1001 group up to the next 1001 or the record's end.
GroupSpan ExtendedData(const std::vector<DxfGroup>& groups, GroupSpan record, std::string_view application) {
  for (std::size_t at = record.begin + 1; at < record.end; ++at) {
    if (groups[at].code != 1001 || AsciiUpper(groups[at].TrimmedValue()) != application) continue;
    std::size_t end = at + 1;
    while (end < record.end && groups[end].code != 1001) ++end;
    return {at + 1, end};
  }
  return {record.end, record.end};
}

}  // namespace

EntityTable::EntityTable(const Drawing& drawing) {
  const auto& groups = drawing.Groups();
  const auto& records = drawing.Index().entities;
  entries_.reserve(records.size());
  byId_.reserve(records.size());
  for (std::size_t i = 0; i < records.size(); ++i) {
    const GroupSpan record = records[i].groups;
    EntityEntry entry;
    entry.record = i;
    const DxfGroup* handle = FindGroup(groups, record, 5);
    const std::optional<std::uint64_t> value = handle ? HandleValue(handle->Value()) : std::nullopt;
    if (value && *value < static_cast<std::uint64_t>(kSessionIdBase)) {
      entry.id = static_cast<std::int64_t>(*value);
      entry.handle = std::string(handle->TrimmedValue());
    } else {
      entry.id = kSessionIdBase + groups[record.begin].serial;
    }
    const std::optional<long long> space = IntegerValue(FindGroup(groups, record, 67));
    entry.modelSpace = !space || *space == 0;
    // A second entity with the same handle cannot be told apart by id; the
    // first one keeps it, as object lookups in CAD programs do.
    if (byId_.emplace(entry.id, entries_.size()).second) {
      entries_.push_back(std::move(entry));
    } else {
      sharingHandles_.push_back(std::move(entry));
    }
  }
}

const EntityEntry* EntityTable::Find(std::int64_t id) const {
  const auto found = byId_.find(id);
  return found == byId_.end() ? nullptr : &entries_[found->second];
}

std::string EntityLayer(const Drawing& drawing, const RecordSpan& entity) {
  return DecodedValue(drawing, FindGroup(drawing.Groups(), entity.groups, 8), "0");
}

std::string CurrentLayer(const Drawing& drawing) { return DecodedValue(drawing, drawing.HeaderValue("$CLAYER"), "0"); }

std::vector<std::string> LayerNames(const Drawing& drawing) {
  std::vector<std::string> names;
  if (const TableSpan* table = drawing.Index().FindTable("LAYER")) {
    for (const RecordSpan& entry : table->entries) {
      if (const DxfGroup* name = FindGroup(drawing.Groups(), entry.groups, 2)) {
        names.push_back(drawing.Codec().Decode(name->Value()));
      }
    }
  }
  return names;
}

std::vector<BlockEntry> BlockDefinitions(const Drawing& drawing) {
  std::vector<BlockEntry> blocks;
  const auto& spans = drawing.Index().blocks;
  for (std::size_t i = 0; i < spans.size(); ++i) {
    blocks.push_back({drawing.Groups()[spans[i].groups.begin].serial, drawing.Codec().Decode(spans[i].name), i});
  }
  return blocks;
}

std::vector<TextStyleEntry> TextStyles(const Drawing& drawing) {
  std::vector<TextStyleEntry> styles;
  const TableSpan* table = drawing.Index().FindTable("STYLE");
  if (!table) return styles;
  const auto& groups = drawing.Groups();
  for (const RecordSpan& entry : table->entries) {
    if (entry.type != "STYLE") continue;
    const std::optional<long long> flags = IntegerValue(FindGroup(groups, entry.groups, 70));
    if (flags && (*flags & 1)) continue;  // a shape file, not a text style
    TextStyleEntry style;
    style.key = groups[entry.groups.begin].serial;
    style.name = DecodedValue(drawing, FindGroup(groups, entry.groups, 2), "");
    style.fontFile = DecodedValue(drawing, FindGroup(groups, entry.groups, 3), "");
    style.bigFont = DecodedValue(drawing, FindGroup(groups, entry.groups, 4), "");
    const GroupSpan acad = ExtendedData(groups, entry.groups, "ACAD");
    for (std::size_t at = acad.begin; at < acad.end; ++at) {
      if (groups[at].code == 1000 && !style.hasTypeface) {
        style.hasTypeface = true;
        style.typeface = drawing.Codec().Decode(groups[at].Value());
      } else if (groups[at].code == 1071) {
        style.fontFlags = IntegerValue(&groups[at]).value_or(0);
      }
    }
    styles.push_back(std::move(style));
  }
  return styles;
}

}  // namespace hollowtype
