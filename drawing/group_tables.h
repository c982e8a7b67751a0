#pragma once

#include <string_view>

namespace hollowtype {

// One group a record may hold: its name (as DXF libraries name it), its code,
// and the value a record that leaves it out has ("" when there is none).
struct GroupDef {
  std::string_view name;
  int code = 0;
  std::string_view absent;
};

// A point: three reals, y and z 10 and 20 codes after x, and the point a
// record that leaves it out has.
struct PointDef {
  std::string_view name;
  int code = 0;  // of x
  double absentX = 0, absentY = 0, absentZ = 0;
};

// The groups of the records this library reads and writes, each declared
// once, a namespace per subclass as DXF libraries declare them: reading and
// writing both go through these declarations, and no group code stands
// anywhere else. Header variables are declared the same way, their name the
// variable's and their code that of the value group.
namespace dxf {

// What any file has: sections, records, comments, subclass markers, the
// groups of other applications.
namespace structure {
inline constexpr GroupDef kType{"type", 0, ""};          // the record's kind, SECTION, ENDSEC, EOF
inline constexpr GroupDef kName{"name", 2, ""};          // of a section, table, table entry or block
inline constexpr GroupDef kVariable{"variable", 9, ""};  // a header variable's name
inline constexpr GroupDef kComment{"comment", 999, ""};
inline constexpr GroupDef kSubclass{"subclass", 100, ""};
inline constexpr GroupDef kApplicationGroup{"application group", 102, ""};  // {ACAD_REACTORS … }
inline constexpr GroupDef kExtendedData{"extended data", 1001, ""};         // the application's name
inline constexpr GroupDef kExtendedHandle{"extended handle", 1005, ""};
inline constexpr GroupDef kExtendedString{"extended string", 1000, ""};
inline constexpr GroupDef kExtendedInteger{"extended integer", 1070, ""};
inline constexpr GroupDef kExtendedLong{"extended long", 1071, ""};
inline constexpr std::string_view kSection = "SECTION";
inline constexpr std::string_view kEndSection = "ENDSEC";
inline constexpr std::string_view kEndOfFile = "EOF";
inline constexpr std::string_view kTable = "TABLE";
inline constexpr std::string_view kEndTable = "ENDTAB";
}  // namespace structure

namespace header {
inline constexpr std::string_view kVersionR12 = "AC1009";
inline constexpr GroupDef kVersion{"$ACADVER", 1, kVersionR12};
inline constexpr GroupDef kCodePage{"$DWGCODEPAGE", 3, ""};
inline constexpr GroupDef kHandleSeed{"$HANDSEED", 5, ""};
inline constexpr GroupDef kHandling{"$HANDLING", 70, "0"};
inline constexpr GroupDef kCurrentLayer{"$CLAYER", 8, "0"};
inline constexpr PointDef kInsertionBase{"$INSBASE", 10, 0, 0, 0};
}  // namespace header

// AcDbEntity: what every entity may carry.
namespace entity {
inline constexpr std::string_view kSubclass = "AcDbEntity";
inline constexpr GroupDef kHandle{"handle", 5, ""};
inline constexpr GroupDef kOwner{"owner", 330, ""};
inline constexpr GroupDef kPaperSpace{"paperspace", 67, "0"};
inline constexpr GroupDef kLayer{"layer", 8, "0"};
inline constexpr GroupDef kLinetype{"linetype", 6, "BYLAYER"};
inline constexpr GroupDef kMaterial{"material_handle", 347, ""};
inline constexpr GroupDef kColor{"color", 62, "256"};
inline constexpr GroupDef kLineweight{"lineweight", 370, "-1"};
inline constexpr GroupDef kLinetypeScale{"ltscale", 48, "1.0"};
inline constexpr GroupDef kInvisible{"invisible", 60, "0"};
inline constexpr GroupDef kTrueColor{"true_color", 420, ""};
inline constexpr GroupDef kColorName{"color_name", 430, ""};
inline constexpr GroupDef kTransparency{"transparency", 440, ""};
inline constexpr GroupDef kPlotStyle{"plotstyle_handle", 390, ""};
// How an entity shows itself besides its layer, in the order the subclass
// holds the groups: what lettering takes over from the TEXT it replaces.
inline constexpr const GroupDef* kLook[] = {&kLinetype,  &kMaterial,  &kColor,     &kLineweight,   &kLinetypeScale,
                                            &kInvisible, &kTrueColor, &kColorName, &kTransparency, &kPlotStyle};
// Those of them that name other objects of the drawing by handle.
inline constexpr const GroupDef* kLookHandles[] = {&kMaterial, &kPlotStyle};
// Those that hold names, in the drawing's character set.
inline constexpr const GroupDef* kLookNames[] = {&kLinetype, &kColorName};
}  // namespace entity

// The objects of the OBJECTS section, and how records refer to objects: an
// entity's extension dictionary in braces, the handle codes. An object
// belongs to the record its owner group (330) names, which refers to it by
// an owner's handle (350 soft, 360 hard).
namespace object {
inline constexpr std::string_view kSection = "OBJECTS";
inline constexpr GroupDef kHandle{"handle", 5, ""};
inline constexpr GroupDef kOwner{"owner", 330, ""};
inline constexpr std::string_view kExtensionDictionary = "{ACAD_XDICTIONARY";
inline constexpr GroupDef kSoftOwned{"soft owner", 350, ""};
inline constexpr GroupDef kHardOwned{"hard owner", 360, ""};
// Whether the value of a group of code `code` is the handle of an object
// the record uses: pointers (320–329, 340–349), owners' handles (350–369),
// plot styles and the like (390–399), hard pointers (480, 481), extended
// data handles (1005). The soft pointers 330–339 (the record's owner, its
// reactors) point back at what holds the record, not at what it uses.
constexpr bool UsesObjectOfCode(int code) {
  return (code >= 320 && code <= 329) || (code >= 340 && code <= 369) || (code >= 390 && code <= 399) || code == 480 ||
         code == 481 || code == 1005;
}
}  // namespace object

// Groups the geometric entities share (AcDbLine, AcDb2dPolyline, AcDbText …).
namespace geometry {
inline constexpr GroupDef kThickness{"thickness", 39, "0"};
inline constexpr PointDef kExtrusion{"extrusion", 210, 0, 0, 1};
// The first point of an entity: a TEXT's insertion point, a LINE's start, a
// CIRCLE's centre …
inline constexpr PointDef kFirstPoint{"first point", 10, 0, 0, 0};
}  // namespace geometry

// AcDbText: a single-line TEXT (its second AcDbText subclass holds the
// vertical alignment).
namespace text {
inline constexpr std::string_view kType = "TEXT";
inline constexpr std::string_view kSubclass = "AcDbText";
inline constexpr PointDef kInsertion{"insert", 10, 0, 0, 0};
inline constexpr GroupDef kHeight{"height", 40, "0"};
inline constexpr GroupDef kContents{"text", 1, ""};
inline constexpr GroupDef kRotation{"rotation", 50, "0"};
inline constexpr GroupDef kWidthFactor{"width", 41, "1"};
inline constexpr GroupDef kOblique{"oblique", 51, "0"};
inline constexpr GroupDef kStyle{"style", 7, "STANDARD"};
inline constexpr GroupDef kGenerationFlags{"text_generation_flag", 71, "0"};
inline constexpr GroupDef kHorizontalAlignment{"halign", 72, "0"};
inline constexpr PointDef kAlignmentPoint{"align_point", 11, 0, 0, 0};
inline constexpr GroupDef kVerticalAlignment{"valign", 73, "0"};
}  // namespace text

// AcDbMText: a multi-line text. Contents longer than a group holds come in
// chunks (3) before the last part (1). R2018 columns keep their values in
// groups of the MText (75 on) or in an embedded object after a 101 marker.
namespace mtext {
inline constexpr std::string_view kType = "MTEXT";
inline constexpr std::string_view kSubclass = "AcDbMText";
inline constexpr PointDef kInsertion{"insert", 10, 0, 0, 0};
inline constexpr GroupDef kHeight{"char_height", 40, "0"};
inline constexpr GroupDef kReferenceWidth{"width", 41, "0"};
inline constexpr GroupDef kAttachment{"attachment_point", 71, "1"};
inline constexpr GroupDef kFlowDirection{"flow_direction", 72, "1"};
inline constexpr GroupDef kContents{"text", 1, ""};
inline constexpr GroupDef kContentsChunk{"text_chunk", 3, ""};
inline constexpr GroupDef kStyle{"style", 7, "STANDARD"};
inline constexpr PointDef kDirection{"text_direction", 11, 1, 0, 0};
inline constexpr GroupDef kRotation{"rotation", 50, "0"};
inline constexpr GroupDef kLineSpacingStyle{"line_spacing_style", 73, "1"};
inline constexpr GroupDef kLineSpacingFactor{"line_spacing_factor", 44, "1"};
inline constexpr GroupDef kColumnType{"column_type", 75, "0"};
inline constexpr GroupDef kColumnCount{"column_count", 76, "0"};
inline constexpr GroupDef kEmbeddedObject{"embedded_object", 101, ""};
// The columns of the embedded object (R2018): their type and count (72: 0
// where the contents decide it), the total width, each column's width and
// gutter, and the height of each column where the heights differ.
inline constexpr GroupDef kEmbeddedColumnType{"column_type", 71, "0"};
inline constexpr GroupDef kEmbeddedColumnCount{"column_count", 72, "0"};
inline constexpr GroupDef kEmbeddedTotalWidth{"total_width", 42, "0"};
inline constexpr GroupDef kEmbeddedColumnWidth{"column_width", 44, "0"};
inline constexpr GroupDef kEmbeddedGutter{"gutter_width", 45, "0"};
inline constexpr GroupDef kEmbeddedColumnHeight{"column_height", 46, ""};
// Columns before R2018: the ACAD extended data of the first column holds
// pairs of integers (1070), a code of the MText's groups (75 the column
// type, 76 the count) then its value, and lists the MTEXTs of the other
// columns by handle.
inline constexpr std::string_view kColumnInfoBegin = "ACAD_MTEXT_COLUMN_INFO_BEGIN";
inline constexpr std::string_view kColumnsBegin = "ACAD_MTEXT_COLUMNS_BEGIN";
inline constexpr std::string_view kColumnsEnd = "ACAD_MTEXT_COLUMNS_END";
inline constexpr int kAtLeast = 1;  // line spacing style: taller lines push the next down
inline constexpr int kExactly = 2;  // every line spaced by the MTEXT's height
}  // namespace mtext

// AcDbLine.
namespace line {
inline constexpr std::string_view kType = "LINE";
inline constexpr std::string_view kSubclass = "AcDbLine";
inline constexpr PointDef kStart{"start", 10, 0, 0, 0};
inline constexpr PointDef kEnd{"end", 11, 0, 0, 0};
}  // namespace line

// AcDb2dPolyline and AcDb3dPolyline: a POLYLINE before its VERTEX records.
namespace polyline {
inline constexpr std::string_view kType = "POLYLINE";
inline constexpr std::string_view kSubclass2d = "AcDb2dPolyline";
inline constexpr std::string_view kSubclass3d = "AcDb3dPolyline";
inline constexpr GroupDef kVerticesFollow{"vertices_follow", 66, "0"};
inline constexpr PointDef kElevation{"elevation", 10, 0, 0, 0};  // x and y always 0
inline constexpr GroupDef kFlags{"flags", 70, "0"};
inline constexpr GroupDef kStartWidth{"default_start_width", 40, ""};
inline constexpr GroupDef kEndWidth{"default_end_width", 41, ""};
inline constexpr int kClosed = 1;
inline constexpr int kIs3d = 8;
inline constexpr int kIsPolygonMesh = 16;
inline constexpr int kIsPolyfaceMesh = 64;
}  // namespace polyline

// AcDbVertex with AcDb2dVertex or AcDb3dPolylineVertex, and the SEQEND that
// ends the vertices.
namespace vertex {
inline constexpr std::string_view kType = "VERTEX";
inline constexpr std::string_view kSubclass = "AcDbVertex";
inline constexpr std::string_view kSubclass2d = "AcDb2dVertex";
inline constexpr std::string_view kSubclass3d = "AcDb3dPolylineVertex";
inline constexpr std::string_view kEndType = "SEQEND";
inline constexpr PointDef kLocation{"location", 10, 0, 0, 0};
inline constexpr GroupDef kStartWidth{"start_width", 40, ""};
inline constexpr GroupDef kEndWidth{"end_width", 41, ""};
inline constexpr GroupDef kBulge{"bulge", 42, ""};
inline constexpr GroupDef kFlags{"flags", 70, "0"};
inline constexpr int kOf3dPolyline = 32;
}  // namespace vertex

// An INSERT with its ATTRIB records, and a DIMENSION (both name a block).
namespace insert {
inline constexpr std::string_view kType = "INSERT";
inline constexpr std::string_view kAttributeType = "ATTRIB";
inline constexpr std::string_view kDimensionType = "DIMENSION";
inline constexpr GroupDef kBlock{"name", 2, ""};
inline constexpr GroupDef kDimensionKind{"dimtype", 70, "0"};
}  // namespace insert

// AcDbAttribute: an ATTRIB of an INSERT, a TEXT with a tag. Its AcDbText
// groups are a TEXT's but for the vertical alignment, which it holds in 74
// (its 73 is the field length). A multi-line attribute (R2018) carries an
// MTEXT as an embedded object after group 101.
namespace attribute {
inline constexpr GroupDef kTag{"tag", 2, ""};
inline constexpr GroupDef kFlags{"flags", 70, "0"};
inline constexpr GroupDef kVerticalAlignment{"valign", 74, "0"};
inline constexpr GroupDef kEmbeddedObject{"embedded object", 101, ""};
inline constexpr int kInvisible = 1;
inline constexpr int kConstant = 2;
}  // namespace attribute

// AcDbSymbolTableRecord: what every entry of a table has.
namespace table_entry {
inline constexpr std::string_view kSubclass = "AcDbSymbolTableRecord";
inline constexpr GroupDef kHandle{"handle", 5, ""};
inline constexpr GroupDef kOwner{"owner", 330, ""};
inline constexpr GroupDef kName{"name", 2, ""};
inline constexpr GroupDef kFlags{"flags", 70, "0"};
inline constexpr GroupDef kDimensionStyleHandle{"handle", 105, ""};  // a DIMSTYLE's own handle
}  // namespace table_entry

// AcDbLayerTableRecord.
namespace layer {
inline constexpr std::string_view kTable = "LAYER";
inline constexpr std::string_view kSubclass = "AcDbLayerTableRecord";
inline constexpr GroupDef kColor{"color", 62, "7"};
inline constexpr GroupDef kLinetype{"linetype", 6, "CONTINUOUS"};
inline constexpr GroupDef kLineweight{"lineweight", 370, "-3"};
inline constexpr GroupDef kPlotStyle{"plotstyle_handle", 390, ""};
inline constexpr std::string_view kContinuousR12 = "CONTINUOUS";
inline constexpr std::string_view kContinuous = "Continuous";
}  // namespace layer

// AcDbTextStyleTableRecord, with the typeface CAD programs keep in the ACAD
// extended data (1000 the typeface, 1071 the flags).
namespace style {
inline constexpr std::string_view kTable = "STYLE";
inline constexpr GroupDef kFlags{"flags", 70, "0"};
inline constexpr GroupDef kFontFile{"font", 3, ""};
inline constexpr GroupDef kBigFont{"bigfont", 4, ""};
inline constexpr int kShapeFile = 1;
inline constexpr std::string_view kApplication = "ACAD";
}  // namespace style

// AcDbBlockTableRecord.
namespace block_record {
inline constexpr std::string_view kTable = "BLOCK_RECORD";
inline constexpr std::string_view kSubclass = "AcDbBlockTableRecord";
inline constexpr GroupDef kLayout{"layout", 340, "0"};
inline constexpr GroupDef kUnits{"units", 70, "0"};
inline constexpr GroupDef kExplodable{"explode", 280, "1"};
inline constexpr GroupDef kScalable{"scale", 281, "0"};
}  // namespace block_record

// AcDbBlockBegin and AcDbBlockEnd: a block definition's BLOCK and ENDBLK.
namespace block {
inline constexpr std::string_view kType = "BLOCK";
inline constexpr std::string_view kEndType = "ENDBLK";
inline constexpr std::string_view kSubclass = "AcDbBlockBegin";
inline constexpr std::string_view kEndSubclass = "AcDbBlockEnd";
inline constexpr GroupDef kName{"name", 2, ""};
inline constexpr GroupDef kFlags{"flags", 70, "0"};
inline constexpr PointDef kBase{"base_point", 10, 0, 0, 0};
inline constexpr GroupDef kName2{"name2", 3, ""};
inline constexpr GroupDef kDescription{"description", 1, ""};
inline constexpr int kAnonymous = 1;
inline constexpr int kExternal = 4;        // an external reference (xref)
inline constexpr int kOverlay = 8;         // an xref overlay
inline constexpr int kXrefDependent = 16;  // defined in an xref
}  // namespace block

}  // namespace dxf

// What the value of a group holds, by its code as the DXF reference assigns
// the codes: how it reads, and how binary DXF stores it.
enum class GroupValueType {
  kString,   // text (names, handles, contents)
  kReal,     // a double
  kInt16,    // a 16-bit integer
  kInt32,    // a 32-bit integer
  kInt64,    // a 64-bit integer
  kBoolean,  // 0 or 1, one byte in binary DXF
  kBinary,   // binary data, hexadecimal in ASCII DXF
};
GroupValueType TypeOfGroup(int code);

}  // namespace hollowtype
