#include "drawing/drawing_index.h"

#include "drawing/drawing_errors.h"
#include "drawing/group_tables.h"
#include "text/messages.h"

namespace hollowtype {
namespace {

using namespace dxf::structure;

bool IsZero(const DxfGroup& group, std::string_view value) {
  return group.code == kType.code && group.TrimmedValue() == value;
}

// What a damaged or cut-off file's message adds: what the user can do.
std::string Damaged(const std::string& what) {
  return Format(Tr("{1}。元の図面を CAD プログラムでもう一度 DXF に書き出してください"), {what});
}

// Walks the groups of one drawing and fills the index.
class Indexer {
 public:
  explicit Indexer(const std::vector<DxfGroup>& groups) : groups_(groups) {}

  DrawingIndex Run() {
    std::size_t at = 0;
    bool sawEof = false;
    while (at < groups_.size()) {
      const DxfGroup& group = groups_[at];
      if (group.code == kComment.code) {
        ++at;
      } else if (IsZero(group, kSection)) {
        at = Section(at);
      } else if (IsZero(group, kEndOfFile)) {
        sawEof = true;
        break;
      } else {
        throw DrawingFormatError(LineOfGroup(at),
                                 Damaged(Format(Tr("セクションの外に「{1}」があります (SECTION がありません)"),
                                                {std::string(group.TrimmedValue())})));
      }
    }
    if (!sawEof) throw DrawingFormatError(LastLine(), Damaged(Tr("ファイルが途中で切れています (EOF がありません)")));
    return std::move(index_);
  }

 private:
  std::size_t LastLine() const { return groups_.empty() ? 1 : LineOfGroup(groups_.size() - 1) + 1; }

  // Header variables after the HEADER section's ENDSEC (at `endsec`), as
  // older writers leave them: up to a second ENDSEC, which ends them, or up
  // to the next section. They are read as the header's, as GDAL and ezdxf's
  // recovery read them, and the HEADER section reaches over them.
  void LateHeaderVariables(std::size_t endsec, std::size_t& sectionEnd) {
    if (endsec + 1 >= sectionEnd || groups_[endsec + 1].code != kVariable.code) return;
    Header(endsec + 1, sectionEnd);
    if (sectionEnd < groups_.size() && IsZero(groups_[sectionEnd], kEndSection)) {
      sectionEnd = RecordEnd(groups_, sectionEnd, groups_.size());
    }
  }

  // Reads the section starting at `begin`; returns the index after its ENDSEC.
  std::size_t Section(std::size_t begin) {
    if (begin + 1 >= groups_.size() || groups_[begin + 1].code != kName.code) {
      throw DrawingFormatError(LineOfGroup(begin), Damaged(Tr("SECTION の後にセクション名 (グループ 2) がありません")));
    }
    SectionSpan section{std::string(groups_[begin + 1].TrimmedValue()), {begin, 0}};
    std::size_t end = begin + 2;
    while (end < groups_.size() && groups_[end].code != kType.code) ++end;
    std::size_t at = end;
    for (; at < groups_.size(); at = RecordEnd(groups_, at, groups_.size())) {
      const std::string_view type = groups_[at].TrimmedValue();
      if (type == kEndSection) break;
      if (type == kSection || type == kEndOfFile) at = groups_.size();
      if (at >= groups_.size()) break;
    }
    if (at >= groups_.size()) {
      throw DrawingFormatError(
          LineOfGroup(begin),
          Damaged(
              Format(Tr("セクション {1} が ENDSEC で閉じていません (ファイルが途中で切れています)"), {section.name})));
    }
    section.groups.end = RecordEnd(groups_, at, groups_.size());
    if (section.name == "HEADER") {
      Header(begin + 2, at);
      LateHeaderVariables(at, section.groups.end);
    }
    if (section.name == "TABLES") Tables(end, at);
    if (section.name == "BLOCKS") Blocks(end, at);
    if (section.name == "ENTITIES") {
      if (index_.FindSection("ENTITIES")) {
        throw DrawingFormatError(
            LineOfGroup(begin),
            Tr("ENTITIES セクションが二つあります。CAD プログラムで図面を開いて保存し直してください"));
      }
      index_.entities = Entities(end, at);
      index_.entitiesEnd = at;
    }
    index_.sections.push_back(std::move(section));
    return index_.sections.back().groups.end;
  }

  // The header variables between `begin` and `end`, each from its name to
  // the next name or `end`.
  void Header(std::size_t begin, std::size_t end) {
    const std::size_t first = index_.headerVariables.size();
    for (std::size_t at = begin; at < end; ++at) {
      if (groups_[at].code != kVariable.code) continue;
      if (index_.headerVariables.size() > first) index_.headerVariables.back().groups.end = at;
      index_.headerVariables.push_back({std::string(groups_[at].TrimmedValue()), {at, end}});
    }
  }

  void Tables(std::size_t begin, std::size_t end) {
    for (std::size_t at = begin; at < end;) {
      if (!IsZero(groups_[at], kTable)) {
        at = RecordEnd(groups_, at, end);
        continue;
      }
      TableSpan table;
      table.groups.begin = at;
      std::size_t record = RecordEnd(groups_, at, end);
      for (std::size_t k = at + 1; k < record; ++k) {
        if (groups_[k].code == kName.code) {
          table.name = std::string(groups_[k].TrimmedValue());
          break;
        }
      }
      table.headEnd = record;
      while (record < end && !IsZero(groups_[record], kEndTable) && !IsZero(groups_[record], kTable)) {
        const std::size_t next = RecordEnd(groups_, record, end);
        table.entries.push_back({groups_[record].TrimmedValue(), {record, next}});
        record = next;
      }
      if (record < end && IsZero(groups_[record], kEndTable)) record = RecordEnd(groups_, record, end);
      table.groups.end = record;
      index_.tables.push_back(std::move(table));
      at = record;
    }
  }

  void Blocks(std::size_t begin, std::size_t end) {
    for (std::size_t at = begin; at < end;) {
      if (!IsZero(groups_[at], dxf::block::kType)) {
        at = RecordEnd(groups_, at, end);
        continue;
      }
      BlockSpan block;
      block.groups.begin = at;
      block.bodyBegin = RecordEnd(groups_, at, end);
      for (std::size_t k = at + 1; k < block.bodyBegin; ++k) {
        if (groups_[k].code == dxf::block::kName.code) {
          block.name = std::string(groups_[k].Value());
          break;
        }
      }
      std::size_t record = block.bodyBegin;
      while (record < end && !IsZero(groups_[record], dxf::block::kEndType) &&
             !IsZero(groups_[record], dxf::block::kType)) {
        record = RecordEnd(groups_, record, end);
      }
      block.bodyEnd = record;
      block.entities = Entities(block.bodyBegin, block.bodyEnd);
      if (record < end && IsZero(groups_[record], dxf::block::kEndType)) record = RecordEnd(groups_, record, end);
      block.groups.end = record;
      index_.blocks.push_back(std::move(block));
      at = record;
    }
  }

  // The entities between `begin` and `end`, each POLYLINE with its VERTEX
  // records and SEQEND, each INSERT with its ATTRIB records and SEQEND.
  // Counted first, so that they are stored once, at their number: the index
  // stays as long as the drawing.
  std::vector<RecordSpan> Entities(std::size_t begin, std::size_t end) {
    std::size_t count = 0;
    for (std::size_t at = begin; at < end; at = EntityEnd(at, end)) ++count;
    std::vector<RecordSpan> entities;
    entities.reserve(count);
    for (std::size_t at = begin; at < end; at = entities.back().groups.end) {
      entities.push_back({groups_[at].TrimmedValue(), {at, EntityEnd(at, end)}});
    }
    return entities;
  }

  // The end of the entity that starts at `at`, with its members.
  std::size_t EntityEnd(std::size_t at, std::size_t end) const {
    const std::string_view type = groups_[at].TrimmedValue();
    std::size_t next = RecordEnd(groups_, at, end);
    const std::string_view member = type == dxf::polyline::kType ? dxf::vertex::kType
                                    : type == dxf::insert::kType ? dxf::insert::kAttributeType
                                                                 : "";
    if (!member.empty()) {
      while (next < end && IsZero(groups_[next], member)) next = RecordEnd(groups_, next, end);
      if (next < end && IsZero(groups_[next], dxf::vertex::kEndType)) next = RecordEnd(groups_, next, end);
    }
    return next;
  }

  const std::vector<DxfGroup>& groups_;
  DrawingIndex index_;
};

}  // namespace

const SectionSpan* DrawingIndex::FindSection(std::string_view name) const {
  for (const SectionSpan& section : sections) {
    if (section.name == name) return &section;
  }
  return nullptr;
}

const HeaderVariableSpan* DrawingIndex::FindHeaderVariable(std::string_view name) const {
  for (const HeaderVariableSpan& variable : headerVariables) {
    if (variable.name == name) return &variable;
  }
  return nullptr;
}

const TableSpan* DrawingIndex::FindTable(std::string_view name) const {
  for (const TableSpan& table : tables) {
    if (table.name == name) return &table;
  }
  return nullptr;
}

std::size_t LineOfGroup(std::size_t index) { return 2 * index + 1; }

std::vector<RecordSpan> MemberRecords(const std::vector<DxfGroup>& groups, const RecordSpan& entity) {
  std::vector<RecordSpan> members;
  for (std::size_t at = RecordEnd(groups, entity.groups.begin, entity.groups.end); at < entity.groups.end;) {
    const std::size_t next = RecordEnd(groups, at, entity.groups.end);
    const std::string_view type = groups[at].TrimmedValue();
    if (type != dxf::vertex::kEndType) members.push_back({type, {at, next}});
    at = next;
  }
  return members;
}

std::size_t RecordEnd(const std::vector<DxfGroup>& groups, std::size_t begin, std::size_t limit) {
  std::size_t at = begin + 1;
  while (at < limit && groups[at].code != dxf::structure::kType.code) ++at;
  return at;
}

DrawingIndex IndexDrawing(const std::vector<DxfGroup>& groups) { return Indexer(groups).Run(); }

}  // namespace hollowtype
