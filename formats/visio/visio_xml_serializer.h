// The reader of Visio XML drawings (.vdx): the element handlers of the Visio tag set call it
// while the archive parses, and it builds the document in file order: document properties and
// settings, colours, fonts, layers, styles, a library of the drawing's masters, pages with
// shapes, groups, text, pictures and glued connectors. Each group of operations below lives in
// its own source file, named in its heading.
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "formats/visio/visio_cell_values.h"
#include "formats/visio/visio_geometry_reader.h"
#include "formats/visio/visio_page_records.h"
#include "formats/visio/visio_shape_context.h"
#include "formats/visio/visio_style_sheets.h"
#include "formats/xml/archive/xml_model_serializer.h"
#include "model/drawables/paint/paint.h"

class CKVGroup;
class CKVMasterObject;
class CNewParamCell;
class CVisioShape;

class CVisioXmlSerializer : public CKVXmlSerializer, public KVVisioGeometryReader {
 public:
  CVisioXmlSerializer();
  ~CVisioXmlSerializer() override;
  CVisioXmlSerializer(const CVisioXmlSerializer&) = delete;
  CVisioXmlSerializer& operator=(const CVisioXmlSerializer&) = delete;

  // ---- entry points and the end of reading (visio_xml_serializer.cpp) ----
  // A whole drawing without an element name; with "DocumentProperties" (from its end handler)
  // the document's information cells.
  bool Read(CNewXmlArch& archive, CKVDocument* document, CTagTable* table,
            std::u16string_view element, CKVProgressInterface* progress) override;
  bool ReadPreview(CNewXmlArch& archive, void** target, CTagTable* table) override;
  // Guides are never read as service objects from a Visio drawing.
  bool BeginService(CNewXmlArch&, std::u16string_view) override { return false; }
  void AfterRead(CKVProgressInterface* progress) override;
  // Every read shape's frame, measured once the whole drawing is read.
  void MeasureReadFrames();
  // The archive a read runs on, null outside one.
  CNewXmlArch* GetArchive() const { return m_archive; }
  void AddWarning(std::string text) override;
  // Rows and tabs beyond the bound are refused with a warning.
  void RefuseRowIndex(int32_t index) override;

  // ---- cell values and units (visio_reader_values.cpp) ----
  bool SetCellValue(CKVProperty* cell, const std::u16string* text, KVPropertyId id,
                    const std::u16string* formula, bool standardFormula) override;
  virtual double LengthToModelAlias(double x, bool toModel);
  virtual double ParentYToModel(double y, bool toModel);
  // The text block's transform section (visio_reader_cells.cpp).
  virtual bool ReadTextXForm(CNewXmlArch& archive, std::u16string_view name);
  virtual double LengthToModel(double x, bool toModel);
  virtual double LocalYToModel(double y, bool toModel);
  virtual double ShapeYToModel(double y, bool toModel);
  virtual double TextYToModel(double y, bool toModel);
  virtual double AngleToModel(double angle);
  virtual double GetUnitsPerInch() { return m_unitsPerInch; }
  KVVisioHeights GetHeights() override;

  // ---- masters, pages and shape identity (visio_reader_shapes.cpp) ----
  bool CanBeginMaster(CNewXmlArch& archive, std::u16string_view name) override;
  bool BeginMaster(CNewXmlArch& archive, std::u16string_view name) override;
  bool EndMasters(CNewXmlArch& archive, std::u16string_view name) override;
  bool EndMaster(CNewXmlArch& archive, std::u16string_view name) override;
  void ResetMaster() override;
  bool BeginPage(CNewXmlArch& archive, std::u16string_view name) override;
  bool EndPage(CNewXmlArch& archive, std::u16string_view name) override;
  bool BeginShape(CNewXmlArch& archive, std::u16string_view name) override;
  void PushShapeRecord() override;
  bool EndShape(CNewXmlArch& archive, std::u16string_view name) override;
  bool EndServiceShape(CNewXmlArch& archive, std::u16string_view name) override;
  void FinishShape() override;
  CKVPaint* GetCurrentObject() override { return m_object; }
  // The current object, or for a group the member that carries the group's own drawing, made
  // when `create` is set.
  CKVPaint* GetDrawingTarget(bool create) override;
  // The record of the innermost open Shape element, or null.
  VisioShapeContext* GetShapeRecord();
  // The per-shape read state of the innermost open shape, or null.
  CVisioShape* GetVisioShape();
  CVisioShape* FindVisioShape(int32_t sheetId, int32_t shapeId);
  // The model id of a Visio shape of the sheet (-1 the page being read), or a kept copy's
  // index -(i + 3); 0 when the sheet has no such shape.
  int32_t FindShapeId(int32_t sheetId, int32_t shapeId) const;
  void RegisterShapeId(int32_t sheetId, int32_t shapeId, int32_t value);
  CVisioShape* CreateShapeRecord(int32_t sheetId, int32_t shapeId, const CVisioShape* master);
  int32_t GetCurrentSheetId() const { return m_currentSheetId; }
  int32_t GetCurrentShapeId() const { return m_currentShapeId; }

  // ---- document settings, pages and layers (visio_reader_pages.cpp) ----
  bool ReadDocumentSettings(CNewXmlArch& archive, std::u16string_view name) override;
  bool ReadPrintSetup(CNewXmlArch& archive, std::u16string_view name) override;
  bool SetColorEntry(int32_t index, std::u16string_view text) override;
  CKVLayer* GetLayer(int32_t index) override;
  // The document layer of the page sheet's Layer element being read: the one an earlier page
  // of the drawing read under the same name, else the layer at the page's own index.
  CKVLayer* GetPageLayer(CNewXmlArch& archive, int32_t index);
  bool ReadLayer(CNewXmlArch& archive, CKVLayer* layer, std::u16string_view name) override;
  bool ReadLayerMember(CNewXmlArch& archive, std::u16string_view name);
  bool ReadPageProps(CNewXmlArch& archive);
  bool ReadPageLayout(CNewXmlArch& archive, std::u16string_view name);
  bool ReadRulerGrid(CNewXmlArch& archive, std::u16string_view name);
  // A page element has made or taken over its page: the page's read record starts.
  void StartPageRecord(CKVPage* page);
  void HarmonizePages();
  void SetDocumentPageSize(double width, double height);

  // ---- style sheets (visio_reader_styles.cpp) ----
  void BeginStyleSheet(int32_t id, const std::u16string* nameU, const std::u16string* name,
                       int32_t lineStyle, int32_t fillStyle, int32_t textStyle);
  bool ReadStyleProp(CNewXmlArch& archive, std::u16string_view name);
  void EndStyleSheet() override;
  void EndStyleSheets() override;
  // The current object takes the style ids of the innermost shape record.
  void ApplyShapeStyles();
  void ApplyStyleFormula(CNewParamCell* kept, std::u16string_view function, CKVProperty* cell,
                         KVPropertyId id, int32_t styleId, CKVPaint* target);
  // A cell that got its value from the file no longer inherits it from a parent style.
  void ForgetPendingStyleCell(CKVProperty* cell);
  void ClearStyleRecords();

  // ---- shape cells and geometry (visio_reader_cells.cpp) ----
  bool ReadXForm(CNewXmlArch& archive, std::u16string_view name) override;
  bool ReadXForm1D(CNewXmlArch& archive, std::u16string_view name) override;
  bool ReadMisc(CNewXmlArch& archive, std::u16string_view name) override;
  bool ReadProtection(CNewXmlArch& archive, std::u16string_view name) override;
  bool ReadLine(CNewXmlArch& archive, std::u16string_view name);
  bool ReadFill(CNewXmlArch& archive, std::u16string_view name);
  bool ReadGroupProps(CNewXmlArch& archive, std::u16string_view name);
  bool ReadHyperlink(CNewXmlArch& archive, std::u16string_view name);
  void ResolvePageLinks();
  bool BeginGeometry(CNewXmlArch& archive, std::u16string_view name) override;
  bool BeginGeometryRow(CNewXmlArch& archive, std::u16string_view name) override;
  bool EndGeometry(CNewXmlArch& archive, std::u16string_view name) override;
  bool EndGeometryRow(CNewXmlArch& archive, std::u16string_view name) override;
  CKVConnectionRow* GetConnectionRow(int32_t index) override;
  CKVConnectionRow* GetConnectionRowById(int32_t id);
  bool ReadConnectionRow(CNewXmlArch& archive, CKVConnectionRow* row,
                         std::u16string_view name) override;
  bool ReadCustomProp(CNewXmlArch& archive, CKVCustomProp* row, std::u16string_view name) override;
  bool ReadControlRow(CNewXmlArch& archive, CKVControlRow* row, std::u16string_view name) override;
  // At a shape's end: keeps the values read into cells whose formulas would recompute them.
  void KeepReadValues(CKVPaint* object);

  // ---- shape text (visio_reader_text.cpp) ----
  void BeginText();
  bool ReadCharRow(CNewXmlArch& archive, CKVCharacterRow* row, std::u16string_view name) override;
  bool ReadParaRow(CNewXmlArch& archive, CKVParagraphRow* row, std::u16string_view name) override;
  bool ReadTextBlock(CNewXmlArch& archive, CKVTextBlockFormat* format,
                     std::u16string_view name) override;
  bool ReadTab(CNewXmlArch& archive, CKVTabStop* tab, std::u16string_view name) override;
  bool ReadTextRun(CNewXmlArch& archive, std::u16string_view name) override;
  bool ReadField(CNewXmlArch& archive, std::u16string_view name);
  void MarkCharRowDeleted(int32_t index);
  void MarkParaRowDeleted(int32_t index);
  // At a shape's end: removes the rows marked deleted and puts an instance's own field values
  // into the text it took over from its master.
  void FinishShapeText(const VisioShapeContext& record, const CVisioShape* shape);

  // ---- connects (visio_reader_connects.cpp) ----
  bool ReadConnect(CNewXmlArch& archive, std::u16string_view name);
  bool GlueConnect(int32_t fromId, int32_t toId, const std::u16string& fromCell, int32_t fromPart,
                   const std::u16string& toCell, int32_t toPart);

  // ---- foreign data and master icons (visio_reader_foreign.cpp) ----
  bool ReadForeignData(CNewXmlArch& archive, std::u16string_view name);
  bool ReadMasterIcon(CNewXmlArch& archive, CKVMasterObject* master);

  // ---- writing (visio_writer.cpp; the sections in visio_writer_*.cpp) ----
  // Writes the document as a Visio drawing and closes the archive, which then replaces the
  // target whole. False when the file could not be made or a write failed: the archive's errors
  // say why and a file already there stays as it was.
  bool Write(CNewXmlArch& archive, CKVDocument* document) override;

 protected:
  // ---- shape identity's own steps (visio_reader_shapes.cpp) ----
  // The document's first page, where a master's shapes are built until the master ends.
  CKVPage* GetWorkbenchPage();
  void OpenWorkbench();
  // A shape made at the top of a master is remembered as one of the master's.
  void NoteMadeShape();
  // The master's shapes taken off the workbench, grouped when there are several; null for none.
  CKVPaint* TakeMasterPaints();
  // Where each of the master's shapes stands inside its content, for the instances' sub-shapes.
  void KeepMasterPaths(CKVPaint& content);
  void ForgetPageShapes();
  CKVPaint* CopyIntoContainer(CKVPaint& source);
  // What an instance of the master of that sheet copies; null when there is nothing.
  CKVPaint* FindMasterSource(int32_t sheetId);
  // The kept copy of a map value -(i + 3), or null.
  CKVPaint* FindMasterCopy(int32_t value);
  bool BeginInstance(CNewXmlArch& archive, std::u16string_view name, bool deleted);
  bool BeginSubShape(CNewXmlArch& archive, int32_t masterShape, bool deleted);
  bool BeginOwnShape(CNewXmlArch& archive, int32_t kind, bool deleted);
  void RemoveInstanceMember(CKVGroup& group, int32_t index);
  // Which member of a fresh instance copy stands for which of the master's sub-shapes.
  void MapInstanceMembers(CKVPaint& instance);

  // ---- state of the entry points, units and shape identity ----
  CNewXmlArch* m_archive = nullptr;
  // Whether the read met the VisioDocument element.
  bool m_sawDrawing = false;
  double m_unitsPerInch = 254.0;
  // One record per open Shape element, innermost last.
  std::deque<VisioShapeContext> m_shapeStack;
  // Copies of master shapes kept for instances (embedded objects taken out of a master).
  std::vector<std::unique_ptr<CKVPaint>> m_masterCopies;
  // Sheet id (-1 the page being read) -> Visio shape id -> model object id or -(i + 3).
  std::map<int32_t, std::map<int32_t, int32_t>> m_shapeIds;
  std::map<int32_t, std::map<int32_t, std::unique_ptr<CVisioShape>>> m_visioShapes;
  int32_t m_currentSheetId = -1;
  int32_t m_currentShapeId = 0;
  int32_t m_currentMasterRef = -1;
  CKVMasterObject* m_currentMaster = nullptr;
  // The paints the open master's top-level shapes made on the workbench page.
  std::vector<CKVPaint*> m_masterPaints;
  // Master sheet id -> Visio shape id -> group indexes down to the shape inside the content.
  std::map<int32_t, std::map<int32_t, std::vector<int32_t>>> m_masterPaths;
  // Visio shape id in the master -> its copy in the instance being read.
  std::map<int32_t, CKVPaint*> m_instanceMembers;
  // The object being read around a guide, current again when the guide ends.
  CKVPaint* m_guideOwner = nullptr;
  bool m_endingGuide = false;

  // ---- state of document settings, pages and layers ----
  // The document layer index of the current page's first layer. The first page's first layer
  // is the document's first, so a drawing saved here reads back with the layers it had.
  int32_t m_layerBase = 0;
  // One record per page read, in page order, until the pages are harmonised.
  std::vector<VisioPageRecord> m_pageRecords;
  // The ids of the layers read from the drawing's pages by name, the first of each name.
  std::map<std::u16string, int32_t> m_readLayerIds;

  // ---- state of style sheets ----
  KVVisioStyleSheets m_styleSheets;
  // The style sheet being read, null outside StyleSheet.
  KVVisioStyleRecord* m_currentStyleRecord = nullptr;

  // ---- state of shape cells and geometry ----
  // Hyperlinks to a page by its name, by link id, until the pages are read.
  std::map<int32_t, std::u16string> m_pageLinkNames;

  // ---- state of shape text ----
  // The character and paragraph rows whose runs are open, -1 for none.
  int32_t m_charRunIndex = -1;
  int32_t m_paraRunIndex = -1;

  // ---- state of connects ----

  // ---- state of foreign data ----
};
