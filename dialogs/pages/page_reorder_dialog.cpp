#include "dialogs/pages/page_reorder_dialog.h"

#include <QTreeWidget>
#include <algorithm>

#include "dialogs/base/dialog_ids.h"
#include "dialogs/base/up_down_widget.h"
#include "model/document/containers/containers.h"
#include "model/document/document.h"

namespace {

constexpr int kReorderColumnWidth = 200;

KVDialogTemplate PageReorderTemplate() {
  return {.id = kPageReorderDialogId,
          .caption = u"Reorder Pages",
          .cx = 186,
          .cy = 130,
          .items = {
              {KVItemKind::kListView, kPageReorderList, u"", 7, 7, 150, 116},
              {KVItemKind::kUpDown, kPageReorderArrows, u"Reorder Pages", 161, 50, 14, 28},
              {KVItemKind::kDefPushButton, kIdOk, u"OK", 161, 7, 18, 14},
              {KVItemKind::kPushButton, kIdCancel, u"Cancel", 161, 25, 18, 14},
              {KVItemKind::kHelpButton, kIdHelpButton, u"", 161, 109, 14, 14},
          }};
}

}  // namespace

CDlgPageReorder::CDlgPageReorder(CKVDocument* document, QWidget* parent)
    : CKVDialog(PageReorderTemplate(), parent), m_document(document) {}

KVUpDownWidget* CDlgPageReorder::Arrows() const {
  return dynamic_cast<KVUpDownWidget*>(FindDialogItem(this, kPageReorderArrows));
}

bool CDlgPageReorder::OnInitDialog() {
  CKVDialog::OnInitDialog();
  auto* list = qobject_cast<QTreeWidget*>(FindDialogItem(this, kPageReorderList));
  m_list.Attach(list);
  const int32_t count = m_document != nullptr ? m_document->GetPageCount() : 0;
  if (list != nullptr) {
    list->setColumnCount(1);
    list->setColumnWidth(0, kReorderColumnWidth);
    QObject::connect(list, &QTreeWidget::currentItemChanged, list, [this](QTreeWidgetItem* item) {
      if (item != nullptr) m_position = static_cast<int16_t>(m_list.GetFocusedRow());
      if (KVUpDownWidget* arrows = Arrows()) arrows->SetPosition(m_position);
    });
  }
  for (int32_t i = 0; i < count; ++i) {
    const CKVPage* page = m_document->GetPageAt(i);
    m_list.AddRow(page->GetName(), page->GetId());
  }
  // The bottom row is the range's low end, so the up arrow moves a row towards the top.
  if (KVUpDownWidget* arrows = Arrows()) {
    arrows->SetRange(static_cast<int16_t>(count > 0 ? count - 1 : 0), 0);
    arrows->onPositionChanged = [this](int16_t position) { OnArrows(position); };
  }
  m_list.SelectRow(m_currentPageIndex >= 0 && m_currentPageIndex < count ? m_currentPageIndex : 0);
  if (list != nullptr) list->setFocus();
  return false;
}

void CDlgPageReorder::OnArrows(int16_t position) {
  const int32_t delta = position - m_position;
  m_list.MoveSelection(delta < 0 ? -1 : 1);
  // The rows may have stopped at an end: the arrows show where the focused row is.
  m_position = static_cast<int16_t>(std::max(0, m_list.GetFocusedRow()));
  if (KVUpDownWidget* arrows = Arrows()) arrows->SetPosition(m_position);
}

void CDlgPageReorder::OnOK() {
  bool moved = false;
  for (int32_t i = 0; m_document != nullptr && i < m_list.GetRowCount(); ++i) {
    const int32_t id = m_list.GetRowPageId(i);
    const CKVPage* there = m_document->GetPageAt(i);
    if (there != nullptr && there->GetId() == id) continue;
    const int32_t from = m_document->IndexOfPageId(id);
    if (from < 0) continue;
    if (!moved) m_document->BeginUserAction(true);
    moved = true;
    m_document->MovePage(from, i, true);
  }
  if (moved) m_document->EndUserAction(true);
  EndDialog(kIdOk);
}
