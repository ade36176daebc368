// The document as far as the model foundation needs it: its kind, its undo history, its layers
// and its style operations. Pages and views come with the document model.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "model/cells/objects/change_tracker.h"
#include "model/cells/objects/commands/command_history.h"
#include "model/cells/objects/document_services.h"
#include "model/cells/objects/pointer_index.h"
#include "model/document/layer.h"
#include "model/document/containers/master_doc.h"
#include "model/cells/ref_cells.h"
#include "model/text/document_text_defaults.h"
#include "script/script_level.h"

class CKVCommand;
class CKVCommonObj;
class CKVDocProps;
struct KVPreviewBitmap;
class CKVDocumentDefaults;
struct KVDocumentFileState;
class CKVGlueIndex;
struct KVDocumentTextDefaults;
class CKVGroup;
class CKVMasterGroup;
class CKVPaint;
class CKVShape;
class CKVPicture;
class CKVRasterPicture;
class CKVView;
class CKVVFPicture;
struct KVGroupMemberPlace;

struct KVPackedObjectSet;

class CKVDocument : public CKVMasterDoc,
                    public CKVScriptLevel,
                    public CKVDocumentServices,
                    public CKVTextDefaultsSource,
                    public CKVResourceSource {
 public:
  CKVDocument();
  ~CKVDocument() override;

  CKVDocument* AsDocument() override { return this; }
  bool IsKindOf(int32_t kind) const override { return KVKindTreeContains(kKindDocument, kind); }
  int32_t GetKindCode() const override { return kKindDocument; }
  // The document body after the file header: preview, security, information, settings,
  // resources, pages, styles, index tables, script and extra texts. Loading empties the
  // document first; damaged data raises the archive's read error.
  void Serialize(CKVBinArch& archive) override;
  // What the document keeps for its file (save flags, creator, preview, users, grid, export).
  KVDocumentFileState& GetFileState() { return *m_fileState; }
  // Removes the pages, layers and styles, and forgets the undo history.
  void ResetContents();
  // Once a whole body is read: connectors resolve their glue formulas against the objects now
  // present, and every page's members queue their cells for recalculation.
  void AfterLoad();

  CKVDocument* GetDocument() override { return this; }
  CKVSIOwner& AsCellOwner() override { return *this; }
  // The document's own script sees it as `thisDoc` (class DOCUMENT).
  bool RegisterSymbols() override;
  CKVChangeTracker* GetChangeTracker() override { return &m_tracker; }

  CKVCommandHistory& GetHistory() override { return m_history; }
  // The line, fill, shadow and line ends new objects take.
  CKVDocumentDefaults& GetDefaults() override { return *m_defaults; }
  CKVResourceTable& GetResources() override { return CKVMasterDoc::GetResources(); }
  // The character, paragraph and text-block format new text takes.
  KVDocumentTextDefaults& GetTextDefaults() override { return *m_textDefaults; }

  // ---- page setup and document settings ----
  // Each setter records its inverse in the open user action with `record`; unchanged values
  // record nothing. Page-size changes write `DocPageSizeX` and `DocPageSizeY` again.
  CKVDocProps& GetDocProps() { return *m_props; }
  double GetPageWidth() const override { return m_pageSizeX.GetDouble(); }
  double GetPageHeight() const override { return m_pageSizeY.GetDouble(); }
  void SetPageSizeKind(int32_t kind, bool record);
  void SetStandardPaper(int32_t index, bool record);
  // The texts are lengths in the document unit.
  void SetCustomPaper(const std::u16string& width, const std::u16string& height, bool record);
  // The stored paper size, its smaller side as width for a portrait paper.
  void SetPrinterPaper(bool record);
  // The printer paper kept for a page that follows it (tenths of a millimetre); a page that
  // follows it takes the new size.
  void SetStoredPaperSize(int32_t width, int32_t height, bool record);
  void SetPageOrientation(int32_t orientation, bool record);
  // The page becomes a custom size around every drawable of every page, and the drawables
  // move so that the drawing starts at the page origin. Nothing for an empty drawing.
  void FitPageToDrawing(bool record);
  // Records the command that brings the current paper back.
  void RecordPaperUndo(CKVCommandHistory* history);
  // The print layout, one command each (30-37, and 22 for the backgrounds flag), and the preview
  // kind (38).
  enum class PrintSetting : int32_t {
    kUsePlacing = 30,
    kPlacementMethod,
    kSizeType,
    kZoom,
    kLayoutInteger,
    kJustification,
    kPaperOrientation,
    kLayoutFlag,
    // Not of the contiguous run: its own command.
    kBackgroundsSeparately = 40,
  };
  double GetPrintSetting(PrintSetting setting) const;
  void SetPrintSetting(PrintSetting setting, double value, bool record);
  void SetPreviewKind(int32_t kind, bool record);
  // The picture saved documents carry (null: none); the document owns it from here on and the
  // step keeps the old one. An equal picture records nothing.
  void SetPreviewPicture(std::unique_ptr<KVPreviewBitmap> picture, bool record);
  // The five descriptive texts, one command each (12-16).
  enum class DocText : int32_t { kTitle = 12, kSubject, kAuthor, kCompany, kDescription };
  std::u16string GetDocText(DocText which);
  void SetDocText(DocText which, const std::u16string& text, bool record);
  // The drawing scale (`DocScale`) is the drawing length of one page unit: what is set is what
  // is read back. Values that are not positive are refused.
  double GetDrawingScale() override { return m_docScale.GetDouble(); }
  bool SetDrawingScale(double scale);
  // Objects made at drawing scale `scale` take this document's: each is scaled by the ratio of
  // the two, keeping the rows its resize behaviour keeps while the ratio stays within the scale
  // limit. Nothing for a scale that is not a positive number.
  void ApplyDrawingScale(std::vector<CKVPaint*>& objects, double scale) override;
  // A predefined ratio (table 0 to 3, a row of it); refused outside the tables.
  void SetScaleRatio(int32_t table, int32_t index, bool record);
  void SetScaleTexts(const std::u16string& page, const std::u16string& drawing, bool record);
  // 0 to 11; refused outside and when unchanged.
  void SetUnit(int32_t unit, bool record);
  void SetUnitSetting(int32_t value, bool record);
  void SetShadowOffset(double x, double y, bool record);
  KV_DPOINT GetShadowOffset() override {
    return {m_shadowOffsetX.GetDouble(), m_shadowOffsetY.GetDouble()};
  }
  int16_t GetSnapSensitivity() const { return m_snapSens.GetShort(); }
  void SetSnapSensitivity(int16_t value, bool record);
  // Above this many moved objects a moved selection snaps by its common box only.
  static constexpr int16_t kDefaultSnapOneByOneLimit = 5;
  int16_t GetSnapOneByOneLimit() const { return m_snapOneByOneLimit; }
  void SetSnapOneByOneLimit(int16_t value) { m_snapOneByOneLimit = value; }
  // Not undoable: a lower limit replayed inside a step could drop that very step.
  void SetUndoLimit(int32_t count);
  // The four numbers the views keep of their window; the history (null: none) keeps the old
  // ones (244). Equal numbers record nothing.
  void SetViewRecord(CKVCommandHistory* history, int32_t a, int32_t b, int32_t c, int32_t d);
  // The view flags word (kView* in document_file_state.h); the rulers bit changes without undo.
  int32_t GetViewFlags() const override;
  void SetRulersVisible(bool on);
  // The point the rulers count from, in model units; (0, 0) in a new document. A point that is
  // not finite is refused (false); another point tells the windows (RulerZeroPointChanged) and,
  // with `record`, leaves the old one to the open user action's undo.
  KV_DPOINT GetRulerZeroPoint() const;
  bool SetRulerZeroPoint(KV_DPOINT point, bool record = false);
  // Moves every object at the top of every page by minus (dx, dy): with a new ruler zero point
  // moved by (dx, dy), the objects keep their place on the page.
  void ShiftAllObjects(double dx, double dy, bool record);
  void SetConnectionPointsShown(bool on) override;
  // The current page as a DXF drawing at the path, through the installed exporter
  // (model/document/dxf_export.h); without one the failure is reported and the answer is false.
  bool ExportDxf(const std::u16string& path);

  // Snap and glue options, one bit each (0x1 to 0x4000 and 0x100000).
  static constexpr int16_t kDefaultSnapSensitivity = 5;
  static constexpr int32_t kDefaultOptionFlags = 0x1 | 0x4 | 0x8 | 0x80 | 0x100000;
  int32_t GetOptionFlags() const { return m_optionFlags.GetInt(); }
  CKVProperty* GetOptionFlagsCell() { return &m_optionFlags; }
  // False for a value that is not one of the option bits.
  bool SetOptionFlag(int32_t flag, bool on, bool record);
  // How the views show the document (kDisplayConnectionPoints).
  int32_t GetDisplayFlags() const override { return m_displayFlags; }
  void SetDisplayFlags(int32_t flags) { m_displayFlags = flags; }

  // Routing of smart connectors.
  int32_t GetMaxNumOfLegs() const override { return m_kneeLimit.GetLong(); }
  void SetMaxNumOfLegs(int32_t value, bool record);
  double GetMinDistToShapes() const override { return m_minDistToShapes; }
  void SetMinDistToShapes(double value, bool record);
  bool GetFlowAroundObjects() const override { return m_connectMode.GetBool(); }
  void SetFlowAroundObjects(bool on, bool record);
  // `ConnectBypassGroups`: connectors route around groups instead of through them.
  bool GetConnectBypassGroups() const override { return m_connectBypassGroups.GetBool(); }
  void SetConnectBypassGroups(bool bypass, bool record);
  int32_t GetLineJumpOrient() const override { return m_lineJumpOrient; }
  void SetLineJumpOrient(int32_t value, bool record);
  int32_t GetLineJumpType() const override { return m_lineJumpType; }
  void SetLineJumpType(int32_t value, bool record);
  double GetLineJumpSize() const override { return m_lineJumpSize; }
  void SetLineJumpSize(double value, bool record);
  int32_t GetSplineSmoothing() const override { return m_splineSmoothing; }
  void SetSplineSmoothing(int32_t value) { m_splineSmoothing = value; }
  CKVProperty* GetPropertyCell(KVPropertyId id, int32_t row, int32_t section,
                               const std::u16string* styleName) override;

  // A new, empty document: the creator text, the default palette, the installed faces and the
  // built-in patterns; the default text in the application's face and the style "Normal" made
  // of every default; the unit, orientation and paper of the application's settings; nine
  // layers (Layer 1 to Layer 9, visible and printable), layer 1 active, one page.
  void InitNewDocument();

  // ---- user actions and their undo ----
  // Every user edit runs between these two; `newGroup` false joins the open action.
  void BeginUserAction(bool newGroup);
  bool EndUserAction(bool refreshViews);
  // Ends a user action that turned out to change nothing (a drag back to where it began): what
  // it recorded is put back, no undo step is kept and the document is not marked modified.
  void DiscardUserAction(bool refreshViews);
  // Replays the step before (after) the position; false when there is none.
  bool Undo();
  bool Redo();
  // The id counters the file keeps, as a step records them around its action.
  KVIdCounters CaptureIdCounters();
  void RestoreIdCounters(const KVIdCounters& counters);
  // Undoes the step at the position without recording and destroys it.
  void RevertLastStep();
  // Replays the step's commands newest first; the step then holds the way back.
  void ApplyCommandGroup(CKVCommandHistory::Group& step);
  // Replays one command, recording the way back while a group is open; the placed object or
  // text block it changed, or null.
  CKVObject* ApplyCommand(CKVCommand& command);
  // A new command that undoes the given one, built from the model's current state without
  // changing it; null for types without an inverse maker.
  std::unique_ptr<CKVCommand> MakeInverseCommand(CKVCommand& command);
  // After a step was replayed.
  virtual void OnAfterReplay() {}
  virtual void RefreshViews() {}

  std::vector<std::unique_ptr<CKVLayer>>& Layers() { return m_layers; }
  int32_t GetLayerCount() const { return static_cast<int32_t>(m_layers.size()); }
  // Null when out of range.
  CKVLayer* GetLayer(int32_t index) const;
  CKVLayer* FindLayerById(int32_t id) const;
  // A missing layer counts as visible, and as neither locked, coloured nor printable.
  bool IsLayerVisible(int32_t id) const override;
  bool IsLayerLocked(int32_t id) const override;
  bool IsLayerColorUsed(int32_t id) const override;
  std::optional<uint32_t> GetLayerColorRgb(int32_t id) override;
  bool IsLayerPrintable(int32_t id) const override;
  bool HasLayer(int32_t id) const override { return FindLayerById(id) != nullptr; }
  // Shows and unlocks the layer first; false when no layer has the id.
  bool SetActiveLayer(CKVCommandHistory* history, int32_t id);
  // Shows or hides, locks or unlocks the layer with the id, and tells the views; false when no
  // layer has the id.
  bool SetLayerVisible(CKVCommandHistory* history, int32_t id, bool on);
  bool SetLayerLocked(CKVCommandHistory* history, int32_t id, bool on);
  // Renames the layer, turns its colour on or off, gives it a colour; false without the layer.
  bool SetLayerName(CKVCommandHistory* history, int32_t id, const std::u16string& name);
  bool SetLayerColored(CKVCommandHistory* history, int32_t id, bool on);
  bool SetLayerColor(CKVCommandHistory* history, int32_t id, const KV_COLOR& color);
  // A new layer "Layer <id>" at the end; its id.
  int32_t AddLayer(CKVCommandHistory* history);
  // False when there is no such layer. With a history the command keeps the layer for undo.
  bool DeleteLayer(CKVCommandHistory* history, int32_t id);
  bool DeleteLayerAt(CKVCommandHistory* history, int32_t index);
  void ClearLayers() { m_layers.clear(); }
  // For readers that bring layers with their own ids: a fresh layer id, and raising the ids
  // handed out later above one read.
  int32_t NewLayerId() { return m_layerIds.AllocateId(); }
  void ReserveLayerId(int32_t id) {
    if (id > m_layerIds.GetHighest()) m_layerIds.Reset(id);
  }
  // The index of the layer in the layer list, -1 when the document does not hold it.
  int32_t FindLayerIndex(const CKVLayer* layer) const;
  int32_t GetActiveLayerId() const override { return m_activeLayerId; }
  void SetActiveLayerId(int32_t id) { m_activeLayerId = id; }

  // Notifications to the document's views and panels.
  virtual void RedrawViews() {}
  // The scale or the unit changed: the rulers show it.
  virtual void RedrawRulers() {}
  // The ruler zero point changed: every drawing window measures from it.
  virtual void RulerZeroPointChanged() {}
  virtual void UpdateLayerPanels() {}
  // The layers changed: a property of one (visible, locked, colour...), or with `structureChanged`
  // which layers there are. The document's layer operations end with it.
  virtual void LayersChanged(bool /*structureChanged*/) {}

  // What the change tracker and the formula engine ask of the document.
  void SetModified(bool) override {}
  void TouchEventTimer() override { TouchDocumentCell(*this, kPropEventTimer); }
  void TouchEventIdle() override { TouchDocumentCell(*this, kPropEventIdle); }
  void UpdateViews() override {}
  void OnObjectChanged(CKVObject*) override {}
  void OnObjectsChanged(const std::vector<CKVSIOwner*>&) override {}
  void ClearGlueQueryCache() override;
  // The links of the glued one-dimensional drawables (model/placed/glue_index.h); made on first use.
  CKVGlueIndex& GetGlueIndex();
  std::unique_ptr<CKVDocumentPart>& GlueIndexSlot() override { return m_glueIndex; }
  virtual CKVPage* FindPageById(int32_t id);
  // The named style's cell for a style property id (210-248); null without such a style or part.
  CKVProperty* GetStyleCell(const std::u16string& styleName, KVPropertyId id) override;
  const CKVAttributeStyle* GetCurrentStyle() override;

  // Style operations; `record` records the way back in the document's history. Names no style
  // has and indexes out of range are ignored.
  bool AddStyle(std::unique_ptr<CKVStyle> style, bool record);
  void RemoveStyle(const std::u16string& name, bool record);
  void RenameStyle(const std::u16string& oldName, const std::u16string& newName, bool record);
  // The style keeps the groups it had and gains those of `values`, their cells set from it.
  void ModifyStyle(const CKVStyle* values, int32_t index, bool record);
  // The same, but the style has exactly the groups of `values`: a group left out is dropped.
  void ReplaceStyle(const CKVStyle* values, int32_t index, bool record);
  void SetCurrentStyleIndex(int32_t index, bool record);

  // ---- what the document's script class asks ----
  int32_t GetActivePageId() const { return m_activePageId; }
  void SetActivePageId(int32_t id) { m_activePageId = id; }
  // The page with the active page id; the application's document answers its active view's.
  virtual CKVPage* GetActivePage() { return FindPageById(m_activePageId); }
  // The document's full path; the plain model keeps what the set-path notification gave.
  virtual std::u16string GetPathName() const { return m_pathName; }
  virtual void SetPathName(const std::u16string& path) { m_pathName = path; }
  // Where the file last read lay, found from its open descriptor: what the trust rule judges.
  const std::u16string& GetOpenedFilePath() const { return m_openedFilePath; }
  void SetOpenedFilePath(const std::u16string& path) { m_openedFilePath = path; }
  // The part of the path after its last separator, and the part before it.
  std::u16string GetFileName() const override;
  std::u16string GetFolder() const;
  // Saving and exporting belong to the application's document; the plain model saves nothing.
  // `kind` 0 is the default save format, 1 the native format, 16 the version-1 format, 0x10000
  // the XML format; a template's kind is 0, 2 or 32.
  virtual bool SaveDocument(const std::u16string& name, int32_t version, int32_t kind,
                            bool keepName, bool flag);
  virtual bool SaveAsTemplate(const std::u16string& name, int32_t kind, bool keepName);
  virtual bool ExportDocument(const std::u16string& name, int32_t format, bool a, bool b);
  // -1 until the application's setting is taken; 2 is the XML format.
  int32_t GetDefaultSaveFormat() const { return m_defaultSaveFormat; }
  void SetDefaultSaveFormat(int32_t format) { m_defaultSaveFormat = format; }
  bool GetExportPrompt() const { return m_exportPrompt; }
  void SetExportPrompt(bool on) { m_exportPrompt = on; }
  // A bulk change outside user actions: the undo history goes, and recalculation waits for
  // EndRebuild. Ignored while a change scope is open.
  void StartRebuild();
  void EndRebuild();
  int32_t GetRebuildCount() const { return m_rebuildCount; }

  // ---- grouping ----
  // Moves the paints into the group (sorted by their index when `sort`, keeping the order of
  // equal ones; each keeps its place on the page) and inserts the group into the container at
  // the index (-1: the end). With `record` command 4 keeps the places the paints left. The
  // group, or null (nothing changed) for an empty list, a paint outside every container or
  // groups that would nest deeper than CKVMasterGroup::kMaxGroupNesting.
  CKVGroup* GroupPaints(std::unique_ptr<CKVGroup> group, std::vector<CKVPaint*> paints,
                        CKVMasterGroup& container, int32_t index, bool record, bool sort);
  // The members take the group's place in the container, in their order, keeping their place
  // on the page (a member of a flipped group is flipped the same way); the group is removed,
  // kept by command 3 with `record`, destroyed otherwise. False when the container does not
  // hold the group.
  bool UngroupPaints(CKVGroup& group, CKVMasterGroup& container, bool record);

  // ---- conversions between drawables and vector pictures (document_conversion.cpp) ----
  // A new group at the picture's place in the container holding the shapes its records convert
  // into; not inserted. Null when nothing converts.
  std::unique_ptr<CKVGroup> ConvertVectorPictureToGroup(CKVVFPicture& picture,
                                                        CKVMasterGroup& container, int32_t flag);
  // The paint is replaced in its container, at its index, by a vector picture of it (a shape or
  // group) or by a group of the shapes it converts into (a vector, metafile or PICT picture).
  // With `record` the removal (90) and the addition (91) are recorded, so undo brings the
  // original back. Null, changing nothing, when the paint does not convert.
  CKVPaint* ConvertPaintToVectorPicture(CKVPaint& paint, bool record);
  CKVPaint* ConvertPictureToShapes(CKVPaint& picture, bool record);
  // Puts the replacement where the old paint stands and takes the old paint out, recording
  // commands 90 and 91 with `record`; the old paint is destroyed when nothing records it.
  CKVPaint* ReplacePaint(CKVPaint& old, std::unique_ptr<CKVPaint> replacement, bool record);

  // ---- pictures from files and memory (document_pictures.cpp) ----
  // File kinds of pictures: the format flags the application's format registry answers.
  static constexpr int32_t kPictureFileRaster = 1024;
  static constexpr int32_t kPictureFileMetafile = 2048;
  static constexpr int32_t kPictureFileVector = 4096;
  static constexpr int32_t kPictureFileMask = 0x3C00;
  // A picture of the file, centred on the world point, for the container (not inserted). Kind 0
  // is detected from the path; null for an empty path, a kind that is no picture kind, or a
  // file that does not load.
  std::unique_ptr<CKVPicture> InsertPictureFile(const std::u16string& path, int32_t kind,
                                                const KV_DPOINT& point,
                                                CKVMasterGroup& container);
  // A raster picture with a fresh id, decoded from encoded bytes in the named format ("PNG",
  // "JPEG", "BMP", "GIF"), centred on the world point (not inserted). Null when the container,
  // the bytes or the name is missing, the length is not positive, or the bytes do not decode.
  std::unique_ptr<CKVRasterPicture> CreateRasterPictureFromMemory(const uint8_t* bytes,
                                                                  int32_t length,
                                                                  const char* formatName,
                                                                  const KV_DPOINT& point,
                                                                  CKVMasterGroup* container);
  // Scripts' files are looked for in the given folder, the document's folder, the application's
  // path setting, the libraries and templates folders, the per-user data folder, the program
  // folder and the current working folder, in that order; empty folders are skipped.
  bool ResolveFilePath(const std::u16string& name, std::u16string& result,
                       const std::u16string* folder, bool directoriesAllowed) override;
  // The first view showing the document; the plain model has none.
  virtual CKVView* GetFirstView() { return nullptr; }
  // The document's custom menu, as an object of the script class MENU; the plain model has none.
  virtual void* GetScriptCustomMenu() { return nullptr; }
  // The document's windows as objects of the script class WINDOW, in the document's view order;
  // the plain model has none. The next view follows the last first or next view asked for.
  virtual int32_t GetScriptViewCount() { return 0; }
  virtual void* GetScriptActiveView() { return nullptr; }
  virtual void* GetScriptViewById(int32_t /*id*/) { return nullptr; }
  virtual void* GetScriptFirstView() { return nullptr; }
  virtual void* GetScriptNextView() { return nullptr; }
  // Makes the window with that id the active one; false when the document has none of that id.
  virtual bool ActivateScriptView(int32_t /*id*/) { return false; }

  // ---- pages and the objects they hold ----
  // The document owns its pages; every paint and service object inside them is found by id in
  // constant time. Ids of objects that are alive are never handed out again.

  void AppendPage(std::unique_ptr<CKVPage> page);
  // Inserts the page (a new one with a fresh page id when null) at the index (-1: the end).
  // `record` records the way back in the open user action. The page inserted.
  CKVPage* InsertPage(std::unique_ptr<CKVPage> page, int32_t index, bool record);
  // The last page is never deleted. With `record` the history keeps the page for undo.
  bool DeletePage(int32_t index, bool record);
  // Moves the page at `from` so that it ends at `to`.
  bool MovePage(int32_t from, int32_t to, bool record);
  // Records only when the name changes.
  bool RenamePage(int32_t index, const std::u16string& name, bool record);
  // A page that stops being a background page is taken from behind every page showing it.
  bool SetPageIsBackground(int32_t index, bool on, bool record);
  // -1 stores 0 (no background page); refused for a page that is not a background page, or
  // for the page itself.
  bool SetPageBackgroundId(int32_t index, int32_t id, bool record);
  // The page list's names for the two above.
  bool SetPageBackground(int32_t index, bool on, bool record) { return SetPageIsBackground(index, on, record); }
  bool SetPageBackgroundPage(int32_t index, int32_t id, bool record) { return SetPageBackgroundId(index, id, record); }
  // The view that counts as the user's (null in the plain model), the page a view shows (null:
  // the active page) and turning the view that shows `oldPage` to `newPage`; the plain model
  // only makes `newPage` the active page.
  virtual CKVView* GetActiveView() { return nullptr; }
  virtual CKVPage* GetCurrentPage(CKVView* /*view*/) { return GetActivePage(); }
  virtual void SetActivePageFromView(CKVView* view, CKVPage* oldPage, CKVPage* newPage);
  // Returns a page id to the page-id allocator.
  void ReleasePageId(int32_t id) { m_pageIds.ReleaseId(id); }
  // A fresh id from the page-id allocator; 0 when the ids are used up.
  int32_t NewPageId() { return m_pageIds.AllocateId(); }
  int32_t GetPageCount() const { return static_cast<int32_t>(m_pages.size()); }
  CKVPage* GetPageAt(int32_t index) const;
  // -1 when the document does not hold the page.
  int32_t GetPageIndex(const CKVPage* page) const;
  // A fresh object id that no object of the document carries; 0 when the ids are used up.
  int32_t NewObjectId() override;
  CKVCommonObj* FindObjectById(int32_t id) const override;
  CKVSIOwner* FindOwnerById(int32_t id) override;
  CKVSIOwner* FindShapeById(int32_t id) override;
  CKVSIOwner* FindServiceObjById(int32_t id) override;
  // Called by the containers as members enter and leave the document's pages.
  void RegisterObject(CKVCommonObj* object) override;
  void UnregisterObject(CKVCommonObj* object) override;
  CKVSIOwner* FindPageOwnerById(int32_t id) override;
  CKVIDManager& GetIdManager() override { return CKVMasterDoc::GetIdManager(); }
  CIndexDecoder& GetIndexDecoder() override { return CKVMasterDoc::GetIndexDecoder(); }

  // ---- page lookups (document_paints.cpp) ----
  // The first page with exactly that name (case counts); null for none.
  CKVPage* FindPageByName(const std::u16string& name) const;
  // The index of the last page with the id, 0 when none.
  int32_t GetPageIndexById(int32_t id) const;
  // The index of the first page with the id in the list, -1 when none; without a list, in the
  // document's own pages.
  static int32_t IndexOfPageId(const std::vector<CKVPage*>& pages, int32_t id);
  static int32_t IndexOfPageId(const std::vector<std::unique_ptr<CKVPage>>& pages, int32_t id);
  int32_t IndexOfPageId(int32_t id) const { return IndexOfPageId(m_pages, id); }
  // The page after this one; the first page after the last (or for a page not held here).
  CKVPage* GetNextPage(const CKVPage* page) const;
  // The indexes of every page, or of every page that is not a background page.
  void BuildPrintablePageList(bool all);
  const std::vector<int32_t>& GetPrintablePageList() const { return m_printablePages; }
  int32_t CountObjects() const;
  bool HasAnyObjects() const;
  std::u16string GetScriptTitle() override;

  // ---- putting drawables into containers, moving and taking them out (document_paints.cpp) ----
  // Each `record` records the way back in the open user action.
  // An object arriving from a file or a pasted set keeps its id unless the id is 0 or taken;
  // then it gets a fresh one, and the compiler reads references to the old id as the new one.
  // A container renews the ids of its members the same way.
  void RegisterObjectId(CKVCommonObj& object);
  CKVPaint* AddPaintToContainer(std::unique_ptr<CKVPaint> paint, CKVMasterGroup& container,
                                int32_t index, bool record);
  // AddPaintToContainer, then AnnouncePaint.
  CKVPaint* InsertPaint(std::unique_ptr<CKVPaint> paint, CKVMasterGroup& container, int32_t index,
                        bool record);
  // The paint binds its references (formulas again, glue links into the glue index) and is
  // redrawn.
  void AnnouncePaint(CKVPaint& paint);
  CKVServiceObj* InsertServiceObject(std::unique_ptr<CKVServiceObj> object,
                                     CKVMasterGroup& container, int32_t index, bool record);
  // False when the container does not hold the object. Unrecorded removals destroy it.
  bool RemovePaint(CKVPaint& paint, CKVMasterGroup& container, bool record);
  bool RemoveServiceObject(CKVServiceObj& object, CKVMasterGroup& container, bool record);
  // The paint goes to the destination at the index, its pin to the world point.
  bool MovePaintToContainer(CKVPaint& paint, CKVMasterGroup& destination, double pinX,
                            double pinY, int32_t index, bool record);
  // A copy of the paint or service object appended to the container, or null. References of the
  // copy to the source's id are read as the copy's.
  CKVCommonObj* InsertCopyOfPaint(CKVCommonObj& source, CKVMasterGroup& container, bool record);
  // Places the set's drawables into the container (the set is emptied): ends glued to objects
  // outside the set let go, the set's tables are merged into the document's, and with a point
  // the set's bounding box is centred on it. The placed paints in order.
  std::vector<CKVPaint*> PlacePaints(KVPackedObjectSet& set, CKVMasterGroup& container,
                                     const KV_DPOINT* point, bool record);
  // The new paint takes the old one's id, place, placement (formulas where both have the same
  // dimension), flips, text and connections; connectors glued to the old one stay glued. The old
  // paint is kept by the undo command, destroyed otherwise. The new paint, or null when the old
  // one is in no container.
  CKVPaint* SubstitutePaint(std::unique_ptr<CKVPaint> newPaint, CKVPaint& oldPaint, bool record);
  // A copy of the source (a drawable of this document, or a library master's content, which
  // brings its library's tables along) read into the container, then put in the old paint's
  // place as SubstitutePaint does. The copy, or null with nothing changed when the old paint is
  // in no container or the copy cannot be made.
  CKVPaint* SubstituteCopyOf(CKVPaint& source, CKVMasterGroup& container, CKVPaint& oldPaint, bool record);
  // ---- Combine, Join and Separate as one user action each (document_shape_merge.cpp) ----
  enum class ShapeMergeResult { kDone, kNothing, kLocked };
  // The selected shapes' sections go into one new shape (open paths whose ends meet joined into
  // longer ones with `join`), put at the end of the first merged shape's container; the shapes
  // merged are removed. kLocked (nothing changed) when any selected paint may not be deleted; the
  // view then shows kLockedAgainstDeleting.
  ShapeMergeResult MergeShapes(const std::vector<CKVPaint*>& selection, bool join,
                               CKVShape** result);
  // Every selected shape of more than one section becomes one shape per section, added after the
  // others in its container; the source goes. The new shapes in order.
  ShapeMergeResult SeparateShapes(const std::vector<CKVPaint*>& selection,
                                  std::vector<CKVShape*>* result);
  static constexpr const char16_t* kLockedAgainstDeleting =
      u"Some objects were locked against deleting and couldn't be removed";
  // The views showing the document (not owned). A view adds itself when it takes the document
  // and removes itself when it lets go; one still listed when the document goes is told so.
  void AddSelectionView(CKVView* view);
  void RemoveSelectionView(CKVView* view);
  const std::vector<CKVView*>& GetSelectionViews() const { return m_selectionViews; }
  // An object leaving the drawing (deleted, or taken back by Undo) leaves the selection of every
  // view listed, with whatever it held.
  virtual void DropFromSelections(CKVObject* object);
  // Every listed view gives up what the user is doing in it.
  void CancelUserOperation(int flag);
  // Every listed view's selection becomes empty.
  void ClearSelectionInViews();
  // A page's name or background changed.
  virtual void OnPageChanged(CKVPage*) {}
  // The page at the index is about to leave the document (it is still there): whatever shows it
  // turns to another page first.
  virtual void OnPageRemoving(int32_t /*index*/) {}
  // Pages were inserted, removed or reordered.
  virtual void OnPagesChanged() {}

 private:
  void SetStyleValues(const CKVStyle* values, int32_t index, bool keepGroups, bool record);

  // The history to record into for a `record` flag: the document's while an action is open.
  CKVCommandHistory* RecordingHistory(bool record);
  CKVRefStringProp& DocTextCell(DocText which);
  bool ReplayPageCommand(CKVCommand& command, CKVCommandHistory* history);
  bool ReplayLayerCommand(CKVCommand& command, CKVCommandHistory* history);
  bool ReplaySettingCommand(CKVCommand& command, CKVCommandHistory* history);
  // The style commands: a removed style comes back where it stood, an added one goes again.
  bool ReplayStyleCommand(CKVCommand& command, CKVCommandHistory* history);
  // Commands 90 to 94: the object they moved, or null when the command is not one of them.
  CKVObject* ReplayMemberCommand(CKVCommand& command, CKVCommandHistory* history, bool& handled);
  // Command 95: the replaced paint goes back in place of its substitute.
  CKVObject* ReplaySubstitution(CKVCommand& command, CKVCommandHistory* history);
  // Writes the page size the document properties give into the two page-size cells.
  void UpdatePageSize();
  // Records the command that brings the current scale back.
  void RecordScaleUndo(CKVCommandHistory* history);
  void StoreScaleTexts(const std::u16string& page, const std::u16string& drawing, double scale,
                       CKVCommandHistory* history);
  // Commands 3 and 4; the group they changed, or null.
  CKVObject* ReplayGroupCommand(CKVCommand& command, CKVCommandHistory* history);
  // GroupPaints without the bound on nesting: undo and redo put back what stood before.
  CKVGroup* RegroupPaints(std::unique_ptr<CKVGroup> group, std::vector<CKVPaint*> paints,
                          CKVMasterGroup& container, int32_t index, bool record, bool sort);
  // The members go back to the recorded places; the group leaves its container.
  bool DissolveGroup(CKVGroup& group, std::vector<KVGroupMemberPlace> places,
                     CKVCommandHistory* history);
  // Every paint of every page on the layer goes to the active layer.
  void MoveObjectsOffLayer(CKVCommandHistory* history, int32_t layerId);

  bool InsertLayerAt(CKVCommandHistory* history, int32_t index, std::unique_ptr<CKVLayer> layer);
  // Steps of InitNewDocument (document_init.cpp).
  void InitDefaultTextSettings();
  void AddDefaultStyle();
  void ApplyDefaultPageSettings();
  // Parts of the stored body (document_storage.cpp).
  void PrepareBodyWrite();
  void SerializeDefaultFormats(CKVBinArch& archive);
  void SerializeSettings(CKVBinArch& archive);
  void SerializeLayers(CKVBinArch& archive);
  void SerializeViewSettings(CKVBinArch& archive);
  void SerializePages(CKVBinArch& archive);
  void ApplyIndexRemap(const KVIndexRemapList& remap);

  std::vector<std::unique_ptr<CKVPage>> m_pages;
  std::vector<CKVView*> m_selectionViews;  // not owned
  std::vector<int32_t> m_printablePages;
  std::unique_ptr<CKVDocumentDefaults> m_defaults;
  std::unique_ptr<CKVDocProps> m_props;
  std::unique_ptr<KVDocumentTextDefaults> m_textDefaults;
  std::unique_ptr<KVDocumentFileState> m_fileState;
  CKVRefDoubleProp m_docScale;  // DocScale
  CKVRefDoubleProp m_pageSizeX;  // DocPageSizeX
  CKVRefDoubleProp m_pageSizeY;  // DocPageSizeY
  CKVRefDoubleProp m_shadowOffsetX;  // DocShadowOffsetX
  CKVRefDoubleProp m_shadowOffsetY;  // DocShadowOffsetY
  CKVRefShortProp m_snapSens;  // DocSnapSens
  int16_t m_snapOneByOneLimit = kDefaultSnapOneByOneLimit;
  CKVRefIntProp m_optionFlags;
  CKVRefBoolProp m_connectMode;  // ConnectMode: FLOWAROUNDOBJECTS
  CKVRefLongProp m_kneeLimit;  // ConnectorKneeLimit: MAXNUMOFLEGS
  CKVRefBoolProp m_connectBypassGroups;  // ConnectBypassGroups
  double m_minDistToShapes = 40.0;
  double m_lineJumpSize = 20.0;
  int32_t m_lineJumpOrient = 2;
  int32_t m_lineJumpType = 3;
  int32_t m_displayFlags = 0;
  int32_t m_splineSmoothing = 50;
  int32_t m_activePageId = 1;
  int32_t m_rebuildCount = 0;
  int32_t m_defaultSaveFormat = -1;
  bool m_exportPrompt = true;
  std::u16string m_pathName;
  CKVIDManager m_pageIds;
  CKVIDSuperManager m_layerIds;
  // A cache from id to object (not owned), flat so that a save's many lookups by id cost one
  // probe: an entry whose object has since taken another id is dropped when it is met.
  mutable KVPointerIndex m_objectsById;
  // Pages numbered from the object ids (the others take page ids): never handed out again.
  std::unordered_set<int32_t> m_pageObjectIds;

  CKVCommandHistory m_history;
  std::vector<std::unique_ptr<CKVLayer>> m_layers;
  int32_t m_activeLayerId = 0;
  CKVChangeTracker m_tracker{this};
  std::unique_ptr<CKVDocumentPart> m_glueIndex;  // the glue index, made on first use
  std::u16string m_openedFilePath;
};

// The document behind the services its objects reach; null for none.
inline CKVDocument* DocumentOf(CKVDocumentServices* services) {
  return services != nullptr ? services->AsCellOwner().AsDocument() : nullptr;
}
