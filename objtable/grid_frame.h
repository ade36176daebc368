// The object table's window: its own tool bar (cancel, accept and the edit box in which the focused
// cell's text is edited) above the table view.
#pragma once

#include <string>

#include "shell/frame/base_frame.h"

class CGridView;
class CKVSToolBar;
class CTableEdit;
class CTableEditToolbarBtn;

class CGridFrame : public CBaseFrame {
 public:
  explicit CGridFrame(CKVSMDIFrameWnd* frame);

  int GetViewKind() const override { return kViewKindObjectTable; }

  // Puts the bar above the view and makes the view the active one; false when the bar could not
  // be built (the view is shown all the same).
  bool OnCreateClient(CGridView* view);
  CGridView* GetGridView() const;

  CKVSToolBar* GetToolBar() const { return m_toolBar; }
  // The edit box button in the bar's third place, and its edit; null when it could not be made.
  CTableEditToolbarBtn* GetEditButton() const;
  CTableEdit* GetTableEdit() const;
  // The bar got its buttons anew: the edit box takes the third button's place again.
  bool PlaceEditBox();

  // ---- the edit box ----
  void SetEditText(const std::u16string& text);
  std::u16string GetEditText() const;
  // Remembers the selection, gives the box the keyboard focus, then selects all or puts the
  // remembered selection back.
  void TakeEditFocus(bool selectAll);
  // Replaces the selection by the text, the caret after it, the box focused.
  void InsertEditText(const std::u16string& text);

 private:
  CKVSToolBar* m_toolBar = nullptr;
};
