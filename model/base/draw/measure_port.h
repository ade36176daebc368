// What the model asks of the drawing library without a view: the program-wide port for measuring
// text when no view or printer port is given, and the screen's resolution. The drawing library
// installs both at start-up; until then there is no measuring port and the screen counts 96
// pixels per inch.
#pragma once

class CKVMetaDC;

struct KVDrawContext {
  // Not owned; the drawing library installs a process-lifetime port.
  CKVMetaDC* measurePort = nullptr;
  // Logical pixels per inch of the screen; answers 0 when it cannot be read.
  int (*screenDpiX)() = nullptr;
};

KVDrawContext& DrawContext();
// The measuring port; null until one is installed.
CKVMetaDC* TheMeasurePort();
// Logical pixels per inch of the screen; 96 when it cannot be read.
int GetScreenDpiX();
