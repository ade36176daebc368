// The fixed sections around the entities: CLASSES, TABLES, BLOCKS and OBJECTS. Every record
// names its owner (group 330): table entries their table, blocks and entities their block
// record, dictionaries the dictionary above them, so a reader has nothing to repair.
#include <array>
#include <initializer_list>

#include "dxfio/writer/drawing_writer.h"
#include "dxfio/writer/group_output.h"

namespace dxfio {

namespace {

// Handle 0 is the owner of what has nothing above it: the tables themselves and the root
// dictionary.
constexpr uint32_t kNoOwner = 0;

// One of the program's dashed line types: element lengths in units of the line-type step,
// positive for a dash, negative for a gap.
struct ProgramLineType {
  const char* name;
  // An initializer_list only refers to its elements, so a ProgramLineType must not outlive the
  // object it was first built in.
  std::initializer_list<double> elements;
};

// Entries stand in the order of kLineTypeNames from index 2 on: index 2 is the first entry here
// and index 16 the last. A name changed in one list has to change in the other, or lines would
// refer to a type the table does not hold.
const std::array<ProgramLineType, 15>& ProgramLineTypes() {
  // Being static, the array also keeps the element lists alive for the whole run, and it is handed
  // out by reference rather than copied.
  static const std::array<ProgramLineType, 15> types{{
      {"KALV_DASH", {8, -3}},
      {"KALV_DASHDOT_L", {4, -3, 1, -3}},
      {"KALV_DASHDOTDOT_L", {4, -1, 1, -1, 1, -1}},
      {"KALV_DASH_SP", {1, -1}},
      {"KALV_DASHDASHDOT", {4, -1, 4, -1, 1, -1}},
      {"KALV_DASH_L", {5, -5}},
      {"KALV_DASH_T", {0.5, -2}},
      {"KALV_DASHDOTDOT_M", {10, -2, 2, -2, 2, -2}},
      {"KALV_DOT_T", {0.5, -0.5}},
      {"KALV_DASH_M", {3, -2}},
      {"KALV_DASHDOT", {5, -2, 0.5, -2}},
      {"KALV_DASHDOTDOT", {5, -1, 0.5, -1, 0.5, -1}},
      {"KALV_DASH_W", {10, -1}},
      {"KALV_DOT", {0.5, -4}},
      {"KALV_DASHDOT_M", {10, -2, 0.5, -2}},
  }};
  return types;
}

// Index 0 is unused; 1 is the solid line.
constexpr std::array<const char*, 17> kLineTypeNames{
    "",
    "CONTINUOUS",
    "KALV_DASH",
    "KALV_DASHDOT_L",
    "KALV_DASHDOTDOT_L",
    "KALV_DASH_SP",
    "KALV_DASHDASHDOT",
    "KALV_DASH_L",
    "KALV_DASH_T",
    "KALV_DASHDOTDOT_M",
    "KALV_DOT_T",
    "KALV_DASH_M",
    "KALV_DASHDOT",
    "KALV_DASHDOTDOT",
    "KALV_DASH_W",
    "KALV_DOT",
    "KALV_DASHDOT_M",
};

// The step of the program's dash patterns at drawing scale 1, in millimetres.
constexpr double kLineTypeStep = 1.3;

// Serves records that carry their handle in group 5 directly followed by the owner. DIMSTYLE and
// the dictionaries below the root differ from that and write their start themselves.
void AppendRecordStart(std::string& out, const char* kind, uint32_t handle, uint32_t owner) {
  AppendGroup(out, 0, kind);
  AppendGroupHandle(out, 5, handle);
  AppendGroupHandle(out, 330, owner);
}

// Ends with the flags group 70 at 0, so callers go straight on to the groups of their own entry
// type.
void AppendTableEntryStart(std::string& out, const char* kind, uint32_t handle, uint32_t table,
                           const char* subclass, std::string_view name) {
  AppendRecordStart(out, kind, handle, table);
  AppendGroup(out, 100, "AcDbSymbolTableRecord");
  AppendGroup(out, 100, subclass);
  AppendGroup(out, 2, name);
  AppendGroup(out, 70, 0);
}

// Names the object to be told of changes. The block sits between handle and owner, which is why
// its users cannot start with AppendRecordStart.
void AppendReactors(std::string& out, uint32_t owner) {
  AppendGroup(out, 102, "{ACAD_REACTORS");
  AppendGroupHandle(out, 330, owner);
  AppendGroup(out, 102, "}");
}

}  // namespace

// Index 3 gives KALV_DASHDOT_L, while 0, 17 or a negative index gives CONTINUOUS; the range test
// comes before the cast, so a negative index never becomes a huge one.
const char* DrawingWriter::LineTypeName(int32_t index) {
  return index >= 1 && index <= 16 ? kLineTypeNames[static_cast<size_t>(index)] : kLineTypeNames[1];
}

void DrawingWriter::WriteClasses() {
  AppendGroup(m_out, 0, "SECTION");
  AppendGroup(m_out, 2, "CLASSES");
  struct ClassRecord {
    const char* record;
    const char* className;
    const char* application;
    int32_t flags;
  };
  constexpr ClassRecord kClasses[] = {
      {"LWPOLYLINE", "AcDbPolyline", "\"AutoCAD\"", 0},
      {"IMAGE", "AcDbRasterImage", "ISM", 127},
      {"OLE2FRAME", "AcDbOle2Frame", "\"\"", 0},
  };
  for (const ClassRecord& c : kClasses) {
    AppendGroup(m_out, 0, "CLASS");
    AppendGroup(m_out, 1, c.record);
    AppendGroup(m_out, 2, c.className);
    AppendGroup(m_out, 3, c.application);
    AppendGroup(m_out, 90, c.flags);
    // 280 says the class was not a proxy when written, 281 that its objects are entities.
    AppendGroup(m_out, 280, 0);
    AppendGroup(m_out, 281, 1);
  }
  AppendGroup(m_out, 0, "ENDSEC");
}

// Call it before WriteTables, which puts the size into the VPORT entry. The values are used as
// they come, without kUnitScale.
void DrawingWriter::SetViewSize(double width, double height) {
  m_viewWidth = width;
  m_viewHeight = height;
}

// The caller takes the handle and passes it in, because the entries that follow must name it as
// their owner. The count should match the entries written before ENDTAB.
void DrawingWriter::WriteTableHead(const char* name, uint32_t handle, int32_t count) {
  AppendGroup(m_out, 0, "TABLE");
  AppendGroup(m_out, 2, name);
  AppendGroupHandle(m_out, 5, handle);
  AppendGroupHandle(m_out, 330, kNoOwner);
  AppendGroup(m_out, 100, "AcDbSymbolTable");
  AppendGroup(m_out, 70, count);
}

void DrawingWriter::WriteLineTypes(uint32_t table) {
  struct PlainType {
    const char* name;
    const char* description;
  };
  // These three and the fifteen program types make up the 18 that WriteTables announces, so a type
  // added here or there needs that number raised too.
  constexpr PlainType kPlainTypes[] = {{"BYBLOCK", ""}, {"BYLAYER", ""}, {"CONTINUOUS", "Solid line"}};
  for (const PlainType& type : kPlainTypes) {
    AppendTableEntryStart(m_out, "LTYPE", NewHandle(), table, "AcDbLinetypeTableRecord", type.name);
    AppendGroup(m_out, 3, type.description);
    // 65 is the letter A, the one alignment code the format has for line types.
    AppendGroup(m_out, 72, 65);
    AppendGroup(m_out, 73, 0);
    AppendGroup(m_out, 40, "0.0");
  }
  // The drawing scale comes from WriteHeader; at scale 1 an element of length 1 is 1.3 mm long.
  const double step = m_lineTypeScale * kLineTypeStep;
  for (const ProgramLineType& type : ProgramLineTypes()) {
    double total = 0.0;
    // Gaps are negative and must count by their length: KALV_DASH with 8 and -3 totals 11, so its
    // pattern length is 14.300000 with elements 10.400000 and -3.900000.
    for (double element : type.elements) total += element < 0 ? -element : element;
    AppendTableEntryStart(m_out, "LTYPE", NewHandle(), table, "AcDbLinetypeTableRecord", type.name);
    AppendGroup(m_out, 3, "Kalvenstrom line style");
    AppendGroup(m_out, 72, 65);
    AppendGroup(m_out, 73, static_cast<int32_t>(type.elements.size()));
    AppendGroupFixed(m_out, 40, total * step);
    for (double element : type.elements) {
      AppendGroupFixed(m_out, 49, element * step);
      // Zero marks a plain dash or gap with no shape or text in it.
      AppendGroup(m_out, 74, 0);
    }
  }
}

// Must follow WriteHeader and SetViewSize, whose values it uses, and come before WriteBlocks and
// the entities, which need the two block record handles stored here. A style added afterwards
// would not reach the drawing.
void DrawingWriter::WriteTables() {
  AppendGroup(m_out, 0, "SECTION");
  AppendGroup(m_out, 2, "TABLES");

  // The variable is reused: each table takes its handle before its entries do. When nothing has
  // taken a handle earlier, this table is 101 and its entry 102.
  uint32_t table = NewHandle();
  WriteTableHead("APPID", table, 1);
  AppendTableEntryStart(m_out, "APPID", NewHandle(), table, "AcDbRegAppTableRecord", "ACAD");
  AppendGroup(m_out, 0, "ENDTAB");

  table = NewHandle();
  WriteTableHead("BLOCK_RECORD", table, 2);
  m_modelSpaceRecord = NewHandle();
  // Block records get no flags group here, so they are built from AppendRecordStart instead of the
  // common entry start.
  AppendRecordStart(m_out, "BLOCK_RECORD", m_modelSpaceRecord, table);
  AppendGroup(m_out, 100, "AcDbSymbolTableRecord");
  AppendGroup(m_out, 100, "AcDbBlockTableRecord");
  AppendGroup(m_out, 2, "*MODEL_SPACE");
  m_paperSpaceRecord = NewHandle();
  AppendRecordStart(m_out, "BLOCK_RECORD", m_paperSpaceRecord, table);
  AppendGroup(m_out, 100, "AcDbSymbolTableRecord");
  AppendGroup(m_out, 100, "AcDbBlockTableRecord");
  AppendGroup(m_out, 2, "*PAPER_SPACE");
  AppendGroup(m_out, 0, "ENDTAB");

  table = NewHandle();
  WriteTableHead("DIMSTYLE", table, 1);
  AppendGroup(m_out, 0, "DIMSTYLE");
  // Dimension styles carry their handle in group 105, as group 5 means something else in this
  // table.
  AppendGroupHandle(m_out, 105, NewHandle());
  AppendGroupHandle(m_out, 330, table);
  AppendGroup(m_out, 100, "AcDbSymbolTableRecord");
  AppendGroup(m_out, 100, "AcDbDimStyleTableRecord");
  AppendGroup(m_out, 2, "ISO-25");
  AppendGroup(m_out, 70, 0);
  for (int32_t code = 3; code <= 7; ++code) AppendGroup(m_out, code, "");
  struct FixedGroup {
    int32_t code;
    const char* value;
  };
  constexpr FixedGroup kDimensionValues[] = {
      {40, "1.0"}, {41, "2.5"},   {42, "0.625"}, {43, "3.75"},    {44, "1.25"}, {45, "0.0"}, {46, "0.0"},
      {47, "0.0"}, {48, "0.0"},   {140, "2.5"},  {141, "2.5"},    {142, "0.0"}, {143, "0.03937"},
      {144, "1.0"}, {145, "0.0"}, {146, "1.0"},  {147, "0.625"},  {71, "0"},    {72, "0"},   {73, "0"},
      {74, "0"},   {75, "0"},     {76, "0"},     {77, "1"},       {78, "8"},    {170, "0"},  {171, "3"},
      {172, "1"},  {173, "0"},    {174, "0"},    {175, "0"},      {176, "0"},   {177, "0"},  {178, "0"},
      {270, "2"},  {271, "2"},    {272, "2"},    {273, "2"},      {274, "3"},   {275, "0"},  {280, "0"},
      {281, "0"},  {282, "0"},    {283, "0"},    {284, "8"},      {285, "0"},   {286, "0"},  {287, "3"},
      {288, "0"},
  };
  for (const FixedGroup& group : kDimensionValues) AppendGroup(m_out, group.code, group.value);
  AppendGroup(m_out, 0, "ENDTAB");

  table = NewHandle();
  WriteTableHead("LAYER", table, 1);
  AppendTableEntryStart(m_out, "LAYER", NewHandle(), table, "AcDbLayerTableRecord", "0");
  AppendGroup(m_out, 62, 7);
  AppendGroup(m_out, 6, "CONTINUOUS");
  AppendGroup(m_out, 0, "ENDTAB");

  table = NewHandle();
  WriteTableHead("LTYPE", table, 18);
  WriteLineTypes(table);
  AppendGroup(m_out, 0, "ENDTAB");

  table = NewHandle();
  // Counts at least one, since the constructor adds STANDARD before any caller can add a style.
  WriteTableHead("STYLE", table, static_cast<int32_t>(m_styles.size()));
  for (const Style& style : m_styles) {
    AppendTableEntryStart(m_out, "STYLE", NewHandle(), table, "AcDbTextStyleTableRecord", style.name);
    AppendGroupFixed(m_out, 40, 0.0);
    AppendGroupFixed(m_out, 41, 1.0);
    AppendGroupFixed(m_out, 50, 0.0);
    AppendGroup(m_out, 71, 0);
    AppendGroupFixed(m_out, 42, 2.5);
    AppendGroup(m_out, 3, style.fontFile);
    AppendGroup(m_out, 4, "");
  }
  AppendGroup(m_out, 0, "ENDTAB");

  // Empty tables are still written with head and end; no entry needs their handle, so it is not
  // kept.
  for (const char* name : {"VIEW", "UCS"}) {
    WriteTableHead(name, NewHandle(), 0);
    AppendGroup(m_out, 0, "ENDTAB");
  }

  table = NewHandle();
  WriteTableHead("VPORT", table, 1);
  AppendTableEntryStart(m_out, "VPORT", NewHandle(), table, "AcDbViewportTableRecord", "*Active");
  AppendGroupFixed(m_out, 10, 0.0);
  AppendGroupFixed(m_out, 20, 0.0);
  AppendGroupFixed(m_out, 11, 1.0);
  AppendGroupFixed(m_out, 21, 1.0);
  // The view centre: half the size puts the lower left corner of the view at 0,0.
  AppendGroupFixed(m_out, 12, m_viewWidth * 0.5);
  AppendGroupFixed(m_out, 22, m_viewHeight * 0.5);
  for (int32_t code : {13, 23}) AppendGroupFixed(m_out, code, 0.0);
  for (int32_t code : {14, 24}) AppendGroupFixed(m_out, code, 1.0);
  for (int32_t code : {15, 25, 16, 26}) AppendGroupFixed(m_out, code, 0.0);
  AppendGroupFixed(m_out, 36, 1.0);
  for (int32_t code : {17, 27, 37}) AppendGroupFixed(m_out, code, 0.0);
  // A view without height has no aspect: it is shown square instead of with an infinite one.
  const bool sized = m_viewHeight > 0.0 && m_viewWidth > 0.0;
  AppendGroupFixed(m_out, 40, sized ? m_viewHeight : 1.0);
  // Width over height: 297 by 210 gives 1.414286.
  AppendGroupFixed(m_out, 41, sized ? m_viewWidth / m_viewHeight : 1.0);
  for (int32_t code : {43, 44, 50, 51}) AppendGroupFixed(m_out, code, 0.0);
  for (int32_t code = 71; code <= 78; ++code) AppendGroup(m_out, code, 0);
  AppendGroup(m_out, 281, 0);
  AppendGroup(m_out, 65, 1);
  // The view's coordinate system: the origin in 110 to 130, then the x axis 1,0,0 in 111 to 131
  // and the y axis 0,1,0 in 112 to 132.
  for (int32_t code : {110, 120, 130}) AppendGroupFixed(m_out, code, 0.0);
  AppendGroupFixed(m_out, 111, 1.0);
  for (int32_t code : {121, 131, 112}) AppendGroupFixed(m_out, code, 0.0);
  AppendGroupFixed(m_out, 122, 1.0);
  AppendGroupFixed(m_out, 132, 0.0);
  AppendGroup(m_out, 79, 1);
  AppendGroupFixed(m_out, 146, 0.0);
  AppendGroup(m_out, 0, "ENDTAB");

  AppendGroup(m_out, 0, "ENDSEC");
}

// Both blocks are empty, as the content of model space goes into the ENTITIES section; they exist
// to match the two block records, whose handles WriteTables must have set by now.
void DrawingWriter::WriteBlocks() {
  AppendGroup(m_out, 0, "SECTION");
  AppendGroup(m_out, 2, "BLOCKS");
  struct BlockOfRecord {
    const char* name;
    uint32_t record;
    bool paper;
  };
  const BlockOfRecord blocks[] = {{"*MODEL_SPACE", m_modelSpaceRecord, false}, {"*PAPER_SPACE", m_paperSpaceRecord, true}};
  for (const BlockOfRecord& block : blocks) {
    AppendRecordStart(m_out, "BLOCK", NewHandle(), block.record);
    AppendGroup(m_out, 100, "AcDbEntity");
    // Group 67 marks paper space and is left out for model space, where 0 is the default.
    if (block.paper) AppendGroup(m_out, 67, 1);
    AppendGroup(m_out, 8, "0");
    AppendGroup(m_out, 100, "AcDbBlockBegin");
    AppendGroup(m_out, 2, block.name);
    AppendGroup(m_out, 70, 0);
    AppendGroup(m_out, 10, "0.0");
    AppendGroup(m_out, 20, "0.0");
    AppendGroup(m_out, 30, "0.0");
    AppendGroup(m_out, 3, block.name);
    AppendGroup(m_out, 1, "");
    // The end of a block is a record of its own, with a new handle but the same owner as its
    // start.
    AppendRecordStart(m_out, "ENDBLK", NewHandle(), block.record);
    AppendGroup(m_out, 100, "AcDbEntity");
    if (block.paper) AppendGroup(m_out, 67, 1);
    AppendGroup(m_out, 8, "0");
    AppendGroup(m_out, 100, "AcDbBlockEnd");
  }
  AppendGroup(m_out, 0, "ENDSEC");
}

void DrawingWriter::WriteObjects() {
  // These fixed handles all lie below kFirstHandle, 0x101, so they cannot meet one that NewHandle
  // gives out. Any added here must stay below it as well.
  constexpr uint32_t kRoot = 0xC;
  constexpr uint32_t kGroups = 0xD;
  constexpr uint32_t kLayouts = 0xE;
  constexpr uint32_t kMlineStyles = 0x1B;
  constexpr uint32_t kStandardMlineStyle = 0x1C;
  AppendGroup(m_out, 0, "SECTION");
  AppendGroup(m_out, 2, "OBJECTS");

  AppendRecordStart(m_out, "DICTIONARY", kRoot, kNoOwner);
  AppendGroup(m_out, 100, "AcDbDictionary");
  AppendGroup(m_out, 3, "ACAD_GROUP");
  AppendGroupHandle(m_out, 350, kGroups);
  AppendGroup(m_out, 3, "ACAD_LAYOUT");
  AppendGroupHandle(m_out, 350, kLayouts);
  AppendGroup(m_out, 3, "ACAD_MLINESTYLE");
  AppendGroupHandle(m_out, 350, kMlineStyles);

  // The group and layout dictionaries stay empty; just the multiline one gets an entry, pointing
  // to the style written after the loop.
  for (uint32_t handle : {kGroups, kLayouts, kMlineStyles}) {
    AppendGroup(m_out, 0, "DICTIONARY");
    AppendGroupHandle(m_out, 5, handle);
    AppendReactors(m_out, kRoot);
    AppendGroupHandle(m_out, 330, kRoot);
    AppendGroup(m_out, 100, "AcDbDictionary");
    if (handle == kMlineStyles) {
      AppendGroup(m_out, 3, "STANDARD");
      AppendGroupHandle(m_out, 350, kStandardMlineStyle);
    }
  }

  AppendGroup(m_out, 0, "MLINESTYLE");
  AppendGroupHandle(m_out, 5, kStandardMlineStyle);
  AppendReactors(m_out, kMlineStyles);
  AppendGroupHandle(m_out, 330, kMlineStyles);
  AppendGroup(m_out, 100, "AcDbMlineStyle");
  AppendGroup(m_out, 2, "STANDARD");
  AppendGroup(m_out, 70, 0);
  AppendGroup(m_out, 3, "");
  AppendGroup(m_out, 62, 256);
  AppendGroup(m_out, 51, "90.0");
  AppendGroup(m_out, 52, "90.0");
  // Two elements are announced, matching the two offsets in the loop below, which lie half a unit
  // to either side of the centre line.
  AppendGroup(m_out, 71, 2);
  for (const char* offset : {"0.5", "-0.5"}) {
    AppendGroup(m_out, 49, offset);
    AppendGroup(m_out, 62, 256);
    AppendGroup(m_out, 6, "BYLAYER");
  }
  AppendGroup(m_out, 0, "ENDSEC");
  // Finish replaces the target only when this is set, so this section has to be the last one
  // written: an export that stops earlier leaves the user's file as it was.
  m_whole = true;
}

}  // namespace dxfio
