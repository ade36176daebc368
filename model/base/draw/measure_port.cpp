/*
 * Holds the one drawing context in a function-local static, through which the measuring port and
 * screen resolution are read.
 */
#include "model/base/draw/measure_port.h"

KVDrawContext& DrawContext() {
  static KVDrawContext context;
  return context;
}

CKVMetaDC* TheMeasurePort() { return DrawContext().measurePort; }

int GetScreenDpiX() {
  const KVDrawContext& context = DrawContext();
  const int dpi = context.screenDpiX != nullptr ? context.screenDpiX() : 0;
  return dpi > 0 ? dpi : 96;
}
