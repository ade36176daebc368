// What a document window asks of the view it shows. The drawing, group-editing, object-table and
// script-editor views live above the shell; each answers through this interface, so the frames
// and the accessors of the active window need not know their classes.
#pragma once

#include <cstdint>
#include <string>

class CBaseDocument;
class KVPanelRecord;
class QMimeData;
class QKeyEvent;
struct KVViewState;

class CKVFrameView {
 public:
  virtual ~CKVFrameView() = default;
  // True for the drawing view only.
  virtual bool IsDrawingView() const { return false; }
  // The main document the view shows (a script editor: the document it was opened for); null
  // when none.
  virtual CBaseDocument* GetFrameDocument() { return nullptr; }
  // The title of a frame of that view kind showing the view: the document's frame title, or the
  // script editor's own title; empty when the view has none.
  virtual std::u16string GetFrameTitle(int viewKind) {
    (void)viewKind;
    return {};
  }
  // The name of user action `index` of the selected shape (the shape context menu's
  // "<User Action N>" rows); empty when there is none.
  virtual std::u16string GetUserActionName(int index) {
    (void)index;
    return {};
  }
  // The status bar at idle time: the drawing view writes its own texts; a view that answers
  // ClearsStatusTexts (the object table) has the size and id panes emptied; any other view
  // leaves the bar as it is.
  virtual void UpdateIdleStatusTexts() {}
  virtual bool ClearsStatusTexts() const { return false; }
  // The zoom the view shows (1.0 = 100 %); 0 for a view without one.
  virtual double GetFrameZoom() const { return 0.0; }
  // Non-zero while a mouse operation in the drawing is under way.
  virtual int GetTrackingMode() const { return 0; }
  // A key the view takes before the accelerators do (the text editor's own shortcuts, keys
  // during a mouse operation); true when it used it.
  virtual bool PreTranslateKey(const QKeyEvent& event) {
    (void)event;
    return false;
  }
  // A value a panel or an object page sends (shell/panelvalues/panel_values.h): applied to the
  // selection under the record id; true when the view knows the id.
  virtual bool OnCommandWithData(uint32_t id, const KVPanelRecord& record) {
    (void)id, (void)record;
    return false;
  }
  // Places the program's objects the data carries (a library master's object set) centred in the
  // view's visible area as one undoable step, the placed objects becoming the selection; true
  // when something was placed.
  virtual bool PlaceObjectsAtCentre(const QMimeData& data) {
    (void)data;
    return false;
  }
  // The step of the panels' length spins (corner rounding) in model units; 0 for a view
  // without one.
  virtual double GetLengthStep() const { return 0.0; }
  // A panel control's command carrying a small value (a check state, a chosen entry); dropped
  // when the control's update disables it. True when handled.
  virtual bool OnPanelControlCommand(uint32_t id, uint16_t value) {
    (void)id, (void)value;
    return false;
  }
  // The stored record of the view (what it shows, its frame's placement, zoom, scroll position,
  // mode), as documents and workspaces keep their windows; false for a view that keeps none.
  virtual bool SaveViewRecord(KVViewState& record) {
    (void)record;
    return false;
  }
  // Gives a record back to the view (placement, zoom, scroll, mode; the caller has turned it to
  // what the record shows); false for a view that keeps none.
  virtual bool RestoreViewRecord(const KVViewState& record) {
    (void)record;
    return false;
  }
  // A move of one of the frame's scroll bars: `code` numbers it as the scroller strips do
  // (shell/frame/scroller_bar.h), `position` is the thumb's while it is dragged.
  virtual void OnFrameScroll(bool horizontal, int32_t code, int32_t position) {
    (void)horizontal, (void)code, (void)position;
  }
};
