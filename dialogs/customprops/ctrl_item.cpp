/*
 * Binds one control to one custom property and moves its value both ways, with the kind given at
 * construction choosing the branch. LoadValue shows the property's cells, ReadValue copies the
 * control's state into the value and format texts held here, and Commit compares those texts with
 * the cells and writes the differences through the command history. ReadValue therefore has to run
 * before Commit for the user's input to count. The property and document are borrowed, so they
 * must outlive these calls.
 */
#include "dialogs/customprops/ctrl_item.h"

#include <QComboBox>
#include <QLineEdit>

#include "dialogs/base/controls.h"
#include "dialogs/customprops/custom_prop_colors.h"
#include "dialogs/styles/color_combo_box.h"
#include "model/cells/objects/commands/command.h"
#include "model/cells/objects/custom_prop.h"
#include "model/cells/objects/si_owner.h"
#include "render/color_text.h"

namespace {

QString RowText(const std::u16string& text) {
  return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

std::u16string RowString(const QString& text) { return text.toStdU16String(); }

// The entry whose text equals the text without regard to case; -1 for none.
int FindRowEntry(const QComboBox& list, const std::u16string& text) {
  return list.findText(RowText(text), Qt::MatchFixedString);
}

}  // namespace

KVCtrlItem::KVCtrlItem(std::unique_ptr<CKVControl> wrapper, int32_t kind, QWidget* window,
                       CKVCustomProp* property, CKVDocument* document)
    : m_wrapper(std::move(wrapper)),
      m_kind(kind),
      m_window(window),
      m_property(property),
      m_document(document) {
  if (property != nullptr) {
    m_value = property->value.GetText();
    m_format = property->format.GetText();
  }
}

KVCtrlItem::~KVCtrlItem() {
  m_wrapper.reset();
  // If the parent already deleted the window the pointer reads null, and deleting null does
  // nothing.
  delete m_window.data();
}

QComboBox* KVCtrlItem::List() const { return qobject_cast<QComboBox*>(m_window.data()); }

void KVCtrlItem::LoadValue() {
  if (m_property == nullptr) return;
  const std::u16string value = m_property->value.GetText();
  switch (m_kind) {
    case kCtrlItemLabel:
      if (m_wrapper) m_wrapper->SetText(m_property->label.GetText());
      break;
    case kCtrlItemEdit:
      if (m_wrapper) m_wrapper->SetText(value);
      break;
    case kCtrlItemDropList:
      if (QComboBox* list = List()) {
        if (m_property->type.GetByte() == kCustomPropBoolean) {
          list->setCurrentIndex(QString::compare(RowText(value), QStringLiteral("TRUE"),
                                                 Qt::CaseInsensitive) == 0
                                    ? 1
                                    : 0);
        } else {
          // A value that matches no entry gives -1 and clears the selection; ReadValue then leaves
          // the value text as it was.
          list->setCurrentIndex(FindRowEntry(*list, value));
        }
      }
      break;
    case kCtrlItemEditableList:
      if (QComboBox* list = List()) {
        const int entry = FindRowEntry(*list, value);
        list->setCurrentIndex(entry);
        // With no entry selected the field would not show the value, so a value outside the list
        // is put in as text.
        if (entry < 0) list->setEditText(RowText(value));
      }
      break;
    case kCtrlItemColorList:
      if (QComboBox* list = List()) LoadColor(*list);
      break;
    default: break;
  }
}

void KVCtrlItem::LoadColor(QComboBox& list) {
  const std::u16string value = m_property->value.GetText();
  const int entry = FindRowEntry(list, value);
  if (entry >= 0) {
    list.setCurrentIndex(entry);
    return;
  }
  KV_COLOR colour;
  ParseHexColorText(value, colour);  // anything else leaves black
  const int32_t index = FindCustomPropPaletteIndex(m_document, colour);
  if (!m_property->format.GetText().empty()) {
    // Palette index 240 becomes position 16 and 255 becomes 31, a low index such as 5 stays 5, and
    // -1 selects nothing.
    list.setCurrentIndex(index >= kCustomPropHighPaletteOffset ? index - kCustomPropHighPaletteOffset
                                                               : index);
    return;
  }
  auto* standard = dynamic_cast<CCommonColorComboBox*>(&list);
  // Only palette indexes 0 to 15 and 240 to 255 have a place of their own in the standard list.
  const bool listed = (index >= 0 && index < 16) || (index >= 240 && index < 256);
  if (standard == nullptr) {
    list.setCurrentIndex(listed ? ColorListPositionOf(KV_COLOR(static_cast<uint32_t>(index)))
                                : kColorListMoreColors);
    return;
  }
  // A palette entry of the list selects itself; any other colour is the list's own.
  standard->SetColor(listed ? KV_COLOR_WA(static_cast<uint32_t>(index))
                            : KV_COLOR_WA(colour.GetWord()));
}

void KVCtrlItem::ReadValue() {
  switch (m_kind) {
    case kCtrlItemEdit:
      if (m_wrapper) m_wrapper->GetText(m_value);
      break;
    case kCtrlItemDropList:
      if (QComboBox* list = List(); list != nullptr && list->currentIndex() >= 0) {
        m_value = RowString(list->currentText());
      }
      break;
    case kCtrlItemEditableList:
      if (QComboBox* list = List()) {
        const QString typed = list->currentText();
        m_value = RowString(typed);
        const int selected = list->currentIndex();
        // Typing does not move the current index, so the selected entry counts only if its text is
        // still what the field shows. The search that follows ignores case: with "Red" listed,
        // typing "red" adds no entry.
        const bool isSelected = selected >= 0 && list->itemText(selected) == typed;
        if (!typed.isEmpty() && !isSelected && FindRowEntry(*list, m_value) < 0) {
          list->addItem(typed);
        }
        QStringList entries;
        for (int i = 0; i < list->count(); ++i) entries.append(list->itemText(i));
        // The Format is rebuilt from the whole list, including entries added by Enter: A and B
        // plus a typed C give "A;B;C".
        m_format = RowString(entries.join(QLatin1Char(';')));
      }
      break;
    case kCtrlItemColorList:
      if (QComboBox* list = List()) ReadColor(*list);
      break;
    default: break;
  }
}

void KVCtrlItem::ReadColor(QComboBox& list) {
  const int entry = list.currentIndex();
  if (list.count() == 0 || entry < 0) return;
  if (m_property != nullptr && !m_property->format.GetText().empty()) {
    const std::u16string text = RowString(list.itemText(entry));
    KV_COLOR parsed;
    // A custom list stores the entry's own text, and only when it parses as a colour; otherwise
    // the old value stays.
    if (ParseHexColorText(text, parsed)) m_value = text;
    return;
  }
  KV_COLOR colour(static_cast<uint32_t>(PaletteIndexOfColorListPosition(entry)));
  if (entry >= kColorListMoreColors) {
    KV_COLOR_WA own;
    if (auto* standard = dynamic_cast<CCommonColorComboBox*>(&list)) standard->GetColor(own);
    colour = own;
  }
  // The colour is stored as the hex text of its RGB value, so a palette index is resolved here and
  // not kept.
  FormatHexColorText(m_value, ResolveCustomPropColor(m_document, colour));
}

void KVCtrlItem::Commit(CKVSIOwner* object, CKVCommandHistory* collector) {
  if (object == nullptr || m_property == nullptr) return;
  if ((m_kind == kCtrlItemDropList || m_kind == kCtrlItemEditableList) &&
      m_property->type.GetByte() == kCustomPropVariableList &&
      m_format != m_property->format.GetText()) {
    object->SetStringCell(&m_property->format, kPropCustomPropFormat, m_format, collector,
                          kCmdCellText);
  }
  // Comparing first keeps an unchanged value from reaching the command history.
  if (m_value != m_property->value.GetText()) {
    object->SetStringCell(&m_property->value, kPropCustomPropValue, m_value, collector,
                          kCmdCellText);
  }
}

void KVCtrlItem::AddTypedEntry(QWidget* window) {
  QComboBox* list = List();
  if (list == nullptr || window != list || m_property == nullptr ||
      m_property->type.GetByte() != kCustomPropVariableList) {
    return;
  }
  // Also an empty text, also one listed already: Enter asked for an entry.
  list->addItem(list->currentText());
  // Selecting the new entry makes the field text equal the current item, so ReadValue does not add
  // it again.
  list->setCurrentIndex(list->count() - 1);
}
