// What the model asks of the drawing library without a view: the program-wide port for measuring
// text when no view or printer port is given, and the screen's resolution. The drawing library
// installs both at start-up; until then there is no measuring port and the screen counts 96
// pixels per inch. It also keeps the scratch buffers of drawing and hit testing.
#pragma once

#include "model/base/draw/scratch_buffers.h"

class CKVMetaDC;

struct KVDrawContext {
  // Not owned; the drawing library installs a process-lifetime port.
  CKVMetaDC* measurePort = nullptr;
  // Logical pixels per inch of the screen; answers 0 when it cannot be read.
  int (*screenDpiX)() = nullptr;
  // Reused by the drawing ports, regions and hit tests; see KVScratchBuffers.
  KVScratchBuffers scratch;
};

KVDrawContext& DrawContext();
// The scratch buffers keyed by `Buffers`, a struct of the caller's (one per use).
template <class Buffers>
Buffers& DrawScratch() {
  return DrawContext().scratch.Get<Buffers>();
}
// The measuring port; null until one is installed.
CKVMetaDC* TheMeasurePort();
// Logical pixels per inch of the screen; 96 when it cannot be read.
int GetScreenDpiX();
