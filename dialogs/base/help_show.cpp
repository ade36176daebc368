#include "dialogs/base/help_show.h"

#include <QDesktopServices>
#include <QString>
#include <QUrl>

#include "dialogs/base/dialog_context.h"
#include "dialogs/base/help_table.h"

std::u16string HelpPagePath(std::u16string_view helpFolder, std::u16string_view page) {
  std::u16string path(helpFolder);
  if (path.empty() || path.back() != u'/') path += u'/';
  path += u"Kalvenstrom Wirelattice Help/";
  if (page.empty()) return path + u"index.html";
  // Pages come from the fixed help table only; a name that could leave the folder is refused.
  if (page.find(u'/') != std::u16string_view::npos || page.find(u"..") != std::u16string_view::npos) {
    return path + u"index.html";
  }
  return path + u"HelpHtml/" + std::u16string(page);
}

void KVBrowserHelpViewer::OpenHelpPage(std::u16string_view page) {
  QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdU16String(HelpPagePath(m_helpFolder, page))));
}

void CKVHelpShow::ShowContextHelp() { ShowHelpPage(FindHelpEntry(GetHelpId())); }

void CKVHelpShow::ShowHelpPage(const KVHelpEntry* entry) {
  if (entry == nullptr) return;
  if (KVHelpViewer* viewer = DialogContext().helpViewer) viewer->OpenHelpPage(entry->page);
}
