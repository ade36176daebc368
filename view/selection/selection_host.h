// What the drawing view's selection asks of the view it belongs to: the document and the page
// whose objects it holds, the dirty area its changes add to, the keys of the gesture that selects,
// the text edited in place, and the drawing's other windows. The selection sees the view only
// through this.
#pragma once

#include <cstdint>

class CKVDocument;
class CKVMasterGroup;
class CKVPage;
class CKVPlaceObject;
class CKVText;

class KVSelectionHost {
 public:
  virtual ~KVSelectionHost() = default;

  // The document of the selected objects (their ids, their glue); null when the view has none.
  virtual CKVDocument* GetDocument() = 0;
  // The page shown; only what it holds may be selected. Null when none is shown.
  virtual CKVPage* GetShownPage() const = 0;
  // The container whose members are selected directly: the shown page, or the group an
  // edit-group window shows.
  virtual CKVMasterGroup* GetShownContainer() const = 0;

  // Adds the object's area to the dirty area: with its selection feedback, or only its drawing.
  virtual void InvalidateObjectArea(CKVPlaceObject& object, bool withFeedback) = 0;
  // The whole client area is drawn again with the next repaint.
  virtual void InvalidateClientArea() = 0;
  // Repaints the dirty area into the back buffer and onto the window.
  virtual void UpdateDirtyArea() = 0;

  // The keys of the selecting gesture: those held at its press while one runs, else those now.
  virtual int GetGestureModifiers() const = 0;
  virtual int32_t GetTrackingMode() const = 0;

  // The text edited in place, null when none; ending the edit may update the views.
  virtual CKVText* GetEditedText() const = 0;
  virtual void FinishTextEdit() = 0;

  // A selection change after which the next Duplicate goes by the default offset again.
  virtual void ForgetDuplicateOffset() = 0;
  // The drawing's other windows drop their selections (this one has dropped its own).
  virtual void ClearSelectionInOtherViews() = 0;
};
