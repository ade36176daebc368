/*
 * Answers the horizontal screen resolution, 96 without a screen or a positive reading, and hands
 * out one shared port built on first use.
 */
#include <QGuiApplication>
#include <QScreen>
#include <cmath>

#include "render/port_dc.h"
#include "render/tool.h"

int GetScreenDpiX() {
  EnsureGuiApplication();
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (screen == nullptr) return 96;
  const int dpi = static_cast<int>(std::lround(screen->logicalDotsPerInchX()));
  return dpi > 0 ? dpi : 96;
}

CKVMetaDC& TheMeasurePort() {
  static CKVRenderDC port(nullptr);
  return port;
}
