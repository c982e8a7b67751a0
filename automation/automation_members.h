#pragma once

#include <span>

#include "automation/automation_protocol.h"
#include "automation/automation_values.h"
#include "textentity/text_values.h"

namespace hollowtype::automation {

// The objects of the automation interface (their paths: automation_protocol.h).
enum class ObjectKind { kApplication, kState, kDocument, kUtility, kBlocks, kTextStyles, kBlock, kTextStyle, kEntity };

// One operation of an object on the channel: its interface and name, the
// type letters of its arguments and of its results (CallValue), and whether
// it waits for the user, with no time limit. The host's server and the
// client both go by these rows.
struct Member {
  ObjectKind object;
  const char* interface;
  const char* name;
  const char* in;
  const char* out;
  bool waitsForUser = false;
};

// The members, object by object.
namespace members {
using K = ObjectKind;
inline constexpr Member kActiveDocument{K::kApplication, kApplicationInterface, "ActiveDocument", "", "o"};
inline constexpr Member kMainWindowHandle{K::kApplication, kApplicationInterface, "MainWindowHandle", "", "x"};
inline constexpr Member kBringToForeground{K::kApplication, kApplicationInterface, "BringToForeground", "x", ""};
inline constexpr Member kGetAcadState{K::kApplication, kApplicationInterface, "GetAcadState", "", "o"};
// -1 when the host has finished the commands sent, else 0 (VARIANT_BOOL).
inline constexpr Member kIsQuiescent{K::kState, kStateInterface, "IsQuiescent", "", "n"};
// "CLAYER": the current layer (text); header variables by name.
inline constexpr Member kGetVariable{K::kDocument, kDocumentInterface, "GetVariable", "s", "v"};
// CR ends each answer.
inline constexpr Member kSendCommand{K::kDocument, kDocumentInterface, "SendCommand", "s", ""};
inline constexpr Member kUtility{K::kDocument, kDocumentInterface, "Utility", "", "o"};
inline constexpr Member kObjectIdToObject{K::kDocument, kDocumentInterface, "ObjectIdToObject", "x", "o"};
inline constexpr Member kBlocks{K::kDocument, kDocumentInterface, "Blocks", "", "o"};
inline constexpr Member kTextStyles{K::kDocument, kDocumentInterface, "TextStyles", "", "o"};
// The prompt in; the entity and the point picked out.
inline constexpr Member kGetEntity{K::kUtility, kUtilityInterface, "GetEntity", "v", "oddd", true};
// Collections: Item takes a 0-based index (i) or a name (s).
inline constexpr Member kBlocksCount{K::kBlocks, kCollectionInterface, "Count", "", "i"};
inline constexpr Member kBlocksItem{K::kBlocks, kCollectionInterface, "Item", "v", "o"};
inline constexpr Member kTextStylesCount{K::kTextStyles, kCollectionInterface, "Count", "", "i"};
inline constexpr Member kTextStylesItem{K::kTextStyles, kCollectionInterface, "Item", "v", "o"};
inline constexpr Member kBlockName{K::kBlock, kBlockInterface, "Name", "", "s"};
inline constexpr Member kBlockDelete{K::kBlock, kBlockInterface, "Delete", "", ""};
inline constexpr Member kTextStyleName{K::kTextStyle, kTextStyleInterface, "Name", "", "s"};
// Typeface, bold, italic, character set, pitch and family.
inline constexpr Member kGetFont{K::kTextStyle, kTextStyleInterface, "GetFont", "", "sbbii"};
inline constexpr Member kObjectName{K::kEntity, kEntityInterface, "ObjectName", "", "s"};
inline constexpr Member kEntityDelete{K::kEntity, kEntityInterface, "Delete", "", ""};
inline constexpr Member kObjectID{K::kEntity, kEntityInterface, "ObjectID", "", "x"};
inline constexpr Member kLayer{K::kEntity, kEntityInterface, "Layer", "", "s"};
// A single-line text's own properties (TextProperties).
inline constexpr Member kTextString{K::kEntity, kTextInterface, "TextString", "", "s"};
inline constexpr Member kStyleName{K::kEntity, kTextInterface, "StyleName", "", "s"};
inline constexpr Member kHeight{K::kEntity, kTextInterface, "Height", "", "d"};
inline constexpr Member kRotation{K::kEntity, kTextInterface, "Rotation", "", "d"};
inline constexpr Member kScaleFactor{K::kEntity, kTextInterface, "ScaleFactor", "", "d"};
inline constexpr Member kObliqueAngle{K::kEntity, kTextInterface, "ObliqueAngle", "", "d"};
inline constexpr Member kInsertionPoint{K::kEntity, kTextInterface, "InsertionPoint", "", "ddd"};
inline constexpr Member kTextGenerationFlag{K::kEntity, kTextInterface, "TextGenerationFlag", "", "i"};
}  // namespace members

// Every member, object by object.
std::span<const Member* const> AllMembers();

// A property of a single-line text and its field of TextValues: the host
// puts the field on the channel, the client reads it back into the field.
// Angles go as radians on the channel, as the CAD program's interface has
// them, and are degrees everywhere else.
struct TextProperty {
  const Member* member;
  CallValues (*fromRecord)(const TextValues& text);
  void (*intoRecord)(TextValues& text, const CallValues& values);
};

// The properties a conversion reads of a picked TEXT, in the order it reads
// them: its layer (a property of every entity) among the text's own.
std::span<const TextProperty> TextProperties();

// The text property a member of the Text interface reads; nullptr for any
// other member.
const TextProperty* TextPropertyOf(const Member& member);

}  // namespace hollowtype::automation
