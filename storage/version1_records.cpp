/*
 * Moves version-1 documents, template tails and libraries between an archive and plain structures,
 * one field after another. Small helpers handle single values; cells add a formula to a value, and
 * placed records, texts, geometries and objects are built from cells, up to pages and whole
 * documents. The writer repeats the reader's order, so a change on one side needs its twin on the
 * other. The archive's version must be set beforehand, because it decides whether placed records
 * end with a trailer. Two functions at the end pack page-setup choices into one number and unpack
 * them.
 */
#include "storage/version1_records.h"

#include <cmath>

#include "storage/bin_arch.h"

// ---- reading ----

KV1xRecordReader::KV1xRecordReader(CKVBinArch& archive) : m_archive(archive) {}

// The archive leaves plain values unchanged past the end of the data at top level; a version-1
// file has no sections, so every value is checked here first.
int32_t KV1xRecordReader::ReadInt32() {
  int32_t value = 0;
  m_archive.CheckAvailable(4);
  m_archive.ReadInt32(value);
  return value;
}

int16_t KV1xRecordReader::ReadInt16() {
  int16_t value = 0;
  m_archive.CheckAvailable(2);
  m_archive.ReadInt16(value);
  return value;
}

uint8_t KV1xRecordReader::ReadByte() {
  uint8_t value = 0;
  m_archive.CheckAvailable(1);
  m_archive.ReadUInt8(value);
  return value;
}

double KV1xRecordReader::ReadDouble() {
  double value = 0.0;
  m_archive.CheckAvailable(8);
  m_archive.ReadDouble(value);
  return value;
}

std::u16string KV1xRecordReader::ReadString() {
  m_archive.CheckAvailable(4);
  std::u16string text;
  m_archive.ReadString(text);  // checks the length against the data before allocating
  return text;
}

std::vector<uint8_t> KV1xRecordReader::ReadBlock() {
  // An empty block is stored by WriteBlock as a lone int32 0, so four bytes are the least a block
  // takes.
  m_archive.CheckAvailable(4);
  std::vector<uint8_t> block;
  m_archive.ReadGlobalBlock(block);
  return block;
}

KV1xFormula KV1xRecordReader::ReadFormula() {
  KV1xFormula formula;
  formula.descriptor = ReadByte();
  // The text is in the file only when this descriptor bit is set; otherwise the next field follows
  // at once and the text stays empty.
  if (formula.descriptor & kV1HasFormulaText) formula.text = ReadString();
  return formula;
}

// In each ReadCell overload the value comes first and its formula after it. The cell's type picks
// the overload and so the bytes taken: a double cell needs at least 9, an int cell 5, a byte cell
// 2. Changing a field's type in a record therefore changes the file layout.
void KV1xRecordReader::ReadCell(KV1xDoubleCell& cell) {
  cell.value = ReadDouble();
  cell.formula = ReadFormula();
}

void KV1xRecordReader::ReadCell(KV1xByteCell& cell) {
  cell.value = ReadByte();
  cell.formula = ReadFormula();
}

void KV1xRecordReader::ReadCell(KV1xIntCell& cell) {
  cell.value = ReadInt32();
  cell.formula = ReadFormula();
}

void KV1xRecordReader::ReadCell(KV1xStringCell& cell) {
  cell.value = ReadString();
  cell.formula = ReadFormula();
}

// ReadDocument reads its default attributes with the same sequence written out again, so a change
// of order or width here has to be made there too.
void KV1xRecordReader::ReadAttributes(KV1xAttributes& attributes) {
  attributes.fillColors[0] = ReadByte();
  attributes.fillColors[1] = ReadByte();
  attributes.fillDescriptor = ReadFormula();
  attributes.fillPattern = ReadInt32();
  attributes.shadowColors[0] = ReadByte();
  attributes.shadowColors[1] = ReadByte();
  attributes.shadowPattern = ReadInt32();
  attributes.linePattern = ReadInt32();
  attributes.lineWeight = ReadInt32();
  attributes.lineColor = ReadByte();
  attributes.beginArrow = ReadInt32();
  attributes.endArrow = ReadInt32();
  attributes.lineEndsSize = ReadInt32();
}

// Called only when a placed record's link presence is not 0. The number of texts is fixed by the
// array and is not stored in the file.
void KV1xRecordReader::ReadHyperlink(KV1xHyperlink& link) {
  link.kind = ReadInt32();
  for (std::u16string& text : link.texts) text = ReadString();
  link.value = ReadInt32();
  link.firstBlock = ReadBlock();
  link.secondBlock = ReadBlock();
}

// Reads the part that object kinds have in common and that also closes a page. The row lists are
// cleared first, so a used record can be filled again. Parts the file leaves out (the link, the
// end points, the trailer) keep whatever the record held before, so a fresh record is the usual
// thing to pass.
void KV1xRecordReader::ReadPlaced(KV1xPlacedRecord& placed) {
  // The order inside the braces is the order in the file; it cannot be rearranged for looks.
  for (KV1xDoubleCell* cell : {&placed.width, &placed.height, &placed.pinX, &placed.pinY, &placed.angle})
    ReadCell(*cell);
  ReadCell(placed.flipX);
  ReadCell(placed.flipY);
  ReadCell(placed.locPinX);
  ReadCell(placed.locPinY);
  placed.id = ReadInt32();
  for (double& side : placed.bounds) side = ReadDouble();
  placed.layer = ReadInt32();
  // Counts are not trusted: each row reads its bytes before the next one is made.
  placed.connections.clear();
  // The count is read once, in the loop's first part; 0 or a negative number gives no rows. A
  // point row takes at least 18 bytes (two cells of 9), so a count far too large soon meets the
  // availability check instead of reserving memory.
  for (int32_t i = 0, n = ReadInt32(); i < n; ++i) {
    KV1xPointRow row;
    ReadCell(row.x);
    ReadCell(row.y);
    placed.connections.push_back(std::move(row));
  }
  placed.controls.clear();
  for (int32_t i = 0, n = ReadInt32(); i < n; ++i) {
    KV1xControlRow row;
    // A control row begins with four double cells, then has the two behaviour cells, a flag byte
    // and the comment.
    for (KV1xDoubleCell* cell : {&row.x, &row.y, &row.xDyn, &row.yDyn}) ReadCell(*cell);
    ReadCell(row.xBehaviour);
    ReadCell(row.yBehaviour);
    row.flag = ReadByte();
    row.comment = ReadString();
    placed.controls.push_back(std::move(row));
  }
  placed.variables.clear();
  for (int32_t i = 0, n = ReadInt32(); i < n; ++i) {
    KV1xPointRow row;
    ReadCell(row.x);
    ReadCell(row.y);
    placed.variables.push_back(std::move(row));
  }
  placed.locks = ReadInt32();
  placed.display = ReadInt32();
  placed.resizeBehaviour = ReadInt32();
  ReadAttributes(placed.attributes);
  placed.dblClick = ReadInt32();
  placed.dblClickPage = ReadInt32();
  placed.identity1 = ReadString();
  placed.identity2 = ReadString();
  placed.linkPresence = ReadInt32();
  // The number is kept as read, and WritePlaced tests the same number, so the link is present or
  // absent alike on both sides.
  if (placed.linkPresence != 0) ReadHyperlink(placed.link);
  placed.actions.clear();
  for (int32_t i = 0, n = ReadInt32(); i < n; ++i) {
    KV1xActionRow row;
    ReadCell(row.action);
    ReadCell(row.menu);
    ReadCell(row.prompt);
    ReadCell(row.checked);
    ReadCell(row.disabled);
    placed.actions.push_back(std::move(row));
  }
  // The sense is inverted: a nonzero byte means there are no end points and no glue values to
  // read, and 0 means they follow. Reading them in the wrong case would shift every later field.
  placed.notOneDimensional = ReadByte() != 0;
  if (!placed.notOneDimensional) {
    for (KV1xDoubleCell* cell : {&placed.beginX, &placed.beginY, &placed.endX, &placed.endY})
      ReadCell(*cell);
    placed.glueBegin = ReadInt32();
    placed.glueEnd = ReadInt32();
  }
  // Older versions end the record before these two numbers. The test uses the archive's version,
  // since the record itself holds none.
  if (m_archive.GetVersion() >= kV1FirstTrailerVersion) {
    placed.trailer[0] = ReadInt32();
    placed.trailer[1] = ReadInt32();
  }
}

// Used for the character rows of a text and for the document's default. The spare cells are kept
// so that WriteCharFormat can put them back in their places.
void KV1xRecordReader::ReadCharFormat(KV1xCharFormat& format) {
  ReadCell(format.font);
  ReadCell(format.color);
  ReadCell(format.style);
  ReadCell(format.spare1);
  ReadCell(format.spare2);
  ReadCell(format.size);
}

// Used for the paragraph rows of a text and for the document's default; the alignment cell sits
// between the indents and the spacings.
void KV1xRecordReader::ReadParagraph(KV1xParagraph& paragraph) {
  ReadCell(paragraph.leftIndent);
  ReadCell(paragraph.rightIndent);
  ReadCell(paragraph.firstIndent);
  ReadCell(paragraph.hAlign);
  ReadCell(paragraph.before);
  ReadCell(paragraph.after);
  ReadCell(paragraph.lineSpacing);
}

// Shared by ReadText and ReadDocument, so its layout cannot change for one of them alone.
void KV1xRecordReader::ReadTextBlock(KV1xTextBlock& block) {
  ReadCell(block.verticalAlign);
  for (KV1xDoubleCell* cell : {&block.topMargin, &block.bottomMargin, &block.leftMargin, &block.rightMargin})
    ReadCell(*cell);
  ReadCell(block.background);
}

// Takes the placement cells and block settings first, then the string with its formula, and after
// that two counted lists, character rows before paragraph rows. The four groups have no tags
// between them; only the order tells them apart.
void KV1xRecordReader::ReadText(KV1xText& text) {
  for (KV1xDoubleCell* cell :
       {&text.width, &text.height, &text.pinX, &text.pinY, &text.angle, &text.locPinX, &text.locPinY})
    ReadCell(*cell);
  ReadTextBlock(text.block);
  // Kept rather than skipped, so that WriteText gives back the same numbers.
  for (double& value : text.reserved) value = ReadDouble();
  text.text = ReadString();
  text.textFormula = ReadFormula();
  text.charRows.clear();
  for (int32_t i = 0, n = ReadInt32(); i < n; ++i) {
    KV1xTextRow<KV1xCharFormat> row;
    // Each row starts with its end number, ahead of the format it belongs to; paragraph rows do
    // the same.
    row.end = ReadInt32();
    ReadCharFormat(row.format);
    text.charRows.push_back(std::move(row));
  }
  text.paraRows.clear();
  for (int32_t i = 0, n = ReadInt32(); i < n; ++i) {
    KV1xTextRow<KV1xParagraph> row;
    row.end = ReadInt32();
    ReadParagraph(row.format);
    text.paraRows.push_back(std::move(row));
  }
  for (double& side : text.frame) side = ReadDouble();
}

// Reads two cells, then a counted list of rows whose length depends on kind and sub-kind. Both
// numbers stand in front of the cells because they decide how many cells follow.
void KV1xRecordReader::ReadGeometry(KV1xGeometry& geometry) {
  ReadCell(geometry.visible);
  ReadCell(geometry.filled);
  geometry.rows.clear();
  // The count includes rows of unknown kind. With a count of 3 and the kinds start, unknown, line,
  // the list ends up with two rows, and WriteGeometry would then store 2.
  for (int32_t i = 0, n = ReadInt32(); i < n; ++i) {
    KV1xGeometryRow row;
    row.subKind = ReadInt32();
    row.kind = ReadInt32();
    switch (row.kind) {
      case kV1RowStart:
        ReadCell(row.x);
        ReadCell(row.y);
        break;
      case kV1RowLine:
        ReadCell(row.x);
        ReadCell(row.y);
        // Arc and ellipse rows share the cells a and b, and the ellipse adds c and d after them.
        // Any other sub-kind of line has just x and y, so its remaining cells keep their defaults.
        if (row.subKind == kV1SubArcTo || row.subKind == kV1SubEllipseTo) {
          ReadCell(row.a);
          ReadCell(row.b);
        }
        if (row.subKind == kV1SubEllipseTo) {
          ReadCell(row.c);
          ReadCell(row.d);
        }
        break;
      case kV1RowSplineKnot:
      case kV1RowSplineStart:
        for (KV1xDoubleCell* cell : {&row.x, &row.y, &row.a, &row.b}) ReadCell(*cell);
        // Both spline kinds have four cells; a knot has the two mirror cells as well.
        if (row.kind == kV1RowSplineKnot) {
          ReadCell(row.mirror[0]);
          ReadCell(row.mirror[1]);
        }
        break;
      default:
        continue;  // an unknown row carries no cells and adds no row
    }
    geometry.rows.push_back(std::move(row));
  }
}

// The common body of kV1Shape and kV1LineShape: placed record, counted geometries, the show-text
// cell and the text. A line shape adds its own bytes after it, in ReadObject.
void KV1xRecordReader::ReadShapeBody(KV1xObject& object) {
  ReadPlaced(object.placed);
  object.geometry.clear();
  for (int32_t i = 0, n = ReadInt32(); i < n; ++i) {
    KV1xGeometry geometry;
    ReadGeometry(geometry);
    object.geometry.push_back(std::move(geometry));
  }
  ReadCell(object.showText);
  ReadText(object.text);
}

// The kind number comes first and picks the layout of the rest. Groups call this method again for
// their children, so an object is a tree whose parents hold their children by value.
void KV1xRecordReader::ReadObject(KV1xObject& object) {
  object.kind = ReadInt32();
  switch (object.kind) {
    case kV1Group: {
      // Groups nest by recursion, so the depth is limited to keep a damaged or endlessly nested
      // file from using up the stack. The counter goes down again after the children, so groups
      // side by side do not add up.
      if (m_depth >= kV1MaxGroupDepth) m_archive.RaiseReadError();
      ++m_depth;
      object.children.clear();
      // The children stand before the group's own placed record, the reverse of what the other
      // kinds would suggest. Reading the record first would take child data for cells.
      for (int32_t i = 0, n = ReadInt32(); i < n; ++i) {
        KV1xObject child;
        ReadObject(child);
        object.children.push_back(std::move(child));
      }
      --m_depth;
      ReadPlaced(object.placed);
      break;
    }
    case kV1Shape:
      ReadShapeBody(object);
      break;
    case kV1RasterPicture:
      ReadPlaced(object.placed);
      // The picture is kept as stored bytes; nothing here looks into it. An OLE item's data is
      // handled in the same way.
      object.data = ReadBlock();
      object.rasterTail[0] = ReadInt32();
      object.rasterTail[1] = ReadInt32();
      break;
    case kV1Guide:
      ReadPlaced(object.placed);
      object.guideOrientation = ReadInt32();
      break;
    case kV1LineShape:
      ReadShapeBody(object);
      object.lineFlag = ReadByte();
      // The reserved bytes exist in the file only behind a nonzero flag.
      if (object.lineFlag != 0)
        for (uint8_t& byte : object.lineReserved) byte = ReadByte();
      break;
    case kV1OleItem:
      ReadPlaced(object.placed);
      object.data = ReadBlock();
      break;
    case kV1MetafilePicture: {
      ReadPlaced(object.placed);
      m_archive.CheckAvailable(24);
      // These 24 bytes are read to move past them and then dropped; WriteObject puts 24 zero bytes
      // in their place.
      uint8_t reserved[24];
      m_archive.ReadBytes(reserved, 24);
      int32_t count = ReadInt32();
      // The code below counts on RaiseReadError not returning: a negative count cast to size_t
      // would ask for an enormous buffer.
      if (count < 0) m_archive.RaiseReadError();
      // Checked before the resize, so a count of 2,000,000,000 in a short file is met here and not
      // by an allocation of that size.
      m_archive.CheckAvailable(count);
      object.data.resize(static_cast<size_t>(count));
      m_archive.ReadBytes(object.data.data(), count);
      break;
    }
    default:
      // Nothing says how long the unknown record is: the rest cannot be read.
      m_archive.RaiseReadError();
  }
}

// The placed record at the end belongs to the page itself and is read even when the page has no
// objects.
void KV1xRecordReader::ReadPage(KV1xPage& page) {
  page.number = ReadInt32();
  page.name = ReadString();
  page.reserved = ReadInt32();
  page.objects.clear();
  for (int32_t i = 0, n = ReadInt32(); i < n; ++i) {
    KV1xObject object;
    ReadObject(object);
    page.objects.push_back(std::move(object));
  }
  ReadPlaced(page.trailer);
}

// Used by documents and libraries alike. The font number is 16 bits wide, unlike the int32 count
// before it, so the two helpers cannot be exchanged.
void KV1xRecordReader::ReadFonts(std::vector<KV1xFont>& fonts) {
  fonts.clear();
  for (int32_t i = 0, n = ReadInt32(); i < n; ++i) {
    KV1xFont font;
    font.number = ReadInt16();
    font.face = ReadString();
    font.charset = ReadByte();
    fonts.push_back(std::move(font));
  }
}

void KV1xRecordReader::ReadLayer(KV1xLayer& layer) {
  layer.visible = ReadByte() != 0;
  layer.locked = ReadByte() != 0;
  layer.name = ReadString();
  layer.colored = ReadByte() != 0;
  // The cast keeps all 32 bits, so a value with its top bit set comes through unchanged and
  // WriteLayer stores the same bits.
  layer.colorref = static_cast<uint32_t>(ReadInt32());
}

// Reads the pages first and the document-wide settings after them. No tags or lengths separate the
// fields, so one read too many, too few or of the wrong width puts everything behind it out of
// step. The version is taken from the archive, because the data read here does not contain it.
void KV1xRecordReader::ReadDocument(KV1xDocument& document) {
  document.version = m_archive.GetVersion();
  document.pages.clear();
  for (int32_t i = 0, n = ReadInt32(); i < n; ++i) {
    KV1xPage page;
    ReadPage(page);
    document.pages.push_back(std::move(page));
  }
  document.unit = ReadInt32();
  document.pageSetup = ReadDouble();
  document.reserved1 = ReadDouble();
  // These arrays, like the layers and colors further down, have no count in the file: their sizes
  // in KV1xDocument are part of the format, and resizing one would misread the fields after it.
  for (double& value : document.valuesA) value = ReadDouble();
  for (double& value : document.valuesB) value = ReadDouble();
  for (int32_t& mode : document.modes) mode = ReadInt32();
  document.modesInverse = ReadInt32();
  document.bothModes = ReadInt32();
  // Flags take a byte each, and any nonzero byte counts as set; WriteDocument stores 1 for it.
  for (bool& on : document.snapGlue) on = ReadByte() != 0;
  for (uint8_t& byte : document.reserved2) byte = ReadByte();
  document.flag01 = ReadByte() != 0;
  document.flag20 = ReadByte() != 0;
  ReadFonts(document.fonts);
  document.orientation = ReadInt32();
  document.shadowOffsetY = ReadDouble();
  document.shadowOffsetX = ReadDouble();
  document.scaleDrawing = ReadString();
  document.scalePage = ReadString();
  document.scale = ReadDouble();
  document.snapSensitivity = ReadDouble();
  document.author = ReadString();
  document.scaleRatio = ReadInt32();
  document.paperNumber = ReadInt32();
  document.company = ReadString();
  document.description = ReadString();
  document.subject = ReadString();
  document.title = ReadString();
  document.paperFamily = ReadInt32();
  document.paperForm = ReadInt32();
  document.pageWidth = ReadDouble();
  document.pageHeight = ReadDouble();
  document.currentLayer = ReadInt32();
  for (KV1xLayer& layer : document.layers) ReadLayer(layer);
  // Sub-version 0 stores a color as one int32, other sub-versions as three. The choice is made
  // once because it holds for the whole table.
  const bool packed = m_archive.GetSubVersion() == 0;
  for (uint32_t& color : document.colors) {
    if (packed) {
      color = static_cast<uint32_t>(ReadInt32());
    } else {
      // The masks keep stray high bits of one part out of its neighbours. Red 255, green 128 and
      // blue 0 give 255 + 128 * 256 = 33023.
      uint32_t red = static_cast<uint32_t>(ReadInt32()) & 0xFF;
      uint32_t green = static_cast<uint32_t>(ReadInt32()) & 0xFF;
      uint32_t blue = static_cast<uint32_t>(ReadInt32()) & 0xFF;
      color = red | green << 8 | blue << 16;
    }
  }
  // The same fields in the same order as ReadAttributes, read into the document's defaults.
  KV1xAttributes& defaults = document.defaults;
  defaults.fillColors[0] = ReadByte();
  defaults.fillColors[1] = ReadByte();
  defaults.fillDescriptor.descriptor = ReadByte();
  // Cleared by hand because the text is read only if the bit is set, and a document filled before
  // could still hold an old one.
  defaults.fillDescriptor.text.clear();
  if (defaults.fillDescriptor.descriptor & kV1HasFormulaText) defaults.fillDescriptor.text = ReadString();
  defaults.fillPattern = ReadInt32();
  defaults.shadowColors[0] = ReadByte();
  defaults.shadowColors[1] = ReadByte();
  defaults.shadowPattern = ReadInt32();
  defaults.linePattern = ReadInt32();
  defaults.lineWeight = ReadInt32();
  defaults.lineColor = ReadByte();
  defaults.beginArrow = ReadInt32();
  defaults.endArrow = ReadInt32();
  defaults.lineEndsSize = ReadInt32();
  ReadCharFormat(document.charFormat);
  document.flag02 = ReadByte() != 0;
  // Kept as a whole byte, not turned into a bool like the flag before it, so its separate bits
  // survive reading and writing.
  document.flags04And10 = ReadByte();
  document.undoLimit = ReadInt32();
  ReadParagraph(document.paragraph);
  ReadTextBlock(document.textBlock);
}

// Reads three leading fields that are kept for writing back, then a counted list of library
// strings. A count of 0 or below gives an empty list.
void KV1xRecordReader::ReadTemplateTail(KV1xTemplateTail& tail) {
  tail.reserved = ReadInt32();
  tail.reservedByte = ReadByte();
  tail.text = ReadString();
  tail.libraries.clear();
  for (int32_t i = 0, n = ReadInt32(); i < n; ++i) tail.libraries.push_back(ReadString());
}

// Starts behind the version number that WriteLibrary puts first. Whoever calls this must already
// have taken that number and set it on the archive, because the placed records inside the masters
// depend on it; library.version is not filled here.
void KV1xRecordReader::ReadLibraryBody(KV1xLibrary& library) {
  for (std::u16string& text : library.info) text = ReadString();
  int32_t count = ReadInt32();
  // Here a negative count is an error, whereas the other lists take it as empty.
  if (count < 0) m_archive.RaiseReadError();
  library.masters.clear();
  for (int32_t i = 0; i < count; ++i) {
    KV1xMaster master;
    master.name = ReadString();
    master.description = ReadString();
    // A master's content is one object, which may be a group, so several shapes can still form a
    // single master.
    ReadObject(master.content);
    library.masters.push_back(std::move(master));
  }
  library.icons.clear();
  // The icon block is in the file only when there is at least one master. Without this test an
  // empty library would have its font count taken for a block.
  if (count > 0) library.icons = ReadBlock();
  ReadFonts(library.fonts);
}

// ---- writing ----

void KV1xRecordWriter::WriteInt32(int32_t value) { m_archive.WriteInt32(value); }
// None of these writers reports a failure; whether the data could be stored has to be asked of the
// archive afterwards.
void KV1xRecordWriter::WriteInt16(int16_t value) { m_archive.WriteInt16(value); }
void KV1xRecordWriter::WriteByte(uint8_t value) { m_archive.WriteUInt8(value); }
void KV1xRecordWriter::WriteDouble(double value) { m_archive.WriteDouble(value); }
void KV1xRecordWriter::WriteString(const std::u16string& text) { m_archive.WriteString(text); }

void KV1xRecordWriter::WriteBlock(const std::vector<uint8_t>& block) {
  // An empty block becomes just the count 0, and WriteGlobalBlock is given blocks with content
  // only.
  if (block.empty()) {
    WriteInt32(0);
    return;
  }
  m_archive.WriteGlobalBlock(&block);
}

void KV1xRecordWriter::WriteFormula(const KV1xFormula& formula) {
  WriteByte(formula.descriptor);
  // The descriptor bit decides, not the string: text set without the bit is not written, and the
  // bit with an empty string still writes a string. Code that changes a formula has to keep the
  // two in agreement.
  if (formula.descriptor & kV1HasFormulaText) WriteString(formula.text);
}

// Value before formula, as ReadCell expects; the other overloads follow the same order with their
// own value type.
void KV1xRecordWriter::WriteCell(const KV1xDoubleCell& cell) {
  WriteDouble(cell.value);
  WriteFormula(cell.formula);
}

void KV1xRecordWriter::WriteCell(const KV1xByteCell& cell) {
  WriteByte(cell.value);
  WriteFormula(cell.formula);
}

void KV1xRecordWriter::WriteCell(const KV1xIntCell& cell) {
  WriteInt32(cell.value);
  WriteFormula(cell.formula);
}

void KV1xRecordWriter::WriteCell(const KV1xStringCell& cell) {
  WriteString(cell.value);
  WriteFormula(cell.formula);
}

// WriteDocument has this sequence written out once more for the defaults, and both must match the
// reading side.
void KV1xRecordWriter::WriteAttributes(const KV1xAttributes& attributes) {
  WriteByte(attributes.fillColors[0]);
  WriteByte(attributes.fillColors[1]);
  WriteFormula(attributes.fillDescriptor);
  WriteInt32(attributes.fillPattern);
  WriteByte(attributes.shadowColors[0]);
  WriteByte(attributes.shadowColors[1]);
  WriteInt32(attributes.shadowPattern);
  WriteInt32(attributes.linePattern);
  WriteInt32(attributes.lineWeight);
  WriteByte(attributes.lineColor);
  WriteInt32(attributes.beginArrow);
  WriteInt32(attributes.endArrow);
  WriteInt32(attributes.lineEndsSize);
}

// The caller has already written the link presence number, which is what tells the reader that
// this record follows.
void KV1xRecordWriter::WriteHyperlink(const KV1xHyperlink& link) {
  WriteInt32(link.kind);
  for (const std::u16string& text : link.texts) WriteString(text);
  WriteInt32(link.value);
  WriteBlock(link.firstBlock);
  WriteBlock(link.secondBlock);
}

// Field for field the order of ReadPlaced, with the same three conditions: link presence, the
// one-dimensional end points and the archive's version.
void KV1xRecordWriter::WritePlaced(const KV1xPlacedRecord& placed) {
  for (const KV1xDoubleCell* cell : {&placed.width, &placed.height, &placed.pinX, &placed.pinY, &placed.angle})
    WriteCell(*cell);
  WriteCell(placed.flipX);
  WriteCell(placed.flipY);
  WriteCell(placed.locPinX);
  WriteCell(placed.locPinY);
  WriteInt32(placed.id);
  for (double side : placed.bounds) WriteDouble(side);
  WriteInt32(placed.layer);
  // Counts are taken from the lists at the moment of writing, so count and rows agree without a
  // separate field to keep up to date.
  WriteInt32(static_cast<int32_t>(placed.connections.size()));
  for (const KV1xPointRow& row : placed.connections) {
    WriteCell(row.x);
    WriteCell(row.y);
  }
  WriteInt32(static_cast<int32_t>(placed.controls.size()));
  for (const KV1xControlRow& row : placed.controls) {
    for (const KV1xDoubleCell* cell : {&row.x, &row.y, &row.xDyn, &row.yDyn}) WriteCell(*cell);
    WriteCell(row.xBehaviour);
    WriteCell(row.yBehaviour);
    WriteByte(row.flag);
    WriteString(row.comment);
  }
  WriteInt32(static_cast<int32_t>(placed.variables.size()));
  for (const KV1xPointRow& row : placed.variables) {
    WriteCell(row.x);
    WriteCell(row.y);
  }
  WriteInt32(placed.locks);
  WriteInt32(placed.display);
  WriteInt32(placed.resizeBehaviour);
  WriteAttributes(placed.attributes);
  WriteInt32(placed.dblClick);
  WriteInt32(placed.dblClickPage);
  WriteString(placed.identity1);
  WriteString(placed.identity2);
  WriteInt32(placed.linkPresence);
  // With a presence of 0 the link is left out, whatever placed.link contains.
  if (placed.linkPresence != 0) WriteHyperlink(placed.link);
  WriteInt32(static_cast<int32_t>(placed.actions.size()));
  for (const KV1xActionRow& row : placed.actions) {
    WriteCell(row.action);
    WriteCell(row.menu);
    WriteCell(row.prompt);
    WriteCell(row.checked);
    WriteCell(row.disabled);
  }
  WriteByte(placed.notOneDimensional ? 1 : 0);
  if (!placed.notOneDimensional) {
    for (const KV1xDoubleCell* cell : {&placed.beginX, &placed.beginY, &placed.endX, &placed.endY})
      WriteCell(*cell);
    WriteInt32(placed.glueBegin);
    WriteInt32(placed.glueEnd);
  }
  // The archive's version counts here, not a document's version field. It has to be the one the
  // file will be read with, or the reader looks for eight bytes that are not there or leaves eight
  // unread.
  if (m_archive.GetVersion() >= kV1FirstTrailerVersion) {
    WriteInt32(placed.trailer[0]);
    WriteInt32(placed.trailer[1]);
  }
}

void KV1xRecordWriter::WriteCharFormat(const KV1xCharFormat& format) {
  WriteCell(format.font);
  WriteCell(format.color);
  WriteCell(format.style);
  WriteCell(format.spare1);
  WriteCell(format.spare2);
  WriteCell(format.size);
}

void KV1xRecordWriter::WriteParagraph(const KV1xParagraph& paragraph) {
  WriteCell(paragraph.leftIndent);
  WriteCell(paragraph.rightIndent);
  WriteCell(paragraph.firstIndent);
  WriteCell(paragraph.hAlign);
  WriteCell(paragraph.before);
  WriteCell(paragraph.after);
  WriteCell(paragraph.lineSpacing);
}

void KV1xRecordWriter::WriteTextBlock(const KV1xTextBlock& block) {
  WriteCell(block.verticalAlign);
  for (const KV1xDoubleCell* cell : {&block.topMargin, &block.bottomMargin, &block.leftMargin, &block.rightMargin})
    WriteCell(*cell);
  WriteCell(block.background);
}

// The row lists are written in the order of the vectors, each row's end number before its format;
// nothing is sorted or merged here.
void KV1xRecordWriter::WriteText(const KV1xText& text) {
  for (const KV1xDoubleCell* cell :
       {&text.width, &text.height, &text.pinX, &text.pinY, &text.angle, &text.locPinX, &text.locPinY})
    WriteCell(*cell);
  WriteTextBlock(text.block);
  for (double value : text.reserved) WriteDouble(value);
  WriteString(text.text);
  WriteFormula(text.textFormula);
  WriteInt32(static_cast<int32_t>(text.charRows.size()));
  for (const auto& row : text.charRows) {
    WriteInt32(row.end);
    WriteCharFormat(row.format);
  }
  WriteInt32(static_cast<int32_t>(text.paraRows.size()));
  for (const auto& row : text.paraRows) {
    WriteInt32(row.end);
    WriteParagraph(row.format);
  }
  for (double side : text.frame) WriteDouble(side);
}

// Rows must have one of the four kinds ReadGeometry knows. x and y are written for every row, but
// the reader takes no cells for an unknown kind and would lose its place.
void KV1xRecordWriter::WriteGeometry(const KV1xGeometry& geometry) {
  WriteCell(geometry.visible);
  WriteCell(geometry.filled);
  WriteInt32(static_cast<int32_t>(geometry.rows.size()));
  for (const KV1xGeometryRow& row : geometry.rows) {
    WriteInt32(row.subKind);
    WriteInt32(row.kind);
    WriteCell(row.x);
    WriteCell(row.y);
    // Sums up the reader's switch: a plain line or a start has x and y, an arc line or spline
    // start adds a and b, an ellipse line adds c and d to those, and a knot adds the two mirror
    // cells after a and b.
    const bool withAB = row.kind == kV1RowSplineKnot || row.kind == kV1RowSplineStart ||
                        (row.kind == kV1RowLine && (row.subKind == kV1SubArcTo || row.subKind == kV1SubEllipseTo));
    if (withAB) {
      WriteCell(row.a);
      WriteCell(row.b);
    }
    if (row.kind == kV1RowLine && row.subKind == kV1SubEllipseTo) {
      WriteCell(row.c);
      WriteCell(row.d);
    }
    if (row.kind == kV1RowSplineKnot) {
      WriteCell(row.mirror[0]);
      WriteCell(row.mirror[1]);
    }
  }
}

// Serves both kinds of shape, as ReadShapeBody does.
void KV1xRecordWriter::WriteShapeBody(const KV1xObject& object) {
  WritePlaced(object.placed);
  WriteInt32(static_cast<int32_t>(object.geometry.size()));
  for (const KV1xGeometry& geometry : object.geometry) WriteGeometry(geometry);
  WriteCell(object.showText);
  WriteText(object.text);
}

// The kind must be one that ReadObject knows, since for another just the number goes out and
// reading it raises the read error. Depth is not counted here, so groups nested deeper than
// kV1MaxGroupDepth are written but cannot be read back.
void KV1xRecordWriter::WriteObject(const KV1xObject& object) {
  WriteInt32(object.kind);
  switch (object.kind) {
    case kV1Group:
      // Children first, then the group's own record, as the reader takes them.
      WriteInt32(static_cast<int32_t>(object.children.size()));
      for (const KV1xObject& child : object.children) WriteObject(child);
      WritePlaced(object.placed);
      break;
    case kV1Shape:
      WriteShapeBody(object);
      break;
    case kV1RasterPicture:
      WritePlaced(object.placed);
      WriteBlock(object.data);
      WriteInt32(object.rasterTail[0]);
      WriteInt32(object.rasterTail[1]);
      break;
    case kV1Guide:
      WritePlaced(object.placed);
      WriteInt32(object.guideOrientation);
      break;
    case kV1LineShape:
      WriteShapeBody(object);
      WriteByte(object.lineFlag);
      if (object.lineFlag != 0)
        for (uint8_t byte : object.lineReserved) WriteByte(byte);
      break;
    case kV1OleItem:
      WritePlaced(object.placed);
      WriteBlock(object.data);
      break;
    case kV1MetafilePicture: {
      WritePlaced(object.placed);
      const uint8_t reserved[24] = {};
      m_archive.WriteBytes(reserved, 24);
      // This kind has a plain count and raw bytes instead of a WriteBlock block, matching the way
      // ReadObject reads it; with no data just the count 0 is written.
      WriteInt32(static_cast<int32_t>(object.data.size()));
      m_archive.WriteBytes(object.data.data(), static_cast<int64_t>(object.data.size()));
      break;
    }
    default:
      break;
  }
}

// The trailer record goes out even for a page without objects, because ReadPage reads it
// unconditionally.
void KV1xRecordWriter::WritePage(const KV1xPage& page) {
  WriteInt32(page.number);
  WriteString(page.name);
  WriteInt32(page.reserved);
  WriteInt32(static_cast<int32_t>(page.objects.size()));
  for (const KV1xObject& object : page.objects) WriteObject(object);
  WritePlaced(page.trailer);
}

void KV1xRecordWriter::WriteFonts(const std::vector<KV1xFont>& fonts) {
  WriteInt32(static_cast<int32_t>(fonts.size()));
  for (const KV1xFont& font : fonts) {
    WriteInt16(font.number);
    WriteString(font.face);
    WriteByte(font.charset);
  }
}

void KV1xRecordWriter::WriteLayer(const KV1xLayer& layer) {
  WriteByte(layer.visible ? 1 : 0);
  WriteByte(layer.locked ? 1 : 0);
  WriteString(layer.name);
  WriteByte(layer.colored ? 1 : 0);
  WriteInt32(static_cast<int32_t>(layer.colorref));
}

// Writes neither the version nor the sub-version: both must already be right on the archive and in
// whatever precedes this data. The order is that of ReadDocument, from the page count to the text
// block.
void KV1xRecordWriter::WriteDocument(const KV1xDocument& document) {
  WriteInt32(static_cast<int32_t>(document.pages.size()));
  for (const KV1xPage& page : document.pages) WritePage(page);
  WriteInt32(document.unit);
  WriteDouble(document.pageSetup);
  WriteDouble(document.reserved1);
  for (double value : document.valuesA) WriteDouble(value);
  for (double value : document.valuesB) WriteDouble(value);
  for (int32_t mode : document.modes) WriteInt32(mode);
  WriteInt32(document.modesInverse);
  WriteInt32(document.bothModes);
  for (bool on : document.snapGlue) WriteByte(on ? 1 : 0);
  for (uint8_t byte : document.reserved2) WriteByte(byte);
  WriteByte(document.flag01 ? 1 : 0);
  WriteByte(document.flag20 ? 1 : 0);
  WriteFonts(document.fonts);
  WriteInt32(document.orientation);
  WriteDouble(document.shadowOffsetY);
  WriteDouble(document.shadowOffsetX);
  WriteString(document.scaleDrawing);
  WriteString(document.scalePage);
  WriteDouble(document.scale);
  WriteDouble(document.snapSensitivity);
  WriteString(document.author);
  WriteInt32(document.scaleRatio);
  WriteInt32(document.paperNumber);
  WriteString(document.company);
  WriteString(document.description);
  WriteString(document.subject);
  WriteString(document.title);
  WriteInt32(document.paperFamily);
  WriteInt32(document.paperForm);
  WriteDouble(document.pageWidth);
  WriteDouble(document.pageHeight);
  WriteInt32(document.currentLayer);
  for (const KV1xLayer& layer : document.layers) WriteLayer(layer);
  // Colors go out packed, one int32 each, which ReadDocument expects for sub-version 0.
  for (uint32_t color : document.colors) WriteInt32(static_cast<int32_t>(color));
  const KV1xAttributes& defaults = document.defaults;
  WriteByte(defaults.fillColors[0]);
  WriteByte(defaults.fillColors[1]);
  // Writes the descriptor and its optional text together, the same bytes ReadDocument takes in two
  // steps.
  WriteFormula(defaults.fillDescriptor);
  WriteInt32(defaults.fillPattern);
  WriteByte(defaults.shadowColors[0]);
  WriteByte(defaults.shadowColors[1]);
  WriteInt32(defaults.shadowPattern);
  WriteInt32(defaults.linePattern);
  WriteInt32(defaults.lineWeight);
  WriteByte(defaults.lineColor);
  WriteInt32(defaults.beginArrow);
  WriteInt32(defaults.endArrow);
  WriteInt32(defaults.lineEndsSize);
  WriteCharFormat(document.charFormat);
  WriteByte(document.flag02 ? 1 : 0);
  WriteByte(document.flags04And10);
  WriteInt32(document.undoLimit);
  WriteParagraph(document.paragraph);
  WriteTextBlock(document.textBlock);
}

// The list of libraries may be empty; its count is written all the same, since the reader asks for
// it without a condition.
void KV1xRecordWriter::WriteTemplateTail(const KV1xTemplateTail& tail) {
  WriteInt32(tail.reserved);
  WriteByte(tail.reservedByte);
  WriteString(tail.text);
  WriteInt32(static_cast<int32_t>(tail.libraries.size()));
  for (const std::u16string& path : tail.libraries) WriteString(path);
}

void KV1xRecordWriter::WriteLibrary(const KV1xLibrary& library) {
  WriteInt32(library.version);
  // Set before any master is written, so that WritePlaced adds or omits the trailer by the
  // library's own version and not by the one the archive had before.
  m_archive.SetVersion(library.version);
  for (const std::u16string& text : library.info) WriteString(text);
  WriteInt32(static_cast<int32_t>(library.masters.size()));
  for (const KV1xMaster& master : library.masters) {
    WriteString(master.name);
    WriteString(master.description);
    WriteObject(master.content);
  }
  // The same condition as in ReadLibraryBody; icons held by a library without masters are not
  // stored.
  if (!library.masters.empty()) WriteBlock(library.icons);
  WriteFonts(library.fonts);
}

// ---- the page-setup number ----

double EncodeV1PageSetup(const KV1xPageSetup& setup) {
  // Each choice becomes one decimal digit of a single number. With a = 0, b = 8, c = 0, d = 1, e =
  // 4 and f = 100 the digits are 1, 3, 2, 2 and 2 from the units upward, and the result is
  // -22231.001. Values outside the known choices are folded together: any b other than 0 or 8 is
  // stored as 2 and comes back as 4.
  const double units = setup.a == 0 ? 1 : 2;
  const double tens = setup.b == 0 ? 1 : setup.b == 8 ? 3 : 2;
  const double hundreds = setup.c == 0 ? 2 : 1;
  const double thousands = setup.d == 2 ? 1 : setup.d == 1 ? 2 : 0;
  int32_t halvings = 0;
  // Counts how often e can be halved before it reaches 1: 8 gives 3, and 6 gives 2 and so comes
  // back as 4. The limit of 9 keeps the count to a single digit.
  for (int32_t e = setup.e; e > 1 && halvings < 9; e /= 2) ++halvings;
  // f goes into the fraction, five places down, so it has to stay below 100000 or it would carry
  // into the units digit.
  return -(units + 10 * tens + 100 * hundreds + 1000 * thousands + 10000.0 * halvings +
           setup.f * 0.00001);
}

KV1xPageSetup DecodeV1PageSetup(double stored) {
  KV1xPageSetup setup;
  const double x = -stored;
  // A value no writer makes (too large, not finite) keeps the defaults: its digits would not fit.
  if (!(x > 0.0) || !(x < 1e12)) return setup;
  const double whole = std::floor(x);
  const auto digits = static_cast<int64_t>(whole);
  // The small addition makes up for binary rounding: a stored .001 may come out slightly below and
  // would be cut to 99 instead of 100.
  const auto fraction = static_cast<int32_t>((x - whole + 0.0000001) * 100000);
  // A fraction of 0 is read as 100, so an f of 0 does not survive writing and reading.
  setup.f = fraction == 0 ? 100.0 : fraction;
  // Digits above the ten-thousands are ignored.
  const int64_t units = digits % 10, tens = digits / 10 % 10, hundreds = digits / 100 % 10,
                thousands = digits / 1000 % 10, tenThousands = digits / 10000 % 10;
  // Each digit is turned back by the reverse of the encoder's choice, and an unexpected digit
  // falls to the last alternative: -22231.001 gives a = 0, b = 8, c = 0, d = 1.
  setup.a = units == 1 ? 0 : 1;
  setup.b = tens == 1 ? 0 : tens == 3 ? 8 : 4;
  setup.c = hundreds == 2 ? 0 : 1;
  setup.d = thousands == 1 ? 2 : thousands == 2 ? 1 : 0;
  // The digit is at most 9, so e is a power of two from 1 to 512; the digit 2 gives 4.
  setup.e = 1 << tenThousands;
  return setup;
}
