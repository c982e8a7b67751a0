#include "convert/text_selection.h"

#include <cstdint>
#include <optional>
#include <set>

#include "drawing/dxf_values.h"
#include "text/messages.h"

namespace hollowtype {
namespace {

// TEXT and MTEXT are converted alike.
bool IsModelSpaceText(const Drawing& drawing, const EntityEntry& entry) {
  const std::string_view type = drawing.Index().entities[entry.record].type;
  return entry.modelSpace && (type == dxf::text::kType || type == dxf::mtext::kType);
}

std::set<std::string> UpperNames(const std::vector<std::string>& names) {
  std::set<std::string> upper;
  for (const std::string& name : names) upper.insert(AsciiUpper(name));
  return upper;
}

// The object id a handle names; none for one that cannot name an object:
// entities without handles have session ids from kSessionIdBase on, which
// no handle may reach.
std::optional<std::int64_t> IdOfHandle(const std::string& handle) {
  const std::optional<std::uint64_t> value = HandleValue(handle);
  if (!value || *value >= static_cast<std::uint64_t>(kSessionIdBase)) return std::nullopt;
  return static_cast<std::int64_t>(*value);
}

std::set<std::int64_t> IdsOf(const std::vector<TextSource>& sources) {
  std::set<std::int64_t> ids;
  for (const TextSource& source : sources) {
    if (const std::optional<std::int64_t> id = IdOfHandle(source.handle)) ids.insert(*id);
  }
  return ids;
}

// The entities the handles name, each checked to be a model-space TEXT or
// one of `others`.
std::set<std::int64_t> TextsOfHandles(const Drawing& drawing, const EntityTable& table,
                                      const std::vector<std::string>& handles, const std::vector<TextSource>& others) {
  const std::set<std::int64_t> otherIds = IdsOf(others);
  std::set<std::int64_t> ids;
  for (const std::string& handle : handles) {
    const std::optional<std::int64_t> id = IdOfHandle(handle);
    if (id && otherIds.contains(*id)) {
      ids.insert(*id);
      continue;
    }
    const EntityEntry* entry = id ? table.Find(*id) : nullptr;
    // With TEXTs in blocks and attributes to letter, the handle may name an
    // entity of a block or an attribute that is not lettered.
    if (!entry && !others.empty()) {
      throw TextSelectionError(Format(Tr("ハンドル {1} の図形は、変換できる TEXT・MTEXT (モデル空間かブロック定義の) "
                                         "でも、1 行の文字として表示される属性 "
                                         "(ATTRIB) でもありません。"),
                                      {handle}));
    }
    if (!entry) throw TextSelectionError(Format(Tr("ハンドル {1} の図形は図面にありません。"), {handle}));
    if (!IsModelSpaceText(drawing, *entry)) {
      throw TextSelectionError(Format(Tr("ハンドル {1} の図形はモデル空間の TEXT でも MTEXT でもありません ({2})。"),
                                      {handle, std::string(drawing.Index().entities[entry->record].type)}));
    }
    ids.insert(entry->id);
  }
  return ids;
}

// The limits as entities are checked against them: the layers in the form
// names compare in, the ids the handles name.
class LimitCheck {
 public:
  LimitCheck(const Drawing& drawing, const TextLimits& limits, std::set<std::int64_t> ids)
      : drawing_(drawing), layers_(UpperNames(limits.layers)), ids_(std::move(ids)) {}

  // Whether an entity of the layer and id is within the limits. Throws
  // TextSelectionError for one a handle names on another layer.
  bool Takes(const RecordSpan& record, std::optional<std::int64_t> id, const std::string& handle) {
    const std::string layer = EntityLayer(drawing_, record);
    const bool onLayers = layers_.empty() || layers_.contains(AsciiUpper(layer));
    if (onLayers) layersWithTexts_.insert(AsciiUpper(layer));
    const bool named = ids_.empty() || (id && ids_.contains(*id));
    if (!ids_.empty() && named && !onLayers) {
      throw TextSelectionError(
          Format(Tr("ハンドル {1} の TEXT は指定の画層にありません (画層「{2}」)。"), {handle, layer}));
    }
    return named && onLayers;
  }

  bool HasTextsOn(const std::string& layer) const { return layersWithTexts_.contains(AsciiUpper(layer)); }

 private:
  const Drawing& drawing_;
  std::set<std::string> layers_;
  std::set<std::int64_t> ids_;
  std::set<std::string> layersWithTexts_;
};

}  // namespace

SelectedTexts SelectTexts(const Drawing& drawing, const EntityTable& table, const TextLimits& limits,
                          const std::vector<TextSource>& others) {
  const std::set<std::int64_t> handleIds = TextsOfHandles(drawing, table, limits.handles, others);
  LimitCheck check(drawing, limits, handleIds);
  SelectedTexts selected;
  // Room for every TEXT there is, made once: a drawing may hold a hundred
  // thousand, and a growing list would hold them twice as it grows.
  std::size_t texts = others.size();
  for (const EntityEntry& entry : table.Entries()) texts += IsModelSpaceText(drawing, entry) ? 1 : 0;
  selected.texts.reserve(texts);
  for (const EntityEntry& entry : table.Entries()) {
    if (!IsModelSpaceText(drawing, entry)) continue;
    if (check.Takes(drawing.Index().entities[entry.record], entry.id, entry.handle)) {
      selected.texts.push_back(ModelSpaceText(drawing, entry));
    }
  }
  for (const TextSource& source : others) {
    if (check.Takes(source.record, IdOfHandle(source.handle), source.handle)) selected.texts.push_back(source);
  }
  const std::set<std::string> layers = UpperNames(limits.layers);
  for (const EntityEntry& entry : table.SharingHandles()) {
    if (!IsModelSpaceText(drawing, entry)) continue;
    const std::string layer = AsciiUpper(EntityLayer(drawing, drawing.Index().entities[entry.record]));
    const bool named = handleIds.empty() || handleIds.contains(entry.id);
    if (named && (layers.empty() || layers.contains(layer))) selected.sharingHandles.push_back(entry);
  }
  for (const std::string& layer : limits.layers) {
    if (!check.HasTextsOn(layer)) selected.layersWithoutTexts.push_back(layer);
  }
  return selected;
}

void RefuseHandlesOf(const std::vector<TextSource>& sources, const TextLimits& limits) {
  const std::set<std::int64_t> ids = IdsOf(sources);
  for (const std::string& handle : limits.handles) {
    const std::optional<std::int64_t> id = IdOfHandle(handle);
    if (!id || !ids.contains(*id)) continue;
    throw TextSelectionError(Format(Tr("ハンドル {1} の図形はブロック定義の中の TEXT・MTEXT か属性 (ATTRIB) "
                                       "です。変換するには --blocks を付けてください。"),
                                    {handle}));
  }
}

std::vector<TextSource> WithinLimits(const Drawing& drawing, const TextLimits& limits,
                                     const std::vector<TextSource>& sources) {
  std::set<std::int64_t> ids;
  for (const std::string& handle : limits.handles) {
    if (const std::optional<std::int64_t> id = IdOfHandle(handle)) ids.insert(*id);
  }
  LimitCheck layers(drawing, {limits.layers, {}}, {});
  std::vector<TextSource> within;
  for (const TextSource& source : sources) {
    const std::optional<std::int64_t> id = IdOfHandle(source.handle);
    if (!limits.handles.empty() && !(id && ids.contains(*id))) continue;
    if (layers.Takes(source.record, id, source.handle)) within.push_back(source);
  }
  return within;
}

}  // namespace hollowtype
