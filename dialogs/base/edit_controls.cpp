/*
 * Drives edit fields, sliders and up-down items through small control classes. Each method asks
 * GetItemWindow for its widget and casts it to the kind it needs; when the cast gives null,
 * setters change nothing and position getters answer 0.
 */
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSlider>
#include <climits>
#include <utility>

#include "dialogs/base/controls.h"
#include "dialogs/base/up_down_widget.h"

bool CKVEditControl::SetReadOnly(bool readOnly) {
  if (auto* edit = qobject_cast<QLineEdit*>(GetItemWindow())) {
    edit->setReadOnly(readOnly);
    return true;
  }
  if (auto* multiLine = qobject_cast<QPlainTextEdit*>(GetItemWindow())) {
    multiLine->setReadOnly(readOnly);
    return true;
  }
  return false;
}

// A negative start clears the selection, and a negative end means the end of the text. In a text
// of 5 characters, (0, -1) selects everything, (4, 2) selects the two characters from position 2,
// and (9, -1) selects nothing.
void CKVEditControl::SetSel(int32_t start, int32_t end) {
  auto* edit = qobject_cast<QLineEdit*>(GetItemWindow());
  if (edit == nullptr) return;
  if (start < 0) {
    edit->deselect();
    return;
  }
  const int32_t length = static_cast<int32_t>(edit->text().size());
  if (end < 0 || end > length) end = length;
  if (start > length) start = length;
  if (start > end) std::swap(start, end);
  edit->setSelection(start, end - start);
}

void CKVEditControl::LimitText(int32_t count) {
  // A count of 0 or less puts back 32767, QLineEdit's own default limit.
  if (auto* edit = qobject_cast<QLineEdit*>(GetItemWindow())) edit->setMaxLength(count > 0 ? count : 32767);
}

void CKVSliderControl::SetRange(int32_t min, int32_t max) {
  if (auto* slider = qobject_cast<QSlider*>(GetItemWindow())) {
    slider->setMinimum(min);
    // Set last, the maximum wins when the pair is reversed: 10 and 3 end as the range 3 to 3.
    slider->setMaximum(max);
  }
}

void CKVSliderControl::SetPos(int32_t pos) {
  if (auto* slider = qobject_cast<QSlider*>(GetItemWindow())) slider->setValue(pos);
}

int32_t CKVSliderControl::GetPos() const {
  auto* slider = qobject_cast<QSlider*>(GetItemWindow());
  return slider != nullptr ? slider->value() : 0;
}

CKVSpinButtonControl::CKVSpinButtonControl(QWidget* dialog, int32_t itemId) : CKVControl(dialog, itemId) {
  // Remembers where the item stood when this object was made.
  m_initialPos = GetPos();
}

void CKVSpinButtonControl::SetPos(int32_t pos) {
  // The position is cut to 16 bits, so it arrives unchanged only within -32768..32767.
  if (auto* upDown = dynamic_cast<KVUpDownWidget*>(GetItemWindow())) upDown->SetPosition(static_cast<int16_t>(pos));
}

int32_t CKVSpinButtonControl::GetPos() const {
  auto* upDown = dynamic_cast<KVUpDownWidget*>(GetItemWindow());
  return upDown != nullptr ? upDown->Position() : 0;
}

void CKVSpinButtonControl::SetRange(int32_t lower, int32_t upper) {
  if (auto* upDown = dynamic_cast<KVUpDownWidget*>(GetItemWindow())) {
    upDown->SetRange(static_cast<int16_t>(lower), static_cast<int16_t>(upper));
  }
}

void CKVSpinButtonControl::SetBuddy(QWidget* buddy) {
  if (auto* upDown = dynamic_cast<KVUpDownWidget*>(GetItemWindow())) upDown->SetBuddy(buddy);
}
