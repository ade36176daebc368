// What the model asks of a view of a document: its selection. The application's views implement
// it; the document hands out its first view (none in the plain model).
#pragma once

#include <cstdint>
#include <vector>

#include "model/base/geometry/plane_geometry.h"

class CKVDocument;
class CKVObject;
class CKVPlaceObject;

// A selected part of an object (vertex, control point, connection point); the tracking code that
// makes a mark gives its kind bits and a to d their meaning.
struct KVPartMark {
  int32_t kind = 0;
  int32_t a = 0;
  int32_t b = 0;
  int32_t c = 0;
  int32_t d = 0;
};

// One selected object of a view.
struct KVSelectionEntry {
  CKVPlaceObject* object = nullptr;  // not owned
  std::vector<KVPartMark> marks;
  KV_DPOINT point{0.0, 0.0};
  double startWidth = 0.0;  // the object's size when a resize drag began
  double startHeight = 0.0;
};

class CKVView {
 public:
  virtual ~CKVView() = default;
  virtual CKVDocument* GetDocument() = 0;
  // The selection in selection order; entry 0 is the primary object.
  virtual std::vector<KVSelectionEntry>& GetSelectionList() = 0;
  // The document the view shows is going away: the view lets go of it and of its selection.
  virtual void ForgetDocument() {}
  // The document asks the view to give up the gesture it is tracking (Esc).
  virtual void CancelUserOperation(int /*flag*/) {}
  // The document empties the view's selection; a view that draws it repaints what it drew.
  virtual void ClearSelectionForDocument() { GetSelectionList().clear(); }
  // The object leaves the drawing with everything inside it; a view showing one of them lets go.
  virtual void ForgetObject(CKVObject* /*object*/) {}
  // The object (the whole selection) leaves the selection; true when something was selected.
  virtual bool Deselect(CKVPlaceObject* object) {
    return std::erase_if(GetSelectionList(), [object](const KVSelectionEntry& entry) { return entry.object == object; }) > 0;
  }
  virtual bool ClearSelection() {
    const bool had = !GetSelectionList().empty();
    ClearSelectionForDocument();
    return had;
  }
};
