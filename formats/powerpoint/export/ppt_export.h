// Saving a document as a PowerPoint 97-2003 presentation: one slide per page (background pages
// included) under one main master, in a compound file of four streams. The streams are built in
// memory and the file is written once, atomically: a failed export leaves the old file as it was.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "formats/powerpoint/export/ppt_drawing_writer.h"
#include "formats/powerpoint/export/ppt_export_anchor.h"
#include "formats/powerpoint/records/ppt_file_streams.h"
#include "formats/powerpoint/records/ppt_stream.h"

class CKVDocument;
class CKVPage;
class CKVPaint;
class CKVPaintObjContainer;
class CKVText;
class CKVHyperLink;
struct KVPptStreams;

// Kinds of a hyperlink list entry.
inline constexpr uint32_t kPptLinkSlide = 1;
inline constexpr uint32_t kPptLinkUrl = 2;

class CPptExport {
 public:
  struct HyperlinkEntry {
    std::u16string text;
    uint32_t kind = 0;
  };

  CPptExport();
  ~CPptExport();
  CPptExport(const CPptExport&) = delete;
  CPptExport& operator=(const CPptExport&) = delete;

  // Writes the file; false (the old file untouched) on any failure, LastError saying why.
  bool WritePowerPointFile(CKVDocument* document, const std::u16string& path);
  // The four streams without writing a file, for checks: false when a step failed.
  bool BuildStreams(CKVDocument& document);

  const std::string& LastError() const { return m_error; }
  // The streams BuildStreams made.
  const CPptStream& DocumentStream() const { return m_streams.document; }
  const CPptStream& CurrentUserStream() const { return m_streams.currentUser; }
  const CPptStream& SummaryStream() const { return m_streams.summary; }
  const CPptStream& PicturesStream() const { return m_streams.pictures; }
  const std::vector<HyperlinkEntry>& Hyperlinks() const { return m_hyperlinks; }
  const std::vector<int32_t>& Fonts() const { return m_fonts; }

 private:
  // Document level.
  bool Fail(const char* what);
  void WriteCurrentUser();
  bool WriteDocumentContainer();
  void WriteMainMaster();
  void WriteColorSchemes();
  void WriteBackgroundShape();
  bool InsertDocumentRecords();
  void WriteEnvironment();
  void WriteMasterList();
  void WriteDocInfoList();
  bool WritePersistDirectory();
  void WriteSummaryInformation();

  // Slides and shapes.
  bool WriteSlide(int32_t index);
  void WriteBackgroundPicture(CKVPage& page);
  void WriteObjects(CKVPaintObjContainer& container);
  void WriteObject(CKVPaint& paint);
  void WriteShape(CKVPaint& shape, double angle);
  void WriteGroup(CKVPaint& group, CKVPaintObjContainer& members, double angle);
  void WriteConnector(CKVPaint& connector);
  void WritePictureShape(CKVPaint& paint, double angle);
  void WriteTextShape(CKVPaint& paint);
  // Begins a group around a shape written with its text apart; the group's space is the union of
  // both boxes.
  void BeginTextApartGroup(CKVPaint& paint, const PptAnchor& anchor, double angle);
  bool IsShapeSkipped(CKVPaint& paint);
  bool OddFlipY(CKVPaint& paint, bool includeSelf);

  // Properties, geometry, pictures.
  void BuildShapeProperties(CKVPaint& paint, const PptAnchor& anchor, bool hasPresetType, bool textInShape,
                            double angle);
  void SetGeometryProperties(CKVPaint& paint, const PptAnchor& anchor, CPptShapeProps& props);
  void AddPictureProperty(CKVPaint& paint, CPptShapeProps& props);
  uint32_t AddPatternFill(int32_t pattern);
  void SetTextBoxProperties(CKVPaint& paint, CPptShapeProps& props);

  // Text and links.
  void WriteTextBox(CKVPaint& paint);
  void WriteTextStyles(CKVText& text, uint32_t length);
  void WriteTextHyperlinks(CKVText& text);
  void WriteTextRuler(CKVText& text);
  std::vector<uint8_t> BuildClientData(CKVPaint& paint);
  // Appends the interaction records of the link; false when the link writes none.
  bool AppendLinkInteraction(std::vector<uint8_t>& out, const CKVHyperLink& link);
  uint32_t AddHyperlink(std::u16string text, uint32_t kind);
  void AppendExHyperlink(uint32_t id);
  // The "_PID_HLINKS" value after its type and size.
  std::vector<uint8_t> BuildHyperlinkBlob() const;
  uint32_t FontPosition(int32_t fontIndex);
  uint32_t ResolveColor(const void* color) const;

  CKVDocument* m_doc = nullptr;
  std::string m_error;
  CPptFileStreams m_streams;
  std::unique_ptr<CPptDrawingWriter> m_writer;
  std::vector<int32_t> m_fonts;
  std::vector<uint8_t> m_exObjects;
  std::vector<HyperlinkEntry> m_hyperlinks;
  std::map<int32_t, uint32_t> m_backgroundPictures;
  CPptConnectorRules* m_rules = nullptr;  // of the slide being written
  int32_t m_pageCount = 0;
  double m_scale = 1.0;
  uint32_t m_textId = 0x7A2F64;
};
