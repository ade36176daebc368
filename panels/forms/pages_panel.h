// The "Pages" panel: the page navigator of the active drawing, with buttons that add a page at
// the end and delete the selected one, and arrows that move the selected page up or down. The
// newest Pages panel is the one the page-navigator services keep in step with the drawing.
#pragma once

#include <cstdint>

#include "panels/dlg_form.h"

class CKVDocument;
class CKVView;
class CPageNavListCtrl;
class QFont;

class CDockPageNavDlg : public CDlgForm {
 public:
  CDockPageNavDlg(uint32_t id, QWidget* owner);
  ~CDockPageNavDlg() override;

  // The panel's own id brings the document to list; other ids are ignored.
  void SetControlValue(uint32_t id, const KVPanelValue& value) override;
  void ForgetDocument(const CKVDocument* document) override;
  // The panel (its document), then "Delete".
  void UpdateControls() override;

  // The buttons and the arrows.
  void OnAddPage();
  void OnDeletePage();
  // A negative step moves the selected page up, any other down.
  void OnReorder(int step);

  CPageNavListCtrl* GetList() const { return m_list; }

 protected:
  bool OnInitDialog() override;

 private:
  void TakeDocument(CKVDocument* document);
  void MoveSelectedPage(int32_t from, int32_t to);

  CPageNavListCtrl* m_list = nullptr;  // a child of the panel
  CKVView* m_viewMarker = nullptr;     // compared only: the view last seen showing the document
};

// The one font of every page navigator list: the list's own with a height of 16 pixels.
const QFont& PageNavigatorFont(const QFont& listFont);
