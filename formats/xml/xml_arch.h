// The native XML archive: saves a whole document as a .kvx XML file. The file is written through
// a temporary file beside the target and renamed over it once complete, so a failed save leaves
// the old file whole; every failure names its cause in the error text.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "formats/xml/xml_output.h"
#include "formats/xml/xml_text.h"

class CKVDocument;
class CKVGeometry;
class CKVMasterGroup;
class CKVPaint;
class CKVPage;
class CKVProperty;
class CKVSegment;
class CKVServiceObj;
class CKVResourceData;
class CKVScriptLevel;
class CKVSIOwner;
class CKVSmartConnector;
class CKVStyle;
class CKVText;
class CKVTextBlockFormat;
class CKVCharacterRow;
class CKVParagraphRow;
class KV_COLOR;

// A cell of a fixed element table: the element's name and the owner's property id.
struct KVXmlCellName {
  const char* name;
  int32_t id;
};

class CKVXmlArch {
 public:
  // Error codes (GetErrorCode).
  static constexpr int32_t kErrorNone = 0;
  static constexpr int32_t kErrorNoDocument = 1;
  static constexpr int32_t kErrorWriteFile = 3;
  static constexpr int32_t kErrorOutOfMemory = 4;
  // The format version the writer puts on the root element.
  static constexpr int32_t kFormatVersion = 201;

  CKVXmlArch();
  ~CKVXmlArch();
  CKVXmlArch(const CKVXmlArch&) = delete;
  CKVXmlArch& operator=(const CKVXmlArch&) = delete;

  // Saves the document (null: the one attached before) to path. False when nothing usable was
  // saved; the old file at path is then unchanged and GetErrorText says why.
  bool Write(CKVDocument* document, std::u16string_view path);
  // Writes the document's XML to a sink instead of a file (the save itself uses this).
  bool WriteTo(CKVDocument* document, const CKVXmlOutput::Sink& sink);

  // A document replaces the attached one, null keeps it; false when none is attached afterwards.
  // Empties the list of fonts met.
  bool AttachDocument(CKVDocument* document);
  CKVDocument* GetDocument() const { return m_document; }

  int32_t GetErrorCode() const { return m_errorCode; }
  // The failure with its cause: "Can not write file %s!" and the system's reason on the next
  // line for a failed write.
  std::u16string GetErrorText() const;
  // What the save had to change to write the document (texts with characters XML cannot hold);
  // empty when nothing.
  const std::u16string& GetWarnings() const { return m_warnings; }

 private:
  // ---- the document (xml_document_writer.cpp) ----
  void WriteDocument();
  void WriteDocumentProperties();
  void WriteDocumentSettings();
  void WritePageSettings();
  void WriteDefaultSettings();
  void WriteExportSettings();
  void WritePrintSetup();
  void WriteLayers();
  void WriteStyles();
  void WriteStyle(CKVStyle& style);
  void WritePages();
  void WritePage(CKVPage& page);
  void WriteContainer(CKVMasterGroup& container);
  void WriteServiceObject(CKVServiceObj& service);
  void WriteDocumentTables();
  void WriteHyperLinks();

  // ---- shapes (xml_shape_writer.cpp) ----
  void WriteShape(CKVPaint& paint);
  // The shape's placement cells, or with text set the text block's own.
  void WriteTransform(CKVSIOwner& owner, bool text);
  void WriteMisc(CKVPaint& paint);
  void WriteProtection(CKVPaint& paint);
  void WriteRowSections(CKVPaint& paint);
  void WriteFillFormat(CKVSIOwner& owner);
  void WriteLineProperties(CKVSIOwner& owner);
  void WriteGeometries(CKVPaint& paint);
  void WriteGeometryRow(CKVSIOwner& owner, CKVSegment& row, int32_t number);
  void WriteRouteGeometry(CKVSmartConnector& connector);
  void WriteEndPoints(CKVPaint& paint);
  void WriteText(CKVText& text);
  // Text formats of a text block's rows (owner the text, number from 1) or of the document's
  // defaults (no owner, number -1: no IX).
  void WriteParagraph(CKVParagraphRow& row, CKVSIOwner* owner, int32_t number);
  void WriteCharacter(CKVCharacterRow& row, CKVSIOwner* owner, int32_t number);
  void WriteTextBlock(CKVTextBlockFormat& format, CKVSIOwner* owner);
  void WriteTheText(CKVText& text);

  // ---- scripts and binary payloads (xml_payload_writer.cpp) ----
  // The level's source text, when it has one.
  void WriteScriptElement(const CKVScriptLevel& level);
  // One base64 line per piece of the bytes at the current depth, then a line feed.
  void WriteBase64Payload(const uint8_t* bytes, size_t length);
  // Closes the start tag left open, writes the payload one level deeper and the end tag. With
  // lineAfterTag the start tag ends its line, so an empty line comes before the payload.
  void EndPayloadElement(std::string_view name, const uint8_t* bytes, size_t length, bool lineAfterTag);
  // The document's preview, drawn anew first when it is made at every save.
  void WritePreviewPicture();
  void WriteResources();
  void WriteResourcePayload(CKVResourceData& data);
  // A picture's ResID when it shows shared data.
  void WritePictureResource(CKVPaint& paint);
  void WriteOleData(CKVPaint& paint);

  // ---- cells and values (xml_cell_writer.cpp) ----
  // One property cell; nothing when the cell is missing or its value text is empty.
  void WriteCellElement(std::string_view name, CKVProperty* cell, CKVSIOwner* owner);
  // The cell of that property id of the owner (row and section -1 for a plain cell).
  void WriteOwnerCell(std::string_view name, CKVSIOwner& owner, int32_t id, int32_t row = -1,
                      int32_t section = -1);
  // The owner's cells of one table, in table order (row -1 for plain cells).
  void WriteCells(CKVSIOwner& owner, const KVXmlCellName* cells, size_t count, int32_t row);
  template <size_t N>
  void WriteCells(CKVSIOwner& owner, const KVXmlCellName (&cells)[N], int32_t row) {
    WriteCells(owner, cells, N, row);
  }
  // The cell's text form in the file (before escaping); empty for event cells.
  std::u16string GetCellValueText(const CKVProperty& cell);
  // The formula in id form, as the formula engine prints it; empty without one.
  std::u16string GetCellFormulaText(CKVProperty& cell, CKVSIOwner* owner);
  void MarkPaletteColor(const KV_COLOR& color);
  int32_t GetFontIndex(int32_t fontId);
  // Escapes a text; a failure of the encoder ends the write as out of memory.
  std::string Escape(std::u16string_view text, bool attribute);
  void TextAttribute(std::string_view name, std::u16string_view text);
  void TextElement(std::string_view name, std::u16string_view text);
  void IntElement(std::string_view name, int64_t value);
  void DoubleElement(std::string_view name, double value);

  void Fail(int32_t code, std::u16string cause);
  void BuildWarnings();

  CKVDocument* m_document = nullptr;
  CKVXmlOutput* m_output = nullptr;  // while a write runs
  std::u16string m_path;
  int32_t m_errorCode = kErrorNone;
  std::u16string m_errorCause;
  std::u16string m_warnings;
  std::vector<int32_t> m_fontsMet;
  std::vector<bool> m_paletteUsed;
  KVXmlTextRepairs m_repairs;
};
