/*
 * Points the model's draw context at a function-local static port, which must outlive the stored
 * pointer, and at a DPI query that gives 0 without a screen.
 */
#include "render/ports/install_ports.h"

#include <QGuiApplication>
#include <QScreen>
#include <cmath>

#include "model/base/draw/measure_port.h"
#include "render/ports/port_dc.h"

namespace {

int QtScreenDpiX() {
  EnsureGuiApplication();
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (screen == nullptr) return 0;
  return static_cast<int>(std::lround(screen->logicalDotsPerInchX()));
}

}  // namespace

void InstallDrawingPorts() {
  static CKVRenderDC port(nullptr);
  KVDrawContext& context = DrawContext();
  context.measurePort = &port;
  context.screenDpiX = QtScreenDpiX;
}
