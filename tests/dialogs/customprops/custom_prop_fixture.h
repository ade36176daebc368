// A document with one shape whose custom properties the tests define, the dialog's rows found by
// their ids, and a combo entry chosen the way a user picks it from the open list.
#pragma once

#include <QAbstractItemView>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "dialogs/customprops/custom_prop_dialog.h"
#include "dialogs/customprops/define_custom_prop_dialog.h"
#include "dialogs/base/dialog_ids.h"
#include "dialogs/customprops/scroll_ctrl.h"
#include "model/cells/formulas/formula.h"
#include "model/cells/objects/custom_prop.h"
#include "model/document/containers/containers.h"
#include "model/document/document.h"
#include "model/drawables/shapes/shape.h"
#include "tests/dialogs/dialog_test_items.h"
#include "tests/dialogs/dialog_test_support.h"

struct KVPropCells {
  std::u16string label;
  uint8_t type = kCustomPropString;
  std::u16string format;
  std::u16string value;
  std::u16string prompt;
  bool invisible = false;
  bool verify = false;
};

// A custom property with the given cells.
inline std::unique_ptr<CKVCustomProp> MakeCustomProp(const KVPropCells& cells) {
  auto prop = std::make_unique<CKVCustomProp>();
  prop->label.SetText(cells.label);
  prop->type.SetByte(cells.type);
  prop->format.SetText(cells.format);
  prop->value.SetText(cells.value);
  prop->prompt.SetText(cells.prompt);
  prop->invisible.SetBool(cells.invisible);
  prop->verify.SetBool(cells.verify);
  return prop;
}

class CustomPropDocument {
 public:
  CustomPropDocument() {
    m_document.InitNewDocument();
    CKVPage* page = m_document.GetPageAt(0);
    auto shape = std::make_unique<CKVShape>(page);
    shape->SetId(m_document.NewObjectId());
    m_shape = shape.get();
    page->AppendPaint(std::move(shape));
  }

  CKVCustomProp& Add(const KVPropCells& cells) {
    std::unique_ptr<CKVCustomProp> prop = MakeCustomProp(cells);
    CKVCustomProp& added = *prop;
    m_shape->AppendCustomProp(std::move(prop));
    return added;
  }

  CKVDocument& Document() { return m_document; }
  CKVShape& Shape() { return *m_shape; }
  CKVCommandHistory* History() { return &m_document.GetHistory(); }
  CKVCustomProp& Prop(int32_t index) { return *m_shape->GetCustomProp(index); }

 private:
  CKVDocument m_document;
  CKVShape* m_shape = nullptr;
};

inline QString Q(const std::u16string& text) {
  return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

// A row control of the open dialog by its id.
template <class T = QWidget>
T* RowItem(const CKVDlgCustomProp& dialog, int32_t id) {
  QWidget* client = dialog.GetRowPanel() != nullptr ? dialog.GetRowPanel()->GetClient() : nullptr;
  auto* item = qobject_cast<T*>(client != nullptr ? FindDialogItem(client, id) : nullptr);
  EXPECT_NE(item, nullptr) << "no row item " << id;
  return item;
}

// Opens the list and picks the entry with Return, as a user does.
inline void ChooseEntry(QComboBox& list, int index) {
  list.setFocus();
  list.showPopup();
  QAbstractItemView* view = list.view();
  ASSERT_TRUE(view->isVisible());
  view->setCurrentIndex(view->model()->index(index, 0));
  QTest::keyClick(view, Qt::Key_Return);
}

inline void TypeIntoList(QComboBox& list, const QString& text) {
  list.setFocus();
  list.lineEdit()->selectAll();
  if (text.isEmpty()) {
    QTest::keyClick(list.lineEdit(), Qt::Key_Delete);
  } else {
    QTest::keyClicks(list.lineEdit(), text);
  }
}
