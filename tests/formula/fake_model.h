// The formula engine's tests run on the real object tree: a document with one page, and shapes
// in it. What the tree does not carry yet comes from the test classes below: the document's own
// cells and named styles, and the shape cells of the parts still to come (text, line colour,
// end points and character rows). Geometry, action and connection rows are real.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "formula/live/live_formula_context.h"
#include "formula/live/table_compiler.h"
#include "model/document/containers/containers.h"
#include "model/document/document.h"
#include "model/cells/formulas/formula.h"
#include "model/drawables/rows/geometry_section.h"
#include "model/drawables/rows/line_rows.h"
#include "model/drawables/paint/paint_rows.h"
#include "model/cells/link_cells.h"
#include "model/cells/property.h"
#include "model/drawables/rows/start_row.h"
#include "model/drawables/shapes/shape.h"

class FakeDocument : public CKVDocument {
 public:
  CKVStringProp title;
  CKVShortProp snapSens;
  CKVDoubleProp pageSizeX, pageSizeY, scale;
  CKVEventProp eventTimer, eventIdle, eventLoad, eventFileName, pagesReorder, pagesCount;
  CKVPage* page = nullptr;  // the first page, owned by the document

  // style name -> style property id -> cell
  std::map<std::u16string, std::map<KVPropertyId, CKVProperty*>> styles;

  std::vector<std::vector<CKVSIOwner*>> committedLists;
  std::vector<CKVSIOwner*> committedOwners;  // OnChangesCommitted calls, in order
  int viewUpdates = 0;
  bool modified = false;

  FakeDocument() {
    AppendPage(std::make_unique<CKVPage>());
    page = GetPageAt(0);
  }

  CKVProperty* GetPropertyCell(KVPropertyId id, int32_t, int32_t, const std::u16string*) override {
    switch (id) {
      case kPropDocTitle: return &title;
      case kPropDocSnapSens: return &snapSens;
      case kPropDocPageSizeX: return &pageSizeX;
      case kPropDocPageSizeY: return &pageSizeY;
      case kPropDocScale: return &scale;
      case kPropEventTimer: return &eventTimer;
      case kPropEventIdle: return &eventIdle;
      case kPropEventLoad: return &eventLoad;
      case kPropEventFileName: return &eventFileName;
      case kPropEventPagesReorder: return &pagesReorder;
      case kPropEventPagesCount: return &pagesCount;
      default: return nullptr;
    }
  }
  CKVProperty* GetStyleCell(const std::u16string& name, KVPropertyId id) override {
    auto style = styles.find(name);
    if (style == styles.end()) return nullptr;
    auto cell = style->second.find(id);
    return cell != style->second.end() ? cell->second : nullptr;
  }
  void SetModified(bool on) override { modified = on; }
  void UpdateViews() override { ++viewUpdates; }
  void OnObjectsChanged(const std::vector<CKVSIOwner*>& owners) override {
    committedLists.push_back(owners);
  }
};

// A real shape held by the test (not by its parent), known to the document by its id. Its
// placement cells are the real ones; the others stand in for rows still to come.
class FakeShape : public CKVShape {
 public:
  // The X and Y cells of a real geometry row.
  struct GeometryRow {
    CKVDoubleProp& x;
    CKVDoubleProp& y;
  };

  // Without a parent the shape sits on the document's page.
  FakeShape(FakeDocument* document, int32_t id, CKVPaintOwner* parent = nullptr)
      : CKVShape(parent != nullptr ? parent : document != nullptr ? document->page : nullptr),
        m_document(document) {
    SetId(id);
    if (document != nullptr && id != 0) document->RegisterObject(this);
  }
  ~FakeShape() override {
    Clear(false);
    if (m_document != nullptr) m_document->UnregisterObject(this);
  }

  CKVDoubleProp& width{GetWidthCell()};
  CKVDoubleProp& height{GetHeightCell()};
  CKVDoubleProp& angle{GetAngleCell()};
  CKVDoubleProp& gpinX{GetPinXCell()};
  CKVDoubleProp& gpinY{GetPinYCell()};
  CKVDoubleProp& locPinX{GetLocPinXCell()};
  CKVDoubleProp& locPinY{GetLocPinYCell()};
  CKVBoolProp& flipX{GetFlipXCell()};
  CKVBoolProp& flipY{GetFlipYCell()};
  CKVEventProp& eventMove{GetEventMoveCell()};
  CKVDoubleProp beginX, beginY, endX, endY;
  CKVStringProp text;
  CKVColorProp lineColor;
  CKVEventProp charPropEvent;
  CKVByteProp& action{AddActionRow().action};                 // Actions.Action1
  CKVDoubleProp& connectX{AddConnectionRow().x};              // Connect.X1
  CKVDoubleProp& connectY{GetConnectionPoint(0)->y};          // Connect.Y1
  CKVIntProp charCount;              // Char.CharCount1
  CKVByteProp connectTypeBegin;
  std::vector<std::vector<std::unique_ptr<GeometryRow>>> geometry;

  // Real sections of a start row and LineTo rows.
  void AddGeometry(int sections, int rows) {
    for (int s = 0; s < sections; ++s) {
      CKVGeometry* section = CKVShape::AddGeometry();
      geometry.emplace_back();
      for (int r = 0; r < rows; ++r) {
        if (r == 0) {
          section->AppendRow(std::make_unique<CKVStartSegment>(kRowStart, nullptr));
        } else {
          section->AppendRow(std::make_unique<CKVLineSegment>(kRowLineTo, nullptr));
        }
        CKVSegment& row = *section->GetRow(r);
        geometry.back().push_back(
            std::make_unique<GeometryRow>(GeometryRow{*row.GetXCell(), *row.GetYCell()}));
      }
    }
  }

  CKVActionRow& AddActionRow() {
    AppendAction(std::make_unique<CKVActionRow>());
    return *GetAction(0);
  }
  CKVConnectionRow& AddConnectionRow() {
    InsertConnectionPoint(nullptr, std::make_unique<CKVConnectionRow>(), -1);
    return *GetConnectionPoint(0);
  }

  bool OnChangesCommitted() override {
    if (m_document != nullptr) m_document->committedOwners.push_back(this);
    return CKVShape::OnChangesCommitted();
  }

  CKVProperty* GetPropertyCell(KVPropertyId id, int32_t row, int32_t section,
                               const std::u16string* styleName) override {
    switch (id) {
      case kPropBeginX: return &beginX;
      case kPropBeginY: return &beginY;
      case kPropEndX: return &endX;
      case kPropEndY: return &endY;
      case kPropTheText: return &text;
      case kPropLineColor: return &lineColor;
      case kPropCharPropEvent: return &charPropEvent;
      case kPropCharCount: return row == 0 ? &charCount : nullptr;
      case kPropConnectTypeBegin: return &connectTypeBegin;
      default: return CKVShape::GetPropertyCell(id, row, section, styleName);
    }
  }

  bool FindCellIndexes(const CKVProperty* cell, KVPropertyId id, int32_t& row,
                       int32_t& section) override {
    if (id == kPropCharCount && cell == &charCount) {
      row = 0;
      section = 0;
      return true;
    }
    return CKVShape::FindCellIndexes(cell, id, row, section);
  }

 private:
  FakeDocument* m_document;
};

// Compiles `text` into the cell of `owner` through the owner, with registration.
inline bool SetCellFormula(CKVSIOwner& owner, CKVProperty& cell, const std::u16string& text) {
  return owner.SetFormula(nullptr, &cell, owner.FindPropertyIdOfCell(&cell), &text, true);
}

// The formula of a cell as the owner writes it.
inline std::u16string FormulaText(CKVSIOwner& owner, CKVProperty& cell) {
  std::u16string text;
  owner.GetCellFormulaText(&cell, text);
  return text;
}

// Evaluates the cell's formula now.
inline void Recalc(CKVProperty& cell) {
  cell.MarkStale();
  cell.Recalculate();
}
