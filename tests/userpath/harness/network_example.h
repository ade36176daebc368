#pragma once
// The example network drawing (examples/network.kvd) as the export scenarios look at it: the
// areas of its A4 page around each shape, and the ink found in one of them on a picture of the
// page.
#include <QImage>
#include <QRect>
#include <QRectF>

// An area of the page in millimetres from its top-left corner.
struct KVNetworkArea {
  const char* shape;
  double left, top, right, bottom;
};
// Around the router, the two switches and the printer, with the connectors' ends inside.
inline constexpr KVNetworkArea kNetworkShapeAreas[] = {{"router", 85, 15, 135, 50},
                                                       {"switch A", 25, 85, 75, 120},
                                                       {"switch B", 145, 85, 195, 120},
                                                       {"printer", 95, 145, 125, 165}};

// The box of the pixels of `area` in `picture` darker than `threshold`, whose page stands at
// `page`, in millimetres of the page; empty when there are none.
QRectF NetworkInkOnPage(const QImage& picture, const QRect& page, const KVNetworkArea& area, int threshold);
