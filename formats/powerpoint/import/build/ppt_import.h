// A presentation read into a document: every slide a page, every master a background page, and
// the shapes of their drawings made as paints (free-forms, groups, pictures, connectors, texts,
// links, header and footer fields). The reader walks the records; this class supplies its
// handlers and owns the state of one import.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "formats/powerpoint/import/document/ppt_reader.h"
#include "formats/powerpoint/import/shapes/ppt_actions.h"
#include "formats/powerpoint/import/shapes/ppt_shape_props.h"
#include "formats/powerpoint/import/shapes/ppt_shape_record.h"
#include "formats/powerpoint/import/shapes/ppt_text_props.h"

class CKVDocument;
class CKVMasterGroup;
class CKVPage;
class CKVPaint;
class CKVProgressInterface;
class CKVText;

// Layers of the import: slide objects, background shapes, and master placeholders (hidden).
struct PptImportLayers {
  int32_t normal = 1;
  int32_t hidden = 9;
  int32_t background = 8;
};

// A master's placeholder, kept for the slides of that master.
struct PptPlaceholderEntry {
  CKVPaint* paint = nullptr;
  uint32_t masterId = 0;
  int32_t fieldPosition = -1;  // of the field character in its text; -1 for none
  uint8_t type = 0;
  std::u16string text;
};

class CPptImport : public CPptReader {
 public:
  // `progress` may be null.
  CPptImport(CKVDocument& document, CKVProgressInterface* progress);
  ~CPptImport() override;

  // Runs the whole import of the file's bytes; false when the file is no presentation this
  // program reads (the error list says why). The document is then to be discarded.
  bool ReadPowerPointFile(const uint8_t* data, size_t size);

  const PptImportLayers& Layers() const { return m_layers; }
  const std::map<uint32_t, CKVPage*>& MasterPages() const { return m_masterPages; }

 protected:
  void OnDocumentAtom(const PptDocumentAtom& atom) override;
  void OnFontEntity(const std::u16string& face) override;
  void OnBlipStoreEntry(const PptBlipStoreEntry& entry) override;
  void ImportSlides() override;
  void ClearShapeIds() override { m_shapeIds.clear(); }
  void OnSlideHeadersFooters(uint32_t end) override;
  void PlaceSlideFields(int page, bool ownHeadersFooters) override;
  void AdvanceProgress(int steps) override;
  void ReadBackground(uint32_t end, int page) override;
  void ImportMasterShapes(int page) override;
  void ReadGroupContainer(uint32_t end, int page) override;
  void OnConnectorRule(const PptConnectorRule& rule) override;

 private:
  // Prepares the document: no grid, at least three layers, the last one hidden.
  void PrepareDocument();
  void ReadMasters();
  CKVPage* PageAt(int index) const;

  // The group and shape containers of a drawing (ppt_import_shapes.cpp).
  void ReadGroup(uint32_t end, CKVMasterGroup& container, const PptGroupTransform& transform, bool inGroup,
                 int depth);
  // One SpContainer, its body at the stream position. A group shape makes `container` and
  // `transform` those of the shapes after it.
  CKVPaint* ReadShape(uint32_t end, CKVMasterGroup*& container, PptGroupTransform& transform, bool inGroup);
  // A copy of the library's master of the preset type filling the anchor; without the library or
  // its master, a rectangle-like outline of the anchor (an ellipse for the oval, a connector for
  // lines and connectors).
  CKVPaint* MakePresetShape(const PptShapeRecord& shape, CKVMasterGroup& container);
  CKVPaint* MakeFreeform(const PptShapeRecord& shape, CKVMasterGroup& container);
  CKVPaint* MakeGroup(const PptShapeRecord& shape, CKVMasterGroup& container);
  CKVPaint* ClonePlaceholder(const PptShapeRecord& shape, CKVMasterGroup& container);
  void ApplyFlips(CKVPaint& paint, bool flipH, bool flipV);
  // The text block's margins from the shape's text properties, when its sides differ.
  void ApplyTextMargins(CKVPaint& paint);
  const PptPlaceholderEntry* FindPlaceholderEntry(uint32_t spid, uint32_t masterId) const;
  const PptPlaceholderEntry* FindPlaceholderByKind(uint8_t type, uint32_t masterId) const;

  // Pictures (ppt_import_pictures.cpp): null when the blip gives no picture.
  CKVPaint* MakePicture(uint32_t blip, const PptShapeRecord& shape, CKVMasterGroup& container);

  // Text and links (ppt_import_text.cpp): the shape's ClientTextbox and ClientData. The field
  // position of the text's first field, -1 for none.
  int32_t ReadClientTextbox(uint32_t end, CKVPaint& paint);
  void ReadTextChildren(uint32_t end, CKVPaint& paint, int32_t& fieldPosition, int depth);
  // The master's style of the text type's level on the characters [first, end): size, colour,
  // the style bits it sets, face and alignment.
  void ApplyMasterTextStyle(CKVText& text, int type, int level, int32_t first, int32_t end);
  // The paragraph runs of a StyleTextPropAtom: a row each, the master style of its level, its
  // alignment; answers the spacings to apply once the character runs are in.
  void ApplyParagraphRuns(CKVText& text, int type, const std::vector<PptParagraphRun>& runs);
  void ApplyParagraphSpacing(CKVText& text, const std::vector<PptParagraphRun>& runs);
  void ReadClientData(uint32_t end, CKVPaint& paint);
  // The document's link of the action; 0 when it names none.
  int32_t LinkIdOf(const PptInteractiveAction& action);

  CKVDocument& m_document;
  CKVProgressInterface* m_progress = nullptr;
  PptImportLayers m_layers;
  CPptShapePropReader m_properties;
  std::vector<int32_t> m_fonts;
  // The indent level and characters of the last paragraph runs read, which a TextRulerAtom
  // indents; an outline text read through a reference shares it with the shape's own text.
  struct PptListedParagraph {
    uint16_t level = 0;
    int32_t first = 0;
    int32_t end = 0;
  };
  std::vector<PptListedParagraph> m_textParagraphs;
  std::vector<PptBlipStoreEntry> m_blips;
  std::map<uint32_t, CKVPage*> m_masterPages;
  std::map<uint32_t, PptPlaceholderEntry> m_placeholders;
  std::map<uint32_t, CKVPaint*> m_shapeIds;
  PptHeadersFooters m_slideHeadersFooters;
  uint32_t m_slideCount = 0;
  uint32_t m_currentSlideIndex = 0;
  bool m_gluedThisDrawing = false;
};
