#include "drawing/drawing_objects.h"

#include "drawing/dxf_values.h"
#include "drawing/record_reader.h"

namespace hollowtype {
namespace {

using dxf::structure::kExtendedData;

// The extended data of application `application` in a record: the groups
// after the group naming it up to the next application or the record's end.
GroupSpan ExtendedData(const std::vector<DxfGroup>& groups, GroupSpan record, std::string_view application) {
  for (std::size_t at = record.begin + 1; at < record.end; ++at) {
    if (groups[at].code != kExtendedData.code || AsciiUpper(groups[at].TrimmedValue()) != application) continue;
    std::size_t end = at + 1;
    while (end < record.end && groups[end].code != kExtendedData.code) ++end;
    return {at + 1, end};
  }
  return {record.end, record.end};
}

// The object id a handle group gives its entity: none for a missing group
// or one that is no handle below the session ids.
std::optional<std::int64_t> IdOfHandle(const DxfGroup* handle) {
  const std::optional<std::uint64_t> value = handle ? HandleValue(handle->Value()) : std::nullopt;
  if (!value || *value >= static_cast<std::uint64_t>(kSessionIdBase)) return std::nullopt;
  return static_cast<std::int64_t>(*value);
}

}  // namespace

EntityTable::EntityTable(const Drawing& drawing) {
  const auto& groups = drawing.Groups();
  const auto& records = drawing.Index().entities;
  entries_.reserve(records.size());
  byId_.reserve(records.size());
  for (std::size_t i = 0; i < records.size(); ++i) {
    const GroupSpan record = records[i].groups;
    const RecordReader reader(drawing, record);
    EntityEntry entry;
    entry.record = i;
    const DxfGroup* handle = reader.Find(dxf::entity::kHandle);
    if (const std::optional<std::int64_t> id = IdOfHandle(handle)) {
      entry.id = *id;
      entry.handle = std::string(handle->TrimmedValue());
    } else {
      entry.id = kSessionIdBase + groups[record.begin].serial;
    }
    const std::optional<long long> space = IntegerValue(reader.Find(dxf::entity::kPaperSpace));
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

std::string EntityHandle(const Drawing& drawing, GroupSpan record) {
  const DxfGroup* handle = RecordReader(drawing, record).Find(dxf::entity::kHandle);
  return IdOfHandle(handle) ? std::string(handle->TrimmedValue()) : std::string();
}

std::string EntityLayer(const Drawing& drawing, const RecordSpan& entity) {
  return RecordReader(drawing, entity.groups).Text(dxf::entity::kLayer);
}

std::string NameKey(const TextCodec& codec, std::string_view bytes) {
  const std::optional<std::string> name = codec.TryDecode(bytes);
  return name ? AsciiUpper(*name) : std::string(bytes);
}

std::string CurrentLayer(const Drawing& drawing) {
  const DxfGroup* layer = drawing.HeaderValue(dxf::header::kCurrentLayer.name);
  return layer ? drawing.Codec().Decode(layer->Value()) : std::string(dxf::header::kCurrentLayer.absent);
}

std::vector<std::string> LayerNames(const Drawing& drawing) {
  std::vector<std::string> names;
  if (const TableSpan* table = drawing.Index().FindTable(dxf::layer::kTable)) {
    for (const RecordSpan& entry : table->entries) {
      const RecordReader reader(drawing, entry.groups);
      if (reader.Has(dxf::table_entry::kName)) names.push_back(reader.Text(dxf::table_entry::kName));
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

namespace {

// A handle as the drawing writes it, or "" for a value that is none (a
// broken or hostile drawing may hold anything there): lettering never names
// an owner that is no handle.
std::string UsableHandle(std::string_view raw) {
  raw = TrimBlanks(raw);
  return HandleValue(raw) ? std::string(raw) : std::string();
}

}  // namespace

std::vector<std::string> BlockRecordHandles(const Drawing& drawing) {
  const auto& blocks = drawing.Index().blocks;
  std::vector<std::string> handles(blocks.size());
  if (drawing.IsR12()) return handles;
  // The first entry of a name stands for it, as the lookup of a name finds it.
  std::unordered_map<std::string, std::string> byName;
  if (const TableSpan* table = drawing.Index().FindTable(dxf::block_record::kTable)) {
    for (const RecordSpan& entry : table->entries) {
      const RecordReader reader(drawing, entry.groups);
      byName.emplace(NameKey(drawing.Codec(), reader.Raw(dxf::table_entry::kName)),
                     UsableHandle(reader.Raw(dxf::table_entry::kHandle)));
    }
  }
  for (std::size_t at = 0; at < blocks.size(); ++at) {
    const RecordReader head(drawing, {blocks[at].groups.begin, blocks[at].bodyBegin});
    handles[at] = UsableHandle(head.Raw(dxf::entity::kOwner));
    if (!handles[at].empty()) continue;
    const auto record = byName.find(NameKey(drawing.Codec(), blocks[at].name));
    if (record != byName.end()) handles[at] = record->second;
  }
  return handles;
}

bool IsOrdinaryBlock(const Drawing& drawing, const BlockSpan& block) {
  const std::string_view name = TrimBlanks(block.name);
  if (name.empty() || name.front() == '*') return false;
  constexpr long long kNotOrdinary =
      dxf::block::kAnonymous | dxf::block::kExternal | dxf::block::kOverlay | dxf::block::kXrefDependent;
  const RecordReader reader(drawing, {block.groups.begin, block.bodyBegin});
  return (reader.Integer(dxf::block::kFlags).value_or(0) & kNotOrdinary) == 0;
}

std::vector<TextStyleEntry> TextStyles(const Drawing& drawing) {
  std::vector<TextStyleEntry> styles;
  const TableSpan* table = drawing.Index().FindTable(dxf::style::kTable);
  if (!table) return styles;
  const auto& groups = drawing.Groups();
  for (const RecordSpan& entry : table->entries) {
    if (entry.type != dxf::style::kTable) continue;
    const RecordReader reader(drawing, entry.groups);
    const std::optional<long long> flags = IntegerValue(reader.Find(dxf::style::kFlags));
    if (flags && (*flags & dxf::style::kShapeFile)) continue;  // a shape file, not a text style
    TextStyleEntry style;
    style.key = groups[entry.groups.begin].serial;
    style.name = reader.Text(dxf::table_entry::kName);
    style.fontFile = reader.Text(dxf::style::kFontFile);
    style.bigFont = reader.Text(dxf::style::kBigFont);
    const GroupSpan acad = ExtendedData(groups, entry.groups, dxf::style::kApplication);
    for (std::size_t at = acad.begin; at < acad.end; ++at) {
      if (groups[at].code == dxf::structure::kExtendedString.code && !style.hasTypeface) {
        style.hasTypeface = true;
        style.typeface = drawing.Codec().Decode(groups[at].Value());
      } else if (groups[at].code == dxf::structure::kExtendedLong.code) {
        style.fontFlags = IntegerValue(&groups[at]).value_or(0);
      }
    }
    styles.push_back(std::move(style));
  }
  return styles;
}

}  // namespace hollowtype
