#include "convert/text_selection.h"

#include <algorithm>
#include <cstdint>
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

// The entities the handles name, each checked to be a model-space TEXT.
std::set<std::int64_t> TextsOfHandles(const Drawing& drawing, const EntityTable& table,
                                      const std::vector<std::string>& handles) {
  std::set<std::int64_t> ids;
  for (const std::string& handle : handles) {
    // Entities without handles have session ids from kSessionIdBase on,
    // which no handle may reach.
    const std::optional<std::uint64_t> value = HandleValue(handle);
    const bool possible = value && *value < static_cast<std::uint64_t>(kSessionIdBase);
    const EntityEntry* entry = possible ? table.Find(static_cast<std::int64_t>(*value)) : nullptr;
    if (!entry) throw TextSelectionError(Format(Tr("ハンドル {1} の図形は図面にありません。"), {handle}));
    if (!IsModelSpaceText(drawing, *entry)) {
      throw TextSelectionError(Format(Tr("ハンドル {1} の図形はモデル空間の TEXT でも MTEXT でもありません ({2})。"),
                                      {handle, std::string(drawing.Index().entities[entry->record].type)}));
    }
    ids.insert(entry->id);
  }
  return ids;
}

}  // namespace

SelectedTexts SelectTexts(const Drawing& drawing, const EntityTable& table, const TextLimits& limits) {
  const std::set<std::int64_t> handleIds = TextsOfHandles(drawing, table, limits.handles);
  const std::set<std::string> layers = UpperNames(limits.layers);
  std::set<std::string> layersWithTexts;
  SelectedTexts selected;
  for (const EntityEntry& entry : table.Entries()) {
    if (!IsModelSpaceText(drawing, entry)) continue;
    const std::string layer = AsciiUpper(EntityLayer(drawing, drawing.Index().entities[entry.record]));
    const bool onLayers = layers.empty() || layers.contains(layer);
    if (onLayers) layersWithTexts.insert(layer);
    const bool named = handleIds.empty() || handleIds.contains(entry.id);
    if (!handleIds.empty() && named && !onLayers) {
      throw TextSelectionError(Format(Tr("ハンドル {1} の TEXT は指定の画層にありません (画層「{2}」)。"),
                                      {entry.handle, EntityLayer(drawing, drawing.Index().entities[entry.record])}));
    }
    if (named && onLayers) selected.texts.push_back(entry);
  }
  for (const EntityEntry& entry : table.SharingHandles()) {
    if (!IsModelSpaceText(drawing, entry)) continue;
    const std::string layer = AsciiUpper(EntityLayer(drawing, drawing.Index().entities[entry.record]));
    const bool named = handleIds.empty() || handleIds.contains(entry.id);
    if (named && (layers.empty() || layers.contains(layer))) selected.sharingHandles.push_back(entry);
  }
  for (const std::string& layer : limits.layers) {
    if (!layersWithTexts.contains(AsciiUpper(layer))) selected.layersWithoutTexts.push_back(layer);
  }
  return selected;
}

}  // namespace hollowtype
