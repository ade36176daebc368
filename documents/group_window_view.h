// What the document asks of the view of an edit-group window: to take the group it shows. The
// document binds it right after the window is made, before the window's initial update.
#pragma once

class CKVGroup;

class CKVGroupWindowView {
 public:
  virtual ~CKVGroupWindowView() = default;
  // The group the view shows in the place of a page; null shows nothing.
  virtual void BindGroup(CKVGroup* group) = 0;
  virtual CKVGroup* GetShownGroup() const = 0;
};
