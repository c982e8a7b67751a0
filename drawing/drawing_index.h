#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "drawing/dxf_groups.h"

namespace hollowtype {

// Where the parts of a drawing lie in its list of groups. Every span is a
// half-open range [begin, end) of group indices.
struct GroupSpan {
  std::size_t begin = 0;
  std::size_t end = 0;
};

struct SectionSpan {
  std::string name;  // HEADER, TABLES, BLOCKS, ENTITIES, …
  // From SECTION to ENDSEC, both included; the HEADER section's reaches over
  // header variables that an early ENDSEC left after it.
  GroupSpan groups;
};

// A header variable: its name group (9) and the value groups after it.
struct HeaderVariableSpan {
  std::string name;
  GroupSpan groups;
};

// A record that starts with a group of code 0: a table entry, an entity with
// its vertices or attributes and their SEQEND, a block's BLOCK or ENDBLK.
struct RecordSpan {
  std::string_view type;
  GroupSpan groups;
};

struct TableSpan {
  std::string name;         // LAYER, STYLE, BLOCK_RECORD, …
  GroupSpan groups;         // from TABLE to ENDTAB, both included
  std::size_t headEnd = 0;  // where the first entry (or ENDTAB) starts
  std::vector<RecordSpan> entries;
};

struct BlockSpan {
  std::string name;           // as stored (group 2 of BLOCK)
  GroupSpan groups;           // from BLOCK to the end of ENDBLK
  std::size_t bodyBegin = 0;  // first entity of the definition
  std::size_t bodyEnd = 0;    // the ENDBLK group
  // The entities of the definition, as DrawingIndex::entities holds those
  // of the ENTITIES section.
  std::vector<RecordSpan> entities;
};

struct DrawingIndex {
  std::vector<SectionSpan> sections;
  std::vector<HeaderVariableSpan> headerVariables;
  std::vector<TableSpan> tables;
  std::vector<BlockSpan> blocks;
  std::vector<RecordSpan> entities;  // of the ENTITIES section, in file order
  std::size_t entitiesEnd = 0;       // the ENDSEC group of ENTITIES, when there is one

  const SectionSpan* FindSection(std::string_view name) const;
  const HeaderVariableSpan* FindHeaderVariable(std::string_view name) const;
  const TableSpan* FindTable(std::string_view name) const;
};

// Finds the sections, header variables, tables, blocks and entities. Throws
// DrawingFormatError naming the line for a section that is not closed, a
// missing end-of-file group or a group outside the sections. A drawing
// without ENTITIES section has no entities.
DrawingIndex IndexDrawing(const std::vector<DxfGroup>& groups);

// The 1-based line of group `index` in a file read without edits.
std::size_t LineOfGroup(std::size_t index);

// The records an entity's span holds after the entity's own: a POLYLINE's
// VERTEX records, an INSERT's ATTRIB records; their SEQEND left out.
std::vector<RecordSpan> MemberRecords(const std::vector<DxfGroup>& groups, const RecordSpan& entity);

// The end of the record that starts at `begin` (the next group of code 0).
std::size_t RecordEnd(const std::vector<DxfGroup>& groups, std::size_t begin, std::size_t limit);

}  // namespace hollowtype
