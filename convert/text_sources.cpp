#include "convert/text_sources.h"

#include "drawing/attributes.h"
#include "drawing/record_reader.h"

namespace hollowtype {
namespace {

std::string HandleOf(const Drawing& drawing, const RecordSpan& record) {
  return std::string(TrimBlanks(RecordReader(drawing, record.groups).Raw(dxf::entity::kHandle)));
}

// The ATTRIBs of an INSERT that show their value as plain text.
void AddAttributes(const Drawing& drawing, const RecordSpan& insert, std::optional<std::size_t> block,
                   std::vector<TextSource>& sources) {
  for (const RecordSpan& attribute : AttributesOf(drawing, insert)) {
    if (FormOfAttribute(drawing, attribute) != AttributeForm::kPlain) continue;
    // An attribute left blank, as many are, shows nothing and is no text
    // left unlettered.
    if (TrimBlanks(RecordReader(drawing, attribute.groups).Raw(dxf::text::kContents)).empty()) continue;
    sources.push_back({TextSourceKind::kAttribute, attribute, HandleOf(drawing, attribute), block});
  }
}

std::optional<TextSourceKind> LetteredKind(std::string_view type) {
  if (type == dxf::text::kType) return TextSourceKind::kText;
  if (type == dxf::mtext::kType) return TextSourceKind::kMText;
  return std::nullopt;
}

// The TEXTs and MTEXTs of the entities and the plain ATTRIBs of their
// INSERTs.
void AddSources(const Drawing& drawing, const std::vector<RecordSpan>& entities, std::optional<std::size_t> block,
                std::vector<TextSource>& sources) {
  for (const RecordSpan& entity : entities) {
    const std::optional<TextSourceKind> kind = LetteredKind(entity.type);
    if (kind && block) {
      sources.push_back({*kind, entity, HandleOf(drawing, entity), block});
    } else if (entity.type == dxf::insert::kType) {
      AddAttributes(drawing, entity, block, sources);
    }
  }
}

std::string_view TypeOf(TextSourceKind kind) {
  switch (kind) {
    case TextSourceKind::kMText: return dxf::mtext::kType;
    case TextSourceKind::kAttribute: return dxf::insert::kAttributeType;
    case TextSourceKind::kText: break;
  }
  return dxf::text::kType;
}

}  // namespace

TextSource SourceOf(const Drawing& drawing, TextSourceKind kind, GroupSpan record, std::optional<std::size_t> block) {
  const RecordSpan span{TypeOf(kind), record};
  // The model space's TEXTs and MTEXTs go by their handles in the entity
  // table (ModelSpaceText); the others by the handle as stored.
  const bool modelSpaceText = !block && kind != TextSourceKind::kAttribute;
  return {kind, span, modelSpaceText ? EntityHandle(drawing, record) : HandleOf(drawing, span), block};
}

TextSource ModelSpaceText(const Drawing& drawing, const EntityEntry& entry) {
  const RecordSpan& record = drawing.Index().entities[entry.record];
  return {LetteredKind(record.type).value_or(TextSourceKind::kText), record, entry.handle, std::nullopt};
}

std::vector<TextSource> TextsInBlocksAndAttributes(const Drawing& drawing) {
  std::vector<TextSource> sources;
  const std::vector<BlockSpan>& blocks = drawing.Index().blocks;
  for (std::size_t at = 0; at < blocks.size(); ++at) {
    if (IsOrdinaryBlock(drawing, blocks[at])) AddSources(drawing, blocks[at].entities, at, sources);
  }
  std::vector<RecordSpan> modelSpace;
  for (const RecordSpan& entity : drawing.Index().entities) {
    if (entity.type != dxf::insert::kType) continue;
    const std::optional<long long> space = RecordReader(drawing, entity.groups).Integer(dxf::entity::kPaperSpace);
    if (!space || *space == 0) modelSpace.push_back(entity);
  }
  AddSources(drawing, modelSpace, std::nullopt, sources);
  return sources;
}

}  // namespace hollowtype
