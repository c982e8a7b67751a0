#pragma once

// The D-Bus form of the automation interface of a running CAD program. Each
// object is an object path under kRootPath, each operation one method with a
// fixed signature (in → out):
//
//   /org/hollowtype/Automation/Application   org.hollowtype.Automation.Application
//       ActiveDocument()            → o
//       MainWindowHandle()          → x
//       BringToForeground(x window) →
//       GetAcadState()              → o        a state object
//   /org/hollowtype/Automation/State          org.hollowtype.Automation.State
//       IsQuiescent()               → n        -1 idle, 0 busy (VARIANT_BOOL)
//   /org/hollowtype/Automation/Document       org.hollowtype.Automation.Document
//       GetVariable(s name)         → v        "CLAYER": the current layer (s)
//       SendCommand(s command)      →          CR ends each answer
//       Utility()                   → o
//       ObjectIdToObject(x id)      → o
//       Blocks()                    → o        a collection
//       TextStyles()                → o        a collection
//   /org/hollowtype/Automation/Utility        org.hollowtype.Automation.Utility
//       GetEntity(v prompt)         → o d d d  the entity and the picked point
//   /org/hollowtype/Automation/Blocks, …/TextStyles   org.hollowtype.Automation.Collection
//       Count()                     → i
//       Item(v index)               → o        a 0-based index (i) or a name (s)
//   /org/hollowtype/Automation/Blocks/<key>   org.hollowtype.Automation.BlockDefinition
//       Name() → s;  Delete() →
//   /org/hollowtype/Automation/TextStyles/<key>   org.hollowtype.Automation.TextStyle
//       Name() → s;  GetFont() → s b b i i  typeface, bold, italic, character set, pitch and family
//   /org/hollowtype/Automation/Entities/<id>  org.hollowtype.Automation.Entity
//       ObjectName() → s;  Delete() →;  ObjectID() → x;  Layer() → s
//                                             org.hollowtype.Automation.Text (TEXT entities)
//       TextString() → s;  StyleName() → s;  Height() → d;  Rotation() → d (radians);
//       ScaleFactor() → d;  ObliqueAngle() → d (radians);  InsertionPoint() → d d d;
//       TextGenerationFlag() → i  (2 mirrored left-right, 4 upside down)
//
// A failed call is a D-Bus error of one of the names below whose message is
// the host's description.

namespace hollowtype::automation {

inline constexpr char kRootPath[] = "/org/hollowtype/Automation";
inline constexpr char kApplicationPath[] = "/org/hollowtype/Automation/Application";
inline constexpr char kStatePath[] = "/org/hollowtype/Automation/State";
inline constexpr char kDocumentPath[] = "/org/hollowtype/Automation/Document";
inline constexpr char kUtilityPath[] = "/org/hollowtype/Automation/Utility";
inline constexpr char kBlocksPath[] = "/org/hollowtype/Automation/Blocks";
inline constexpr char kTextStylesPath[] = "/org/hollowtype/Automation/TextStyles";
inline constexpr char kEntitiesPath[] = "/org/hollowtype/Automation/Entities";

inline constexpr char kApplicationInterface[] = "org.hollowtype.Automation.Application";
inline constexpr char kStateInterface[] = "org.hollowtype.Automation.State";
inline constexpr char kDocumentInterface[] = "org.hollowtype.Automation.Document";
inline constexpr char kUtilityInterface[] = "org.hollowtype.Automation.Utility";
inline constexpr char kCollectionInterface[] = "org.hollowtype.Automation.Collection";
inline constexpr char kBlockInterface[] = "org.hollowtype.Automation.BlockDefinition";
inline constexpr char kTextStyleInterface[] = "org.hollowtype.Automation.TextStyle";
inline constexpr char kEntityInterface[] = "org.hollowtype.Automation.Entity";
inline constexpr char kTextInterface[] = "org.hollowtype.Automation.Text";

// The operation failed; the message says why.
inline constexpr char kFailedError[] = "org.hollowtype.Automation.Error.Failed";
// The caller runs as another user than the host.
inline constexpr char kAccessDeniedError[] = "org.hollowtype.Automation.Error.AccessDenied";
// The user cancelled the pick (or picked nothing).
inline constexpr char kCancelledError[] = "org.hollowtype.Automation.Error.Cancelled";
// The object of the path does not exist (any more).
inline constexpr char kNoObjectError[] = "org.hollowtype.Automation.Error.NoObject";

// VARIANT_BOOL, the 16-bit boolean of the idle flag.
inline constexpr short kVariantTrue = -1;
inline constexpr short kVariantFalse = 0;

}  // namespace hollowtype::automation
