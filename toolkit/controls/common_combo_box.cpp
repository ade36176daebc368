/*
 * Keys are routed by a QObject that is both a child of its combo box and an event filter on the
 * box and its edit field. Being a child, it lives as long as the box and can be found again by
 * searching the children. The filter and ComboKeepsKey share the same key tests, so the keys the
 * frame leaves alone are the ones the filter was written for.
 */
#include "toolkit/controls/common_combo_box.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>

namespace {

bool IsListOpeningKey(const QKeyEvent& key) {
  if (key.key() != Qt::Key_Up && key.key() != Qt::Key_Down) return false;
  // Alt+Down and Ctrl+Down stay the box's and the frame's own.
  return (key.modifiers() & (Qt::AltModifier | Qt::ControlModifier)) == 0;
}

bool IsEditFieldKey(const QKeyEvent& key) { return key.key() == Qt::Key_Backspace || key.key() == Qt::Key_Delete; }

bool ListIsOpen(const QComboBox& box) { return box.view() != nullptr && box.view()->isVisible(); }

}  // namespace

CCommonComboBox::CCommonComboBox(QComboBox* box, int32_t controlId) : QObject(box), m_controlId(controlId) {
  box->installEventFilter(this);
  WatchEditField();
}

// Calling this again replaces the id and hooks an edit field created since the last call, so
// repeat it after making a box editable.
CCommonComboBox* CCommonComboBox::Attach(QComboBox* box, int32_t controlId) {
  if (box == nullptr) return nullptr;
  if (CCommonComboBox* router = Of(box)) {
    router->SetControlId(controlId);
    router->WatchEditField();
    return router;
  }
  return new CCommonComboBox(box, controlId);
}

CCommonComboBox* CCommonComboBox::Of(const QObject* boxOrEdit) {
  const auto* box = qobject_cast<const QComboBox*>(boxOrEdit);
  if (box == nullptr && boxOrEdit != nullptr && qobject_cast<const QLineEdit*>(boxOrEdit) != nullptr) {
    box = qobject_cast<const QComboBox*>(boxOrEdit->parent());
  }
  if (box == nullptr) return nullptr;
  // The class has no Q_OBJECT macro, so qobject_cast cannot pick it out; dynamic_cast can.
  for (QObject* child : box->children()) {
    if (auto* router = dynamic_cast<CCommonComboBox*>(child)) return router;
  }
  return nullptr;
}

// The cast holds because the constructor takes a QComboBox as parent; the router must not be
// reparented.
QComboBox* CCommonComboBox::GetBox() const { return static_cast<QComboBox*>(parent()); }

void CCommonComboBox::WatchEditField() {
  if (QLineEdit* edit = GetBox()->lineEdit()) {
    edit->removeEventFilter(this);
    edit->installEventFilter(this);
  }
}

bool CCommonComboBox::eventFilter(QObject* watched, QEvent* event) {
  (void)watched;
  if (event->type() != QEvent::KeyPress) return false;
  const auto& key = static_cast<const QKeyEvent&>(*event);
  QComboBox& box = *GetBox();
  if (IsListOpeningKey(key) && !ListIsOpen(box)) {
    box.showPopup();
    return true;
  }
  // A box without an edit field has nothing for them to change.
  if (IsEditFieldKey(key) && box.lineEdit() == nullptr) return true;
  return false;
}

bool ComboKeepsKey(const QObject* target, const QKeyEvent& key) {
  if (CCommonComboBox::Of(target) == nullptr) return false;
  return IsEditFieldKey(key) || IsListOpeningKey(key);
}
