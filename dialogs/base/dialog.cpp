/*
 * Builds a dialog's widgets from its template, routes their clicks and F1, and removes them again
 * while the object lives on. Create and PrepareModal both run MakeWindow before OnInitDialog,
 * since the items must exist before values are shown in them. A click goes through OnItemClicked
 * to its handler, and OnOK ends the dialog only after UpdateData succeeds. m_windowMade records
 * whether the items exist.
 */
#include "dialogs/base/dialog.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QShortcut>
#include <memory>

#include "dialogs/base/data_exchange.h"
#include "dialogs/base/dialog_ids.h"
#include "dialogs/base/help_icon.h"

// m_helpId is declared before m_template, so the id is read before the template is moved from.
CKVDialog::CKVDialog(KVDialogTemplate dialogTemplate, QWidget* parent)
    : CKVDialogWindow(parent), m_helpId(dialogTemplate.id), m_template(std::move(dialogTemplate)) {}

CKVDialog::CKVDialog() : CKVDialogWindow(nullptr) {}

CKVDialog::~CKVDialog() = default;

void CKVDialog::MakeWindow() {
  CreateDialogItems(*this, m_template);
  for (QAbstractButton* button : findChildren<QAbstractButton*>(Qt::FindDirectChildrenOnly)) {
    const int32_t id = GetDialogItemId(button);
    // The id is captured by value: changing a button's id later does not change what its click
    // reports.
    QObject::connect(button, &QAbstractButton::clicked, this, [this, id] { OnItemClicked(id); });
  }
  // F1 anywhere in the dialog asks for its help.
  auto* help = new QShortcut(QKeySequence(Qt::Key_F1), this);
  help->setContext(Qt::WindowShortcut);
  QObject::connect(help, &QShortcut::activated, this, [this] { ShowContextHelp(); });
  m_windowMade = true;
}

bool CKVDialog::Create(KVDialogTemplate dialogTemplate, QWidget* parent) {
  if (m_windowMade) return false;
  m_template = std::move(dialogTemplate);
  // Passing the current flags keeps this a window; setParent with the parent alone would reset
  // them and embed the dialog.
  if (parent != nullptr) setParent(parent, windowFlags());
  MakeWindow();
  OnInitDialog();
  return true;
}

bool CKVDialog::PrepareModal() {
  // Comes before OnInitDialog, which may itself end the dialog; DoModal then sees that end and
  // skips the run.
  ClearEnd();
  if (m_windowMade) DestroyWindow();
  MakeWindow();
  OnInitDialog();
  return true;
}

bool CKVDialog::OnInitDialog() {
  UpdateData(false);
  if (auto* button = qobject_cast<QAbstractButton*>(GetDlgItem(kIdHelpButton))) {
    button->setIcon(HelpButtonIcon());
    button->setToolTip(QStringLiteral("Help"));
    m_helpButton = button;
  }
  return true;
}

void CKVDialog::DoDataExchange(KVDataExchange& exchange) { (void)exchange; }

bool CKVDialog::UpdateData(bool saveAndValidate) {
  KVDataExchange exchange(*this, saveAndValidate);
  DoDataExchange(exchange);
  return !exchange.Failed();
}

void CKVDialog::OnOK() {
  if (!UpdateData(true)) return;
  EndDialog(kIdOk);
}

void CKVDialog::OnCommand(int32_t id) { (void)id; }

void CKVDialog::OnItemClicked(int32_t id) {
  switch (id) {
    case kIdOk: OnOK(); break;
    case kIdCancel: OnCancel(); break;
    case kIdHelpButton: ShowContextHelp(); break;
    default: OnCommand(id); break;
  }
}

bool CKVDialog::DestroyWindow() {
  m_helpButton.clear();
  if (!m_windowMade) return false;
  hide();
  // The items and their groups go; the dialog object stays for its caller to read.
  const QObjectList items = children();
  for (QObject* child : items) {
    if (child->isWidgetType() || qobject_cast<QButtonGroup*>(child) != nullptr ||
        qobject_cast<QShortcut*>(child) != nullptr) {
      std::unique_ptr<QObject> removed(child);
    }
  }
  m_windowMade = false;
  return true;
}
