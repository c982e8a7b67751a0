#include "drawing/drawing_edits.h"

#include <optional>
#include <set>
#include <vector>

#include "drawing/drawing_errors.h"
#include "drawing/drawing_objects.h"
#include "drawing/dxf_values.h"
#include "drawing/new_groups.h"
#include "text/messages.h"

namespace hollowtype {
namespace {

std::string Upper(const Drawing& drawing, const DxfGroup* name) {
  return name ? AsciiUpper(drawing.Codec().Decode(name->Value())) : std::string();
}

// The handle of a table (its TABLE record's group 5), "" without.
std::string TableHandle(const Drawing& drawing, const TableSpan& table) {
  const DxfGroup* handle = FindGroup(drawing.Groups(), {table.groups.begin, table.headEnd}, 5);
  return handle ? std::string(handle->TrimmedValue()) : std::string();
}

// The index of the ENDTAB group of a table.
std::size_t TableEnd(const TableSpan& table) {
  return table.entries.empty() ? table.headEnd : table.entries.back().groups.end;
}

const RecordSpan* FindTableEntry(const Drawing& drawing, const TableSpan* table, std::string_view upperName) {
  if (!table) return nullptr;
  for (const RecordSpan& entry : table->entries) {
    if (Upper(drawing, FindGroup(drawing.Groups(), entry.groups, 2)) == upperName) return &entry;
  }
  return nullptr;
}

std::string ValueOf(const Drawing& drawing, const RecordSpan* record, int code) {
  const DxfGroup* group = record ? FindGroup(drawing.Groups(), record->groups, code) : nullptr;
  return group ? std::string(group->Value()) : std::string();
}

// Gathers the splices of one edit that adds objects: handles from one
// allocator, LAYER entries for layers the drawing lacks, $HANDSEED at the end.
class Addition {
 public:
  explicit Addition(Drawing& drawing) : drawing_(drawing) {
    if (drawing.HasHandles()) handles_.emplace(drawing);
  }

  HandleAllocator* Handles() { return handles_ ? &*handles_ : nullptr; }
  bool Modern() const { return !drawing_.IsR12(); }

  // The handle of the model space's block record (R2000 on).
  std::string ModelSpaceOwner() const {
    if (!Modern()) return "";
    const RecordSpan* record = FindTableEntry(drawing_, drawing_.Index().FindTable("BLOCK_RECORD"), "*MODEL_SPACE");
    const std::string handle = ValueOf(drawing_, record, 5);
    if (handle.empty()) throw DrawingEditError(Tr("図面にモデル空間のブロックレコード (*Model_Space) がありません"));
    return std::string(TrimBlanks(handle));
  }

  void Add(GroupSplice splice) { splices_.push_back(std::move(splice)); }

  void AddMissingLayers(const InsertableDrawing& entities) {
    const TableSpan* table = drawing_.Index().FindTable("LAYER");
    if (!table) return;  // a drawing without a layer table keeps its layers undeclared
    std::set<std::string> known;
    for (const std::string& name : LayerNames(drawing_)) known.insert(AsciiUpper(name));
    NewGroups out(drawing_);
    for (const InsertableEntity& entity : entities.entities) {
      const std::string& layer = std::visit([](const auto& e) -> const std::string& { return e.look.layer; }, entity);
      if (!known.insert(AsciiUpper(layer)).second) continue;
      WriteLayer(out, *table, layer);
    }
    std::string text = out.Take();
    if (!text.empty()) Add({{TableEnd(*table), TableEnd(*table)}, std::move(text)});
  }

  void Apply() {
    if (handles_) {
      if (const HeaderVariableSpan* seed = drawing_.Index().FindHeaderVariable("$HANDSEED")) {
        NewGroups out(drawing_);
        out.Add(5, handles_->Seed());
        Add({{seed->groups.begin + 1, seed->groups.begin + 2}, out.Take()});
      }
    }
    drawing_.Apply(std::move(splices_));
  }

 private:
  // A new layer like layer 0: colour 7, the line type of layer 0.
  void WriteLayer(NewGroups& out, const TableSpan& table, const std::string& name) {
    const RecordSpan* zero = FindTableEntry(drawing_, &table, "0");
    std::string linetype = ValueOf(drawing_, zero, 6);
    if (linetype.empty()) linetype = Modern() ? "Continuous" : "CONTINUOUS";
    out.Add(0, "LAYER");
    if (handles_) out.Add(5, handles_->Next());
    if (Modern()) {
      out.Add(330, TableHandle(drawing_, table));
      out.Add(100, "AcDbSymbolTableRecord");
      out.Add(100, "AcDbLayerTableRecord");
    }
    out.AddText(2, name);
    out.AddInteger(70, 0);
    out.AddInteger(62, 7);
    out.Add(6, linetype);
    if (Modern()) {
      const std::string plotStyle = ValueOf(drawing_, zero, 390);
      if (!ValueOf(drawing_, zero, 370).empty()) out.AddInteger(370, -3);
      if (!plotStyle.empty()) out.Add(390, plotStyle);
    }
  }

  Drawing& drawing_;
  std::optional<HandleAllocator> handles_;
  std::vector<GroupSplice> splices_;
};

bool IsValidBlockName(const std::string& name) {
  return !name.empty() && name.find_first_of("<>/\\\":;?*|=`") == std::string::npos;
}

// Whether an INSERT or DIMENSION anywhere uses block `upperName`.
bool IsBlockInUse(const Drawing& drawing, const std::string& upperName) {
  const auto& groups = drawing.Groups();
  for (std::size_t at = 0; at < groups.size(); ++at) {
    if (groups[at].code != 0) continue;
    const std::string_view type = groups[at].TrimmedValue();
    if (type != "INSERT" && type != "DIMENSION") continue;
    const GroupSpan record{at, RecordEnd(groups, at, groups.size())};
    if (Upper(drawing, FindGroup(groups, record, 2)) == upperName) return true;
  }
  return false;
}

// Writes the entities, placed where a placement is given; refuses the edit
// when a value would not be a finite number.
void WriteEntities(NewGroups& out, const InsertableDrawing& entities, const EntityWriteContext& context,
                   const Placement* placement) {
  const auto write = [&](const InsertableEntity& entity) {
    if (!IsFinite(entity)) {
      throw DrawingEditError(
          Tr("挿入する図形の座標や幅が大きすぎて数値になりません。挿入点と尺度を確かめてください。"));
    }
    WriteEntity(out, entity, context);
  };
  for (const InsertableEntity& entity : entities.entities) {
    if (placement) {
      write(Placed(entity, entities.base, *placement));
    } else {
      write(entity);
    }
  }
}

}  // namespace

void DeleteEntity(Drawing& drawing, std::int64_t objectId) {
  const EntityTable table(drawing);
  const EntityEntry* entry = table.Find(objectId);
  if (!entry) throw DrawingEditError(Format(Tr("オブジェクト ID {1} の図形はありません"), {std::to_string(objectId)}));
  drawing.Apply({{drawing.Index().entities[entry->record].groups, ""}});
}

void DeleteBlockDefinition(Drawing& drawing, std::uint32_t blockKey) {
  for (const BlockEntry& block : BlockDefinitions(drawing)) {
    if (block.key != blockKey) continue;
    const std::string upper = AsciiUpper(block.name);
    if (upper.rfind("*MODEL_SPACE", 0) == 0 || upper.rfind("*PAPER_SPACE", 0) == 0) {
      throw DrawingEditError(
          Format(Tr("ブロック {1} は削除できません (モデル空間・ペーパー空間のブロックです)"), {block.name}));
    }
    if (IsBlockInUse(drawing, upper)) {
      throw DrawingEditError(Format(Tr("ブロック {1} は削除できません (図面で使われています)"), {block.name}));
    }
    std::vector<GroupSplice> splices{{drawing.Index().blocks[block.block].groups, ""}};
    if (const RecordSpan* record = FindTableEntry(drawing, drawing.Index().FindTable("BLOCK_RECORD"), upper)) {
      splices.push_back({record->groups, ""});
    }
    drawing.Apply(std::move(splices));
    return;
  }
  throw DrawingEditError(Tr("そのブロック定義はもうありません"));
}

void InsertExploded(Drawing& drawing, const InsertableDrawing& entities, const Placement& placement) {
  Addition addition(drawing);
  const EntityWriteContext context{drawing, addition.Handles(), addition.ModelSpaceOwner()};
  NewGroups out(drawing);
  WriteEntities(out, entities, context, &placement);
  const std::size_t end = drawing.Index().entitiesEnd;
  addition.Add({{end, end}, out.Take()});
  addition.AddMissingLayers(entities);
  addition.Apply();
}

void DefineBlock(Drawing& drawing, const std::string& name, const InsertableDrawing& entities) {
  if (!IsValidBlockName(name))
    throw DrawingEditError(Format(Tr("ブロック名「{1}」には使えない文字があります"), {name}));
  const std::string upper = AsciiUpper(name);
  Addition addition(drawing);
  const TableSpan* records = drawing.Index().FindTable("BLOCK_RECORD");
  if (addition.Modern() && !records) throw DrawingEditError(Tr("図面に BLOCK_RECORD テーブルがありません"));

  for (const BlockSpan& block : drawing.Index().blocks) {
    if (AsciiUpper(drawing.Codec().Decode(block.name)) != upper) continue;
    // Redefinition: the same BLOCK and ENDBLK around the new entities.
    const std::string owner(TrimBlanks(ValueOf(drawing, FindTableEntry(drawing, records, upper), 5)));
    const EntityWriteContext context{drawing, addition.Handles(), owner};
    NewGroups out(drawing);
    WriteEntities(out, entities, context, nullptr);
    addition.Add({{block.bodyBegin, block.bodyEnd}, out.Take()});
    addition.AddMissingLayers(entities);
    addition.Apply();
    return;
  }

  std::string recordHandle;
  if (addition.Modern()) {
    NewGroups record(drawing);
    recordHandle = addition.Handles()->Next();
    record.Add(0, "BLOCK_RECORD");
    record.Add(5, recordHandle);
    record.Add(330, TableHandle(drawing, *records));
    record.Add(100, "AcDbSymbolTableRecord");
    record.Add(100, "AcDbBlockTableRecord");
    record.AddText(2, name);
    record.Add(340, "0");
    if (drawing.Version() >= "AC1021") {
      record.AddInteger(70, 0);
      record.AddInteger(280, 1);
      record.AddInteger(281, 0);
    }
    addition.Add({{TableEnd(*records), TableEnd(*records)}, record.Take()});
  }

  NewGroups block(drawing);
  const auto head = [&](std::string_view type) {
    block.Add(0, type);
    if (addition.Handles()) block.Add(5, addition.Handles()->Next());
    if (addition.Modern()) {
      block.Add(330, recordHandle);
      block.Add(100, "AcDbEntity");
    }
    block.Add(8, "0");
  };
  head("BLOCK");
  if (addition.Modern()) block.Add(100, "AcDbBlockBegin");
  block.AddText(2, name);
  block.AddInteger(70, 0);
  block.AddPoint(10, entities.base);
  block.AddText(3, name);
  if (addition.Modern()) block.Add(1, "");
  WriteEntities(block, entities, {drawing, addition.Handles(), recordHandle}, nullptr);
  head("ENDBLK");
  if (addition.Modern()) block.Add(100, "AcDbBlockEnd");

  if (const SectionSpan* blocks = drawing.Index().FindSection("BLOCKS")) {
    const std::size_t endsec = blocks->groups.end - 1;
    addition.Add({{endsec, endsec}, block.Take()});
  } else {
    // A drawing without BLOCKS section (as small writers make them) gets one
    // before its ENTITIES.
    NewGroups section(drawing);
    section.Add(0, "SECTION");
    section.Add(2, "BLOCKS");
    const std::size_t at = drawing.Index().FindSection("ENTITIES")->groups.begin;
    std::string text = section.Take() + block.Take();
    NewGroups end(drawing);
    end.Add(0, "ENDSEC");
    addition.Add({{at, at}, text + end.Take()});
  }
  addition.AddMissingLayers(entities);
  addition.Apply();
}

}  // namespace hollowtype
