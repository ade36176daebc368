// The native XML archive: saves a whole document as a .kvx XML file. The file is written through
// a temporary file beside the target and renamed over it once complete, so a failed save leaves
// the old file whole; every failure names its cause in the error text.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "formats/xml/reader/xml_read_state.h"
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
class CKVXmlSlotTable;
class CKVLibrary;
class CKVMasterGroup;
class CKVTextBlockFormat;
class CKVCharacterRow;
class CKVParagraphRow;
class KV_COLOR;
class CKVProgressInterface;
struct KV_DRECT;
struct KVXmlValueSlot;
struct KVPreviewBitmap;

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
  // The parser refused the file; the error text names its message with line and column.
  static constexpr int32_t kErrorParser = 2;
  static constexpr int32_t kErrorWriteFile = 3;
  static constexpr int32_t kErrorOutOfMemory = 4;
  // A load failed after its parse ("XML Parser was unexpectedly terminated").
  static constexpr int32_t kErrorUnexpected = 468;
  // A read that failed without a message of its own.
  static constexpr int32_t kErrorNoInformation = 5;
  // The document's groups nest deeper than a reader takes; nothing was saved.
  static constexpr int32_t kErrorNestedTooDeep = 6;
  // The format version the writer puts on the root element.
  static constexpr int32_t kFormatVersion = 201;

  CKVXmlArch();
  virtual ~CKVXmlArch();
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

  // ---- reading (reader/xml_load.cpp) ----
  // The preferences and folders the next load follows.
  KVXmlLoadSettings& GetLoadSettings() { return m_loadSettings; }
  // Reads the file at path into the document (which should hold nothing yet). False means the
  // document is to be discarded; GetErrorText says why. Problems that do not stop the load are
  // in GetLoadWarnings.
  bool Read(CKVDocument* document, std::u16string_view path);
  // The same for a file already in memory; path names it in the title and the log.
  bool ReadBytes(CKVDocument* document, std::string_view bytes, std::u16string_view path);
  // Reads only the document properties of the file (for previews) into a new document; null
  // when no document could be made.
  std::unique_ptr<CKVDocument> ReadPropertiesOnly(std::u16string_view path);
  // The preview picture kept in the file's document properties; null when it has none.
  std::unique_ptr<KVPreviewBitmap> ReadFileProperties(std::u16string_view path);
  // The warnings of the last load, with their lines, in the order met.
  const std::vector<KVXmlLoadWarning>& GetLoadWarnings() const { return m_loadWarnings; }
  // The text the messages dialog shows: each warning on a line of its own after the line of the
  // file it was met on, cut after 65,535 characters.
  std::u16string GetLoadWarningsText() const;
  // Whether the caller shows the messages dialog after this load.
  bool ShouldShowLoadWarnings() const;
  // The libraries the file defined; the caller keeps or closes them.
  std::vector<std::unique_ptr<CKVLibrary>> TakeLibraries();
  // The state shared by the reading operations; null outside a load.
  KVXmlReadState* GetReadState() { return m_read.get(); }

  // ---- warnings and the load steps (reader/xml_load.cpp) ----
  // A line of -1 is the parser's current line; logOnly keeps the text out of the dialog.
  void AddWarning(std::string text, int32_t line = -1, bool logOnly = false);
  // The text of a program string (468-489); "Must be message with ID %d here" when none.
  void AddWarningById(int32_t stringId, int32_t line = -1, bool logOnly = false);
  // Called by the root element for a `Template` attribute: the file is looked for inside the
  // templates folders only; a name outside them or not found is a warning.
  void ApplyTemplate(std::string_view name);
  // The file a document names, inside one of the folders (absolute names too); empty when none.
  static std::filesystem::path FindFileInFolders(std::string_view name,
                                                 const std::vector<std::filesystem::path>& folders);
  void ApplyOldFormatDefaults();
  // The steps after the parse. ImportReadTables brings the file's fonts, hyperlinks and styles
  // into the document and renumbers what names them.
  void ImportReadTables();
  void IndexDocument(CKVProgressInterface* progress);
  void FinishReading();
  void FinishRead();
  // Whether the current read takes section n (off only in a properties-only read).
  bool IsXmlSectionEnabled(int32_t n) const;

  // ---- cells and formulas from elements (reader/xml_cell_reading.cpp) ----
  // Value only; true when the element was present.
  bool SetDoubleValue(CKVProperty* cell, const KVXmlValueSlot* element);
  bool SetTextValue(CKVProperty* cell, const KVXmlValueSlot* element);
  bool SetIntegerValue(CKVProperty* cell, const KVXmlValueSlot* element);
  // Value and, with formulaWanted, the element's formula queued for after the parse ("#" when
  // it has none, which removes a formula the cell holds). True when the element was present
  // (colours: when the colour text was valid).
  bool ReadDoubleCell(CKVProperty* cell, const KVXmlValueSlot* element, KVPropertyId id,
                      bool formulaWanted = true);
  bool ReadFloatCell(CKVProperty* cell, const KVXmlValueSlot* element, KVPropertyId id,
                     bool formulaWanted = true);
  bool ReadBoolCell(CKVProperty* cell, const KVXmlValueSlot* element, KVPropertyId id,
                    bool formulaWanted = true);
  bool ReadLongCell(CKVProperty* cell, const KVXmlValueSlot* element, KVPropertyId id,
                    bool formulaWanted = true);
  bool ReadIndexCell(CKVProperty* cell, const KVXmlValueSlot* element, KVPropertyId id,
                     bool formulaWanted = true);
  bool ReadShortCell(CKVProperty* cell, const KVXmlValueSlot* element, KVPropertyId id,
                     bool formulaWanted = true);
  bool ReadByteCell(CKVProperty* cell, const KVXmlValueSlot* element, KVPropertyId id,
                    bool formulaWanted = true);
  bool ReadColorCell(CKVProperty* cell, const KVXmlValueSlot* element, KVPropertyId id,
                     bool formulaWanted = true);
  bool ReadTextCell(CKVProperty* cell, const KVXmlValueSlot* element, KVPropertyId id,
                    bool formulaWanted = true);
  bool ReadShapeTextCell(CKVProperty* cell, const KVXmlValueSlot* element, KVPropertyId id,
                         bool formulaWanted = true);
  // Sets the queued formulas (after renumbering the duplicate ids); a text that does not compile
  // leaves the value read and is reported with its object, cell and text.
  void ApplyPendingFormulas(CKVProgressInterface* progress);
  double ToModelUnits(double value, std::string_view unitName) const;
  // A colour text of the file ("12", "-7", "0, 1", "RGB(1,2,3)", "CMYK(1,2,3,4)"); false for
  // any other text.
  bool ParseColorText(std::string_view text, KV_COLOR& color) const;

  // ---- layers, pages, objects, masters and libraries (reader/xml_object_reading.cpp,
  // reader/xml_master_reading.cpp) ----
  void BeginPage(int32_t id, const char* name, const char* background, const char* backPage,
                 const char* viewScale, const char* viewCenterX, const char* viewCenterY);
  void ReadLayer(CKVXmlSlotTable& slots);
  virtual void CreateObject(int32_t id, int32_t subId, int32_t kindCode, const char* name);
  bool CreateFromMaster(const char* masterName, const char* libraryName, int32_t id, int32_t subId,
                        int32_t masterId);
  void CreateUnknownShape(const char* type);
  CKVPaint* CreatePlaceholderShape(std::u16string_view text, const KV_DRECT* rectangle,
                                   CKVMasterGroup* container);
  void EndShapeList();
  void CreateServiceObject(CKVXmlSlotTable& slots);
  void BeginLibrary();
  void EndLibrary();
  void BeginMaster();
  void ReadMasterAttributes(CKVXmlSlotTable& slots, int32_t flag);
  void EndMaster();
  void ReadLibraryTitle(CKVXmlSlotTable& slots);
  void ReadLibrarySubject(CKVXmlSlotTable& slots);
  void ReadLibraryAuthor(CKVXmlSlotTable& slots);
  void ReadLibraryCompany(CKVXmlSlotTable& slots);
  void ReadLibraryDesc(CKVXmlSlotTable& slots);
  // The new object takes the old one's place in its container; the old one is kept until the
  // read ends. False when the old object is in no container.
  virtual bool ReplaceObject(CKVPaint* oldObject, std::unique_ptr<CKVPaint> newObject);
  CKVPaint* FindExistingObject(int32_t id, int32_t subId);
  CKVPaint* FindChildBySubId(CKVMasterGroup& children, int32_t subId);
  // The object joins the container (and, under `Pages`, the list of page objects); null when
  // there is no container.
  CKVPaint* AddToContainer(std::unique_ptr<CKVPaint> object, CKVMasterGroup* container);
  CKVLibrary* FindLibrary(std::string_view name);
  // A `MasterLibrary` naming a library file inside the library folders: read once per load.
  CKVLibrary* LoadLibraryFile(std::string_view name);
  CKVPaint* CopyMasterContent(CKVPaint& content, CKVMasterGroup& container, int32_t id,
                              int32_t subId);
  void SetDefaultLayer(CKVPaint* object);
  static bool IsValidId(int32_t id) { return id > 0; }
  void CreateScratchDocument();
  void DeleteScratchDocument();
  CKVPage* GetScratchPage(CKVDocument* document);

  // ---- scripts (reader/xml_script_reading.cpp): stored, never run while loading ----
  void ReadDocumentScript(std::string_view text);
  void ReadPageScript(std::string_view text);
  void ReadShapeScript(std::string_view text);

  // ---- geometry rows and routes (reader/xml_read_geometry.cpp) ----
  // Selects section index - 1, or appends a new section when the index names none.
  void BeginGeometry(int32_t index);
  void ReadGeometryVisible(CKVXmlSlotTable& slots);
  void ReadGeometryFilled(CKVXmlSlotTable& slots);
  // For a smart connector these two are route points, not outline rows.
  virtual void AddStartRow(CKVXmlSlotTable& slots);
  virtual void AddLineToRow(CKVXmlSlotTable& slots);
  void AddArcToRow(CKVXmlSlotTable& slots);
  void AddEllipseToRow(CKVXmlSlotTable& slots);
  void AddSplineStartRow(CKVXmlSlotTable& slots);
  void AddSplineKnotRow(CKVXmlSlotTable& slots);
  // The row of the current section at the element's IX, replaced when of another kind, or a new
  // last row; null without a section or for an object without geometry.
  CKVSegment* AddGeomSegment(CKVXmlSlotTable& slots, int32_t kind);
  // Raises the archive error kArchiveErrorBadRowKind for a kind no row class has.
  std::unique_ptr<CKVSegment> CreateGeomSegment(int32_t kind);
  virtual void AddRoutePoint(CKVXmlSlotTable& slots);
  void AddPendingRoute(double x, double y, CKVSmartConnector* connector);
  // A route for a smart connector that brought no points, from its end points.
  void DeriveRouteFromGeometry(CKVSmartConnector& connector);
  void EndShape();
  // Gives the connectors the route points read for them, once every object exists.
  virtual void ApplyPendingRoutes();

  // ---- object sections (reader/xml_read_sections.cpp: transform, end points, switches, locks,
  // layer and double click; the others still in xml_read_pending.cpp) ----
  void ReadShapeTransform(CKVXmlSlotTable& slots);
  void ReadEndPoints(CKVXmlSlotTable& slots);
  void ReadConnectInfo(CKVXmlSlotTable& slots);
  void ReadMisc(CKVXmlSlotTable& slots);
  void ReadProtection(CKVXmlSlotTable& slots);
  void ReadLayerIndex(CKVXmlSlotTable& slots);
  void ReadDblClick(CKVXmlSlotTable& slots);
  void ReadActionDblClick(CKVXmlSlotTable& slots);
  void ReadActionRow(CKVXmlSlotTable& slots);
  void ReadCustomPropRow(CKVXmlSlotTable& slots);
  void ReadControlRow(CKVXmlSlotTable& slots);
  void ReadVariableRow(CKVXmlSlotTable& slots);
  void ReadConnectionRow(CKVXmlSlotTable& slots);
  void ReadShapeFill(CKVXmlSlotTable& slots);
  void ReadShapeShadow(CKVXmlSlotTable& slots);
  void ReadLineProperties(CKVXmlSlotTable& slots);
  void ReadShapeHyperlink(CKVXmlSlotTable& slots);
  void ReadShapeDescription(CKVXmlSlotTable& slots);

  // ---- text, default formats and styles (reader/xml_read_text.cpp) ----
  // The format readers shared by object text, the defaults and styles; formulas only for an
  // object's cells. ReadCharacterCells tells whether any of its elements was there.
  void ReadParagraphCells(CKVXmlSlotTable& slots, CKVParagraphRow& row, bool formulas);
  bool ReadCharacterCells(CKVXmlSlotTable& slots, CKVCharacterRow& row, bool formulas);
  void ReadTextBlockCells(CKVXmlSlotTable& slots, CKVTextBlockFormat& format, bool formulas);
  void ReadTextTransform(CKVXmlSlotTable& slots);
  void ReadParagraphRow(CKVXmlSlotTable& slots);
  void ReadCharacterRow(CKVXmlSlotTable& slots);
  void ReadShapeTextBlock(CKVXmlSlotTable& slots);
  void ReadShapeText(CKVXmlSlotTable& slots);
  void ReadTabRow(CKVXmlSlotTable& slots);
  void ReadDefaultSettings(CKVXmlSlotTable& slots);
  void ReadDefaultLinePen(CKVXmlSlotTable& slots);
  void ReadDefaultFill(CKVXmlSlotTable& slots);
  void ReadDefaultShadow(CKVXmlSlotTable& slots);
  void ReadDefaultParagraph(CKVXmlSlotTable& slots);
  void ReadDefaultCharacter(CKVXmlSlotTable& slots);
  void ReadDefaultTextBlock(CKVXmlSlotTable& slots);
  void BeginStyle(CKVXmlSlotTable& slots);
  void ReadStyleLinePen(CKVXmlSlotTable& slots);
  void ReadStyleLineEnds(CKVXmlSlotTable& slots);
  void ReadStyleFill(CKVXmlSlotTable& slots);
  void ReadStyleShadow(CKVXmlSlotTable& slots);
  void ReadStyleParagraph(CKVXmlSlotTable& slots);
  void ReadStyleCharacter(CKVXmlSlotTable& slots);
  void ReadStyleTextBlock(CKVXmlSlotTable& slots);
  // The style the elements inside a `Style` fill; null inside a duplicate.
  CKVStyle* GetCurrentStyle();

  // ---- document properties, settings and tables (reader/xml_read_document.cpp) ----
  void ReadDocumentText(CKVXmlSlotTable& slots, int32_t tag, KVPropertyId id);
  void ReadBuildNumberCreated(CKVXmlSlotTable& slots);
  void ReadBuildNumberEdited(CKVXmlSlotTable& slots);
  void ReadDocumentTitle(CKVXmlSlotTable& slots);
  void ReadDocumentSubject(CKVXmlSlotTable& slots);
  void ReadDocumentAuthor(CKVXmlSlotTable& slots);
  void ReadDocumentCompany(CKVXmlSlotTable& slots);
  void ReadDocumentDesc(CKVXmlSlotTable& slots);
  void ReadDocumentSettings(CKVXmlSlotTable& slots);
  void ReadPageSettings(CKVXmlSlotTable& slots);
  void ReadExportSettings(CKVXmlSlotTable& slots);
  void ReadPrintSetup(CKVXmlSlotTable& slots);
  void ReadColorEntry(CKVXmlSlotTable& slots);
  void ReadFontEntry(CKVXmlSlotTable& slots);
  void ReadHyperlinkEntry(CKVXmlSlotTable& slots);
  // Null data: the text was not valid base64.
  void ReadPreviewPicture(const std::optional<std::vector<uint8_t>>& data, CKVXmlSlotTable& slots);

  // ---- resources, pictures and embedded data (reader/xml_read_resources.cpp) ----
  void BeginResource(CKVXmlSlotTable& slots);
  void ReadRasterResource(const std::optional<std::vector<uint8_t>>& data, CKVXmlSlotTable& slots);
  void ReadPictResource(const std::optional<std::vector<uint8_t>>& data, CKVXmlSlotTable& slots);
  void ReadVectorResource(const std::optional<std::vector<uint8_t>>& data, CKVXmlSlotTable& slots);
  void ReadMetafileResource(const std::optional<std::vector<uint8_t>>& data,
                            CKVXmlSlotTable& slots);
  void ReadOleData(const std::optional<std::vector<uint8_t>>& data, CKVXmlSlotTable& slots);
  void BindPictureResource(std::string_view resourceId);
  // Indexing: the resources read join the document and the pictures that use them.
  void AddPendingResources();
  // The entry of a resource id of the file, made empty when first named.
  KVXmlPendingResource& GetPendingResource(int32_t id);

 private:
  // The data of the `ResData` being read when it is of that kind; otherwise a warning and null.
  template <class Data>
  Data* CurrentResourceData();
  void ReadDefaultBrush(CKVXmlSlotTable& slots, bool shadow);
  void ReadStyleBrush(CKVXmlSlotTable& slots, bool shadow);

  // ---- load steps (reader/xml_load.cpp) ----
  bool RunRead(CKVDocument* document, std::u16string_view path,
               const std::function<bool(CKVXmlReaderEngine&)>& parse);
  void PrepareRead(CKVDocument* document);
  // An exception after the parse: the load fails as unexpectedly terminated.
  void FailUnexpectedly();
  void BeginReading();
  void OpenLoadLog();
  void CloseLoadLog();
  // Queues the element's formula for the cell of the current object (or page).
  void QueueFormula(CKVProperty* cell, const KVXmlValueSlot& element, KVPropertyId id);
  void QueueFormulaFor(CKVSIOwner* owner, CKVProperty* cell, const KVXmlValueSlot& element,
                       KVPropertyId id);
  CKVSIOwner* GetFormulaOwner() const;
  // Gives the ids met twice fresh numbers and brings the document's index of ids up to date.
  void SettleRenumberedIds();
  // Registers the object under its file id; warns of a duplicate.
  void RegisterReadObject(CKVPaint* object, int32_t id, bool warnDuplicate);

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
  // The bytes as one base64 text in lines at the current depth, then a line feed.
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
  // Escapes a text straight into the output, failing the same way.
  void AppendEscaped(std::u16string_view text, bool attribute);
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

  // ---- reading ----
  KVXmlLoadSettings m_loadSettings;
  std::unique_ptr<KVXmlReadState> m_read;  // during a load
  bool m_propertiesOnly = false;
  std::vector<KVXmlLoadWarning> m_loadWarnings;
  std::vector<std::unique_ptr<CKVLibrary>> m_librariesRead;
  CUnitsManager m_units;
  CSafeIDManager m_ids;
};

// Registers every tag of the format with its callbacks, which call the archive's reading
// operations.
void BuildNativeTagTable(CKVXmlReaderEngine& engine, CKVXmlArch& archive);
