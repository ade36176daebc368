// The edit-group window's view: the drawing view with one group in the place of the page. The
// transform takes the group's angle, flips and local origin, so that the members stand upright
// and fill the window; only the group's members are drawn, picked and selected, and snapping
// follows the group's own axes. The view fits itself to the group again at the refresh after
// the group (or a direct member) changed.
#pragma once

#include "documents/group_window_view.h"
#include "model/base/geometry/plane_geometry.h"
#include "view/kalven_view.h"

class CKVGroup;

class CEditGroupView : public CKalvenView, public CKVGroupWindowView {
 public:
  explicit CEditGroupView(QWidget* parent = nullptr);

  // Shows the group (null: nothing): the view draws the document's group page and fits to it.
  void BindGroup(CKVGroup* group) override;
  CKVGroup* GetShownGroup() const override;
  // Kept as its group's window (the group's id) with the drawing view's placement and zoom.
  bool SaveViewRecord(KVViewState& record) override;
  void OnInitialUpdate() override;
  // The group leaving the drawing (or what holds it) leaves the window empty.
  void ForgetObject(CKVObject* object) override;
  // The window turned to another page (its group's page going away) lets go of the group.
  void ShowPage(CKVPage* page) override;

  CKVMasterGroup* GetShownContainer() const override;
  double GetPageWidth() const override;
  double GetPageHeight() const override;
  KV_DPOINT GetPageSizeDevice() const override;
  void DrawObject(CKVPlaceObject* object) override;
  void InvalidateObjects(const std::vector<CKVPlaceObject*>& objects) override;
  void InvalidateAll() override;
  int32_t SnapPointKind(KV_DPOINT& point) const override;

  // Zoom, rotation, flips and origins of the transform taken from the group and the window.
  void FitToGroup();
  // Set when the group or a direct member was redrawn; the next refresh fits again.
  bool IsGroupChanged() const { return m_groupChanged; }

 private:
  // The group's placement as the last fit read it: a group moved or resized in another window
  // changes it without a redraw in this one, and so does a member put in or taken out.
  struct Placement {
    double originX = 0.0, originY = 0.0;
    double width = 0.0, height = 0.0, angle = 0.0;
    bool flipX = false, flipY = false;
    int32_t members = 0;
    bool operator==(const Placement&) const = default;
  };
  Placement ReadPlacement() const;
  // Nothing shown from then on.
  void LetGoOfGroup();
  // The group's page becomes the view's page (its document, its layers, its guides).
  void ShowGroupPage();
  double DrawingScale() const;

  CKVGroup* m_group = nullptr;  // not owned; let go when it leaves the drawing
  bool m_groupChanged = false;
  Placement m_fitted;
};
