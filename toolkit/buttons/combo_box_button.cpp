/*
 * Keeps a live combo box and the button's own copy of its items, selection and text in step, and
 * turns what the user does in the box into commands. A box signal goes first to NotifyCommand,
 * which updates the stored state and the other combos of the same command; for edits and choices
 * its true result then lets SendCommand post the command. While there is no box the stored lists
 * answer for it, and OnParentBarChanged builds a new box from them. The last sender and the
 * focused box are held in the shared toolkit context. Enter, the closing list and the box's
 * activation can all report one choice, so two flags, settled by zero-delay timers, decide which
 * of them sends.
 */
#include "toolkit/buttons/combo_box_button.h"

#include <algorithm>
#include <functional>
#include <utility>

#include <QAbstractItemView>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>

#include "toolkit/command_window.h"
#include "toolkit/global_data.h"
#include "toolkit/record_archive.h"
#include "toolkit/bars/tool_bar.h"
#include "toolkit/toolkit_context.h"

namespace {

constexpr uint32_t kComboBaseStyle = 0x50200000;  // child, visible, vertical scroll bar

QString ComboQText(const std::u16string& text) { return QString::fromStdU16String(text); }

// A box that says when its list closes, chosen from or not.
class KVSToolbarComboControl : public QComboBox {
 public:
  using QComboBox::QComboBox;
  // The flag is set here alone, so hidePopup can tell a list that was opened from a mere hide.
  void showPopup() override {
    m_listOpen = true;
    QComboBox::showPopup();
  }
  // The exchange clears the flag as it reads it, so a second hide of the same list reports
  // nothing.
  void hidePopup() override {
    QComboBox::hidePopup();
    // A box hidden with its bar closes no list the user opened.
    if (!std::exchange(m_listOpen, false)) return;
    if (onListClosed) onListClosed();
  }
  std::function<void()> onListClosed;

 private:
  bool m_listOpen = false;
};

// Hands the box's focus changes and keys to its button.
class KVSComboEventWatch : public QObject {
 public:
  // The box is the parent, so the watch and the callback it holds are deleted together with the
  // box.
  KVSComboEventWatch(QObject* box, std::function<bool(QEvent*)> onEvent)
      : QObject(box), m_onEvent(std::move(onEvent)) {}
  bool eventFilter(QObject* watched, QEvent* event) override {
    (void)watched;
    // True would keep the event from the box, false lets the box handle it as usual.
    return m_onEvent(event);
  }

 private:
  std::function<bool(QEvent*)> m_onEvent;
};

// The box that has the keyboard focus, when it is a tool-bar combo's.
QPointer<QComboBox>& FocusedToolbarCombo() { return ToolkitContext().focusedCombo; }

// The button whose box sent its command last; cleared when that button goes.
CKVSToolbarComboBoxButton*& LastComboSender() { return ToolkitContext().lastComboSender; }

// Self is left out, so a caller can pass its state on to the whole result without writing back to
// itself.
std::vector<CKVSToolbarComboBoxButton*> OtherCombosOf(const CKVSToolbarComboBoxButton& self) {
  std::vector<CKVSToolbarButton*> buttons;
  CKVSToolBar::GetCommandButtons(self.m_commandId, &buttons);
  std::vector<CKVSToolbarComboBoxButton*> combos;
  for (CKVSToolbarButton* button : buttons) {
    auto* combo = dynamic_cast<CKVSToolbarComboBoxButton*>(button);
    if (combo != nullptr && combo != &self) combos.push_back(combo);
  }
  return combos;
}

}  // namespace

// The low two bits of extraStyle pick the kind of box: 0x2 gives 0x50200002, which CreateControl
// turns into an editable one.
CKVSToolbarComboBoxButton::CKVSToolbarComboBoxButton(uint32_t commandId, int image,
                                                     uint32_t extraStyle, int width)
    : CKVSToolbarControlButton(commandId, image, extraStyle | kComboBaseStyle, width) {}

// The context holds a plain pointer, so it must be cleared here or FindSenderForCommand would read
// a deleted button. The box goes too, because its handlers capture this button; if its parent has
// already deleted it, the QPointer is null and the delete does nothing.
CKVSToolbarComboBoxButton::~CKVSToolbarComboBoxButton() {
  if (LastComboSender() == this) LastComboSender() = nullptr;
  delete m_control.data();
}

std::unique_ptr<CKVSToolbarButton> CKVSToolbarComboBoxButton::CreateEmpty() const {
  return std::make_unique<CKVSToolbarComboBoxButton>();
}

// Without a box the stored lists are left as they are. Item data that is not a number becomes 0,
// and the selection is -1 when the box has none.
void CKVSToolbarComboBoxButton::TakeItemsFromControl() {
  if (m_control == nullptr) return;
  m_itemTexts.clear();
  m_itemData.clear();
  for (int i = 0; i < m_control->count(); ++i) {
    m_itemTexts.push_back(m_control->itemText(i).toStdU16String());
    m_itemData.push_back(m_control->itemData(i).toUInt());
  }
  m_selection = m_control->currentIndex();
}

// The order of the fields is the record's format and must match Load: the count comes first, then
// all the texts, then all the data values.
void CKVSToolbarComboBoxButton::Store(CKVSRecordWriter& writer) const {
  // A live box is the truth: its items are what the user sees.
  auto* self = const_cast<CKVSToolbarComboBoxButton*>(this);
  self->TakeItemsFromControl();
  StoreButtonFields(writer);
  writer.PutI32(m_width);
  writer.PutU32(m_controlStyle);
  writer.PutI32(m_selection);
  writer.PutText(m_currentText);
  writer.PutI32(m_listHeight);
  writer.PutU32(static_cast<uint32_t>(m_itemTexts.size()));
  for (const std::u16string& text : m_itemTexts) writer.PutText(text);
  for (uint32_t data : m_itemData) writer.PutU32(data);
}

// Everything is read into locals and checked before the combo's members change, so a size out of
// range throws with the old items still in place. The fields of the base button have been read by
// then.
void CKVSToolbarComboBoxButton::Load(CKVSRecordReader& reader) {
  LoadButtonFields(reader);
  const int32_t width = reader.GetI32();
  const uint32_t style = reader.GetU32();
  const int32_t selection = reader.GetI32();
  std::u16string current = reader.GetText();
  const int32_t listHeight = reader.GetI32();
  const uint32_t count = reader.GetCount(kMaxComboItems, 8);
  std::vector<std::u16string> texts;
  for (uint32_t i = 0; i < count; ++i) texts.push_back(reader.GetText());
  std::vector<uint32_t> data;
  for (uint32_t i = 0; i < count; ++i) data.push_back(reader.GetU32());
  if (width < 0 || width > 32767 || listHeight < 0 || listHeight > 32767) {
    throw KVSRecordError("combo box size out of range");
  }
  m_width = width;
  m_controlStyle = style;
  m_currentText = std::move(current);
  m_listHeight = listHeight;
  m_itemTexts = std::move(texts);
  m_itemData = std::move(data);
  m_rect.right = m_rect.left + m_width;
  OnItemsChanged();
  // SelectItem refuses an index out of range without touching the selection, so it must start from
  // -1. A valid index also replaces the stored text by the item's; with -1 the loaded text stays,
  // as it does for a typed "12".
  m_selection = -1;
  // The reset covers a box that did not take the index: SelectItem has set m_selection by then and
  // still returns false.
  if (!SelectItem(selection, true)) m_selection = -1;
}

void CKVSToolbarComboBoxButton::CopyFrom(const CKVSToolbarButton& source) {
  CKVSToolbarButton::CopyFrom(source);
  const auto* combo = dynamic_cast<const CKVSToolbarComboBoxButton*>(&source);
  if (combo == nullptr) return;
  // Clearing and adding go through the methods that change the lists and the box together, so a
  // copy onto a button with a live box keeps both equal.
  RemoveAllItems();
  for (size_t i = 0; i < combo->m_itemTexts.size(); ++i) {
    AddItem(combo->m_itemTexts[i], combo->m_itemData[i]);
  }
  OnItemsChanged();
  m_controlStyle = combo->m_controlStyle;
  m_width = combo->m_width;
  m_listHeight = combo->m_listHeight;
  // No notification: copying a button must not change the selection of the other combos of the
  // command.
  SelectItem(combo->m_selection, false);
}

QWidget* CKVSToolbarComboBoxButton::ControlWidget() const { return m_control; }

// The bar becomes the box's parent. The default style 0x50200403 has 3 in its low two bits, so the
// box of a default button is a plain list without typing.
QComboBox* CKVSToolbarComboBoxButton::CreateControl(QWidget* bar, const RECT& rect) {
  auto* box = new KVSToolbarComboControl(bar);
  box->setGeometry(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
  // CBS_DROPDOWN (the low bits 2) lets the user type; the drop-down list does not.
  box->setEditable((m_controlStyle & 0x3) == 0x2);
  // A typed text is a choice, not a new item of the list, and stays as typed: "12" is not
  // completed to a longer item such as "125%".
  box->setInsertPolicy(QComboBox::NoInsert);
  box->setCompleter(nullptr);
  // A closing list does not tell whether an item was chosen. The cancel therefore waits for one
  // turn of the event loop: an activation in that time clears the flag, otherwise the timer sends
  // the cancel. With the box as the timer's context, nothing runs once the box is deleted.
  box->onListClosed = [this] {
    m_listClosePending = true;
    QTimer::singleShot(0, m_control, [this] {
      if (!m_listClosePending) return;
      m_listClosePending = false;
      if (NotifyCommand(kCbnSelEndCancel)) SendCommand(kCbnSelEndCancel);
    });
  };
  return box;
}

// Moves the button to another bar, or off its bar with null. A box that already sits on this bar
// is kept with its state; otherwise it is deleted and made anew, since the stored lists can fill
// the new one.
void CKVSToolbarComboBoxButton::OnParentBarChanged(CKVSToolBar* bar) {
  m_bar = bar;
  if (m_control != nullptr) {
    if (m_control->parentWidget() == bar) return;
    delete m_control.data();
  }
  if (bar == nullptr) return;
  const RECT rect{m_rect.left + 2, m_rect.top, m_rect.left + 2 + m_width, m_rect.top + m_listHeight};
  m_control = CreateControl(bar, rect);
  if (m_control == nullptr) return;
  m_control->setFont(ToolkitGlobalData().regularFont);
  // A subclass may fill its box in CreateControl; then the box's items replace the stored ones. An
  // empty box is filled from the stored lists instead, before any handler is connected.
  if (m_control->count() == 0) {
    for (size_t i = 0; i < m_itemTexts.size(); ++i) {
      m_control->addItem(ComboQText(m_itemTexts[i]), m_itemData[i]);
    }
    m_control->setCurrentIndex(m_selection);
  } else {
    TakeItemsFromControl();
  }
  m_control->setEnabled((m_style & kTbbsDisabled) == 0);
  // Qt shows child widgets along with their parent unless they were hidden explicitly. The hide
  // also makes ControlVisible false, so the OnMove below leaves the box alone.
  if (!m_horizontal || m_hidden) m_control->hide();
  QObject::connect(m_control, &QComboBox::activated, m_control, [this](int) {
    // Cleared before the check for Enter, so a choice that Enter has sent is not followed by a
    // cancel.
    m_listClosePending = false;
    // Enter has sent this choice already.
    if (m_returnSent) return;
    if (NotifyCommand(kCbnSelEndOk)) SendCommand(kCbnSelEndOk);
  });
  // Only the user's typing is an edit; texts the program puts in are not.
  if (QLineEdit* edit = m_control->lineEdit()) {
    QObject::connect(edit, &QLineEdit::textEdited, m_control, [this](const QString&) {
      if (!m_copying && NotifyCommand(kCbnEditChange)) SendCommand(kCbnEditChange);
    });
  }
  m_control->installEventFilter(new KVSComboEventWatch(m_control, [this](QEvent* event) {
    switch (event->type()) {
      // The results for focus changes are ignored: they update the shared focus record and send no
      // command.
      case QEvent::FocusIn: NotifyCommand(kCbnSetFocus); break;
      case QEvent::FocusOut:
        // Its own list opening keeps the box being edited.
        if (static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason) NotifyCommand(kCbnKillFocus);
        break;
      case QEvent::KeyPress: {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Enter in the edit field chooses the typed text, which the box itself would not report.
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && m_control->isEditable() &&
            !m_control->view()->isVisible()) {
          // The filter sees the key before the box does, so the flag is already set when the box
          // activates the same text while handling that key. The timer clears it after the key
          // event is done, ready for the next choice. With the list open, Enter is left to the
          // list.
          m_returnSent = true;
          QTimer::singleShot(0, m_control, [this] { m_returnSent = false; });
          if (NotifyCommand(kCbnSelEndOk)) SendCommand(kCbnSelEndOk);
        }
        break;
      }
      default: break;
    }
    return false;
  }));
  OnMove();
}

// The box gets the height it asks for, not the list height used when it was made. Hidden boxes are
// skipped and placed when shown.
void CKVSToolbarComboBoxButton::OnMove() {
  if (!ControlVisible()) return;
  PlaceControl(m_control->sizeHint().height());
  if (m_control->lineEdit() != nullptr) m_control->lineEdit()->deselect();
}

void CKVSToolbarComboBoxButton::OnSize(int width) {
  m_width = width;
  // PlaceControl takes the box's width from m_rect, so the right edge must move first: a width of
  // 150 gives a box 144 wide.
  m_rect.right = m_rect.left + width;
  OnMove();
}

void CKVSToolbarComboBoxButton::OnShow(bool visible) {
  if (m_control == nullptr) return;
  if (visible && m_horizontal) {
    // The box must be shown before OnMove, which ignores a hidden one.
    ShowControlQuietly();
    OnMove();
  } else {
    m_control->hide();
  }
}

void CKVSToolbarComboBoxButton::SendCommand(uint32_t code) {
  if (m_bar == nullptr || m_commandId == 0 || m_commandId == kNoCommand) return;
  // Recorded before the command goes out, so its handler can find this button through
  // FindSenderForCommand.
  LastComboSender() = this;
  // Just a confirmed choice counts as a use; edits while typing and cancelled lists do not.
  if (code == kCbnSelEndOk) ToolkitContext().commandUsage.CountUse(m_commandId);
  PostCommand(m_bar->GetCommandTarget(), m_commandId, code);
}

// Brings the stored state up to date for one notification. Without a box, or for an unknown code,
// it returns false and callers send nothing.
bool CKVSToolbarComboBoxButton::NotifyCommand(uint32_t code) {
  if (m_control == nullptr) return false;
  switch (code) {
    case kCbnEditChange: {
      m_currentText = m_control->currentText().toStdU16String();
      for (CKVSToolbarComboBoxButton* other : OtherCombosOf(*this)) {
        other->m_currentText = m_currentText;
        if (other->m_control != nullptr && other->m_control->isEditable()) {
          // Marks the text as copied in, so the other box's edit handler does not send the command
          // a second time.
          other->m_copying = true;
          other->m_control->setEditText(ComboQText(m_currentText));
          other->m_copying = false;
        }
      }
      return true;
    }
    case kCbnSetFocus:
      FocusedToolbarCombo() = m_control;
      return true;
    case kCbnKillFocus:
      // When focus passes from one combo to another, the new one may be recorded already; just the
      // recorded box may clear the record.
      if (FocusedToolbarCombo() == m_control) FocusedToolbarCombo() = nullptr;
      return true;
    case kCbnSelChange:
    case kCbnEditUpdate:
    case kCbnSelEndCancel:
      return true;
    case kCbnSelEndOk: {
      // With "125%" selected and "12" typed over it, the current index still points at "125%". The
      // texts differ, so the selection becomes -1 and the text "12", and the other combos'
      // selections are left alone.
      m_selection = m_control->currentIndex();
      // A typed text that differs from the selected item is the choice, not that item.
      if (m_selection >= 0 && m_control->isEditable() &&
          m_control->itemText(m_selection) != m_control->currentText()) {
        m_selection = -1;
        m_currentText = m_control->currentText().toStdU16String();
      }
      if (m_selection >= 0) {
        m_currentText = m_control->itemText(m_selection).toStdU16String();
        for (CKVSToolbarComboBoxButton* other : OtherCombosOf(*this)) {
          // The selection is passed on by index, so combos of one command need the same items in
          // the same order. Notifying here would send the change back and forth without end.
          other->SelectItem(m_selection, false);
        }
      }
      return true;
    }
    default:
      return false;
  }
}

// Returns the index of the new item. Lists and box grow together, so an index means the same item
// in both.
int CKVSToolbarComboBoxButton::AddItem(const std::u16string& text, uint32_t data) {
  m_itemTexts.push_back(text);
  m_itemData.push_back(data);
  if (m_control != nullptr) m_control->addItem(ComboQText(text), data);
  return GetCount() - 1;
}

// An index out of range, -1 included, changes nothing and returns false, so this cannot clear a
// selection. Notifying updates the other combos of the command but sends no command.
bool CKVSToolbarComboBoxButton::SelectItem(int index, bool notify) {
  if (index < 0 || index >= GetCount()) return false;
  m_selection = index;
  m_currentText = m_itemTexts[index];
  if (m_control == nullptr) return true;
  m_control->setCurrentIndex(index);
  // The box may hold fewer items than the stored lists and then refuses the index.
  if (m_control->currentIndex() != index) return false;
  if (notify) NotifyCommand(kCbnSelEndOk);
  return true;
}

// With duplicate data the first item wins.
bool CKVSToolbarComboBoxButton::SelectItemByData(uint32_t data) {
  const auto found = std::find(m_itemData.begin(), m_itemData.end(), data);
  if (found == m_itemData.end()) return false;
  return SelectItem(static_cast<int>(found - m_itemData.begin()), true);
}

// A live box is asked before the stored lists. The result 0 can also be an item's real data.
uint32_t CKVSToolbarComboBoxButton::GetItemData(int index) const {
  if (m_control != nullptr) {
    const int at = index < 0 ? m_control->currentIndex() : index;
    if (at < 0 || at >= m_control->count()) return 0;
    return m_control->itemData(at).toUInt();
  }
  const int at = index < 0 ? m_selection : index;
  if (at < 0 || at >= GetCount()) return 0;
  return m_itemData[static_cast<size_t>(at)];
}

void CKVSToolbarComboBoxButton::RemoveAllItems() {
  m_itemTexts.clear();
  m_itemData.clear();
  if (m_control != nullptr) m_control->clear();
  m_currentText.clear();
  m_selection = -1;
}

CKVSToolbarComboBoxButton* CKVSToolbarComboBoxButton::FindForCommand(uint32_t command) {
  std::vector<CKVSToolbarButton*> buttons;
  CKVSToolBar::GetCommandButtons(command, &buttons);
  for (CKVSToolbarButton* button : buttons) {
    if (auto* combo = dynamic_cast<CKVSToolbarComboBoxButton*>(button)) return combo;
  }
  return nullptr;
}

bool CKVSToolbarComboBoxButton::SelectItemForCommand(uint32_t command, uint32_t data) {
  CKVSToolbarComboBoxButton* combo = FindForCommand(command);
  return combo != nullptr && combo->SelectItemByData(data);
}

// The result -1 stands both for no combo button and for a combo with nothing selected.
int CKVSToolbarComboBoxButton::GetCurSelForCommand(uint32_t command) {
  CKVSToolbarComboBoxButton* combo = FindForCommand(command);
  if (combo == nullptr) return -1;
  return combo->m_control != nullptr ? combo->m_control->currentIndex() : combo->m_selection;
}

// The wider result keeps -1 apart from item data, which can use all 32 bits.
int64_t CKVSToolbarComboBoxButton::GetItemDataForCommand(uint32_t command, int index) {
  CKVSToolbarComboBoxButton* combo = FindForCommand(command);
  if (combo == nullptr) return -1;
  return combo->GetItemData(index);
}

CKVSToolbarComboBoxButton* CKVSToolbarComboBoxButton::FindSenderForCommand(uint32_t command) {
  CKVSToolbarComboBoxButton* sender = LastComboSender();
  // A sender that has left its bar, or now has another command, does not count.
  if (sender != nullptr && sender->m_commandId == command && sender->m_bar != nullptr) return sender;
  return FindForCommand(command);
}

bool CKVSToolbarComboBoxButton::AnyComboHasFocus() { return FocusedToolbarCombo() != nullptr; }

std::u16string CKVSToolbarComboBoxButton::GetComboText() const {
  if (m_control != nullptr) {
    if (m_control->isEditable()) return m_control->currentText().toStdU16String();
    const int at = m_control->currentIndex();
    return at >= 0 ? m_control->itemText(at).toStdU16String() : std::u16string();
  }
  // A selected item goes before the remembered text, which may be one that was typed.
  if (m_selection >= 0 && m_selection < GetCount()) return m_itemTexts[static_cast<size_t>(m_selection)];
  return m_currentText;
}

void CKVSToolbarComboBoxButton::SelectComboText(const std::u16string& text) {
  int index = -1;
  if (m_control != nullptr) {
    index = m_control->findText(ComboQText(text), Qt::MatchExactly | Qt::MatchCaseSensitive);
    m_copying = true;
    // For a text without an item the index is -1, which empties an editable box's field, so the
    // text has to be put in afterwards.
    m_control->setCurrentIndex(index);
    if (index < 0 && m_control->isEditable()) m_control->setEditText(ComboQText(text));
    m_copying = false;
  } else {
    const auto found = std::find(m_itemTexts.begin(), m_itemTexts.end(), text);
    if (found != m_itemTexts.end()) index = static_cast<int>(found - m_itemTexts.begin());
  }
  // The other combos of the command are not touched; the text is kept even when no item has it.
  m_selection = index;
  m_currentText = text;
}
