// The write side of Visio XML drawings: one writer per save walks the document and writes the
// root's sections, the pages with their layers and shapes, and the Connects, through the tag
// saver and the archive's writers. Saving reads the model only: nothing here changes it.
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "model/base/geometry/plane_geometry.h"

class CKVDocument;
class CKVGroup;
class CKVPage;
class CKVPaint;
class CKVProperty;
class CKVServiceObj;
class CKVVFPicture;
class CNewXmlArch;
class KV_COLOR;

class CVisioDrawingWriter {
 public:
  CVisioDrawingWriter(CNewXmlArch& archive, CKVDocument& document)
      : m_archive(archive), m_document(document) {}

  // The whole VisioDocument element.
  void WriteVisioDocument();

  // ---- document sections (visio_writer_document.cpp) ----
  void WriteDocumentProperties();
  // ---- the preview picture (visio_writer_preview.cpp) ----
  void WritePreviewPicture();
  void WriteDocumentSettings();
  void WriteColors();
  void WritePrintSetup();
  void WriteFonts();
  void WriteMasters();

  // ---- pages, layers and shape kinds (visio_writer_pages.cpp) ----
  void WritePages();
  void WritePage(CKVPage& page);
  void WritePageProps();
  void WriteLayers();
  void WriteShapes(CKVPage& page);
  void WritePaintShape(CKVPaint& paint);
  void WriteGuideShape(CKVServiceObj& guide);

  // ---- shape cell sections (visio_writer_cells.cpp) ----
  void WriteXForm(CKVPaint& paint);
  void WriteXForm1D(CKVPaint& paint);
  void WriteLayerMem(CKVPaint& paint);
  void WriteMisc(CKVPaint& paint);
  void WriteProtection(CKVPaint& paint);
  void WriteLine(CKVPaint& paint);
  void WriteFill(CKVPaint& paint);
  void WriteResizeMode(CKVPaint& paint);

  // ---- geometry (visio_writer_geometry.cpp) ----
  void WriteGeometry(CKVPaint& paint);

  // ---- connectors, connection rows and Connects (visio_writer_connects.cpp) ----
  void WriteConnectorShape(CKVPaint& paint);
  void WriteConnectionRows(CKVPaint& paint);
  // With `collect` only the connection rows that glued lines need are registered, before the
  // page's shapes write them; without it the Connects element is written.
  void WriteConnects(CKVPage& page, bool collect);

  // ---- shape text (visio_writer_text.cpp) ----
  void WriteText(CKVPaint& paint);

  // ---- pictures (visio_writer_foreign.cpp) ----
  // Raster pictures and metafiles as foreign shapes; other pictures are left out.
  void WritePictureShape(CKVPaint& paint);
  // A vector-format picture as the group of shapes it converts into; nothing when it converts
  // into none.
  void WriteVectorPictureShape(CKVVFPicture& picture);
  // A line break, then the data's Base64 text in lines of 80 characters.
  void WriteBase64Lines(const uint8_t* data, size_t size);

  // ---- values every writer shares (visio_writer_values.cpp) ----
  // A cell element on one line: start tag, value, end tag.
  void WriteCell(std::u16string_view name, double value);
  void WriteIntCell(std::u16string_view name, int64_t value);
  void WriteTextCell(std::u16string_view name, std::u16string_view value);
  // A length cell whose model cell holds a formula the program generated (a reference times a
  // constant) gets the same in Visio's terms: F "Width*factor" with factor = value / reference.
  void WriteRelativeCell(std::u16string_view name, double value, const CKVProperty* cell,
                         std::u16string_view reference, double referenceValue);
  // A cell with the attribute Unit.
  void WriteUnitCell(std::u16string_view name, std::u16string_view unit, double value);
  // The colour text of a colour word (offset 1 for a text background).
  std::u16string ColorText(const KV_COLOR& color, int32_t offset = 0) const;
  // The height a paint's pin is measured against: its group's, or the page frame's.
  double ParentHeight(CKVPaint& paint) const;
  double PageFrameHeight() const;
  // A model cell of the paint, 0 when it has none.
  static double CellDouble(CKVPaint& paint, int32_t id);
  static int32_t CellInt(CKVPaint& paint, int32_t id);

 private:
  void WriteShapeStart(CKVPaint& paint, std::u16string_view type);
  // The sections every written kind but the guide starts with.
  void WriteCommonSections(CKVPaint& paint);
  void CollectFaces(CKVPaint& paint, std::set<int32_t>& faces) const;
  void WriteGlueConnects(CKVPaint& paint, bool collect);
  // The 1-based connection row of the target that a line end glued to it as a whole takes,
  // made for the save when the target has none there yet.
  int32_t AddedConnectionRow(int32_t target, KV_DPOINT point);
  // The five cells of a fill or of a shadow.
  struct KVVisioFillCells {
    const char16_t* background;
    const char16_t* foreground;
    const char16_t* patternName;
    int32_t pattern;
    int32_t color;
    int32_t patternColor;
    int32_t alpha;
    int32_t patternAlpha;
  };
  void WriteFillCells(CKVPaint& paint, const KVVisioFillCells& cells);

  CNewXmlArch& m_archive;
  CKVDocument& m_document;
  // Connection rows added to shapes for the ends of lines glued to them as a whole, by target
  // id in the order made: the row number and the end point (page coordinates). Only for the
  // page being written.
  struct AddedConnectionPoint {
    int32_t row;
    KV_DPOINT point;
  };
  std::multimap<int32_t, AddedConnectionPoint> m_addedPoints;
};

// The Visio numbers of the program's line patterns, line ends and line-end sizes: the numbers
// that the reader turns back into the same program values.
int32_t VisioLinePatternOf(int32_t pattern);
int32_t VisioArrowOf(int32_t lineEnd);
int32_t VisioArrowSizeOf(int32_t size);
int32_t VisioFillPatternOf(int32_t pattern);
// Visio's bulge of an arc from p0 through q to p1 (inches, y up): the distance from the chord's
// middle to the arc's, positive for an arc that turns counter-clockwise; 0 for a straight one.
double VisioArcBulge(KV_DPOINT p0, KV_DPOINT p1, KV_DPOINT q);
// Para.LineSpacing as Visio's SpLine: a length in inches, a negative factor, or Visio's single
// spacing for 0 and -100.
double VisioLineSpacingOf(double spacing);
// One run of a shape's text: the character, paragraph and tab rows it starts (-1 for none) and
// its characters [start, end).
struct KVVisioTextRun {
  int32_t charRow = -1;
  int32_t paraRow = -1;
  int32_t tabRow = -1;
  int32_t start = 0;
  int32_t end = 0;
};
// The runs of a text whose rows cover these counts of characters.
std::vector<KVVisioTextRun> BuildVisioTextRuns(const std::vector<int32_t>& charCounts,
                                               const std::vector<int32_t>& paraCounts, bool hasTabs);
// A page name as written: "Page" followed by the rest becomes "Page-" and the rest, unless the
// rest already begins with the dash.
std::u16string VisioPageName(const std::u16string& name);
// Text content as a drawing holds it: controls other than tab and line feed become U+E000 plus
// their code, which the reader maps back.
std::u16string VisioTextContent(std::u16string_view text);
