#include "drawing/drawing_edits.h"

#include <optional>
#include <set>
#include <stdexcept>
#include <vector>

#include "drawing/drawing_errors.h"
#include "drawing/drawing_objects.h"
#include "drawing/dxf_values.h"
#include "drawing/new_groups.h"
#include "drawing/owned_objects.h"
#include "drawing/record_reader.h"
#include "drawing/streamed_edit.h"
#include "text/messages.h"

namespace hollowtype {
namespace {

// The name of a table entry or block as names compare.
std::string KeyOf(const Drawing& drawing, const RecordReader& record, const GroupDef& name) {
  return NameKey(drawing.Codec(), record.Raw(name));
}

// The handle of a table (its TABLE record's handle), "" without.
std::string TableHandle(const Drawing& drawing, const TableSpan& table) {
  return std::string(
      TrimBlanks(RecordReader(drawing, {table.groups.begin, table.headEnd}).Raw(dxf::table_entry::kHandle)));
}

// The index of the ENDTAB group of a table.
std::size_t TableEnd(const TableSpan& table) {
  return table.entries.empty() ? table.headEnd : table.entries.back().groups.end;
}

const RecordSpan* FindTableEntry(const Drawing& drawing, const TableSpan* table, std::string_view key) {
  if (!table) return nullptr;
  for (const RecordSpan& entry : table->entries) {
    if (KeyOf(drawing, RecordReader(drawing, entry.groups), dxf::table_entry::kName) == key) return &entry;
  }
  return nullptr;
}

// A value of a table entry as the file holds it, "" when there is no entry
// or the entry has no such group.
std::string ValueOf(const Drawing& drawing, const RecordSpan* record, const GroupDef& group) {
  if (!record) return "";
  const DxfGroup* found = RecordReader(drawing, record->groups).Find(group);
  return found ? std::string(found->Value()) : std::string();
}

// Text of another drawing (decoded with its codec) as `drawing` holds it.
std::string Reencoded(const Drawing& drawing, const TextCodec& source, std::string_view bytes) {
  return drawing.Codec().Encode(source.Decode(bytes));
}

// The looks of entities from another drawing made the bytes of `drawing`:
// names decoded from the other drawing's character set and encoded for
// this one, with this drawing's escapes.
InsertableDrawing Localized(const Drawing& drawing, const InsertableDrawing& entities) {
  InsertableDrawing local = entities;
  local.sourceCodec.reset();
  const auto localize = [&](EntityLook& look) {
    look.layer = Reencoded(drawing, *entities.sourceCodec, look.layer);
    for (LookGroup& property : look.properties) {
      for (const GroupDef* name : dxf::entity::kLookNames) {
        if (property.group == name) property.value = Reencoded(drawing, *entities.sourceCodec, property.value);
      }
    }
  };
  for (InsertableEntity& entity : local.entities) std::visit([&](auto& e) { localize(e.look); }, entity);
  return local;
}

// Where a drawing without ENTITIES section gets one: after the sections
// that come before it (HEADER, CLASSES, TABLES, BLOCKS), else first.
std::size_t NewEntitiesSectionAt(const Drawing& drawing) {
  std::size_t at = 0;
  for (const SectionSpan& section : drawing.Index().sections) {
    if (section.name == "HEADER" || section.name == "CLASSES" || section.name == "TABLES" || section.name == "BLOCKS") {
      at = std::max(at, section.groups.end);
    }
  }
  return at;
}

// Gathers the splices of one edit that adds objects: handles from one
// allocator, LAYER entries for layers the drawing lacks, $HANDSEED at the end.
// The splices are made in the drawing (ApplyTo) or written with it (WriteTo).
class Addition {
 public:
  explicit Addition(const Drawing& drawing) : drawing_(drawing) {
    if (drawing.HasHandles()) handles_.emplace(drawing);
  }

  HandleAllocator* Handles() { return handles_ ? &*handles_ : nullptr; }
  bool Modern() const { return !drawing_.IsR12(); }

  // The handle of the model space's block record (R13 on).
  std::string ModelSpaceOwner() const {
    if (!Modern()) return "";
    const RecordSpan* record =
        FindTableEntry(drawing_, drawing_.Index().FindTable(dxf::block_record::kTable), "*MODEL_SPACE");
    const std::string handle = ValueOf(drawing_, record, dxf::table_entry::kHandle);
    if (!HandleValue(handle)) {
      throw DrawingEditError(
          Tr("図面にモデル空間のブロックレコード (*Model_Space) がありません。"
             "CAD プログラムで図面を開いて保存し直してください。"));
    }
    return std::string(TrimBlanks(handle));
  }

  // The handle of a block's record (R13 on): the owner its BLOCK names, or
  // the BLOCK_RECORD entry of its name. The records of all blocks are found
  // once, when the first is asked for.
  std::string BlockOwner(std::size_t block) {
    if (!Modern()) return "";
    if (!blockRecords_) blockRecords_ = BlockRecordHandles(drawing_);
    const std::string& handle = blockRecords_->at(block);
    if (handle.empty()) {
      throw DrawingEditError(Format(
          Tr("図面にブロック「{1}」のブロックレコードがありません。CAD プログラムで図面を開いて保存し直してください。"),
          {drawing_.Codec().Decode(drawing_.Index().blocks.at(block).name)}));
    }
    return handle;
  }

  // Room for `count` more splices, so that a large edit's are stored once.
  void Reserve(std::size_t count) { splices_.reserve(splices_.size() + count); }

  void Add(GroupSplice splice) {
    if (splice.text.empty()) return splices_.push_back({splice.replaced, nullptr});
    splices_.push_back({splice.replaced, [text = std::move(splice.text)](GroupOutput& out) { out.Write(text); }});
  }

  // Adds the groups `write` writes before group `at`.
  void AddBefore(std::size_t at, std::function<void(GroupOutput&)> write) {
    splices_.push_back({{at, at}, std::move(write)});
  }

  // Adds the entities `write` writes at the end of the ENTITIES section, or
  // in a new ENTITIES section when the drawing has none.
  void AddToEntities(std::function<void(GroupOutput&)> write) {
    if (drawing_.Index().FindSection("ENTITIES")) {
      const std::size_t end = drawing_.Index().entitiesEnd;
      return splices_.push_back({{end, end}, std::move(write)});
    }
    NewGroups head(drawing_), tail(drawing_);
    head.AddType(dxf::structure::kSection);
    head.Add(dxf::structure::kName, "ENTITIES");
    tail.AddType(dxf::structure::kEndSection);
    const std::size_t at = NewEntitiesSectionAt(drawing_);
    splices_.push_back({{at, at}, [head = head.Take(), write = std::move(write), tail = tail.Take()](GroupOutput& out) {
                          out.Write(head);
                          write(out);
                          out.Write(tail);
                        }});
  }

  // `layers` as the drawing holds them, in the order the entities use them.
  void AddMissingLayers(const std::vector<std::string>& layers) {
    const TableSpan* table = drawing_.Index().FindTable(dxf::layer::kTable);
    if (!table) return;  // a drawing without a layer table keeps its layers undeclared
    std::set<std::string> known;
    for (const RecordSpan& entry : table->entries) {
      known.insert(KeyOf(drawing_, RecordReader(drawing_, entry.groups), dxf::table_entry::kName));
    }
    NewGroups out(drawing_);
    for (const std::string& layer : layers) {
      if (!known.insert(NameKey(drawing_.Codec(), layer)).second) continue;
      WriteLayer(out, *table, layer);
    }
    std::string text = out.Take();
    if (!text.empty()) Add({{TableEnd(*table), TableEnd(*table)}, std::move(text)});
  }

  void ApplyTo(Drawing& drawing) { drawing.Apply(MadeSplices(Finished())); }
  void WriteTo(ByteSink& sink) { WriteSpliced(drawing_, Finished(), sink); }

 private:
  // The splices with $HANDSEED past the handles handed out.
  std::vector<StreamedSplice> Finished() {
    if (handles_ && handles_->Used()) {
      if (const HeaderVariableSpan* seed = drawing_.Index().FindHeaderVariable(dxf::header::kHandleSeed.name)) {
        NewGroups out(drawing_);
        out.Add(dxf::header::kHandleSeed, handles_->Seed());
        Add({{seed->groups.begin + 1, seed->groups.begin + 2}, out.Take()});
      }
    }
    return std::move(splices_);
  }

  // A new layer like layer 0: colour 7, the line type of layer 0. `name` as
  // the drawing holds it.
  void WriteLayer(NewGroups& out, const TableSpan& table, const std::string& name) {
    const RecordSpan* zero = FindTableEntry(drawing_, &table, "0");
    std::string linetype = ValueOf(drawing_, zero, dxf::layer::kLinetype);
    if (linetype.empty()) linetype = Modern() ? dxf::layer::kContinuous : dxf::layer::kContinuousR12;
    out.AddType(dxf::layer::kTable);
    if (handles_) out.Add(dxf::table_entry::kHandle, handles_->Next());
    if (Modern()) {
      out.Add(dxf::table_entry::kOwner, TableHandle(drawing_, table));
      out.AddSubclass(dxf::table_entry::kSubclass);
      out.AddSubclass(dxf::layer::kSubclass);
    }
    out.AddCopied(dxf::table_entry::kName, name);
    out.AddInteger(dxf::table_entry::kFlags, 0);
    out.AddInteger(dxf::layer::kColor, 7);
    out.AddCopied(dxf::layer::kLinetype, linetype);
    if (Modern()) {
      const std::string plotStyle = ValueOf(drawing_, zero, dxf::layer::kPlotStyle);
      if (!ValueOf(drawing_, zero, dxf::layer::kLineweight).empty()) out.AddInteger(dxf::layer::kLineweight, -3);
      // Only a handle: layer 0's bytes there may be anything in a broken drawing.
      if (HandleValue(plotStyle)) out.Add(dxf::layer::kPlotStyle, plotStyle);
    }
  }

  const Drawing& drawing_;
  std::optional<HandleAllocator> handles_;
  std::optional<std::vector<std::string>> blockRecords_;
  std::vector<StreamedSplice> splices_;
};

bool IsValidBlockName(const std::string& name) {
  if (name.empty() || name.find_first_of("<>/\\\":;?*|=`") != std::string::npos) return false;
  // Control characters (a line break would end the value) have no place in a name.
  for (const char c : name) {
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return false;
  }
  return true;
}

// Whether an INSERT or DIMENSION anywhere uses block `key`.
bool IsBlockInUse(const Drawing& drawing, const std::string& key) {
  const auto& groups = drawing.Groups();
  for (std::size_t at = 0; at < groups.size(); ++at) {
    if (groups[at].code != dxf::structure::kType.code) continue;
    const std::string_view type = groups[at].TrimmedValue();
    if (type != dxf::insert::kType && type != dxf::insert::kDimensionType) continue;
    const RecordReader record(drawing, {at, RecordEnd(groups, at, groups.size())});
    if (record.Has(dxf::insert::kBlock) && KeyOf(drawing, record, dxf::insert::kBlock) == key) return true;
  }
  return false;
}

void RefuseNotFinite() {
  throw DrawingEditError(Tr("挿入する図形の座標や幅が大きすぎて数値になりません。挿入点と尺度を確かめてください。"));
}

// Writes the entities; refuses the edit when a value would not be a finite
// number.
void WriteEntities(NewGroups& out, const InsertableDrawing& entities, const EntityWriteContext& context) {
  for (const InsertableEntity& entity : entities.entities) {
    if (!IsFinite(entity)) RefuseNotFinite();
    WriteEntity(out, entity, context);
  }
}

// Writes each entity as it comes, and checks that the entities are those
// counted: the handles and layers written before them depend on it.
class CountedEntities final : public EntityOutput {
 public:
  CountedEntities(GroupOutput& out, const EntityWriteContext& context, const StreamedEntities& entities)
      : out_(out),
        groups_(context.drawing),
        context_(context),
        layers_(entities.layers.begin(), entities.layers.end()) {}

  void Write(const InsertableEntity& entity) override {
    if (!IsFinite(entity)) RefuseNotFinite();
    const std::string& layer = std::visit([](const auto& e) -> const std::string& { return e.look.layer; }, entity);
    if (!layers_.contains(layer)) throw std::logic_error("an entity on a layer not counted: " + layer);
    WriteEntity(groups_, entity, context_);
    out_.Write(groups_.Take());
  }

 private:
  GroupOutput& out_;
  NewGroups groups_;
  const EntityWriteContext& context_;
  std::set<std::string> layers_;
};

// Adds the splice that adds one batch of entities: their handles are set
// aside first, as many as counted, so that what is added after them (the
// next batch, the new layers) takes those after them.
void AddBatch(Addition& addition, const Drawing& drawing, const StreamedEntities& entities) {
  std::optional<HandleAllocator> handles;
  std::string handlesEnd;
  if (HandleAllocator* all = addition.Handles()) {
    handles = *all;
    all->Skip(entities.handles);
    handlesEnd = all->Seed();
  }
  const BlockSpan* block = entities.block ? &drawing.Index().blocks.at(*entities.block) : nullptr;
  const std::string owner = block ? addition.BlockOwner(*entities.block) : addition.ModelSpaceOwner();
  const bool paperSpace =
      block && RecordReader(drawing, {block->groups.begin, block->bodyBegin}).Integer(dxf::entity::kPaperSpace) == 1;
  auto write = [&drawing, &entities, handles, handlesEnd, owner, paperSpace](GroupOutput& out) {
    std::optional<HandleAllocator> entityHandles = handles;
    const EntityWriteContext context{drawing, entityHandles ? &*entityHandles : nullptr, owner, paperSpace};
    CountedEntities counted(out, context, entities);
    entities.write(counted);
    if (entityHandles && entityHandles->Seed() != handlesEnd) {
      throw std::logic_error("the entities took other handles than counted");
    }
  };
  if (!block) return addition.AddToEntities(std::move(write));
  addition.AddBefore(block->bodyEnd, std::move(write));
}

// Adds the splices of the edit: its replacements, each batch of entities in
// its place, the layers they need.
void AddEntities(Addition& addition, const Drawing& drawing, const EntityEdit& edit) {
  // Besides the edit's own: the new layers' and $HANDSEED's.
  addition.Reserve(edit.replaced.size() + edit.added.size() + 2);
  for (const GroupSplice& splice : edit.replaced) addition.Add(splice);
  std::vector<std::string> layers;
  for (const StreamedEntities& entities : edit.added) {
    AddBatch(addition, drawing, entities);
    layers.insert(layers.end(), entities.layers.begin(), entities.layers.end());
  }
  addition.AddMissingLayers(layers);
}

// The entities with their looks in the drawing's own bytes: `storage` holds
// them when they come from another drawing.
const InsertableDrawing& LocalEntities(const Drawing& drawing, const InsertableDrawing& entities,
                                       std::optional<InsertableDrawing>& storage) {
  if (!entities.sourceCodec) return entities;
  storage.emplace(Localized(drawing, entities));
  return *storage;
}

}  // namespace

void DeleteEntity(Drawing& drawing, std::int64_t objectId) {
  const EntityTable table(drawing);
  const EntityEntry* entry = table.Find(objectId);
  if (!entry) throw DrawingEditError(Format(Tr("オブジェクト ID {1} の図形はありません"), {std::to_string(objectId)}));
  drawing.Apply(ErasingSplices(drawing, {drawing.Index().entities[entry->record].groups}));
}

void DeleteBlockDefinition(Drawing& drawing, std::uint32_t blockKey) {
  for (const BlockEntry& block : BlockDefinitions(drawing)) {
    if (block.key != blockKey) continue;
    const std::string upper = AsciiUpper(block.name);
    if (upper.rfind("*MODEL_SPACE", 0) == 0 || upper.rfind("*PAPER_SPACE", 0) == 0) {
      throw DrawingEditError(
          Format(Tr("ブロック {1} は削除できません (モデル空間・ペーパー空間のブロックです)"), {block.name}));
    }
    const std::string key = NameKey(drawing.Codec(), drawing.Index().blocks[block.block].name);
    if (IsBlockInUse(drawing, key)) {
      throw DrawingEditError(Format(Tr("ブロック {1} は削除できません (図面で使われています)"), {block.name}));
    }
    std::vector<GroupSplice> splices{{drawing.Index().blocks[block.block].groups, ""}};
    if (const RecordSpan* record = FindTableEntry(drawing, drawing.Index().FindTable(dxf::block_record::kTable), key)) {
      splices.push_back({record->groups, ""});
    }
    drawing.Apply(std::move(splices));
    return;
  }
  throw DrawingEditError(Tr("そのブロック定義はもうありません"));
}

void InsertExploded(Drawing& drawing, const InsertableDrawing& entities, const Placement& placement) {
  std::optional<InsertableDrawing> storage;
  const InsertableDrawing& local = LocalEntities(drawing, entities, storage);
  StreamedEntities streamed;
  streamed.layers = LayersOf(local);
  for (const InsertableEntity& entity : local.entities) streamed.handles += HandleCount(entity);
  streamed.write = [&](EntityOutput& out) {
    for (const InsertableEntity& entity : local.entities) out.Write(Placed(entity, local.base, placement));
  };
  EntityEdit edit;
  edit.added.push_back(std::move(streamed));
  ReplaceWithEntities(drawing, edit);
}

void ReplaceWithEntities(Drawing& drawing, const EntityEdit& edit) {
  Addition addition(drawing);
  AddEntities(addition, drawing, edit);
  addition.ApplyTo(drawing);
}

void WriteWithEntities(const Drawing& drawing, const EntityEdit& edit, ByteSink& sink) {
  Addition addition(drawing);
  AddEntities(addition, drawing, edit);
  addition.WriteTo(sink);
}

std::vector<std::string> LayersOf(const InsertableDrawing& entities) {
  std::vector<std::string> layers;
  for (const InsertableEntity& entity : entities.entities) {
    layers.push_back(std::visit([](const auto& e) { return e.look.layer; }, entity));
  }
  return layers;
}

void DefineBlock(Drawing& drawing, const std::string& name, const InsertableDrawing& entities) {
  if (!IsValidBlockName(name)) {
    throw DrawingEditError(Format(
        Tr("ブロック名「{1}」に使えない文字 (記号や制御文字) があります。挿入するファイルの名前を変えてください。"),
        {ShownControls(name)}));
  }
  std::optional<InsertableDrawing> storage;
  const InsertableDrawing& local = LocalEntities(drawing, entities, storage);
  const std::string key = NameKey(drawing.Codec(), drawing.Codec().Encode(name));
  Addition addition(drawing);
  const TableSpan* records = drawing.Index().FindTable(dxf::block_record::kTable);
  if (addition.Modern() && !records) {
    throw DrawingEditError(
        Tr("図面に BLOCK_RECORD テーブルがありません。CAD プログラムで図面を開いて保存し直してください。"));
  }

  for (const BlockSpan& block : drawing.Index().blocks) {
    if (NameKey(drawing.Codec(), block.name) != key) continue;
    // Redefinition: the same BLOCK and ENDBLK around the new entities.
    const std::string owner(
        TrimBlanks(ValueOf(drawing, FindTableEntry(drawing, records, key), dxf::table_entry::kHandle)));
    const EntityWriteContext context{drawing, addition.Handles(), owner};
    NewGroups out(drawing);
    WriteEntities(out, local, context);
    addition.Add({{block.bodyBegin, block.bodyEnd}, out.Take()});
    addition.AddMissingLayers(LayersOf(local));
    addition.ApplyTo(drawing);
    return;
  }

  std::string recordHandle;
  if (addition.Modern()) {
    NewGroups record(drawing);
    recordHandle = addition.Handles()->Next();
    record.AddType(dxf::block_record::kTable);
    record.Add(dxf::table_entry::kHandle, recordHandle);
    record.Add(dxf::table_entry::kOwner, TableHandle(drawing, *records));
    record.AddSubclass(dxf::table_entry::kSubclass);
    record.AddSubclass(dxf::block_record::kSubclass);
    record.AddText(dxf::table_entry::kName, name);
    record.Add(dxf::block_record::kLayout, dxf::block_record::kLayout.absent);
    if (drawing.Version() >= "AC1021") {
      record.AddInteger(dxf::block_record::kUnits, 0);
      record.AddInteger(dxf::block_record::kExplodable, 1);
      record.AddInteger(dxf::block_record::kScalable, 0);
    }
    addition.Add({{TableEnd(*records), TableEnd(*records)}, record.Take()});
  }

  NewGroups block(drawing);
  const auto head = [&](std::string_view type) {
    block.AddType(type);
    if (addition.Handles()) block.Add(dxf::entity::kHandle, addition.Handles()->Next());
    if (addition.Modern()) {
      block.Add(dxf::entity::kOwner, recordHandle);
      block.AddSubclass(dxf::entity::kSubclass);
    }
    block.Add(dxf::entity::kLayer, dxf::entity::kLayer.absent);
  };
  head(dxf::block::kType);
  if (addition.Modern()) block.AddSubclass(dxf::block::kSubclass);
  block.AddText(dxf::block::kName, name);
  block.AddInteger(dxf::block::kFlags, 0);
  block.AddPoint(dxf::block::kBase, local.base);
  block.AddText(dxf::block::kName2, name);
  if (addition.Modern()) block.Add(dxf::block::kDescription, "");
  WriteEntities(block, local, {drawing, addition.Handles(), recordHandle});
  head(dxf::block::kEndType);
  if (addition.Modern()) block.AddSubclass(dxf::block::kEndSubclass);

  if (const SectionSpan* blocks = drawing.Index().FindSection("BLOCKS")) {
    const std::size_t endsec = blocks->groups.end - 1;
    addition.Add({{endsec, endsec}, block.Take()});
  } else {
    // A drawing without BLOCKS section (as small writers make them) gets one
    // where its ENTITIES section starts, or would start.
    NewGroups section(drawing);
    section.AddType(dxf::structure::kSection);
    section.Add(dxf::structure::kName, "BLOCKS");
    const SectionSpan* entitiesSection = drawing.Index().FindSection("ENTITIES");
    const std::size_t at = entitiesSection ? entitiesSection->groups.begin : NewEntitiesSectionAt(drawing);
    std::string text = section.Take() + block.Take();
    NewGroups end(drawing);
    end.AddType(dxf::structure::kEndSection);
    addition.Add({{at, at}, text + end.Take()});
  }
  addition.AddMissingLayers(LayersOf(local));
  addition.ApplyTo(drawing);
}

}  // namespace hollowtype
