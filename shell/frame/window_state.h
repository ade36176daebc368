// A document window's placement as views and scripts save and restore it: its show state and the
// rectangle it has when neither minimised nor maximised.
#pragma once

#include <QRect>

class QWidget;

struct CKVWindowState {
  // 0 normal, 1 maximised, 2 minimised (the numbers saved placements keep).
  int showState = 0;
  QRect normal;

  void Capture(const QWidget& window);
  // Puts the normal rectangle back first, so a window that is restored later lands there.
  void Apply(QWidget& window) const;
};
