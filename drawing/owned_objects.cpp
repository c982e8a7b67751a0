#include "drawing/owned_objects.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "drawing/dxf_values.h"

namespace hollowtype {
namespace {

using Handle = std::uint64_t;

std::optional<Handle> HandleOf(const std::vector<DxfGroup>& groups, GroupSpan record, const GroupDef& group) {
  const DxfGroup* found = FindGroup(groups, record, group);
  return found ? HandleValue(found->Value()) : std::nullopt;
}

// The extension dictionaries a record names in its braces, each with the
// record as the owner it must name.
void AddExtensionDictionaries(const std::vector<DxfGroup>& groups, GroupSpan record,
                              std::vector<std::pair<Handle, Handle>>& owned) {
  const std::optional<Handle> owner = HandleOf(groups, record, dxf::object::kHandle);
  if (!owner) return;
  bool inDictionary = false;
  for (std::size_t at = record.begin + 1; at < record.end; ++at) {
    const DxfGroup& group = groups[at];
    if (group.code == dxf::structure::kApplicationGroup.code) {
      inDictionary = group.TrimmedValue() == dxf::object::kExtensionDictionary;
    } else if (inDictionary && group.code == dxf::object::kHardOwned.code) {
      if (const std::optional<Handle> dictionary = HandleValue(group.Value())) owned.emplace_back(*dictionary, *owner);
    }
  }
}

// The records of the OBJECTS section by handle (the first of a handle).
std::unordered_map<Handle, GroupSpan> ObjectsByHandle(const Drawing& drawing) {
  std::unordered_map<Handle, GroupSpan> objects;
  const SectionSpan* section = drawing.Index().FindSection(dxf::object::kSection);
  if (!section) return objects;
  const auto& groups = drawing.Groups();
  const std::size_t end = section->groups.end;
  for (std::size_t at = RecordEnd(groups, section->groups.begin, end); at < end;) {
    const std::size_t next = RecordEnd(groups, at, end);
    if (const std::optional<Handle> handle = HandleOf(groups, {at, next}, dxf::object::kHandle)) {
      objects.emplace(*handle, GroupSpan{at, next});
    }
    at = next;
  }
  return objects;
}

// The objects the erased entities own, found from their extension
// dictionaries down.
class OwnedObjects {
 public:
  OwnedObjects(const Drawing& drawing, std::vector<std::pair<Handle, Handle>> pending)
      : groups_(drawing.Groups()), objects_(ObjectsByHandle(drawing)) {
    while (!pending.empty()) {
      const auto [handle, owner] = pending.back();
      pending.pop_back();
      Take(handle, owner, pending);
    }
  }

  const std::vector<GroupSpan>& Spans() const { return spans_; }
  // The index in Spans() of the object of a handle's value, if it is one.
  std::optional<std::size_t> Find(std::string_view value) const {
    const std::optional<Handle> handle = HandleValue(value);
    const auto found = handle ? at_.find(*handle) : at_.end();
    if (found == at_.end()) return std::nullopt;
    return found->second;
  }

 private:
  // Takes the object of `handle` when it names `owner` as its owner, and
  // puts the objects it owns in turn on `pending`.
  void Take(Handle handle, Handle owner, std::vector<std::pair<Handle, Handle>>& pending) {
    const auto object = objects_.find(handle);
    if (object == objects_.end() || at_.contains(handle)) return;
    if (HandleOf(groups_, object->second, dxf::object::kOwner) != owner) return;
    at_.emplace(handle, spans_.size());
    spans_.push_back(object->second);
    for (std::size_t at = object->second.begin + 1; at < object->second.end; ++at) {
      const DxfGroup& group = groups_[at];
      if (group.code != dxf::object::kSoftOwned.code && group.code != dxf::object::kHardOwned.code) continue;
      if (const std::optional<Handle> child = HandleValue(group.Value())) pending.emplace_back(*child, handle);
    }
  }

  const std::vector<DxfGroup>& groups_;
  std::unordered_map<Handle, GroupSpan> objects_;
  std::vector<GroupSpan> spans_;
  std::unordered_map<Handle, std::size_t> at_;
};

// Marks the objects that the groups of `span` refer to, and puts those not
// marked before on `newly`.
void MarkReferenced(const std::vector<DxfGroup>& groups, GroupSpan span, const OwnedObjects& owned,
                    std::vector<bool>& referenced, std::vector<std::size_t>& newly) {
  for (std::size_t at = span.begin; at < span.end; ++at) {
    if (!dxf::object::UsesObjectOfCode(groups[at].code)) continue;
    const std::optional<std::size_t> object = owned.Find(groups[at].Value());
    if (object && !referenced[*object]) {
      referenced[*object] = true;
      newly.push_back(*object);
    }
  }
}

}  // namespace

std::vector<GroupSpan> ObjectsOwnedBy(const Drawing& drawing, const std::vector<GroupSpan>& erased) {
  const auto& groups = drawing.Groups();
  std::vector<std::pair<Handle, Handle>> dictionaries;
  for (const GroupSpan& entity : erased) AddExtensionDictionaries(groups, entity, dictionaries);
  if (dictionaries.empty()) return {};
  const OwnedObjects owned(drawing, std::move(dictionaries));
  if (owned.Spans().empty()) return {};

  // What stays and uses an owned object keeps it, and what that object uses
  // in turn (what it owns). Its owner goes all the same: nothing uses it.
  std::vector<bool> going(groups.size(), false);
  for (const std::vector<GroupSpan>* spans : {&erased, &owned.Spans()}) {
    for (const GroupSpan& span : *spans) std::fill(going.begin() + span.begin, going.begin() + span.end, true);
  }
  std::vector<bool> kept(owned.Spans().size(), false);
  std::vector<std::size_t> newlyKept;
  for (std::size_t at = 0; at < groups.size(); ++at) {
    if (!going[at]) MarkReferenced(groups, {at, at + 1}, owned, kept, newlyKept);
  }
  while (!newlyKept.empty()) {
    const std::size_t object = newlyKept.back();
    newlyKept.pop_back();
    MarkReferenced(groups, owned.Spans()[object], owned, kept, newlyKept);
  }

  std::vector<GroupSpan> spans;
  for (std::size_t i = 0; i < kept.size(); ++i) {
    if (!kept[i]) spans.push_back(owned.Spans()[i]);
  }
  std::sort(spans.begin(), spans.end(), [](GroupSpan a, GroupSpan b) { return a.begin < b.begin; });
  return spans;
}

std::vector<GroupSplice> ErasingSplices(const Drawing& drawing, std::vector<GroupSpan> entities) {
  std::sort(entities.begin(), entities.end(), [](GroupSpan a, GroupSpan b) { return a.begin < b.begin; });
  const std::vector<GroupSpan> objects = ObjectsOwnedBy(drawing, entities);
  std::vector<GroupSplice> splices;
  splices.reserve(entities.size() + objects.size());
  // Entities that follow one another go in one splice: a drawing's TEXTs
  // often stand together, and every splice is held until it is made.
  for (const GroupSpan& entity : entities) {
    if (!splices.empty() && splices.back().replaced.end == entity.begin) {
      splices.back().replaced.end = entity.end;
    } else {
      splices.push_back({entity, ""});
    }
  }
  for (const GroupSpan& object : objects) splices.push_back({object, ""});
  return splices;
}

}  // namespace hollowtype
