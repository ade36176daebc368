// "Reorder Pages": every page of the document in a list the user rearranges with the arrows or by
// dragging rows; OK moves the document's pages into that order as one undoable action.
#pragma once

#include <QAbstractButton>  // the base dialog's help-button pointer needs the complete class
#include <cstdint>

#include "dialogs/base/dialog.h"
#include "dialogs/pages/page_list_ctrl.h"

class CKVDocument;
class KVUpDownWidget;

inline constexpr int32_t kPageReorderDialogId = 18904;
inline constexpr int32_t kPageReorderList = 1268;
inline constexpr int32_t kPageReorderArrows = 1278;

class CDlgPageReorder : public CKVDialog {
 public:
  explicit CDlgPageReorder(CKVDocument* document, QWidget* parent = nullptr);

  // The row selected when the dialog opens.
  void SetCurrentPage(int32_t index) { m_currentPageIndex = index; }
  CPageListCtrl& GetPageList() { return m_list; }

  bool OnInitDialog() override;
  void OnOK() override;

 private:
  KVUpDownWidget* Arrows() const;
  void OnArrows(int16_t position);

  CKVDocument* m_document;  // not owned
  int32_t m_currentPageIndex = 0;
  int16_t m_position = 0;  // the arrows' position: the focused row
  CPageListCtrl m_list;
};
