/*
 * Edits the manager's double-click commands through two lists, the views on the left and the
 * commands on the right. Selecting a view loads its command into the radio buttons and the command
 * list; clicking a radio button or a command writes to the manager at once, with no separate step
 * to apply it. m_currentView links the two halves and is -1 while no view is selected.
 * OnInitDialog has to run after construction, since it fills both lists.
 */
#include "toolkit/customize/keyboard/mouse_page.h"

#include <algorithm>
#include <vector>

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QRadioButton>
#include <QVBoxLayout>

#include "platform/ui_host.h"
#include "toolkit/bars/button_images.h"
#include "toolkit/command_window.h"
#include "toolkit/customize/keyboard/command_catalog.h"
#include "toolkit/customize/keyboard/mouse_manager.h"

CKVSMousePage::CKVSMousePage(QWidget* frame, const CKVSCommandCatalog* catalog, CKVSMouseManager* manager,
                             QWidget* parent)
    : CKVSCustomizeSheetPage(parent), m_frame(frame), m_catalog(catalog), m_manager(manager) {
  setWindowTitle(QStringLiteral("Mouse"));
  auto* layout = new QGridLayout(this);
  auto* viewLabel = new QLabel(QStringLiteral("&View:"), this);
  m_views = new QListWidget(this);
  viewLabel->setBuddy(m_views);
  layout->addWidget(viewLabel, 0, 0);
  layout->addWidget(m_views, 1, 0, 2, 1);
  auto* group = new QGroupBox(this);
  auto* groupLayout = new QVBoxLayout(group);
  m_none = new QRadioButton(QStringLiteral("&No double-click event"), group);
  m_associate = new QRadioButton(QStringLiteral("&Associate double-click event with:"), group);
  m_commands = new QListWidget(group);
  m_commands->setSortingEnabled(true);
  groupLayout->addWidget(m_none);
  groupLayout->addWidget(m_associate);
  groupLayout->addWidget(m_commands);
  layout->addWidget(group, 0, 1, 2, 1);
  m_description = new QLabel(this);
  m_description->setWordWrap(true);
  layout->addWidget(m_description, 2, 1);
  connect(m_views, &QListWidget::currentRowChanged, this, [this] { OnViewChanged(); });
  // The radio buttons are tied to clicked, which setChecked does not emit. With toggled,
  // OnViewChanged checking m_associate would run OnAssociateDoubleClick and erase the very command
  // it is about to show.
  connect(m_none, &QRadioButton::clicked, this, [this] { OnNoDoubleClick(); });
  connect(m_associate, &QRadioButton::clicked, this, [this] { OnAssociateDoubleClick(); });
  connect(m_commands, &QListWidget::itemClicked, this, [this] { OnSelChangeCommand(); });
}

std::u16string CKVSMousePage::Prompt(uint32_t command) const {
  CKVSFrameWnd* frame = m_frame != nullptr ? FindToolkitFrame(m_frame) : nullptr;
  if (frame == nullptr) return {};
  const std::u16string text = frame->LoadCommandString(command);
  // Keeps the part before the first newline: for "Saves the file", a newline and "Save", find
  // gives 14 and the prompt is "Saves the file". Without a newline find gives npos and the whole
  // text stays.
  return text.substr(0, text.find(u'\n'));
}

void CKVSMousePage::OnInitDialog() {
  // Blocked to the end of the method, so clearing, filling and setCurrentRow do not reach
  // OnViewChanged. The single call at the end comes once the command list, which it searches, is
  // filled.
  const QSignalBlocker blockViews(m_views);
  m_views->clear();
  if (m_manager != nullptr) {
    std::vector<std::u16string> names;
    m_manager->ListViewNames(&names);
    // In the order of the names' characters, as the list always sorted them.
    std::sort(names.begin(), names.end());
    for (const std::u16string& name : names) {
      const int view = m_manager->FindViewByName(name);
      auto* item = new QListWidgetItem(QString::fromStdU16String(name), m_views);
      item->setData(Qt::UserRole, view);
      if (const uint32_t icon = m_manager->GetViewIcon(view)) {
        if (const QImage* image = FindToolkitBitmap(icon)) item->setIcon(QIcon(QPixmap::fromImage(*image)));
      }
    }
  }
  {
    const QSignalBlocker blockCommands(m_commands);
    if (m_catalog != nullptr) m_catalog->FillAllCommandsList(*m_commands);
  }
  if (m_views->count() > 0) {
    m_views->setCurrentRow(0);
    m_views->scrollToItem(m_views->item(0));
  }
  OnViewChanged();
}

void CKVSMousePage::EnableCommands(bool on) {
  m_commands->setEnabled(on);
  m_description->setEnabled(on);
  if (!on) {
    // Qt keeps the current row apart from the selection, so both are reset. Switching the list on
    // restores neither; that is left to the caller.
    const QSignalBlocker block(m_commands);
    m_commands->clearSelection();
    m_commands->setCurrentRow(-1);
    m_description->clear();
  }
}

void CKVSMousePage::OnViewChanged() {
  QListWidgetItem* item = m_views->currentItem();
  // -1 doubles as the mark for "no view", so a view's id must not be -1 if it is to be edited
  // here.
  m_currentView = item != nullptr ? item->data(Qt::UserRole).toInt() : -1;
  const uint32_t command = m_manager != nullptr && m_currentView != -1 ? m_manager->GetDoubleClickCommand(m_currentView) : 0;
  if (command != 0) {
    m_associate->setChecked(true);
    EnableCommands(true);
    m_description->setText(QString::fromStdU16String(Prompt(command)));
    for (int i = 0; i < m_commands->count(); ++i) {
      if (m_commands->item(i)->data(Qt::UserRole).toUInt() == command) {
        const QSignalBlocker block(m_commands);
        m_commands->setCurrentRow(i);
        m_commands->scrollToItem(m_commands->item(i), QAbstractItemView::PositionAtTop);
        break;
      }
    }
  } else {
    m_none->setChecked(true);
    EnableCommands(false);
  }
}

void CKVSMousePage::OnNoDoubleClick() {
  if (m_manager != nullptr && m_currentView != -1) m_manager->SetDoubleClickCommand(m_currentView, 0);
  EnableCommands(false);
}

// The view's old command goes as soon as the button is clicked. Selecting another view and coming
// back without having chosen a command shows "No double-click event" again, because OnViewChanged
// then finds 0.
void CKVSMousePage::OnAssociateDoubleClick() {
  EnableCommands(true);
  if (m_currentView == -1 || m_manager == nullptr) {
    kvplatform::GetUiHost().Beep();
    return;
  }
  // No command until one is chosen.
  m_manager->SetDoubleClickCommand(m_currentView, 0);
}

void CKVSMousePage::OnSelChangeCommand() {
  if (m_currentView == -1 || m_manager == nullptr) {
    kvplatform::GetUiHost().Beep();
    return;
  }
  QListWidgetItem* item = m_commands->currentItem();
  if (item == nullptr) return;
  const uint32_t command = item->data(Qt::UserRole).toUInt();
  m_description->setText(QString::fromStdU16String(Prompt(command)));
  // Takes the place of the 0 that OnAssociateDoubleClick left for this view.
  m_manager->SetDoubleClickCommand(m_currentView, command);
}
