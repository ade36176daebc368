// Moving and copying buttons between tool bars while customising: every bar gets a drop target
// that starts a drag when a selected button is pulled far enough, and takes dropped buttons.
// A drop on a bar moves the button there (Ctrl copies it); a drop off every bar removes it;
// Escape leaves everything as it was.
#pragma once

#include <functional>
#include <memory>

#include <QMimeData>
#include <QObject>
#include <QPointer>
#include <QString>

#include "model/base/draw/device_types.h"

class CKVSToolBar;
class CKVSToolbarButton;
class QDrag;

// The data a button drag carries: a copy of the button and where it came from. Only this
// process's drags offer the format, and a drop takes nothing else.
class CKVSButtonMimeData : public QMimeData {
 public:
  CKVSButtonMimeData(const CKVSToolbarButton& button, CKVSToolBar* source);
  ~CKVSButtonMimeData() override;
  static QString Format();
  // The drag's data when it is a button drag of this process, else null.
  static const CKVSButtonMimeData* From(const QMimeData* data);

  std::unique_ptr<CKVSToolbarButton> m_button;
  QPointer<CKVSToolBar> m_source;
};

// How a drag is carried out; the platform's own drag loop unless replaced (tests drive it).
// Returns the action the drop ended with; Qt::IgnoreAction when it was dropped off every bar.
struct KVSButtonDragResult {
  Qt::DropAction action = Qt::IgnoreAction;
  bool escapePressed = false;
};
using KVSButtonDragRunner = std::function<KVSButtonDragResult(QDrag& drag)>;
void SetButtonDragRunner(KVSButtonDragRunner runner);
// Runs the drag through the runner set, else the platform's loop.
KVSButtonDragResult RunButtonDrag(QDrag& drag);

class CKVSBarDropTarget : public QObject {
 public:
  explicit CKVSBarDropTarget(CKVSToolBar* bar);
  // The bar's drop target, made on first use.
  static CKVSBarDropTarget* Attach(CKVSToolBar* bar);

  // Drags the button at `index` out of the bar; false when it may not be dragged.
  bool DragButton(int index);
  // Where a button dropped at `point` goes: before the first button whose middle lies past it,
  // never after the customise button.
  int DropIndex(POINT point) const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool Accepts(const QMimeData* data) const;

  CKVSToolBar* m_bar;
  POINT m_pressAt{-1, -1};
  bool m_dragging = false;
};
