#include "app/control_key_at_start.h"

#include <QGuiApplication>

bool IsControlKeyHeldAtStart() {
  if (!QGuiApplication::instance()) return false;
  return QGuiApplication::queryKeyboardModifiers().testFlag(Qt::ControlModifier);
}
