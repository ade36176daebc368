/*
 * Collects the paths of exported files and shows them in a one-column list, whether they arrive
 * before or after the window is created. The preview and upload buttons do no work of their own:
 * they pass the first path, or all paths and the folder, to the callbacks the owner has set.
 */
#include "dialogs/export/html_result_dialog.h"

#include <QTreeWidget>

#include "dialogs/base/controls.h"
#include "dialogs/base/dialog_ids.h"

namespace {

constexpr int kFileColumnWidth = 600;

KVDialogTemplate HtmlResultTemplate() {
  return {.id = kHtmlResultDialogId,
          .caption = u"HTML Export Results",
          .cx = 260,
          .cy = 140,
          .items = {
              {KVItemKind::kStatic, -1, u"Files generated:", 7, 7, 100, 8},
              {KVItemKind::kListView, kHtmlResultList, u"", 7, 17, 246, 96},
              {KVItemKind::kPushButton, kHtmlPreviewButton, u"&Preview", 7, 119, 50, 14},
              {KVItemKind::kPushButton, kHtmlUploadButton, u"Upload...", 61, 119, 50, 14},
              {KVItemKind::kDefPushButton, kIdOk, u"OK", 149, 119, 50, 14},
              {KVItemKind::kHelpButton, kIdHelpButton, u"", 239, 119, 14, 14},
          }};
}

}  // namespace

CKVHtmlResultDlg::CKVHtmlResultDlg(QWidget* parent) : CKVDialog(HtmlResultTemplate(), parent) {}

void CKVHtmlResultDlg::AddFiles(const std::vector<std::u16string>& paths, bool insertRows) {
  m_files.insert(m_files.end(), paths.begin(), paths.end());
  // Paths added before the window exists only wait in m_files, from which OnInitDialog makes the
  // rows.
  if (!insertRows || !HasWindow()) return;
  CKVListControl list(this, kHtmlResultList);
  for (const std::u16string& path : paths) list.InsertItem({.item = -1, .text = path});
}

bool CKVHtmlResultDlg::OnInitDialog() {
  CKVDialog::OnInitDialog();
  if (auto* list = qobject_cast<QTreeWidget*>(FindDialogItem(this, kHtmlResultList))) list->setHeaderHidden(true);
  CKVListControl list(this, kHtmlResultList);
  list.InsertColumn(0, {u"", kFileColumnWidth});
  for (const std::u16string& path : m_files) list.InsertItem({.item = -1, .text = path});
  return true;
}

void CKVHtmlResultDlg::OnCommand(int32_t id) {
  // Keeps front() below from being called on an empty vector.
  if (m_files.empty()) return;
  if (id == kHtmlPreviewButton && openFile) {
    openFile(m_files.front());
  } else if (id == kHtmlUploadButton && uploadFiles) {
    std::u16string list;
    // Each path ends with a line feed, the last one too: "a.html" and "b.png" become
    // "a.html\nb.png\n".
    for (const std::u16string& path : m_files) list += path + u'\n';
    uploadFiles(list, m_folder);
  }
}
