#include "dialogs/base/help_show.h"

#include <QDesktopServices>
#include <QString>
#include <QUrl>

#include "dialogs/base/dialog_context.h"
#include "dialogs/base/help_table.h"

void KVBrowserHelpViewer::OpenHelpPage(std::u16string_view page) {
  QString path = QString::fromStdU16String(m_helpFolder);
  if (!path.endsWith(u'/')) path += u'/';
  path += QStringLiteral("Kalvenstrom Wirelattice Help/");
  // Pages come from the fixed help table only, so they never leave the help folder.
  path += page.empty() ? QStringLiteral("index.html")
                       : QStringLiteral("HelpHtml/") + QString::fromUtf16(page.data(), qsizetype(page.size()));
  QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

void CKVHelpShow::ShowContextHelp() { ShowHelpPage(FindHelpEntry(GetHelpId())); }

void CKVHelpShow::ShowHelpPage(const KVHelpEntry* entry) {
  if (entry == nullptr) return;
  if (KVHelpViewer* viewer = DialogContext().helpViewer) viewer->OpenHelpPage(entry->page);
}
