// Qt state of a port, shared by the port implementations only (never included by callers).
#pragma once

#include <QBrush>
#include <QColor>
#include <QFont>
#include <QGlyphRun>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QPointF>
#include <vector>

#include "render/port_dc.h"
#include "render/port_fonts.h"
#include "render/qt_values.h"

struct CKVPortDC::QtState {
  QPen devicePen{Qt::NoPen};
  QBrush deviceBrush{Qt::NoBrush};
  // The last solid pen and brush made, kept apart from the device pen and brush (which fills
  // and feedback replace for a while) with the values they were made from: a page selects its
  // few pens and colours around every shape, line end and gradient band. Sharing one made
  // object also lets the painter skip setting it up again.
  QPen solidPen{Qt::NoPen};
  COLORREF solidPenColour = 0;
  int solidPenWidth = 0;  // 0 until a solid pen is made
  QBrush solidBrush{Qt::black};
  COLORREF solidBrushColour = 0;
  bool solidBrushMade = false;
  bool textureFill = false;  // an 8x8 pattern coloured at fill time
  QBrush fillBrush;          // the smoothed port's brush of path fills
  QPen strokePen;            // the smoothed port's pen of strokes
  QFont font;
  // The fonts made so far and the one selected (null without a font).
  KVPortFonts fonts;
  KVPortFont* selectedFont = nullptr;
  // A run of glyphs being drawn, kept so drawing a run allocates nothing once they have grown.
  QGlyphRun glyphRun;
  std::vector<quint32> runGlyphs;
  std::vector<QPointF> runPositions;
  QColor textColor{Qt::black};
  QColor bkColor{Qt::white};
  QPointF current;
  QPainterPath path;
  bool pathMade = false;
  QPoint brushOrigin;
  int rop = kR2CopyPen;
  // Colours saved around a pattern fill.
  QColor savedText;
  QColor savedBk;
  int savedBkMode = kBkTransparent;
};

