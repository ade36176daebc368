#include "dialogs/base/file_dialog_window.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <functional>

#include "dialogs/base/dialog_ids.h"
#include "dialogs/base/dialog_template.h"
#include "model/base/app_strings.h"
#include "platform/ui_host.h"

namespace {

// Qt's dialog, asking its window before it takes a press of its accept button.
class KVEmbeddedFileDialog : public QFileDialog {
 public:
  explicit KVEmbeddedFileDialog(CKVFileDialogWindow& window,
                                std::function<bool(const QStringList&)> acceptsChoice)
      : QFileDialog(&window), m_acceptsChoice(std::move(acceptsChoice)) {}

  void accept() override {
    if (m_acceptsChoice(selectedFiles())) QFileDialog::accept();
  }

 private:
  std::function<bool(const QStringList&)> m_acceptsChoice;
};

}  // namespace

CKVFileDialogWindow::CKVFileDialogWindow(std::u16string title, QWidget* parent)
    : CKVDialogWindow(parent), m_title(std::move(title)) {}

void CKVFileDialogWindow::MakeWindow() {
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  // A child widget, not a window of its own: it lives and ends inside this dialog's run. A dialog
  // made with no window type becomes a window; only flags set afterwards keep it inside, beside
  // the preview.
  m_fileDialog = new KVEmbeddedFileDialog(*this, [this](const QStringList& files) { return AcceptsChoice(files); });
  m_fileDialog->setWindowFlags(Qt::Widget);
  // The desktop's own dialog cannot be driven by tests and would ignore the type list's rows.
  m_fileDialog->setOption(QFileDialog::DontUseNativeDialog, true);
  ConfigureFileDialog(*m_fileDialog);
  if (!m_nameFilters.isEmpty()) m_fileDialog->setNameFilters(m_nameFilters);
  layout->addWidget(m_fileDialog, 1);
  AddSidePane(*layout);
  if (QLineEdit* box = GetFileNameBox()) box->installEventFilter(this);

  connect(m_fileDialog, &QFileDialog::accepted, this, [this] { OnFilesChosen(m_fileDialog->selectedFiles()); });
  connect(m_fileDialog, &QFileDialog::rejected, this, [this] { EndDialog(kIdCancel); });
  connect(m_fileDialog, &QFileDialog::filterSelected, this, [this](const QString& filter) {
    const int index = static_cast<int>(m_nameFilters.indexOf(filter));
    if (index < 0) return;
    m_typeIndex = index;
    OnTypeChanged(index);
  });
}

bool CKVFileDialogWindow::PrepareModal() {
  if (m_fileDialog == nullptr) MakeWindow();
  ClearEnd();
  if (!m_title.empty()) {
    setWindowTitle(QString::fromStdU16String(m_title));
  } else {
    setWindowTitle(m_fileDialog->windowTitle());
  }
  if (!m_initialDir.empty()) m_fileDialog->setDirectory(QString::fromStdU16String(m_initialDir));
  if (m_typeIndex >= 0 && m_typeIndex < m_nameFilters.size()) {
    m_fileDialog->selectNameFilter(m_nameFilters.at(m_typeIndex));
  }
  if (!m_initialName.empty()) m_fileDialog->selectFile(QString::fromStdU16String(m_initialName));
  m_fileDialog->show();
  OnInitFileDialog();
  return true;
}

QWidget* CKVFileDialogWindow::GetDlgItem(int32_t id) const {
  if (id == kFileNameBox) return GetFileNameBox();
  for (QWidget* child : findChildren<QWidget*>()) {
    if (GetDialogItemId(child) == id) return child;
  }
  return nullptr;
}

QLineEdit* CKVFileDialogWindow::GetFileNameBox() const {
  return m_fileDialog != nullptr ? m_fileDialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")) : nullptr;
}

int CKVFileDialogWindow::GetCurrentTypeIndex() const {
  if (m_fileDialog == nullptr) return m_typeIndex;
  const auto index = m_nameFilters.indexOf(m_fileDialog->selectedNameFilter());
  return index < 0 ? m_typeIndex : static_cast<int>(index);
}

void CKVFileDialogWindow::SetTypeList(QStringList nameFilters, int index) {
  m_nameFilters = std::move(nameFilters);
  m_typeIndex = index >= 0 && index < m_nameFilters.size() ? index : 0;
}

void CKVFileDialogWindow::OnFilesChosen(const QStringList& files) {
  (void)files;
  EndDialog(kIdOk);
}

bool CKVFileDialogWindow::eventFilter(QObject* watched, QEvent* event) {
  // Qt disables its accept button while the typed name is one it would refuse, so Enter in the
  // name box is where a refused name gets its message.
  if (m_fileDialog != nullptr && watched == GetFileNameBox() && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && !AcceptsChoice(m_fileDialog->selectedFiles())) return true;
  }
  return CKVDialogWindow::eventFilter(watched, event);
}

bool CKVFileDialogWindow::ChosenFilesExist(const QStringList& files) {
  constexpr int32_t kTextIncorrectFilename = 335;
  bool found = !files.isEmpty();
  for (const QString& file : files) found = found && QFileInfo::exists(file);
  if (found) return true;
  kvplatform::GetUiHost().ShowAppMessage(GetAppString(kTextIncorrectFilename),
                                         kvplatform::kMessageOkOnly | kvplatform::kMessageIconHand, std::u16string());
  return false;
}

void CKVFileDialogWindow::KeepOpen() {
  if (m_fileDialog != nullptr) m_fileDialog->show();
}

void SetFileDialogInitialDir(CKVFileDialogWindow& dialog, std::u16string folder) {
  dialog.SetInitialDir(std::move(folder));
}
