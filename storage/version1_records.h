// The records of version-1 documents, templates and libraries as they lie in the file: a flat,
// untagged sequence read and written field by field, little-endian, with 8-bit strings (archive
// version 37 or below). Nothing here knows the model: the model's version-1 reader and writer
// turn these records into objects and back.
//
// Reading is for hostile input: every value read is first checked against what the data still
// holds, so a short or damaged file raises the archive's read error (KVArchiveException, code 0)
// instead of reading on; counts are never trusted for allocation (each element consumes bytes
// before the next is made), nesting of groups is bounded, and an unknown object kind ends the
// read with the same error, since the record's length cannot be known.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

class CKVBinArch;

// Descriptor bytes of a cell.
inline constexpr uint8_t kV1HasFormulaText = 0x01;
inline constexpr uint8_t kV1GeneratedScale = 0x02;
inline constexpr uint8_t kV1PlainValue = 0x04;
inline constexpr uint8_t kV1HasDependants = 0x10;
inline constexpr uint8_t kV1GeneratedArc = 0x81;  // generated C and D cells of elliptical arcs
// Bits for which a reader restores a formula.
inline constexpr uint8_t kV1FormulaBits = 0x01 | 0x02 | 0x08 | 0x20 | 0x80;

inline constexpr int32_t kV1DocumentVersion = 37;
inline constexpr int32_t kV1FirstDocumentVersion = 35;
inline constexpr int32_t kV1FirstTrailerVersion = 36;  // placed records carry two int32 more
inline constexpr int32_t kV1LayerCount = 9;
inline constexpr int32_t kV1ColorCount = 256;
// Groups nested deeper than this are taken for damaged data.
inline constexpr int32_t kV1MaxGroupDepth = 64;

// Object kinds.
inline constexpr int32_t kV1Group = 1;
inline constexpr int32_t kV1Shape = 2;
inline constexpr int32_t kV1RasterPicture = 3;
inline constexpr int32_t kV1Guide = 4;
inline constexpr int32_t kV1LineShape = 5;
inline constexpr int32_t kV1OleItem = 6;
inline constexpr int32_t kV1MetafilePicture = 7;

// Geometry row kinds and sub-kinds.
inline constexpr int32_t kV1RowStart = 1;
inline constexpr int32_t kV1RowLine = 2;
inline constexpr int32_t kV1RowSplineKnot = 4;
inline constexpr int32_t kV1RowSplineStart = 5;
inline constexpr int32_t kV1SubLineTo = 1;
inline constexpr int32_t kV1SubArcTo = 2;
inline constexpr int32_t kV1SubEllipseTo = 3;

// A cell's descriptor and, when bit 0 is set, its formula text.
struct KV1xFormula {
  uint8_t descriptor = kV1PlainValue;
  std::u16string text;
};

template <class T>
struct KV1xCell {
  T value{};
  KV1xFormula formula;
};
using KV1xDoubleCell = KV1xCell<double>;
using KV1xByteCell = KV1xCell<uint8_t>;
using KV1xIntCell = KV1xCell<int32_t>;
using KV1xStringCell = KV1xCell<std::u16string>;

struct KV1xPointRow {
  KV1xDoubleCell x, y;
};

struct KV1xControlRow {
  KV1xDoubleCell x, y, xDyn, yDyn;
  KV1xByteCell xBehaviour, yBehaviour;
  uint8_t flag = 0;
  std::u16string comment;
};

struct KV1xActionRow {
  KV1xDoubleCell action;
  KV1xStringCell menu, prompt;
  KV1xByteCell checked, disabled;
};

struct KV1xHyperlink {
  int32_t kind = -1;
  std::array<std::u16string, 3> texts;
  int32_t value = 0;
  std::vector<uint8_t> firstBlock;
  std::vector<uint8_t> secondBlock;
};

// Line, fill, shadow and line ends of an object (and of the document's defaults).
struct KV1xAttributes {
  std::array<uint8_t, 2> fillColors{};
  KV1xFormula fillDescriptor;
  int32_t fillPattern = 1;
  std::array<uint8_t, 2> shadowColors{};
  int32_t shadowPattern = 0;
  int32_t linePattern = 1;
  int32_t lineWeight = 0;
  uint8_t lineColor = 0;
  int32_t beginArrow = 0;
  int32_t endArrow = 0;
  int32_t lineEndsSize = 2;
};

// Bits of the lock flags.
inline constexpr int32_t kV1LockWidth = 0x1, kV1LockHeight = 0x2, kV1LockMoveX = 0x4,
                         kV1LockMoveY = 0x8, kV1LockRotate = 0x10, kV1LockDelete = 0x20,
                         kV1LockAspect = 0x80, kV1LockBegin = 0x100, kV1LockEnd = 0x200,
                         kV1LockVertex = 0x400, kV1LockCalcWH = 0x800, kV1LockFlipX = 0x1000,
                         kV1LockFlipY = 0x2000;
// Bits of the display flags.
inline constexpr int32_t kV1ShowObjHandles = 0x1, kV1ShowCtrlHandles = 0x2, kV1ShowAlignBox = 0x4,
                         kV1NonPrinting = 0x8;

struct KV1xPlacedRecord {
  KV1xDoubleCell width, height, pinX, pinY, angle;
  KV1xByteCell flipX, flipY;
  KV1xDoubleCell locPinX, locPinY;
  int32_t id = 0;
  std::array<double, 4> bounds{};
  int32_t layer = 0;
  std::vector<KV1xPointRow> connections;
  std::vector<KV1xControlRow> controls;
  std::vector<KV1xPointRow> variables;
  int32_t locks = 0;
  int32_t display = kV1ShowObjHandles | kV1ShowCtrlHandles;
  int32_t resizeBehaviour = 0;
  KV1xAttributes attributes;
  int32_t dblClick = 1;  // the action + 1
  int32_t dblClickPage = 0;
  std::u16string identity1, identity2;
  int32_t linkPresence = 0;
  KV1xHyperlink link;  // when linkPresence is not 0
  std::vector<KV1xActionRow> actions;
  bool notOneDimensional = true;
  KV1xDoubleCell beginX, beginY, endX, endY;  // one-dimensional objects only
  int32_t glueBegin = 0, glueEnd = 0;
  std::array<int32_t, 2> trailer{-1, 0};  // version 36 and above
};

struct KV1xGeometryRow {
  int32_t subKind = kV1SubLineTo;
  int32_t kind = kV1RowLine;
  KV1xDoubleCell x, y, a, b, c, d;
  std::array<KV1xCell<double>, 2> mirror;  // spline knots: 2X - A and 2Y - B
};

struct KV1xGeometry {
  KV1xByteCell visible{1, {}}, filled{0, {}};
  std::vector<KV1xGeometryRow> rows;
};

struct KV1xCharFormat {
  KV1xIntCell font;
  KV1xByteCell color, style, spare1, spare2;
  KV1xIntCell size;
};

struct KV1xParagraph {
  KV1xDoubleCell leftIndent, rightIndent, firstIndent;
  KV1xByteCell hAlign;
  KV1xDoubleCell before, after;
  KV1xIntCell lineSpacing;
};

struct KV1xTextBlock {
  KV1xByteCell verticalAlign;
  KV1xDoubleCell topMargin, bottomMargin, leftMargin, rightMargin;
  KV1xByteCell background;  // 0 none, else palette index + 1
};

template <class Format>
struct KV1xTextRow {
  int32_t end = 0;  // running character count up to the row's end
  Format format;
};

struct KV1xText {
  KV1xDoubleCell width, height, pinX, pinY, angle, locPinX, locPinY;
  KV1xTextBlock block;
  std::array<double, 3> reserved{};
  std::u16string text;
  KV1xFormula textFormula;
  std::vector<KV1xTextRow<KV1xCharFormat>> charRows;
  std::vector<KV1xTextRow<KV1xParagraph>> paraRows;
  std::array<double, 4> frame{};
};

struct KV1xObject {
  int32_t kind = kV1Shape;
  KV1xPlacedRecord placed;
  std::vector<KV1xObject> children;     // groups
  std::vector<KV1xGeometry> geometry;   // shapes and line shapes
  KV1xByteCell showText{1, {}};
  KV1xText text;
  uint8_t lineFlag = 0;                 // line shapes: 1 for a self-routing connector
  std::array<uint8_t, 3> lineReserved{};
  std::vector<uint8_t> data;            // picture image, OLE stream or metafile bytes
  std::array<int32_t, 2> rasterTail{};  // raster pictures
  int32_t guideOrientation = 1;         // guides: 0 vertical
};

struct KV1xPage {
  int32_t number = 0;
  std::u16string name;
  int32_t reserved = 0;
  std::vector<KV1xObject> objects;
  KV1xPlacedRecord trailer;
};

struct KV1xFont {
  int16_t number = 0;
  std::u16string face;
  uint8_t charset = 0;
};

struct KV1xLayer {
  bool visible = true;
  bool locked = false;
  std::u16string name;
  bool colored = false;
  uint32_t colorref = 0;
};

struct KV1xDocument {
  int32_t version = kV1DocumentVersion;  // the archive's when read; not a field of the record
  std::vector<KV1xPage> pages;
  int32_t unit = 0;
  double pageSetup = -11121.001;
  double reserved1 = 0.0;
  std::array<double, 2> valuesA{100.0, 100.0};
  std::array<double, 2> valuesB{};
  std::array<int32_t, 2> modes{1, 1};
  int32_t modesInverse = 1;
  int32_t bothModes = 0;
  std::array<bool, 9> snapGlue{};
  std::array<uint8_t, 5> reserved2{0, 1, 0, 0, 1};
  bool flag01 = false;
  bool flag20 = false;
  std::vector<KV1xFont> fonts;
  int32_t orientation = 1;
  double shadowOffsetY = 0.0;
  double shadowOffsetX = 0.0;
  std::u16string scaleDrawing, scalePage;
  double scale = 1.0;
  double snapSensitivity = 5.0;
  std::u16string author;
  int32_t scaleRatio = 0;
  int32_t paperNumber = 0;
  std::u16string company, description, subject, title;
  int32_t paperFamily = 0;
  int32_t paperForm = 1;
  double pageWidth = 0.0, pageHeight = 0.0;
  int32_t currentLayer = 0;
  std::array<KV1xLayer, kV1LayerCount> layers;
  std::array<uint32_t, kV1ColorCount> colors{};  // COLORREF, red in the low byte
  KV1xAttributes defaults;
  KV1xCharFormat charFormat;
  bool flag02 = false;
  uint8_t flags04And10 = 0;  // bit 0: flag 0x04, bit 1: flag 0x10
  int32_t undoLimit = 0;
  KV1xParagraph paragraph;
  KV1xTextBlock textBlock;
};

struct KV1xTemplateTail {
  int32_t reserved = 0;
  uint8_t reservedByte = 0;
  std::u16string text;
  std::vector<std::u16string> libraries;
};

struct KV1xMaster {
  std::u16string name, description;
  KV1xObject content;
};

struct KV1xLibrary {
  int32_t version = kV1DocumentVersion;
  // DocTitle, DocAuthor, DocCompany, DocDesc, DocSubj.
  std::array<std::u16string, 5> info;
  std::vector<KV1xMaster> masters;
  std::vector<uint8_t> icons;  // "DIB" image, only with masters
  std::vector<KV1xFont> fonts;
};

// Reads records from an archive whose version and sub-version are those of the file.
class KV1xRecordReader {
 public:
  explicit KV1xRecordReader(CKVBinArch& archive);

  int32_t ReadInt32();
  int16_t ReadInt16();
  uint8_t ReadByte();
  double ReadDouble();
  std::u16string ReadString();
  std::vector<uint8_t> ReadBlock();
  KV1xFormula ReadFormula();
  void ReadCell(KV1xDoubleCell& cell);
  void ReadCell(KV1xByteCell& cell);
  void ReadCell(KV1xIntCell& cell);
  void ReadCell(KV1xStringCell& cell);

  void ReadAttributes(KV1xAttributes& attributes);
  void ReadPlaced(KV1xPlacedRecord& placed);
  void ReadCharFormat(KV1xCharFormat& format);
  void ReadParagraph(KV1xParagraph& paragraph);
  void ReadTextBlock(KV1xTextBlock& block);
  void ReadText(KV1xText& text);
  void ReadGeometry(KV1xGeometry& geometry);
  void ReadObject(KV1xObject& object);
  void ReadPage(KV1xPage& page);
  void ReadFonts(std::vector<KV1xFont>& fonts);
  void ReadLayer(KV1xLayer& layer);
  void ReadDocument(KV1xDocument& document);
  void ReadTemplateTail(KV1xTemplateTail& tail);
  // After the leading version, which the caller has read and put into the archive.
  void ReadLibraryBody(KV1xLibrary& library);

 private:
  void ReadHyperlink(KV1xHyperlink& link);
  void ReadShapeBody(KV1xObject& object);

  CKVBinArch& m_archive;
  int32_t m_depth = 0;
};

// Writes records; the archive's version decides the string form (37 for version-1 files).
class KV1xRecordWriter {
 public:
  explicit KV1xRecordWriter(CKVBinArch& archive) : m_archive(archive) {}

  void WriteInt32(int32_t value);
  void WriteInt16(int16_t value);
  void WriteByte(uint8_t value);
  void WriteDouble(double value);
  void WriteString(const std::u16string& text);
  void WriteBlock(const std::vector<uint8_t>& block);
  void WriteFormula(const KV1xFormula& formula);
  void WriteCell(const KV1xDoubleCell& cell);
  void WriteCell(const KV1xByteCell& cell);
  void WriteCell(const KV1xIntCell& cell);
  void WriteCell(const KV1xStringCell& cell);

  void WriteAttributes(const KV1xAttributes& attributes);
  void WritePlaced(const KV1xPlacedRecord& placed);
  void WriteCharFormat(const KV1xCharFormat& format);
  void WriteParagraph(const KV1xParagraph& paragraph);
  void WriteTextBlock(const KV1xTextBlock& block);
  void WriteText(const KV1xText& text);
  void WriteGeometry(const KV1xGeometry& geometry);
  void WriteObject(const KV1xObject& object);
  void WritePage(const KV1xPage& page);
  void WriteFonts(const std::vector<KV1xFont>& fonts);
  void WriteLayer(const KV1xLayer& layer);
  void WriteDocument(const KV1xDocument& document);
  void WriteTemplateTail(const KV1xTemplateTail& tail);
  // The leading version (which the archive takes) and the library record.
  void WriteLibrary(const KV1xLibrary& library);

 private:
  void WriteHyperlink(const KV1xHyperlink& link);
  void WriteShapeBody(const KV1xObject& object);

  CKVBinArch& m_archive;
};

// The packed page-setup number: six page-setup fields in one negative double.
struct KV1xPageSetup {
  int32_t a = 0;    // first flag field
  int32_t b = 0;    // 0, 4 or 8
  int32_t c = 0;    // second flag field
  int32_t d = 0;    // 0, 1 or 2
  int32_t e = 1;    // a power of two
  double f = 100.0;  // percentage
};
double EncodeV1PageSetup(const KV1xPageSetup& setup);
// Only for a negative stored value (the caller ignores others).
KV1xPageSetup DecodeV1PageSetup(double stored);
