/*
 * Draws the toolbar buttons' pictures in code. A table pairs each command with a small drawing
 * function, which works through the shape helpers of Pic on a face-coloured image.
 * DrawButtonPicture looks a command up and runs its function; DrawButtonStrip sets such pictures
 * side by side, and RegisterToolBarBitmaps hands one strip per toolbar resource to the toolkit. A
 * command without a row gives a plain picture, so the pictures after it in a strip keep their
 * places.
 */
#include "shell/toolbars/button_pictures.h"

#include <algorithm>
#include <array>
#include <cmath>

#include <QPainter>
#include <QPainterPath>

#include "shell/toolbars/toolbar_resources.h"
#include "toolkit/bars/button_images.h"
#include "toolkit/commands/command_ids.h"

namespace {

// The standard colours the bars map to the current ones, and the pictures' own colours. The
// colour buttons' pictures keep two columns free on the left, so a drop-down arrow before them
// stands apart.
const QColor kFace(192, 192, 192);
const QColor kInk(0, 0, 0);
const QColor kPaper(255, 255, 255);
const QColor kShade(128, 128, 128);
const QColor kBlue(0, 64, 192);
const QColor kPaleBlue(150, 190, 240);
const QColor kRed(200, 24, 24);
const QColor kGreen(0, 140, 40);
const QColor kYellow(240, 200, 60);
const QColor kBrown(150, 100, 40);

// A pen drawing exact pixels: a rectangle (x, y, w, h) covers x..x+w, y..y+h.
class Pic {
 public:
  // Only a reference is kept, so the painter must outlive this object. The helpers share its pen
  // and brush: each sets the pen it needs and leaves it set, while those that set a filling brush
  // turn it off again.
  explicit Pic(QPainter& painter) : p(painter) {}
  void Line(int x1, int y1, int x2, int y2, const QColor& color = kInk) {
    // A pen made from a bare colour is one pixel wide, which also undoes the wider pens that Path,
    // Cross and Magnifier leave behind.
    p.setPen(color);
    p.drawLine(x1, y1, x2, y2);
  }
  void Box(int x, int y, int w, int h, const QColor& outline, const QBrush& fill) {
    p.setPen(outline);
    p.setBrush(fill);
    p.drawRect(x, y, w, h);
    // The brush goes back to none because some shapes, such as the inner ellipse of Globe, are
    // drawn with whatever brush is set and would otherwise be filled.
    p.setBrush(Qt::NoBrush);
  }
  // Without an outline the area is exactly w by h, one column and one row less than Box covers for
  // the same numbers. Fill(2, 12, 13, 3) paints columns 2 to 14 and rows 12 to 14, while a Box of
  // those numbers would reach column 15 and row 15.
  void Fill(int x, int y, int w, int h, const QColor& color) { p.fillRect(x, y, w, h, color); }
  void Dot(int x, int y, const QColor& color) { p.fillRect(x, y, 1, 1, color); }
  void Oval(int x, int y, int w, int h, const QColor& outline, const QBrush& fill) {
    p.setPen(outline);
    p.setBrush(fill);
    p.drawEllipse(x, y, w, h);
    p.setBrush(Qt::NoBrush);
  }
  // The polygon closes itself, so the first point is not repeated at the end.
  void Poly(std::initializer_list<QPoint> points, const QColor& outline, const QBrush& fill) {
    p.setPen(outline);
    p.setBrush(fill);
    p.drawPolygon(points.begin(), static_cast<int>(points.size()));
    p.setBrush(Qt::NoBrush);
  }
  void Path(const QPainterPath& path, const QColor& color, int width = 1) {
    p.setPen(QPen(color, width));
    // An open path would be closed and filled if a brush were set, so only its stroke is drawn.
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);
  }
  void Dashed(int x, int y, int w, int h, const QColor& color) {
    // Every second pixel is set on two facing sides at once, and the next loop does the same for
    // the other two. Dashed(0, 1, 15, 12) puts dots on columns 0, 2 up to 14 of rows 1 and 13,
    // then on rows 1, 3 up to 13 of columns 0 and 15. With an odd width the right-hand corners
    // therefore come from the second loop.
    for (int i = x; i <= x + w; i += 2) {
      Dot(i, y, color);
      Dot(i, y + h, color);
    }
    for (int j = y; j <= y + h; j += 2) {
      Dot(x, j, color);
      Dot(x + w, j, color);
    }
  }

  // A sheet with its top-right corner folded.
  void Page(int x, int y, int w, int h) {
    // The fold takes three pixels from the width and the height, so a page must be larger than
    // that. Page(2, 0, 11, 14) cuts its corner from (10, 0) to (13, 3), and the two lines below
    // meet at (10, 3) to draw the folded flap.
    Poly({{x, y}, {x + w - 3, y}, {x + w, y + 3}, {x + w, y + h}, {x, y + h}}, kInk, kPaper);
    Line(x + w - 3, y, x + w - 3, y + 3);
    Line(x + w - 3, y + 3, x + w, y + 3);
  }
  void TextLines(int x, int y, int w, int rows, const QColor& color = kShade) {
    // Rows lie two pixels apart and every second one is two pixels shorter, so they look like
    // text. TextLines(3, 4, 5, 3) draws rows 4, 6 and 8 from column 3 to columns 8, 6 and 8.
    for (int i = 0; i < rows; ++i) Line(x, y + 2 * i, x + w - (i % 2) * 2, y + 2 * i, color);
  }
  void Folder(int x, int y) {
    // The back of the folder comes first and the slanted front is laid over it. Drawing begins two
    // rows below y, so Folder(0, 2) has its top at row 4 and its bottom at row 12.
    Poly({{x, y + 2}, {x + 4, y + 2}, {x + 5, y + 3}, {x + 11, y + 3}, {x + 11, y + 10}, {x, y + 10}}, kInk, kYellow);
    Poly({{x + 1, y + 10}, {x + 3, y + 5}, {x + 14, y + 5}, {x + 12, y + 10}}, kInk, QColor(250, 225, 120));
  }
  void Disk(int x, int y) {
    // The parts are painted from the back forwards: the body, the shutter at the top with its
    // slot, then the label. Each covers what lies beneath, so the order matters.
    Box(x, y, 12, 12, kInk, kBlue);
    Box(x + 3, y, 6, 4, kInk, kPaper);
    Fill(x + 7, y + 1, 1, 2, kInk);
    Box(x + 2, y + 7, 8, 5, kInk, kPaper);
  }
  // The sign picks the mark in the lens: positive draws a plus, negative a minus and zero leaves
  // it empty. The level stroke serves both marks, and the upright one is added only for the plus.
  void Magnifier(int x, int y, int sign) {
    Oval(x, y, 8, 8, kInk, kPaper);
    p.setPen(QPen(kBrown, 2));
    p.drawLine(x + 8, y + 8, x + 11, y + 11);
    if (sign != 0) Line(x + 2, y + 4, x + 6, y + 4, kBlue);
    if (sign > 0) Line(x + 4, y + 2, x + 4, y + 6, kBlue);
  }
  // A filled triangle arrow head pointing right (dx 1), left (-1), down (dy 1) or up (-1).
  void Head(int x, int y, int dx, int dy, const QColor& color, int size = 3) {
    // The point (x, y) is the middle of the head's base and the tip lies size pixels further on.
    // Head(12, 4, 1, 0, color, 3) has its base on column 12 from row 1 to row 7 and its tip at
    // (15, 4). A dx other than zero wins, and dy is then not looked at.
    if (dx != 0)
      Poly({{x, y - size}, {x + dx * size, y}, {x, y + size}}, color, color);
    else
      Poly({{x - size, y}, {x, y + dy * size}, {x + size, y}}, color, color);
  }
  // A "A" in strokes, its left foot at (x, y + h).
  void LetterA(int x, int y, int h, const QColor& color) {
    // The width is two thirds of the height in whole pixels. For a height of 11 it is 7: the top
    // is at x + 3, the right foot at x + 7, and the bar runs from x + 1 to x + 6 on row y + 6.
    const int w = h * 2 / 3;
    Line(x, y + h, x + w / 2, y, color);
    Line(x + w / 2, y, x + w, y + h, color);
    Line(x + w / 4, y + h / 2 + 1, x + w - w / 4, y + h / 2 + 1, color);
  }
  // A digit of seven strokes, 4 x 7 pixels.
  void Digit(int x, int y, int digit, const QColor& color) {
    // Each entry has one bit for each stroke. The tests below give their order: top, upper right,
    // lower right, bottom, lower left, upper left and middle. A change to the table must keep to
    // that order.
    static constexpr std::array<uint8_t, 10> kSegments = {0x3F, 0x06, 0x5B, 0x4F, 0x66, 0x6D, 0x7D, 0x07, 0x7F, 0x6F};
    // The remainder keeps larger numbers inside the table, so 12 draws its last digit, 2. The
    // number must not be negative, as a negative remainder would turn into a huge index.
    const uint8_t on = kSegments[static_cast<size_t>(digit % 10)];
    if (on & 0x01) Line(x, y, x + 4, y, color);
    if (on & 0x02) Line(x + 4, y, x + 4, y + 3, color);
    if (on & 0x04) Line(x + 4, y + 3, x + 4, y + 6, color);
    if (on & 0x08) Line(x, y + 6, x + 4, y + 6, color);
    if (on & 0x10) Line(x, y + 3, x, y + 6, color);
    if (on & 0x20) Line(x, y, x, y + 3, color);
    if (on & 0x40) Line(x, y + 3, x + 4, y + 3, color);
  }
  void Cross(int x, int y, int size, const QColor& color) {
    // Both strokes are two pixels wide, so the cross reaches slightly beyond the square from (x,
    // y) to (x + size, y + size).
    p.setPen(QPen(color, 2));
    p.drawLine(x, y, x + size, y + size);
    p.drawLine(x + size, y, x, y + size);
  }
  // A curved arrow over the top from one side to the other.
  void TurnArrow(bool clockwise, int top = 3) {
    QPainterPath path;
    // The two directions mirror each other: every pair of columns adds up to 15, as in 3 and 12 or
    // 2 and 13. Clockwise starts at the lower left, bends over the top and comes down on the
    // right. A change to one column needs the same change in its partner.
    path.moveTo(clockwise ? 3 : 12, 11);
    path.cubicTo(clockwise ? 2 : 13, top, clockwise ? 11 : 4, top - 1, clockwise ? 12 : 3, top + 5);
    Path(path, kBlue, 2);
    // The head starts one row below the end of the curve and points down. With top at 3 the curve
    // ends on row 8, the head's base is on row 9 and its tip on row 12.
    Head(clockwise ? 12 : 3, top + 6, 0, 1, kBlue, 3);
  }
  // Two shapes, left and right, for the connecting pictures.
  void TwoShapes() {
    // The boxes cover columns 1 to 6 and 9 to 14. Elbow and the straight connector lines in the
    // table use fixed points on their edges, so moving a box means moving those lines too.
    Box(1, 1, 5, 4, kInk, kPaleBlue);
    Box(9, 9, 5, 4, kInk, kPaleBlue);
  }
  void Elbow(const QColor& color) {
    // Leaves the first shape of TwoShapes at the middle of its right edge, (6, 3), and turns down
    // at column 11 to meet the top edge of the second at (11, 9).
    Line(6, 3, 11, 3, color);
    Line(11, 3, 11, 9, color);
  }
  // A connector's line with a jump over a crossing line in the middle.
  void Crossing() { Line(7, 1, 7, 13, kShade); }
  void Magnet(int x, int y) {
    p.setPen(QPen(kRed, 3));
    QPainterPath path;
    // One stroke makes the whole horseshoe: down the left leg, half a turn through the bottom and
    // up the right leg. Qt counts angles anticlockwise from the right, so starting at 180 degrees
    // and sweeping 180 passes below the centre.
    path.moveTo(x + 1, y);
    path.lineTo(x + 1, y + 5);
    path.arcTo(x + 1, y + 2, 8, 7, 180, 180);
    path.lineTo(x + 9, y);
    p.drawPath(path);
    // The grey ends are painted after the red stroke so that they cover the tops of its legs.
    Fill(x, y, 3, 2, kShade);
    Fill(x + 8, y, 3, 2, kShade);
  }
  void Globe(int x, int y) {
    Oval(x, y, 10, 10, kInk, kPaleBlue);
    Line(x + 5, y, x + 5, y + 10, kBlue);
    Line(x, y + 5, x + 10, y + 5, kBlue);
    p.setPen(kBlue);
    // The narrower ellipse makes the curved lines on the globe. It relies on Oval having turned
    // the brush off; a filled one would hide the lines just drawn.
    p.drawEllipse(x + 2, y, 6, 10);
  }
  void Chain(int x, int y) {
    p.setPen(QPen(kShade, 2));
    // The two links overlap by two columns and three rows, which makes them look joined. They are
    // outlines only, so a picture below, such as the globe, shows through.
    p.drawRoundedRect(x, y + 2, 6, 4, 2, 2);
    p.drawRoundedRect(x + 4, y + 5, 6, 4, 2, 2);
  }
  void Scissors(int x, int y) {
    // The blades cross, so the one that starts on the left ends at the right handle and the other
    // at the left handle. The handles have no filling and let what was drawn before show through.
    Line(x + 2, y, x + 7, y + 7, kInk);
    Line(x + 8, y, x + 3, y + 7, kInk);
    Oval(x, y + 7, 4, 4, kBlue, Qt::NoBrush);
    Oval(x + 6, y + 7, 4, 4, kBlue, Qt::NoBrush);
  }
  void Clipboard(int x, int y) {
    // The body starts one row below y, which leaves the clip, drawn after it, standing out at the
    // top.
    Box(x, y + 1, 9, 12, kInk, kBrown);
    Box(x + 3, y, 3, 2, kInk, kShade);
  }
  void Book(int x, int y) {
    Box(x, y, 9, 11, kInk, kGreen);
    Line(x + 2, y, x + 2, y + 11, kInk);
    Fill(x + 4, y + 3, 4, 1, kPaper);
  }
  void Triangle(int x, int y, int dx) {
    // In both directions x is the left edge, not the tip: the shape covers x to x + 5 and y to y +
    // 10 whichever way it points.
    if (dx > 0)
      Poly({{x, y}, {x + 5, y + 5}, {x, y + 10}}, kInk, kGreen);
    else
      Poly({{x + 5, y}, {x, y + 5}, {x + 5, y + 10}}, kInk, kGreen);
  }

  // The table's rows use the painter directly for shapes that have no helper, such as the pie. A
  // row that sets a brush this way must set it back to none, as the helpers do.
  QPainter& p;
};

using Painter = void (*)(Pic&);

// Aligning: three bars against the shaded edge, horizontal or vertical.
void AlignBars(Pic& d, int edge) {
  // edge: 0 left, 1 centre, 2 right, 3 top, 4 middle, 5 bottom.
  const int lengths[] = {10, 6, 8};
  for (int i = 0; i < 3; ++i) {
    const int n = lengths[i];
    if (edge < 3) {
      const int y = 2 + i * 4;
      // Bars end one pixel short of the red line at the right and start one pixel after it at the
      // left. For the right edge the bar of length 6 starts at 14 - 6 = 8 and ends on column 14,
      // beside the line on column 15. Centred, the bar of length 10 runs from 3 to 13 around
      // column 8.
      const int x = edge == 0 ? 2 : edge == 2 ? 14 - n : 8 - n / 2;
      d.Box(x, y, n, 2, kInk, kPaleBlue);
    } else {
      const int x = 2 + i * 4;
      const int y = edge == 3 ? 2 : edge == 5 ? 13 - n : 7 - n / 2;
      d.Box(x, y, 2, n, kInk, kPaleBlue);
    }
  }
  // The line comes after the bars, since for the centre and middle cases it runs across them and
  // has to stay visible.
  if (edge == 0) d.Line(1, 0, 1, 14, kRed);
  if (edge == 1) d.Line(8, 0, 8, 14, kRed);
  if (edge == 2) d.Line(15, 0, 15, 14, kRed);
  if (edge == 3) d.Line(0, 1, 15, 1, kRed);
  if (edge == 4) d.Line(0, 7, 15, 7, kRed);
  if (edge == 5) d.Line(0, 14, 15, 14, kRed);
}

// Distributing: three boxes with the spaced edge marked.
void DistributeBoxes(Pic& d, bool horizontal, int mark) {
  // mark: 0 spacing, 1 first edges, 2 centres, 3 last edges.
  for (int i = 0; i < 3; ++i) {
    // The boxes start at 1, 6 and 11 along the axis, and the second is shifted two pixels across
    // it so the row does not look aligned as well.
    if (horizontal)
      d.Box(1 + i * 5, 4 + (i % 2) * 2, 3, 5, kInk, kPaleBlue);
    else
      d.Box(4 + (i % 2) * 2, 1 + i * 5, 6, 2, kInk, kPaleBlue);
  }
  for (int i = 0; i < 3; ++i) {
    // Gives the place of each red tick along the axis. For boxes side by side, first edges are at
    // 1, 6 and 11, centres at 3, 8 and 13, last edges at 4, 9 and 14. For spacing the ticks are at
    // 5 and 10, in the gaps between the boxes.
    const int at = 1 + i * 5 + (mark == 0 ? 0 : mark == 1 ? 0 : mark == 2 ? 2 : 3) + (mark == 0 ? 4 : 0);
    // Three boxes have only two gaps between them, so spacing has no third tick.
    if (mark == 0 && i == 2) break;
    if (horizontal)
      d.Line(at, 0, at, 2, kRed);
    else
      d.Line(0, at, 2, at, kRed);
  }
  if (horizontal)
    d.Line(0, 13, 15, 13, kRed);
  else
    d.Line(13, 0, 13, 14, kRed);
}

// Line jumps: a horizontal line crossing a vertical one with the jump's shape.
void JumpShape(Pic& d, int shape) {
  d.Crossing();
  // The line runs on row 9 with columns 4 to 10 left open around the crossing line. Each shape
  // below has to start at (4, 9) and come back to row 9, or the line looks broken.
  d.Line(0, 9, 4, 9, kBlue);
  d.Line(11, 9, 15, 9, kBlue);
  switch (shape) {
    case 0:
      d.Line(4, 9, 4, 5, kBlue), d.Line(4, 5, 10, 5, kBlue), d.Line(10, 5, 10, 9, kBlue);
      break;
    case 1: {
      QPainterPath path;
      path.moveTo(4, 9);
      // The ellipse's box is centred on row 9, so the arc starts at (4, 9). The negative sweep
      // runs clockwise, over the top at row 5, and ends at (11, 9), where the right part of the
      // line begins.
      path.arcTo(4, 5, 7, 8, 180, -180);
      d.Path(path, kBlue);
      break;
    }
    case 2: d.Line(4, 9, 7, 5, kBlue), d.Line(7, 5, 10, 9, kBlue); break;
    case 3: d.Line(4, 9, 5, 5, kBlue), d.Line(5, 5, 9, 5, kBlue), d.Line(9, 5, 10, 9, kBlue); break;
    // Any other number, such as the 4 the table passes for a gap, only lengthens both ends by a
    // pixel and leaves the middle open.
    default: d.Line(4, 9, 5, 9, kBlue), d.Line(9, 9, 10, 9, kBlue); break;
  }
}

void PageNavigate(Pic& d, int step) {
  // step: -2 first, -1 previous, 1 next, 2 last.
  d.Page(1, 1, 10, 12);
  d.TextLines(3, 5, 5, 3);
  const int dx = step > 0 ? 1 : -1;
  // The triangle lies over the page's right part. The bar for first or last stands just beyond its
  // tip: the right-hand triangle covers columns 9 to 14 with the bar on 15, the left-hand one
  // columns 6 to 11 with the bar on 5.
  d.Triangle(step > 0 ? 9 : 6, 4, dx);
  if (step == -2) d.Fill(5, 4, 1, 11, kInk);
  if (step == 2) d.Fill(15, 4, 1, 11, kInk);
}

void ActionButton(Pic& d, int number) {
  // Light inside, so the disabled look keeps its outline.
  d.Box(1, 1, 13, 12, kInk, kPaper);
  d.Head(4, 7, 1, 0, kGreen, 3);
  // Digit shows one figure only, so a number of ten or more would appear as its last digit.
  d.Digit(9, 4, number, kInk);
}

// Pairs a command with a plain function pointer, so a row's drawing code can hold no data of its
// own and gets all it needs from the Pic it is given.
struct PictureRow {
  uint32_t command;
  Painter paint;
};

// The drawing code is taken as variable arguments because its commas would otherwise split it into
// several. The closing semicolon is added here, so the last statement in a row needs none. The
// lambda captures nothing, which is what lets it turn into a function pointer.
#define PIC(command, ...) PictureRow{command, [](Pic& d) { __VA_ARGS__; }}

// A command needs a row here to get a picture. The order of rows does not affect the strips, but
// if a command stood here twice only its first row would be used. Within a row later shapes cover
// earlier ones, as the second page does in the copy picture. The rows for a document's actions
// count up from the first action's command, so those six numbers must stay consecutive.
const PictureRow kPictures[] = {
    // Files and the clipboard.
    PIC(kCommandFileNew, d.Page(2, 0, 11, 14); d.Dot(13, 0, kYellow); d.Dot(14, 1, kYellow)),
    PIC(kCommandFileOpen, d.Folder(0, 2); d.Line(9, 1, 12, 0, kBlue); d.Head(13, 1, 1, 0, kBlue, 2)),
    PIC(kCommandFileSave, d.Disk(1, 1)),
    PIC(kCommandFilePrint, d.Page(4, 0, 7, 6); d.Box(1, 6, 13, 5, kInk, kShade); d.Box(3, 10, 9, 4, kInk, kPaper);
        d.Dot(12, 8, kGreen)),
    PIC(kCommandFilePrintPreview, d.Page(1, 0, 10, 14); d.TextLines(3, 4, 5, 3); d.Magnifier(6, 5, 0)),
    PIC(kCommandEditCut, d.Scissors(3, 1)),
    PIC(kCommandEditCopy, d.Page(1, 0, 8, 9); d.Page(6, 4, 8, 10); d.TextLines(8, 8, 4, 3)),
    PIC(kCommandEditPaste, d.Clipboard(1, 0); d.Page(6, 4, 8, 10); d.TextLines(8, 8, 4, 3)),
    PIC(kCommandEditUndo, d.TurnArrow(false)),
    PIC(kCommandEditRedo, d.TurnArrow(true)),
    PIC(kCommandHelp, d.Oval(1, 0, 13, 13, kBlue, kPaper); d.Line(5, 4, 7, 2, kBlue); d.Line(7, 2, 10, 4, kBlue);
        d.Line(10, 4, 8, 7, kBlue); d.Line(8, 7, 8, 8, kBlue); d.Fill(7, 10, 2, 2, kBlue)),

    // Drawing tools.
    PIC(kCommandToolSelect, d.Poly({{4, 1}, {4, 12}, {7, 9}, {9, 14}, {11, 13}, {9, 8}, {13, 8}}, kInk, kPaper)),
    PIC(kCommandToolText, d.LetterA(2, 2, 11, kInk); d.Line(12, 2, 12, 13, kBlue); d.Line(11, 2, 13, 2, kBlue);
        d.Line(11, 13, 13, 13, kBlue)),
    PIC(kCommandToolTextBox, d.Dashed(0, 1, 15, 12, kShade); d.LetterA(4, 3, 8, kInk)),
    PIC(kCommandToolLineSegment, d.p.setPen(QPen(kInk, 1)); d.p.drawLine(1, 13, 14, 1); d.Box(0, 12, 2, 2, kInk, kPaper);
        d.Box(13, 0, 2, 2, kInk, kPaper)),
    PIC(kCommandToolArcSegment, QPainterPath path; path.moveTo(1, 13); path.cubicTo(2, 2, 8, 1, 14, 2);
        d.Path(path, kInk)),
    PIC(kCommandToolSplineSegment, QPainterPath path; path.moveTo(1, 11); path.cubicTo(4, 0, 7, 15, 10, 6);
        path.quadTo(12, 1, 14, 3); d.Path(path, kInk)),
    PIC(kCommandToolRectangle, d.Box(1, 2, 13, 10, kInk, kPaleBlue)),
    PIC(kCommandToolEllipse, d.Oval(1, 2, 13, 10, kInk, kPaleBlue)),
    PIC(kCommandToolSectorSegment, d.p.setPen(kInk); d.p.setBrush(kPaleBlue); d.p.drawPie(0, 1, 14, 14, 0, 90 * 16);
        d.p.setBrush(Qt::NoBrush)),
    PIC(kCommandToolSmartConnector, d.TwoShapes(); d.Elbow(kInk); d.Head(11, 9, 0, 1, kInk, 2)),
    PIC(kCommandToolDirectConnector, d.TwoShapes(); d.Line(6, 5, 9, 9, kInk); d.Fill(8, 8, 2, 2, kInk)),
    PIC(kCommandToolConnectionPoint, d.Box(1, 3, 9, 8, kInk, kPaleBlue); d.Cross(8, 1, 5, kBlue)),
    PIC(kCommandToolVertex, d.Line(1, 12, 6, 3); d.Line(6, 3, 14, 9); d.Box(5, 2, 2, 2, kInk, kBlue);
        d.Box(0, 11, 2, 2, kInk, kPaper); d.Box(13, 8, 2, 2, kInk, kPaper)),
    PIC(kCommandToolRotate, d.Box(4, 5, 7, 6, kInk, kPaleBlue); d.TurnArrow(true, 2)),
    PIC(kCommandToolStamp, d.Box(5, 0, 5, 6, kInk, kBrown); d.Box(2, 6, 11, 3, kInk, kShade);
        d.Fill(2, 12, 12, 2, kRed)),
    PIC(kCommandToolScrollHand, d.Line(7, 1, 7, 13, kInk); d.Line(1, 7, 13, 7, kInk); d.Head(7, 1, 0, -1, kInk, 2);
        d.Head(7, 13, 0, 1, kInk, 2); d.Head(1, 7, -1, 0, kInk, 2); d.Head(13, 7, 1, 0, kInk, 2)),

    // Zoom.
    PIC(kCommandZoomIn, d.Magnifier(1, 1, 1)),
    PIC(kCommandZoomOut, d.Magnifier(1, 1, -1)),
    PIC(kCommandZoomWholePage, d.Page(3, 1, 9, 12); d.Head(1, 7, -1, 0, kBlue, 2); d.Head(14, 7, 1, 0, kBlue, 2)),
    PIC(kCommandZoomPageWidth, d.Page(3, 1, 9, 12); d.Line(1, 7, 14, 7, kBlue); d.Head(1, 7, -1, 0, kBlue, 2);
        d.Head(14, 7, 1, 0, kBlue, 2)),
    PIC(kCommandZoomActualSize, d.Box(0, 2, 15, 10, kInk, kPaper); d.Digit(2, 4, 1, kBlue); d.Fill(7, 5, 1, 1, kBlue);
        d.Fill(7, 9, 1, 1, kBlue); d.Digit(9, 4, 1, kBlue)),
    PIC(kCommandZoomCombo, d.Magnifier(1, 1, 0)),

    // Formatting.
    PIC(kCommandStyleCombo, d.Box(1, 1, 13, 12, kInk, kPaper); d.Fill(3, 3, 9, 2, kBlue); d.TextLines(3, 7, 9, 3)),
    PIC(kCommandLineColor, d.Line(3, 9, 12, 1, kInk); d.Fill(2, 12, 13, 3, kRed)),
    PIC(kCommandFillColor, d.Poly({{3, 6}, {8, 1}, {13, 6}, {8, 11}}, kInk, kPaper); d.Fill(13, 6, 2, 4, kBlue);
        d.Fill(2, 12, 13, 3, kYellow)),
    PIC(kCommandShadowColor, d.Fill(5, 4, 10, 8, kShade); d.Box(2, 1, 10, 8, kInk, kPaper); d.Fill(2, 13, 13, 2, kInk)),
    // The style menus: a sample of what each menu sets.
    PIC(kCommandLineWeightMenu, d.Line(1, 2, 14, 2); d.Fill(1, 5, 14, 2, kInk); d.Fill(1, 9, 14, 4, kInk)),
    PIC(kCommandLinePatternMenu, d.Line(1, 2, 14, 2); for (int x = 1; x < 15; x += 4) d.Fill(x, 6, 2, 2, kInk);
        for (int x = 1; x < 15; x += 6) d.Fill(x, 11, 4, 2, kInk)),
    PIC(kCommandLineEndMenu, d.Line(1, 4, 11, 4); d.Head(12, 4, 1, 0, kInk, 3); d.Line(4, 11, 14, 11);
        d.Head(3, 11, -1, 0, kInk, 3)),
    PIC(kCommandFillPatternMenu, d.Box(1, 1, 13, 12, kInk, QBrush(kInk, Qt::BDiagPattern))),
    PIC(kCommandFormatText, d.LetterA(1, 1, 9, kInk); d.TextLines(8, 6, 7, 4, kBlue)),
    PIC(kCommandDefineStyles, d.Box(4, 0, 10, 7, kInk, kPaleBlue); d.Box(2, 3, 10, 7, kInk, kYellow);
        d.Box(0, 6, 10, 7, kInk, kPaper); d.TextLines(2, 9, 6, 2)),

    // Arranging.
    PIC(kCommandAlignPalette, AlignBars(d, 0)),
    PIC(kCommandAlignLeft, AlignBars(d, 0)),
    PIC(kCommandAlignCentre, AlignBars(d, 1)),
    PIC(kCommandAlignRight, AlignBars(d, 2)),
    PIC(kCommandAlignTop, AlignBars(d, 3)),
    PIC(kCommandAlignMiddle, AlignBars(d, 4)),
    PIC(kCommandAlignBottom, AlignBars(d, 5)),
    PIC(kCommandDistributePalette, DistributeBoxes(d, true, 0)),
    PIC(kCommandDistributeHorizontalSpacing, DistributeBoxes(d, true, 0)),
    PIC(kCommandDistributeLeftEdges, DistributeBoxes(d, true, 1)),
    PIC(kCommandDistributeCenters, DistributeBoxes(d, true, 2)),
    PIC(kCommandDistributeRightEdges, DistributeBoxes(d, true, 3)),
    PIC(kCommandDistributeVerticalSpacing, DistributeBoxes(d, false, 0)),
    PIC(kCommandDistributeTopEdges, DistributeBoxes(d, false, 1)),
    PIC(kCommandDistributeMiddle, DistributeBoxes(d, false, 2)),
    PIC(kCommandDistributeBottomEdges, DistributeBoxes(d, false, 3)),
    PIC(kCommandMakeSamePalette, d.Box(1, 1, 5, 5, kInk, kPaleBlue); d.Box(8, 7, 5, 5, kInk, kPaleBlue)),
    PIC(kCommandMakeSameSize, d.Box(1, 1, 5, 5, kInk, kPaleBlue); d.Box(8, 7, 5, 5, kInk, kPaleBlue)),
    PIC(kCommandMakeSameHeight, d.Box(1, 2, 4, 10, kInk, kPaleBlue); d.Box(9, 2, 6, 10, kInk, kPaleBlue);
        d.Line(0, 1, 15, 1, kRed); d.Line(0, 13, 15, 13, kRed)),
    PIC(kCommandMakeSameWidth, d.Box(2, 1, 10, 4, kInk, kPaleBlue); d.Box(2, 8, 10, 6, kInk, kPaleBlue);
        d.Line(1, 0, 1, 14, kRed); d.Line(13, 0, 13, 14, kRed)),
    PIC(kCommandMakeSameStyle, d.Box(1, 1, 5, 5, kRed, kYellow); d.Oval(8, 7, 6, 6, kRed, kYellow)),
    PIC(kCommandBringToFront, d.Box(1, 1, 8, 7, kInk, kShade); d.Box(5, 5, 9, 8, kInk, kPaleBlue)),
    PIC(kCommandSendToBack, d.Box(5, 5, 9, 8, kInk, kShade); d.Box(1, 1, 8, 7, kInk, kPaleBlue)),
    PIC(kCommandGroup, d.Dashed(0, 0, 15, 14, kInk); d.Box(2, 2, 5, 5, kInk, kPaleBlue); d.Oval(7, 7, 6, 5, kInk, kYellow)),
    PIC(kCommandUngroup, d.Box(1, 1, 5, 5, kInk, kPaleBlue); d.Oval(9, 8, 6, 5, kInk, kYellow);
        d.Dashed(0, 0, 7, 7, kShade); d.Dashed(8, 7, 7, 7, kShade)),
    PIC(kCommandRotateLeft, d.Box(4, 7, 8, 6, kInk, kPaleBlue); d.TurnArrow(false, 2)),
    PIC(kCommandRotateRight, d.Box(4, 7, 8, 6, kInk, kPaleBlue); d.TurnArrow(true, 2)),
    PIC(kCommandFlipHorizontal, d.Poly({{1, 12}, {6, 12}, {6, 3}}, kInk, kPaleBlue);
        d.Poly({{9, 12}, {14, 12}, {9, 3}}, kShade, kPaper); d.Line(7, 0, 7, 14, kRed)),
    PIC(kCommandFlipVertical, d.Poly({{2, 1}, {2, 6}, {12, 6}}, kInk, kPaleBlue);
        d.Poly({{2, 8}, {2, 13}, {12, 8}}, kShade, kPaper); d.Line(0, 7, 15, 7, kRed)),

    // Actions a document defines.
    PIC(kCommandFirstAction, ActionButton(d, 1)),
    PIC(kCommandFirstAction + 1, ActionButton(d, 2)),
    PIC(kCommandFirstAction + 2, ActionButton(d, 3)),
    PIC(kCommandFirstAction + 3, ActionButton(d, 4)),
    PIC(kCommandFirstAction + 4, ActionButton(d, 5)),
    PIC(kCommandFirstAction + 5, ActionButton(d, 6)),

    // Connecting.
    PIC(kCommandSmartConnectionMode, d.TwoShapes(); d.Elbow(kBlue); d.Poly({{1, 8}, {1, 14}, {3, 12}, {5, 14}}, kInk, kPaper)),
    PIC(kCommandDirectConnectionMode, d.TwoShapes(); d.Line(6, 5, 9, 9, kBlue);
        d.Poly({{1, 8}, {1, 14}, {3, 12}, {5, 14}}, kInk, kPaper)),
    PIC(kCommandConnectSmart, d.TwoShapes(); d.Elbow(kRed); d.Head(11, 9, 0, 1, kRed, 2)),
    PIC(kCommandConnectDirect, d.TwoShapes(); d.Line(6, 5, 9, 9, kRed); d.Fill(8, 8, 2, 2, kRed)),
    PIC(kCommandSelectConnected, d.TwoShapes(); d.Elbow(kInk); d.Dashed(0, 0, 15, 14, kBlue)),

    // Snapping and glueing.
    PIC(kCommandSnap, d.Magnet(2, 2)),
    PIC(kCommandGlue, d.Box(1, 4, 7, 8, kInk, kPaleBlue); d.Line(8, 8, 14, 2, kInk); d.Oval(6, 6, 4, 4, kRed, kRed)),
    PIC(kCommandSnapAndGlue, d.Magnet(0, 1); d.Oval(10, 9, 4, 4, kRed, kRed)),
    PIC(kCommandConnectionPoints, d.Box(1, 2, 13, 10, kInk, kPaleBlue); d.Cross(6, 0, 3, kBlue); d.Cross(6, 10, 3, kBlue)),
    PIC(kCommandConnectionPointsInGroups, d.Dashed(0, 0, 15, 14, kInk); d.Box(3, 3, 9, 8, kInk, kPaleBlue);
        d.Cross(1, 6, 3, kBlue); d.Cross(11, 6, 3, kBlue)),

    // Hyperlinks and the web.
    PIC(kCommandOpenHyperlink, d.Globe(0, 0); d.Chain(5, 5)),
    PIC(kCommandEditHyperlink, d.Chain(0, 0); d.Line(7, 13, 14, 6, kBrown); d.Line(8, 14, 15, 7, kBrown);
        d.Dot(6, 14, kInk)),
    PIC(kCommandRemoveHyperlink, d.Chain(0, 1); d.Cross(9, 8, 5, kRed)),
    PIC(kCommandExportHtml, d.Page(1, 0, 10, 14); d.Globe(5, 4)),
    PIC(kCommandGenerateWebSiteMap, d.Box(5, 0, 5, 3, kInk, kPaleBlue); d.Line(7, 4, 7, 6); d.Line(2, 6, 12, 6);
        d.Line(2, 6, 2, 8); d.Line(12, 6, 12, 8); d.Box(0, 9, 5, 3, kInk, kPaper); d.Box(10, 9, 5, 3, kInk, kPaper)),
    PIC(kCommandSearchInternet, d.Globe(0, 0); d.Magnifier(4, 3, 0)),
    // Converting: a drawing goes over to the other program's format and comes back.
    PIC(kCommandConverterPage, d.Line(2, 4, 11, 4, kBlue); d.Head(12, 4, 1, 0, kBlue, 3); d.Line(4, 10, 13, 10, kGreen);
        d.Head(3, 10, -1, 0, kGreen, 3)),

    // What the view shows.
    PIC(kCommandRulers, d.Box(0, 0, 15, 3, kInk, kYellow); d.Box(0, 0, 3, 14, kInk, kYellow);
        for (int i = 5; i < 15; i += 3) { d.Line(i, 0, i, 2); d.Line(0, i, 2, i); }),
    PIC(kCommandGrid, d.Box(0, 0, 15, 14, kShade, kPaper);
        for (int i = 3; i < 15; i += 4) { d.Line(i, 0, i, 14, kPaleBlue); d.Line(0, i, 15, i, kPaleBlue); }),
    PIC(kCommandGuides, d.Box(0, 0, 15, 14, kShade, kPaper); d.Line(5, 0, 5, 14, kBlue); d.Line(0, 9, 15, 9, kBlue)),
    PIC(kCommandPageBreaks, d.Box(1, 0, 13, 14, kInk, kPaper); for (int x = 2; x < 14; x += 3) d.Line(x, 7, x + 1, 7, kBlue)),
    PIC(kCommandShowFloatingDialogs, d.Box(0, 0, 15, 14, kInk, kPaper); d.Fill(1, 1, 14, 2, kBlue);
        d.Box(9, 4, 5, 9, kInk, kPaleBlue)),

    // Layers and pages.
    PIC(kCommandLayersCombo, d.Poly({{1, 9}, {8, 12}, {15, 9}, {8, 6}}, kInk, kShade);
        d.Poly({{1, 5}, {8, 8}, {15, 5}, {8, 2}}, kInk, kYellow); d.Fill(12, 12, 3, 3, kBlue)),
    PIC(kCommandFloatingLayers, d.Poly({{1, 10}, {8, 13}, {15, 10}, {8, 7}}, kInk, kShade);
        d.Poly({{1, 7}, {8, 10}, {15, 7}, {8, 4}}, kInk, kPaleBlue); d.Poly({{1, 4}, {8, 7}, {15, 4}, {8, 1}}, kInk, kYellow)),
    PIC(kCommandBackgroundPage, d.Box(5, 0, 10, 11, kShade, kShade); d.Page(0, 3, 10, 11)),
    PIC(kCommandFirstPage, PageNavigate(d, -2)),
    PIC(kCommandPreviousPage, PageNavigate(d, -1)),
    PIC(kCommandNextPage, PageNavigate(d, 1)),
    PIC(kCommandLastPage, PageNavigate(d, 2)),
    PIC(kCommandAddPage, d.Page(0, 0, 10, 14); d.Fill(8, 9, 7, 2, kGreen); d.Fill(10, 7, 2, 7, kGreen);),
    PIC(kCommandDeletePage, d.Page(0, 0, 10, 14); d.Cross(9, 8, 5, kRed)),
    PIC(kCommandPageProperties, d.Page(1, 0, 11, 14); d.TextLines(3, 4, 7, 5, kBlue)),

    // Connector routing.
    PIC(kCommandLineJumpShapePalette, JumpShape(d, 1)),
    PIC(kCommandLineJumpSquare, JumpShape(d, 0)),
    PIC(kCommandLineJumpArc, JumpShape(d, 1)),
    PIC(kCommandLineJumpTwoSides, JumpShape(d, 2)),
    PIC(kCommandLineJumpThreeSides, JumpShape(d, 3)),
    PIC(kCommandLineJumpGap, JumpShape(d, 4)),
    PIC(kCommandLineJumpStylePalette, d.Line(7, 0, 7, 14, kShade); d.Line(0, 9, 15, 9, kBlue); d.Line(5, 9, 9, 9, kFace);
        d.Line(5, 9, 7, 6, kBlue); d.Line(7, 6, 9, 9, kBlue)),
    PIC(kCommandLineJumpNone, d.Line(7, 0, 7, 14, kShade); d.Line(0, 7, 15, 7, kBlue)),
    PIC(kCommandLineJumpHorizontal, d.Line(7, 0, 7, 14, kShade); d.Line(0, 9, 4, 9, kBlue); d.Line(10, 9, 15, 9, kBlue);
        QPainterPath path; path.moveTo(4, 9); path.arcTo(4, 5, 6, 8, 180, -180); d.Path(path, kBlue)),
    PIC(kCommandLineJumpVertical, d.Line(0, 7, 15, 7, kShade); d.Line(6, 0, 6, 4, kBlue); d.Line(6, 10, 6, 14, kBlue);
        QPainterPath path; path.moveTo(6, 4); path.arcTo(3, 4, 6, 6, 90, 180); d.Path(path, kBlue)),
    PIC(kCommandDisableAutoRouting, d.TwoShapes(); d.Elbow(kInk); d.Oval(3, 2, 10, 10, kRed, Qt::NoBrush);
        d.Line(5, 10, 11, 4, kRed)),
    PIC(kCommandFlowAround, d.Box(5, 4, 5, 6, kInk, kPaleBlue); d.Line(0, 7, 3, 7, kBlue); d.Line(3, 7, 3, 2, kBlue);
        d.Line(3, 2, 12, 2, kBlue); d.Line(12, 2, 12, 7, kBlue); d.Line(12, 7, 15, 7, kBlue)),

    // Text.
    PIC(kCommandFontNameCombo, d.LetterA(1, 2, 11, kInk); d.LetterA(9, 7, 6, kBlue)),
    PIC(kCommandFontSizeCombo, d.LetterA(1, 5, 8, kInk); d.Digit(10, 4, 9, kBlue)),
    PIC(kCommandGrowFont, d.LetterA(1, 2, 12, kInk); d.Head(12, 1, 0, -1, kGreen, 3); d.Fill(12, 2, 1, 5, kGreen)),
    PIC(kCommandShrinkFont, d.LetterA(1, 6, 8, kInk); d.Head(12, 7, 0, 1, kRed, 3); d.Fill(12, 1, 1, 5, kRed)),
    PIC(kCommandItalic, d.p.setPen(QPen(kInk, 2)); d.p.drawLine(9, 2, 6, 12); d.Line(7, 2, 12, 2); d.Line(3, 12, 8, 12)),
    PIC(kCommandTextColor, d.LetterA(4, 0, 10, kInk); d.Fill(2, 12, 13, 3, kRed)),
    PIC(kCommandTextBackColor, d.Fill(2, 0, 13, 15, kYellow); d.LetterA(4, 1, 9, kInk)),

    // Libraries.
    PIC(kCommandLibraryNew, d.Book(1, 2); d.Dot(13, 1, kYellow); d.Line(11, 3, 15, 3, kYellow); d.Line(13, 1, 13, 5, kYellow)),
    PIC(kCommandLibraryOpen, d.Folder(0, 3); d.Book(8, 0)),
    PIC(kCommandLibrarySave, d.Disk(0, 2); d.Book(9, 0)),
    PIC(kCommandLibraryClose, d.Book(1, 1); d.Cross(9, 8, 5, kRed)),
    PIC(kCommandLibraryObjectCut, d.Box(0, 0, 6, 6, kInk, kPaleBlue); d.Scissors(5, 2)),
    PIC(kCommandLibraryObjectCopy, d.Box(1, 1, 7, 7, kInk, kPaleBlue); d.Box(6, 6, 7, 7, kInk, kPaleBlue)),
    PIC(kCommandLibraryObjectPaste, d.Clipboard(0, 0); d.Box(6, 6, 8, 7, kInk, kPaleBlue)),
    PIC(kCommandLibraryObjectProperties, d.Box(0, 0, 7, 7, kInk, kPaleBlue); d.Page(5, 3, 9, 11); d.TextLines(7, 7, 5, 3, kBlue)),
    PIC(kCommandLibraryObjectRemove, d.Box(1, 1, 8, 8, kInk, kPaleBlue); d.Cross(8, 7, 6, kRed)),
    PIC(kCommandLibraryViewIcons, for (int i = 0; i < 2; ++i) for (int j = 0; j < 2; ++j)
        d.Box(1 + 8 * i, 1 + 7 * j, 5, 5, kInk, kPaleBlue)),
    PIC(kCommandLibraryViewIconsAndText, for (int j = 0; j < 3; ++j) { d.Box(0, 1 + 5 * j, 3, 3, kInk, kPaleBlue);
        // The stroke beside each box starts past its right edge and lies one row below its top:
        // boxes start on rows 1, 6 and 11, strokes are on rows 2, 7 and 12.
        d.Line(6, 2 + 5 * j, 15, 2 + 5 * j, kInk); }),
    PIC(kCommandLibraryViewText, for (int j = 0; j < 5; ++j) d.Line(1, 2 + 3 * j, 13 - (j % 2) * 3, 2 + 3 * j, kInk)),

    // Scripts.
    PIC(kCommandRunScript, d.Poly({{4, 1}, {12, 7}, {4, 13}}, kInk, kGreen)),
    PIC(kCommandPauseScript, d.Box(3, 2, 3, 10, kInk, kBlue); d.Box(9, 2, 3, 10, kInk, kBlue)),
    PIC(kCommandStopScript, d.Box(3, 2, 9, 9, kInk, kRed)),
    PIC(kCommandToggleOutputBar, d.Box(0, 0, 15, 14, kInk, kPaper); d.Fill(1, 1, 14, 2, kBlue); d.Box(1, 8, 13, 5, kShade, kYellow);
        d.Line(3, 10, 9, 10, kInk)),
};

#undef PIC

// Searches the rows in order and gives null for a command that has none. The result points into
// the constant table, so it stays valid while the program runs and is not to be deleted.
const PictureRow* FindPicture(uint32_t command) {
  for (const PictureRow& row : kPictures) {
    if (row.command == command) return &row;
  }
  return nullptr;
}

}  // namespace

// Tells a command with a drawing from one without, which the image from DrawButtonPicture does
// not, as it comes back in full size either way.
bool HasButtonPicture(uint32_t command) { return FindPicture(command) != nullptr; }

QImage DrawButtonPicture(uint32_t command) {
  QImage image(kButtonImageWidth, kButtonImageHeight, QImage::Format_RGB32);
  // A new QImage holds undefined pixels, so it is filled before drawing. This fill is also the
  // whole picture for a command without a row.
  image.fill(kFace);
  if (const PictureRow* row = FindPicture(command)) {
    // Antialiasing stays off, so lines keep the exact colours given and do not mix with the face
    // colour. The painter ends with this block, before the image is returned.
    QPainter painter(&image);
    Pic pic(painter);
    row->paint(pic);
  }
  return image;
}

QImage DrawButtonStrip(std::span<const uint32_t> commands) {
  // Zeros in the list take no room in the strip, so only the other commands count towards its
  // width.
  const auto count = static_cast<int>(std::ranges::count_if(commands, [](uint32_t command) { return command != 0; }));
  QImage strip(kButtonImageWidth * std::max(count, 0), kButtonImageHeight, QImage::Format_RGB32);
  strip.fill(kFace);
  QPainter painter(&strip);
  int x = 0;
  for (uint32_t command : commands) {
    if (command == 0) continue;
    painter.drawImage(x, 0, DrawButtonPicture(command));
    // Moves on only after a drawn picture, so a picture's index is its place among the commands
    // that are not zero. For the list 5, 0, 7 the strip is two pictures wide and the one for 7
    // starts at one picture's width.
    x += kButtonImageWidth;
  }
  return strip;
}

// Can be called again without harm to earlier work: a resource whose bitmap is already known is
// passed over, as is one with no commands.
void RegisterToolBarBitmaps() {
  for (const KVToolBarResource& resource : AllToolBarResources()) {
    // A strip registered before (a test's) stays.
    if (resource.commands.empty() || FindToolkitBitmap(resource.resourceId) != nullptr) continue;
    // The strip follows the order of the resource's own command list, so reordering that list
    // moves the pictures along with it.
    RegisterToolkitBitmap(resource.resourceId, DrawButtonStrip(resource.commands));
  }
}
