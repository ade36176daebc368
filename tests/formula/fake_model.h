// A small stand-in model for the formula engine's tests: a document with its own cells, named
// styles and an id lookup, and placed shapes with the usual cells, geometry rows and a parent.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "formula/formula_engine.h"
#include "formula/table_compiler.h"
#include "model/common_object.h"
#include "model/document.h"
#include "model/formula.h"
#include "model/link_cells.h"
#include "model/property.h"

class FakeDocument : public CKVDocument {
 public:
  CKVStringProp title;
  CKVShortProp snapSens;
  CKVDoubleProp pageSizeX, pageSizeY, scale;
  CKVEventProp eventTimer, eventIdle, eventLoad, eventFileName, pagesReorder, pagesCount;

  std::map<int32_t, CKVSIOwner*> shapes;    // by id
  std::map<int32_t, CKVSIOwner*> services;  // by id
  // style name -> style property id -> cell
  std::map<std::u16string, std::map<KVPropertyId, CKVProperty*>> styles;

  std::vector<std::vector<CKVSIOwner*>> committedLists;
  std::vector<CKVSIOwner*> committedOwners;  // OnChangesCommitted calls, in order
  int viewUpdates = 0;
  bool modified = false;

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
  CKVSIOwner* FindShapeById(int32_t id) override {
    auto it = shapes.find(id);
    return it != shapes.end() ? it->second : nullptr;
  }
  CKVSIOwner* FindOwnerById(int32_t id) override {
    if (CKVSIOwner* shape = FindShapeById(id)) return shape;
    return FindServiceObjById(id);
  }
  CKVSIOwner* FindServiceObjById(int32_t id) override {
    auto it = services.find(id);
    return it != services.end() ? it->second : nullptr;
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

// A placed object with the cells the tests use.
class FakeShape : public CKVPlaceObject {
 public:
  struct GeometryRow {
    CKVDoubleProp x, y;
  };

  FakeShape(FakeDocument* document, int32_t id, CKVSIOwner* parent = nullptr)
      : m_document(document), m_id(id), m_parent(parent) {
    if (document != nullptr && id != 0) document->shapes[id] = this;
  }

  CKVDoubleProp width, height, angle, gpinX, gpinY, locPinX, locPinY, beginX, beginY, endX, endY;
  CKVBoolProp flipX, flipY;
  CKVStringProp text;
  CKVColorProp lineColor;
  CKVEventProp eventMove, charPropEvent;
  CKVByteProp action;  // Actions.Action1
  CKVDoubleProp connectX, connectY;  // Connect.X1, Connect.Y1
  CKVIntProp charCount;              // Char.CharCount1
  CKVByteProp connectTypeBegin;
  std::vector<std::vector<std::unique_ptr<GeometryRow>>> geometry;
  std::map<int32_t, CKVSIOwner*> children;

  void AddGeometry(int sections, int rows) {
    for (int s = 0; s < sections; ++s) {
      geometry.emplace_back();
      for (int r = 0; r < rows; ++r) geometry.back().push_back(std::make_unique<GeometryRow>());
    }
  }

  void Serialize(CKVBinArch&) override {}
  CKVDocument* GetDocument() override { return m_document; }
  CKVChangeTracker* GetChangeTracker() override {
    return m_document != nullptr ? m_document->GetChangeTracker() : nullptr;
  }
  CKVObject* GetParent() override { return m_parent; }
  CKVSIOwner* FindChild(int32_t index) override {
    auto it = children.find(index);
    return it != children.end() ? it->second : nullptr;
  }
  bool OnChangesCommitted() override {
    if (m_document != nullptr) m_document->committedOwners.push_back(this);
    return false;
  }

  CKVProperty* GetPropertyCell(KVPropertyId id, int32_t row, int32_t section,
                               const std::u16string*) override {
    switch (id) {
      case kPropWidth: return &width;
      case kPropHeight: return &height;
      case kPropAngle: return &angle;
      case kPropGPinX: return &gpinX;
      case kPropGPinY: return &gpinY;
      case kPropFlipX: return &flipX;
      case kPropFlipY: return &flipY;
      case kPropLocPinX: return &locPinX;
      case kPropLocPinY: return &locPinY;
      case kPropBeginX: return &beginX;
      case kPropBeginY: return &beginY;
      case kPropEndX: return &endX;
      case kPropEndY: return &endY;
      case kPropTheText: return &text;
      case kPropLineColor: return &lineColor;
      case kPropEventMove: return &eventMove;
      case kPropCharPropEvent: return &charPropEvent;
      case kPropActionsAction: return row == 0 ? &action : nullptr;
      case kPropConnectX: return row == 0 ? &connectX : nullptr;
      case kPropConnectY: return row == 0 ? &connectY : nullptr;
      case kPropCharCount: return row == 0 ? &charCount : nullptr;
      case kPropConnectTypeBegin: return &connectTypeBegin;
      case kPropGeometryX:
      case kPropGeometryY: {
        if (section < 0 || row < 0 || section >= static_cast<int32_t>(geometry.size()) ||
            row >= static_cast<int32_t>(geometry[section].size())) {
          return nullptr;
        }
        GeometryRow& r = *geometry[section][row];
        return id == kPropGeometryX ? static_cast<CKVProperty*>(&r.x) : &r.y;
      }
      default: return nullptr;
    }
  }

  bool FindCellIndexes(const CKVProperty* cell, KVPropertyId id, int32_t& row,
                       int32_t& section) override {
    if ((id == kPropActionsAction && cell == &action) || (id == kPropConnectX && cell == &connectX) ||
        (id == kPropConnectY && cell == &connectY) || (id == kPropCharCount && cell == &charCount)) {
      row = 0;
      section = 0;
      return true;
    }
    if (id != kPropGeometryX && id != kPropGeometryY) return false;
    for (int32_t s = static_cast<int32_t>(geometry.size()) - 1; s >= 0; --s) {
      for (int32_t r = static_cast<int32_t>(geometry[s].size()) - 1; r >= 0; --r) {
        const GeometryRow& g = *geometry[s][r];
        if (cell == (id == kPropGeometryX ? &g.x : &g.y)) {
          row = r;
          section = s;
          return true;
        }
      }
    }
    return false;
  }

  int32_t Id() const { return m_id; }

 private:
  FakeDocument* m_document;
  int32_t m_id;
  CKVObject* m_parent;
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
