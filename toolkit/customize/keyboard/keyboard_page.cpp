/*
 * Lets the user view and change the key assignments of one accelerator table at a time. The page
 * works on m_table, a copy of the chosen owner's table, and after each edit sends the whole copy
 * to the keyboard manager. Changes run downwards: a new category or owner resets what depends on
 * it, and the selected command decides which keys are listed. The handlers block list signals
 * while they refill a list and then call the dependent handler themselves, so no handler sees a
 * half-filled list.
 */
#include "toolkit/customize/keyboard/keyboard_page.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include "platform/ui_host.h"
#include "toolkit/bars/tool_bar_button.h"
#include "toolkit/command_window.h"
#include "toolkit/customize/keyboard/accel_key_text.h"
#include "toolkit/customize/keyboard/command_catalog.h"
#include "toolkit/customize/keyboard/hot_key_edit.h"
#include "toolkit/menus/menu_sources.h"
#include "toolkit/toolkit_context.h"

namespace {

constexpr char16_t kDefaultTableText[] = u"Default";
constexpr char16_t kUnassignedText[] = u"[Unassigned]";
// Shown when a key is taken by a command that has no button in the all-commands category.
constexpr char16_t kNoButtonText[] = u"????";
constexpr char16_t kResetQuestion[] =
    u"All your changes will be lost! Do you really want to reset the keyboard assignments?";

// Two combinations are one when their keys agree and their virtual-key and modifier flags do.
constexpr uint8_t kComparedFlags = 0x1D;

// The command is left out on purpose: a freshly typed combination has none yet and must still
// match the entry that uses its key.
bool SameKey(const KVSAccel& a, const KVSAccel& b) {
  return a.key == b.key && (a.flags & kComparedFlags) == (b.flags & kComparedFlags);
}

QString KeyPageText(const std::u16string& text) { return QString::fromStdU16String(text); }

std::u16string KeyText(const KVSAccel& accel) {
  std::u16string text;
  CKVSAccelKeyText(&accel).Format(&text);
  return text;
}

}  // namespace

CKVSKeyboardPage::CKVSKeyboardPage(QWidget* frame, const CKVSCommandCatalog* catalog, bool scanKinds, QWidget* parent)
    : CKVSCustomizeSheetPage(parent), m_frame(frame), m_catalog(catalog), m_scanKinds(scanKinds) {
  setWindowTitle(QStringLiteral("Keyboard"));
  auto* grid = new QGridLayout(this);
  auto* categoryLabel = new QLabel(QStringLiteral("&Category:"), this);
  m_categories = new QComboBox(this);
  categoryLabel->setBuddy(m_categories);
  auto* commandsLabel = new QLabel(QStringLiteral("C&ommands:"), this);
  m_commands = new QListWidget(this);
  // Sorting makes a row number useless as a position in the category or the table, so the items of
  // both lists carry what they stand for as item data.
  m_commands->setSortingEnabled(true);
  commandsLabel->setBuddy(m_commands);
  auto* ownerLabel = new QLabel(QStringLiteral("Set Accelerator &for:"), this);
  m_owners = new QComboBox(this);
  ownerLabel->setBuddy(m_owners);
  m_icon = new QLabel(this);
  auto* keysLabel = new QLabel(QStringLiteral("C&urrent Keys:"), this);
  m_currentKeys = new QListWidget(this);
  m_currentKeys->setSortingEnabled(true);
  keysLabel->setBuddy(m_currentKeys);
  auto* newKeyLabel = new QLabel(QStringLiteral("Press &New Shortcut Key:"), this);
  m_newKey = new CKVSHotKeyEdit(this);
  m_newKey->setObjectName(QStringLiteral("newShortcutKey"));
  // Stays disabled until OnSelChangeCommand finds both a selected command and a table to edit.
  m_newKey->setEnabled(false);
  newKeyLabel->setBuddy(m_newKey);
  m_assignedToLabel = new QLabel(QStringLiteral("Assigned to:"), this);
  m_assignedToLabel->hide();
  m_assignedTo = new QLabel(QStringLiteral("....."), this);
  m_assign = new QPushButton(QStringLiteral("&Assign"), this);
  m_assign->setEnabled(false);
  m_remove = new QPushButton(QStringLiteral("&Remove"), this);
  m_remove->setEnabled(false);
  m_resetAll = new QPushButton(QStringLiteral("Re&set All"), this);
  auto* descriptionLabel = new QLabel(QStringLiteral("Description:"), this);
  m_description = new QLabel(this);
  m_description->setWordWrap(true);

  grid->addWidget(categoryLabel, 0, 0);
  grid->addWidget(m_categories, 1, 0);
  grid->addWidget(commandsLabel, 2, 0);
  grid->addWidget(m_commands, 3, 0, 5, 1);
  grid->addWidget(ownerLabel, 0, 1, 1, 2);
  grid->addWidget(m_owners, 1, 1);
  grid->addWidget(m_icon, 1, 2);
  grid->addWidget(keysLabel, 2, 1);
  grid->addWidget(m_currentKeys, 3, 1);
  grid->addWidget(newKeyLabel, 4, 1);
  grid->addWidget(m_newKey, 5, 1);
  grid->addWidget(m_assignedToLabel, 6, 1);
  grid->addWidget(m_assignedTo, 7, 1);
  auto* buttons = new QVBoxLayout;
  buttons->addWidget(m_assign);
  buttons->addWidget(m_remove);
  buttons->addWidget(m_resetAll);
  buttons->addStretch();
  grid->addLayout(buttons, 3, 2, 5, 1);
  grid->addWidget(descriptionLabel, 8, 0, 1, 3);
  grid->addWidget(m_description, 9, 0, 1, 3);

  // Connected only now because the handlers use several of the widgets, which must all exist by
  // then.
  connect(m_categories, &QComboBox::currentIndexChanged, this, [this] { OnSelChangeCategory(); });
  connect(m_owners, &QComboBox::currentIndexChanged, this, [this] { OnSelChangeOwner(); });
  connect(m_commands, &QListWidget::currentRowChanged, this, [this] { OnSelChangeCommand(); });
  connect(m_currentKeys, &QListWidget::currentRowChanged, this, [this] { OnSelChangeCurrentKey(); });
  connect(m_assign, &QPushButton::clicked, this, [this] { OnAssign(); });
  connect(m_remove, &QPushButton::clicked, this, [this] { OnRemove(); });
  connect(m_resetAll, &QPushButton::clicked, this, [this] { OnResetAll(); });
  m_newKey->SetOnKeyChanged([this] { OnUpdateNewKey(); });
}

// Fills the categories first and the owners second, each with signals blocked, and then runs the
// matching handler once by hand. No command is selected at the end, so the key field starts
// disabled.
void CKVSKeyboardPage::OnInitDialog() {
  // The placeholder text goes once the page holds its data.
  m_assignedTo->clear();
  {
    const QSignalBlocker block(m_categories);
    if (m_catalog != nullptr) m_catalog->FillCategoriesComboBox(*m_categories);
    m_categories->setCurrentIndex(m_categories->count() > 0 ? 0 : -1);
  }
  OnSelChangeCategory();
  const CKVSKeyboardManager* manager = ToolkitContext().keyboardManager;
  const QSignalBlocker block(m_owners);
  m_owners->clear();
  if (m_scanKinds && manager != nullptr && ToolkitContext().documentMenus != nullptr) {
    for (const KVSDocumentMenu& kind : ToolkitContext().documentMenus->DocumentMenus()) {
      const int number = static_cast<int>(kind.resourceId);
      // Kinds without a table cannot be edited here, and the frame's number is kept for the
      // "Default" item added below.
      if (number == kKeyboardFrameTable || manager->GetTable(number) == nullptr) continue;
      // Several document kinds may share one resource number and so one table; the first of them
      // gives the item its name.
      if (m_owners->findData(number) >= 0) continue;
      m_owners->addItem(KeyPageText(kind.name), number);
    }
  }
  if (manager != nullptr && manager->GetTable(kKeyboardFrameTable) != nullptr) {
    m_owners->addItem(KeyPageText(kDefaultTableText), kKeyboardFrameTable);
    // "Default" is added last but selected first. Without a frame table the first document kind is
    // taken, and with no kinds either the box has no current item.
    m_owners->setCurrentIndex(m_owners->count() - 1);
  } else if (m_owners->count() > 0) {
    m_owners->setCurrentIndex(0);
  }
  OnSelChangeOwner();
}

// With no valid category the lists stay as they are. Otherwise the commands are rebuilt and the
// selection is dropped, which also disables the key field.
void CKVSKeyboardPage::OnSelChangeCategory() {
  const KVSCommandCategory* category =
      m_catalog != nullptr ? m_catalog->CategoryOfItem(*m_categories, m_categories->currentIndex()) : nullptr;
  if (category == nullptr) return;
  {
    // Clearing a list can change its current row, which would run OnSelChangeCommand in the middle
    // of the rebuild.
    const QSignalBlocker blockCommands(m_commands);
    const QSignalBlocker blockKeys(m_currentKeys);
    m_commands->clear();
    m_currentKeys->clear();
    for (const CKVSToolbarButton* button : category->buttons) {
      if (button->m_commandId == 0 || button->m_commandId == kNoCommand) continue;
      auto* item = new QListWidgetItem(KeyPageText(button->m_text), m_commands);
      // Stored as const void* and read back as exactly that type in OnSelChangeCommand; QVariant
      // would give null for a different pointer type.
      item->setData(Qt::UserRole, QVariant::fromValue(static_cast<const void*>(button)));
    }
    m_commands->setCurrentRow(-1);
  }
  m_selectedButton = nullptr;
  m_newKey->setEnabled(false);
  OnSelChangeCurrentKey();
}

// Starts from "no owner" with an empty table, so the early return leaves nothing of the previous
// owner behind. The selected command is kept and its keys are listed again from the new table.
void CKVSKeyboardPage::OnSelChangeOwner() {
  m_hasOwner = false;
  m_ownerKind = kKeyboardFrameTable;
  m_table.clear();
  const int item = m_owners->currentIndex();
  if (item < 0) {
    m_icon->clear();
    OnSelChangeCommand();
    return;
  }
  m_ownerKind = m_owners->itemData(item).toInt();
  // The frame's icon stands only for its own table; a document kind gets the application's icon.
  // The style's desktop icon is the last resort when the one before is null.
  QIcon icon = m_frame != nullptr && m_ownerKind == kKeyboardFrameTable ? m_frame->windowIcon() : QIcon();
  if (icon.isNull()) icon = QApplication::windowIcon();
  if (icon.isNull()) icon = style()->standardIcon(QStyle::SP_DesktopIcon);
  m_icon->setPixmap(icon.pixmap(32, 32));
  if (const CKVSKeyboardManager* manager = ToolkitContext().keyboardManager) {
    // A copy, so edits reach the manager only through ApplyOwnerTable. If the manager has no such
    // table, the copy stays empty but can still be edited.
    if (const std::vector<KVSAccel>* table = manager->GetTable(m_ownerKind)) m_table = *table;
  }
  m_hasOwner = true;
  OnSelChangeCommand();
}

// Keeps the part before the first line break: "Opens a file\nOpen" gives "Opens a file". Without a
// break, find returns npos and substr keeps the whole text. The result is empty when the frame is
// gone, since QPointer is then null.
std::u16string CKVSKeyboardPage::CommandDescription(uint32_t command) const {
  CKVSFrameWnd* frame = m_frame != nullptr ? FindToolkitFrame(m_frame) : nullptr;
  if (frame == nullptr) return {};
  const std::u16string text = frame->LoadCommandString(command);
  return text.substr(0, text.find(u'\n'));
}

// The row remembers its index in m_table, which must be a valid entry. That index holds only until
// an entry before it is erased.
void CKVSKeyboardPage::AddKeyItem(size_t entry) {
  auto* item = new QListWidgetItem(KeyPageText(KeyText(m_table[entry])), m_currentKeys);
  item->setData(Qt::UserRole, static_cast<qulonglong>(entry));
}

// Rebuilds everything that depends on the selected command, and also serves as the refresh after
// the table has changed. With no current row it forgets the button and disables the key field.
void CKVSKeyboardPage::OnSelChangeCommand() {
  m_description->clear();
  {
    const QSignalBlocker block(m_currentKeys);
    m_currentKeys->clear();
  }
  OnSelChangeCurrentKey();
  QListWidgetItem* current = m_commands->currentRow() >= 0 ? m_commands->currentItem() : nullptr;
  if (current == nullptr) {
    m_selectedButton = nullptr;
    m_newKey->setEnabled(false);
    return;
  }
  m_selectedButton = static_cast<const CKVSToolbarButton*>(current->data(Qt::UserRole).value<const void*>());
  m_description->setText(KeyPageText(CommandDescription(m_selectedButton->m_commandId)));
  {
    const QSignalBlocker block(m_currentKeys);
    // One command may have several keys: if entries 1 and 4 hold it, two rows appear, carrying 1
    // and 4 whatever order the sorting gives them.
    for (size_t i = 0; i < m_table.size(); ++i)
      if (m_table[i].command == m_selectedButton->m_commandId) AddKeyItem(i);
    m_currentKeys->setCurrentRow(-1);
  }
  m_newKey->setEnabled(m_hasOwner);
}

// The current row alone is not enough, since an item can be current without being selected.
// Handlers that refill the list with signals blocked call this directly to bring the button up to
// date.
void CKVSKeyboardPage::OnSelChangeCurrentKey() {
  m_remove->setEnabled(m_currentKeys->currentRow() >= 0 && m_currentKeys->currentItem() != nullptr &&
                       m_currentKeys->currentItem()->isSelected());
}

// Runs after every change in the key field. It first returns to the blank state, so a combination
// that is still only modifiers shows no assignment and cannot be assigned.
void CKVSKeyboardPage::OnUpdateNewKey() {
  m_assignedTo->clear();
  m_assignedToLabel->hide();
  m_assign->setEnabled(false);
  if (!m_newKey->IsComplete()) return;
  const KVSAccel& typed = m_newKey->Accel();
  const KVSAccel* used = nullptr;
  for (const KVSAccel& entry : m_table) {
    if (SameKey(entry, typed)) {
      used = &entry;
      break;
    }
  }
  // A key already used in this table only shows its command; Assign stays disabled, so the key has
  // to be removed there first. The same key in another owner's table is not looked at.
  if (used != nullptr) {
    const std::u16string* name = m_catalog != nullptr ? m_catalog->GetCommandName(used->command) : nullptr;
    m_assignedTo->setText(KeyPageText(name != nullptr ? *name : std::u16string(kNoButtonText)));
  } else {
    m_assignedTo->setText(KeyPageText(kUnassignedText));
    m_assign->setEnabled(m_selectedButton != nullptr && m_hasOwner);
  }
  m_assignedToLabel->show();
}

// Hands over the whole table under the current owner's number, so m_ownerKind and m_table must
// belong together; OnSelChangeOwner sets both.
void CKVSKeyboardPage::ApplyOwnerTable() {
  if (CKVSKeyboardManager* manager = ToolkitContext().keyboardManager) manager->ApplyTable(m_ownerKind, m_table);
}

// Checks its conditions itself because the button's state is worked out when the typed key
// changes, while the command or owner may change afterwards.
void CKVSKeyboardPage::OnAssign() {
  if (m_selectedButton == nullptr || !m_hasOwner || !m_newKey->IsComplete()) return;
  KVSAccel accel = m_newKey->Accel();
  accel.command = static_cast<uint16_t>(m_selectedButton->m_commandId);
  m_table.push_back(accel);
  ApplyOwnerTable();
  {
    const QSignalBlocker block(m_currentKeys);
    // Appending leaves the other rows' indexes valid, so one new row is enough: in a table that
    // had 12 entries the new one is at index 12.
    AddKeyItem(m_table.size() - 1);
  }
  m_newKey->ResetKey();
  OnUpdateNewKey();
}

void CKVSKeyboardPage::OnRemove() {
  QListWidgetItem* current = m_currentKeys->currentItem();
  if (current == nullptr || !current->isSelected()) return;
  const size_t entry = current->data(Qt::UserRole).toULongLong();
  if (entry >= m_table.size()) return;
  m_table.erase(m_table.begin() + static_cast<std::ptrdiff_t>(entry));
  ApplyOwnerTable();
  // Erasing moves the later entries down, so the rows must be rebuilt: once entry 3 is gone, the
  // old entry 4 is at 3, and a row still holding 4 would remove the wrong key.
  OnSelChangeCommand();
}

// Resets the tables of the manager, not just the one on display. Any answer but yes leaves
// everything unchanged.
bool CKVSKeyboardPage::OnResetAll() {
  const int answer = kvplatform::GetUiHost().ShowAppMessage(
      kResetQuestion, kvplatform::kMessageYesNo | kvplatform::kMessageIconQuestion, u"");
  if (answer != kvplatform::kAnswerYes) return false;
  if (CKVSKeyboardManager* manager = ToolkitContext().keyboardManager) manager->ResetTables();
  // The frame is told after the manager's reset and before the page reads its table again, so
  // table changes the frame makes in that call show up here too.
  if (CKVSFrameWnd* frame = m_frame != nullptr ? FindToolkitFrame(m_frame) : nullptr) frame->OnResetKeyboard();
  // The owner's table is read again; the selected command keeps its place.
  const int command = m_commands->currentRow();
  // Replaces m_table with the manager's current one; without this the next edit would send the old
  // assignments back.
  OnSelChangeOwner();
  if (command >= 0) m_commands->setCurrentRow(command);
  OnSelChangeCommand();
  return true;
}
