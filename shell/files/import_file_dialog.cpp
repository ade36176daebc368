/*
 * Runs the open dialog on a filter built once in the constructor, whose entries stay in the same
 * order as the type list shown. Clicks, typed names and folder changes all set the current path
 * and then go through one refresh, which hands it to the preview pane. The pane and its box are
 * made together or not at all, and a null pointer stands for a dialog without preview. When files
 * are chosen, the type index leads back to the filter entry and its registry row.
 */
#include "shell/files/import_file_dialog.h"

#include <QCheckBox>
#include <QDir>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QVBoxLayout>

#include "dialogs/base/dialog_ids.h"
#include "dialogs/base/dialog_template.h"
#include "shell/files/import_preview.h"

namespace {

QStringList ImportNameFilters(const KVImportFilter& filter) {
  QStringList filters;
  for (const KVDialogFileType& entry : filter.entries) filters.push_back(QString::fromStdU16String(QtNameFilter(entry)));
  return filters;
}

}  // namespace

CImportFileDialog::CImportFileDialog(const CKVFormatRegistry& registry, uint32_t formatMask, uint32_t preferredFlag,
                                     bool multiSelect, std::u16string title, bool preview,
                                     std::string_view defaultExtension, QWidget* parent)
    : CKVFileDialogWindow(std::move(title), parent),
      m_filter(BuildImportFilter(registry, formatMask, preferredFlag, defaultExtension)),
      m_multiSelect(multiSelect),
      m_previewWanted(preview) {
  // The filter counts entries from 1 and the type list from 0, so 3 becomes 2; an undecided 0
  // opens on the first entry.
  SetTypeList(ImportNameFilters(m_filter), m_filter.filterIndex > 0 ? m_filter.filterIndex - 1 : 0);
}

void CImportFileDialog::ConfigureFileDialog(QFileDialog& fileDialog) {
  fileDialog.setAcceptMode(QFileDialog::AcceptOpen);
  fileDialog.setFileMode(m_multiSelect ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile);
  if (!m_previewWanted) return;
  connect(&fileDialog, &QFileDialog::currentChanged, this, [this](const QString& path) {
    m_currentPath = path.toStdU16String();
    RefreshPreview();
  });
  // Entering a folder clears the path, or the pane would go on showing a file of the folder just
  // left.
  connect(&fileDialog, &QFileDialog::directoryEntered, this, [this](const QString&) {
    m_currentPath.clear();
    RefreshPreview();
  });
}

void CImportFileDialog::AddSidePane(QHBoxLayout& layout) {
  if (!m_previewWanted) return;
  auto* column = new QVBoxLayout();
  m_preview = new CImportPreview(this);
  SetDialogItemId(*m_preview, kImportPreviewPane);
  m_preview->setFixedSize(DialogUnitsToPixels(*this, 0, 0, 141, 126).size());
  m_showPreviewBox = new QCheckBox(QStringLiteral("Show preview"), this);
  SetDialogItemId(*m_showPreviewBox, kShowPreviewBox);
  // Connected while the box is still unchecked; OnInitFileDialog relies on this signal to load the
  // first picture.
  connect(m_showPreviewBox, &QCheckBox::toggled, this, [this] { RefreshPreview(); });
  column->addWidget(m_preview);
  column->addWidget(m_showPreviewBox);
  column->addStretch(1);
  layout.addLayout(column);
}

void CImportFileDialog::OnInitFileDialog() {
  // Results of an earlier run are cleared first, so a cancelled dialog does not return them.
  m_pathNames.clear();
  m_selectedRow = nullptr;
  if (m_showPreviewBox == nullptr) return;
  QLineEdit* box = GetFileNameBox();
  // The flag keeps a second run from connecting again, which would load the picture twice for each
  // typed letter.
  if (!m_followsFileNameBox && box != nullptr) {
    // A typed name is the file under the cursor as much as a clicked one.
    connect(box, &QLineEdit::textChanged, this, [this](const QString& text) {
      // A typed name is taken relative to the folder the dialog shows, while an absolute path
      // stays as it is. Empty text must not be resolved, as it would name the folder itself.
      m_currentPath = text.isEmpty() ? std::u16string()
                                     : GetFileDialog()->directory().absoluteFilePath(text).toStdU16String();
      RefreshPreview();
    });
    m_followsFileNameBox = true;
  }
  // Checking the box emits toggled only when its state changes. On a first run that signal does
  // the refresh; a box already checked stays silent, so the refresh is called directly.
  if (m_showPreviewBox->isChecked()) {
    RefreshPreview();
  } else {
    m_showPreviewBox->setChecked(true);
  }
}

void CImportFileDialog::OnTypeChanged(int index) {
  (void)index;
  RefreshPreview();
}

void CImportFileDialog::RefreshPreview() {
  // Testing the pane is enough for the box as well, since AddSidePane creates both.
  if (m_preview == nullptr) return;
  m_preview->SetFile(m_currentPath, m_showPreviewBox->isChecked(), true);
}

void CImportFileDialog::OnFilesChosen(const QStringList& files) {
  m_pathNames.clear();
  for (const QString& file : files) m_pathNames.push_back(QDir::toNativeSeparators(file).toStdU16String());
  // A negative index turns into a huge unsigned number, fails the range test below and gives no
  // row.
  const auto index = static_cast<size_t>(GetCurrentTypeIndex());
  m_selectedRow = index < m_filter.entries.size() ? m_filter.entries[index].row : nullptr;
  if (m_pathNames.empty()) {
    KeepOpen();
    return;
  }
  EndDialog(kIdOk);
}
