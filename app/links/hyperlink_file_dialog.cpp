/*
 * Lets the user pick the one existing file a hyperlink leads to. The constructor sets the type
 * list and starts from the current path, ConfigureFileDialog() sets up the Qt dialog, and
 * OnFilesChosen() keeps the chosen path before closing with kIdOk.
 */
#include "app/links/hyperlink_file_dialog.h"

#include <QFileDialog>
#include <QFileInfo>

#include "dialogs/base/dialog_ids.h"
#include "model/base/app_strings.h"

namespace {

struct LinkFileType {
  int32_t textId;
  const char* patterns;
};

// "All Files" takes every name: on this system a file need not have a dot.
constexpr LinkFileType kLinkFileTypes[] = {
    {324, "*"},
    {305, "*.exe *.com"},
    {314, "*.kvd *.kvt *.kvw *.kvl"},
    {306, "*.kvd"},
    {308, "*.kvt"},
    {310, "*.kvw"},
};

QStringList LinkNameFilters() {
  QStringList filters;
  for (const LinkFileType& type : kLinkFileTypes) {
    QString label = QString::fromStdU16String(GetAppString(type.textId));
    // Some of the texts name their patterns already; the list shows the ones that apply here.
    const qsizetype open = label.indexOf(QStringLiteral(" ("));
    // A label "Drawings (*.abc)" is cut to "Drawings", then gets this table's patterns: "Drawings
    // (*.kvd)".
    if (open >= 0) label.truncate(open);
    filters << QStringLiteral("%1 (%2)").arg(label, QString::fromLatin1(type.patterns));
  }
  return filters;
}

}  // namespace

CKVHyperlinkFileDialog::CKVHyperlinkFileDialog(const std::u16string& currentPath, QWidget* parent)
    : CKVFileDialogWindow(u"Open", parent) {
  SetTypeList(LinkNameFilters(), 0);
  const QFileInfo current(QString::fromStdU16String(currentPath));
  if (!currentPath.empty()) {
    // Only an absolute path gives a starting folder; QFileInfo would resolve a relative one
    // against the process's working directory, not the document's folder.
    if (current.isAbsolute()) SetInitialDir(current.absolutePath().toStdU16String());
    SetInitialFileName(current.fileName().toStdU16String());
  }
}

void CKVHyperlinkFileDialog::ConfigureFileDialog(QFileDialog& fileDialog) {
  fileDialog.setAcceptMode(QFileDialog::AcceptOpen);
  fileDialog.setFileMode(QFileDialog::ExistingFile);
  fileDialog.setOption(QFileDialog::ReadOnly, false);
}

void CKVHyperlinkFileDialog::OnFilesChosen(const QStringList& files) {
  // Without a chosen file the dialog stays open and m_pathName is not touched.
  if (files.isEmpty()) {
    KeepOpen();
    return;
  }
  m_pathName = files.front().toStdU16String();
  EndDialog(kIdOk);
}
