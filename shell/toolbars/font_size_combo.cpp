/*
 * Offers the standard font sizes in an editable combo and can show a size outside them as typed
 * text. Creating the box and loading a bar layout both rebuild the list through FillFontSizeList,
 * since the sizes are not stored.
 */
#include "shell/toolbars/font_size_combo.h"

#include <string>

#include <QComboBox>

#include "toolkit/record_archive.h"

namespace {

std::u16string FontSizeText(int32_t size) {
  const std::string text = std::to_string(size);
  return std::u16string(text.begin(), text.end());
}

}  // namespace

std::unique_ptr<CKVSToolbarButton> CFontSizeComboBoxButton::CreateEmpty() const {
  return std::make_unique<CFontSizeComboBoxButton>();
}

void CFontSizeComboBoxButton::Store(CKVSRecordWriter& writer) const {
  StoreWidthAndStyle(writer);
}

void CFontSizeComboBoxButton::Load(CKVSRecordReader& reader) {
  LoadWidthAndStyle(reader);
  // Copied before the refill empties the list, then selected again.
  const int selection = m_selection;
  FillFontSizeList(-1);
  SelectItem(selection, true);
}

QComboBox* CFontSizeComboBoxButton::CreateControl(QWidget* bar, const RECT& rect) {
  QComboBox* box = CCommonComboBoxButton::CreateControl(bar, rect);
  if (box == nullptr) return nullptr;
  // The toolkit takes the items of a filled box as the button's.
  m_control = box;
  FillFontSizeList(-1);
  return box;
}

bool CFontSizeComboBoxButton::NotifyCommand(uint32_t code) {
  // The base always runs first; the two list-closing codes count as handled whatever it returns.
  const bool handled = CCommonComboBoxButton::NotifyCommand(code);
  return handled || code == kCbnSelEndOk || code == kCbnSelEndCancel;
}

void CFontSizeComboBoxButton::FillFontSizeList(int32_t size) {
  RemoveAllItems();
  bool found = false;
  for (int32_t standard : kStandardFontSizes) {
    const int index = AddItem(FontSizeText(standard), static_cast<uint32_t>(standard));
    if (standard == size) {
      SelectItem(index, false);
      found = true;
    }
  }
  OnItemsChanged();
  // Size 12 matches the entry at index 5 and is selected in the loop; 13 matches none, so its text
  // is shown instead.
  if (size != -1 && !found) SelectComboText(FontSizeText(size));
  if (size == -1 && m_control != nullptr) {
    // An editable box can hold text with no item selected, so the selection and the text are both
    // cleared.
    m_control->setCurrentIndex(-1);
    m_control->setEditText(QString());
  }
}
