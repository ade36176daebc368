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
  // The dragged button itself and where the press began on its bar: a drop back on its own
  // place groups it rather than moving it.
  const CKVSToolbarButton* m_original = nullptr;
  POINT m_dragStart{-1, -1};
  // Set by a drop that kept the button where it was; the source then leaves it alone.
  mutable bool m_keptInPlace = false;
};

// A button dropped on its own place (`index`, pulled from `start` to `end`): pulled 6 pixels or
// more along the bar it starts a group (a separator before it), pulled back as far it joins
// the group before it. The first button never changes. True when the bar changed.
bool MoveButtonSeparator(CKVSToolBar& bar, int index, POINT start, POINT end);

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

  // The width drag of a stretchable button (a combo box): pressed within a few pixels of its
  // right edge, the release gives it the new width.
  bool NearRightEdge(int index, POINT point) const;
  void EndWidthDrag(POINT point);

  CKVSToolBar* m_bar;
  POINT m_pressAt{-1, -1};
  bool m_dragging = false;
  int m_resizing = -1;  // the button whose width is being dragged
};
