// A dialog's items as its template lists them (kind, id, text, place in dialog units), and the
// widgets made from them. Items are found again by their id, the way the dialogs' code names them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class QRect;
class QString;
class QWidget;

enum class KVItemKind {
  kStatic,
  kPushButton,
  kDefPushButton,
  kCheckBox,
  kTriStateCheckBox,
  kRadioButton,  // consecutive radio buttons form one group
  kGroupBox,
  kEdit,
  kMultiLineEdit,
  kPasswordEdit,
  kDropList,  // combo box whose text is one of its entries
  kDropDown,  // combo box with an edit field
  kListBox,
  kListView,  // report-style list with columns
  kIconView,  // list of pictures with their titles below
  kTreeView,
  kSlider,
  kUpDown,
  kProgress,
  kHelpButton,
};

struct KVDialogItem {
  KVItemKind kind = KVItemKind::kStatic;
  int32_t id = -1;
  std::u16string text;
  int x = 0;  // dialog units
  int y = 0;
  int cx = 0;
  int cy = 0;
};

struct KVDialogTemplate {
  int32_t id = -1;
  std::u16string caption;
  int cx = 0;  // dialog units
  int cy = 0;
  std::vector<KVDialogItem> items;
};

// Makes the template's items as children of the dialog, sized by the dialog's font, and sizes the
// dialog to the template.
void CreateDialogItems(QWidget& dialog, const KVDialogTemplate& dialogTemplate);

// The dialog's item with the id, or null.
QWidget* FindDialogItem(const QWidget* dialog, int32_t id);
// The id an item was made with; -1 for other widgets.
int32_t GetDialogItemId(const QWidget* item);
void SetDialogItemId(QWidget& item, int32_t id);
// Puts the control in the place of the dialog's item with the id (its parent, geometry, hidden
// state and id) and deletes the item; false when the dialog has no such item.
bool ReplaceDialogItem(QWidget& control, int32_t id, QWidget& dialog);

// A rectangle of dialog units in pixels of the dialog's font.
QRect DialogUnitsToPixels(const QWidget& dialog, int x, int y, int cx, int cy);

// The width the item (a label or an edit field) needs to show the text whole at its font.
int ItemWidthForText(const QWidget& item, const QString& text);
// Makes room in a dialog whose template suits a narrower font: the direct items that start at
// or right of x move right by `grow`, those that reach across x widen by it, and so does the
// dialog.
void WidenDialogAt(QWidget& dialog, int x, int grow);
