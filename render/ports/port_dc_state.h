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

#include "render/ports/port_dc.h"
#include "render/ports/port_fonts.h"
#include "render/qt_values.h"

struct CKVPortDC::QtState {
  QPen devicePen{Qt::NoPen};
  QBrush deviceBrush{Qt::NoBrush};
  // The last solid pen made, kept apart from the device pen (which fills and feedback replace for
  // a while) with the values it was made from: a page selects its few pens around every shape
  // and line end. Sharing one made pen also lets the painter skip setting it up again.
  QPen solidPen{Qt::NoPen};
  COLORREF solidPenColour = 0;
  int solidPenWidth = 0;  // 0 until a solid pen is made
  // Whether the device brush is the solid brush of solidBrushColour; while it holds another
  // brush, the solid one waits in solidBrush. Gradient bands select a new colour once a band:
  // it is changed in place, and no brush is made anew.
  bool deviceBrushSolid = false;
  COLORREF solidBrushColour = 0;
  QBrush solidBrush{Qt::black};

  // Gives the device a brush other than the solid one, setting that aside. Every brush but the
  // solid one reaches the device this way, so the solid one is never taken for another.
  void SetOtherDeviceBrush(const QBrush& brush) {
    SetSolidBrushAside();
    deviceBrush = brush;
  }
  // Gives the device no brush, setting the solid one aside the same way: what waited in its
  // place is mostly no brush already, so shapes without a fill make and free nothing.
  void SetNoDeviceBrush() {
    SetSolidBrushAside();
    if (deviceBrush.style() != Qt::NoBrush) deviceBrush = QBrush();
  }
  // Moves the solid brush out of the device into solidBrush, where it waits.
  void SetSolidBrushAside() {
    if (!deviceBrushSolid) return;
    solidBrush.swap(deviceBrush);
    deviceBrushSolid = false;
  }
  // Gives the device the solid brush in the colour, taking it back from where it waited.
  void SetSolidDeviceBrush(COLORREF colour) {
    if (!deviceBrushSolid) {
      deviceBrush.swap(solidBrush);
      deviceBrushSolid = true;
    }
    if (colour != solidBrushColour) {
      deviceBrush.setColor(ColorOfRef(colour));  // in place unless a painter holds the brush
      solidBrushColour = colour;
    }
  }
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

