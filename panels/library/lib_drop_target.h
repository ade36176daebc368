// What every holder window takes drops through: drag-and-drop events reach the window only when it
// is a library window; any other holder (a panel holder) refuses them, so nothing drops there.
#pragma once

#include <QObject>

class CLibDropTarget : public QObject {
 public:
  using QObject::QObject;

  // Makes `window` take drops through this target (the target stays owned by the caller).
  void Register(QWidget& window);
  void Revoke(QWidget& window);
  // Whether drag events for the window are passed on.
  static bool PassesOn(const QObject* window);

  bool eventFilter(QObject* watched, QEvent* event) override;
};
