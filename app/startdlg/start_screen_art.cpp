/*
 * Draws the start screen's pictures with QPainter into RGB32 images at fixed pixel positions. The
 * background is painted bottom to top: panel, band gradient, lattice, then texts and rules. The
 * two button painters first flood the image with the transparent colour, then draw their outer
 * shape without antialiasing, and switch smoothing on just for what lies inside it. The link
 * picture has no transparent part and stands on the panel colour instead. The functions keep no
 * state between calls; they share the colours above them and one font helper.
 */
#include "app/startdlg/start_screen_art.h"

#include <QFont>
#include <QFontMetrics>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace {

// The band across the top holding the name, and the panel below it holding the buttons.
constexpr int kBandHeight = 180;
const QColor kBandTop(24, 58, 104);
const QColor kBandBottom(44, 98, 160);
// Both the background below the band and the link pictures are filled with this, so a link shows
// no visible edge against the screen.
const QColor kPanel(232, 237, 244);
const QColor kInk(28, 40, 60);
const QColor kNoteInk(90, 104, 124);
const QColor kAccent(44, 98, 160);

// Sizes are in pixels, not points, because the texts go into rectangles with fixed pixel heights;
// a point size would change with the resolution and could outgrow them.
QFont PixelFont(int pixels, bool bold) {
  QFont font(QStringLiteral("Sans Serif"));
  font.setPixelSize(pixels);
  font.setBold(bold);
  return font;
}

// Draws around the box's centre, with s as half the box width less a margin of 2. For the 29 pixel
// box of a button s is 12.5, so the shapes scale with the box while pens, dots and device boxes
// keep fixed sizes.
void DrawGlyph(QPainter& painter, const QRect& box, KVStartGlyph glyph, const QColor& ink) {
  // Pen, brush and antialiasing change below; the restore at the end hands the caller's painter
  // back as it was.
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(ink, 1.5));
  painter.setBrush(Qt::NoBrush);
  const QPointF c = QRectF(box).center();
  const qreal s = box.width() / 2.0 - 2;
  switch (glyph) {
    case KVStartGlyph::Network: {
      // A hub joined to three devices.
      const QPointF ends[] = {{c.x() - s, c.y() - s * 0.6}, {c.x() + s, c.y() - s * 0.6}, {c.x(), c.y() + s}};
      // The links go first so that the hub and the device boxes cover their ends.
      for (const QPointF& end : ends) painter.drawLine(c, end);
      painter.setBrush(ink);
      painter.drawEllipse(c, 3.5, 3.5);
      painter.setBrush(Qt::white);
      for (const QPointF& end : ends) painter.drawRect(QRectF(end.x() - 4, end.y() - 3, 8, 6));
      break;
    }
    case KVStartGlyph::Plan: {
      // Walls of two rooms with a door gap.
      const QRectF outer(c.x() - s, c.y() - s * 0.8, 2 * s, 1.6 * s);
      painter.drawRect(outer);
      // The inner wall leaves out the stretch from 2 above the centre to 5 below it, a door gap of
      // 7.
      painter.drawLine(QPointF(c.x(), outer.top()), QPointF(c.x(), c.y() - 2));
      painter.drawLine(QPointF(c.x(), c.y() + 5), QPointF(c.x(), outer.bottom()));
      // The door's swing: Qt counts angles in sixteenths of a degree, anticlockwise from three
      // o'clock. The quarter circle of radius 7 is centred on the gap's lower end and runs from
      // its upper end round to the left.
      painter.drawArc(QRectF(c.x() - 7, c.y() - 2, 14, 14), 90 * 16, 90 * 16);
      break;
    }
    case KVStartGlyph::Tool: {
      // A calculator.
      const QRectF body(c.x() - s * 0.7, c.y() - s, 1.4 * s, 2 * s);
      painter.drawRoundedRect(body, 2, 2);
      painter.drawRect(QRectF(body.left() + 3, body.top() + 3, body.width() - 6, 5));
      painter.setBrush(ink);
      for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
          // With s at 12.5 the body is 17.5 by 25: keys stand 3.83 apart across, and the last row
          // starts 21 below the top and ends at 23.5, still inside.
          painter.drawRect(QRectF(body.left() + 3 + column * (body.width() - 6) / 3, body.top() + 11 + row * 5, 2.5, 2.5));
        }
      }
      break;
    }
    case KVStartGlyph::Gallery: {
      // Four small pages.
      const qreal side = s - 1;
      for (int i = 0; i < 4; ++i) {
        // i % 2 picks the column and i / 2 the row. The step of side + 2 leaves a gap of 2 centred
        // on c, and the outer edges land exactly s from it.
        const QPointF at(c.x() - side - 1 + (i % 2) * (side + 2), c.y() - side - 1 + (i / 2) * (side + 2));
        painter.setBrush(i == 0 ? ink : QColor(Qt::white));
        painter.drawRect(QRectF(at, QSizeF(side, side)));
      }
      break;
    }
  }
  painter.restore();
}

}  // namespace

QImage DrawStartBackground(QSize size) {
  QImage image(size, QImage::Format_RGB32);
  QPainter painter(&image);
  // A new QImage has undefined pixels, so the whole area is covered before anything else is drawn.
  painter.fillRect(image.rect(), kPanel);
  QLinearGradient band(0, 0, 0, kBandHeight);
  band.setColorAt(0, kBandTop);
  band.setColorAt(1, kBandBottom);
  painter.fillRect(QRect(0, 0, size.width(), kBandHeight), band);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::TextAntialiasing);

  // A faint lattice of links behind the name.
  painter.setPen(QPen(QColor(255, 255, 255, 40), 1));
  // Each step draws two crossing diagonals 90 wide. As the step is only 46, neighbouring crosses
  // overlap into a net; what runs past the right edge is clipped.
  for (int x = 380; x < size.width(); x += 46) {
    painter.drawLine(x, 0, x + 90, kBandHeight);
    painter.drawLine(x + 90, 0, x, kBandHeight);
  }

  painter.setPen(Qt::white);
  painter.setFont(PixelFont(40, true));
  painter.drawText(QRect(28, 48, size.width() - 56, 50), Qt::AlignLeft | Qt::AlignVCenter,
                   QStringLiteral("Kalvenstrom Wirelattice"));
  painter.setPen(QColor(210, 224, 242));
  painter.setFont(PixelFont(16, false));
  painter.drawText(QRect(30, 102, size.width() - 60, 24), Qt::AlignLeft | Qt::AlignVCenter,
                   QStringLiteral("Start from a template, or browse the gallery for more."));

  struct Heading {
    int x;
    const char* text;
  };
  const Heading headings[] = {
      {2, "Computers and Network"}, {181, "Building Plans"}, {361, "Network Tools"}, {540, "More Templates"}};
  painter.setFont(PixelFont(12, true));
  for (const Heading& heading : headings) {
    painter.setPen(kAccent);
    // The text box is 172 wide and the columns start at least 179 apart, so a heading cannot reach
    // into the next one: the first ends at 178, the second starts at 185.
    painter.drawText(QRect(heading.x + 4, 188, 172, 20), Qt::AlignLeft | Qt::AlignVCenter, QString::fromLatin1(heading.text));
    painter.drawLine(heading.x + 4, 209, heading.x + 167, 209);
  }
  painter.setPen(QPen(QColor(190, 200, 214), 1));
  painter.drawLine(12, 400, size.width() - 12, 400);
  painter.setPen(kNoteInk);
  painter.setFont(PixelFont(11, false));
  painter.drawText(QRect(12, 412, 340, 19), Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("Questions or ideas?"));
  painter.drawText(QRect(12, 440, size.width() - 24, 20), Qt::AlignLeft | Qt::AlignVCenter,
                   QStringLiteral("This screen opens at every start without a document; the template gallery can turn it off."));
  painter.setPen(QColor(150, 160, 176));
  // A one-pixel outline covers one pixel more than the rectangle's width and height, hence the -1
  // that keeps the right and bottom edges inside the image. No brush is set, so the picture is not
  // painted over.
  painter.drawRect(image.rect().adjusted(0, 0, -1, -1));
  return image;
}

QImage DrawStartButtonPicture(QSize size, const QString& title, const QString& note, KVStartGlyph glyph,
                              KVStartPictureState state) {
  QImage image(size, QImage::Format_RGB32);
  image.fill(kStartTransparentColour);
  QPainter painter(&image);
  const QColor fill = state == KVStartPictureState::Hover   ? QColor(255, 255, 255)
                      : state == KVStartPictureState::Third ? QColor(214, 218, 224)
                                                            : QColor(246, 248, 251);
  const QColor frame = state == KVStartPictureState::Hover ? kAccent : QColor(176, 188, 204);
  const QColor ink = state == KVStartPictureState::Third ? QColor(150, 154, 160) : kInk;
  const QColor glyphInk = state == KVStartPictureState::Third ? ink : kAccent;
  // Without antialiasing the shape's edge never mixes with the transparent colour.
  painter.setPen(frame);
  painter.setBrush(fill);
  // The outline adds one pixel to the size, so the shape leaves 3 columns free at the left and
  // right and 1 row above and below.
  painter.drawRoundedRect(QRect(QPoint(3, 1), size - QSize(7, 3)), 5, 5);
  painter.setRenderHint(QPainter::TextAntialiasing);
  DrawGlyph(painter, QRect(8, 5, 29, 29), glyph, glyphInk);

  const int textLeft = 43;
  const int textWidth = size.width() - textLeft - 6;
  QFont titleFont = PixelFont(12, true);
  painter.setPen(ink);
  // The title is measured in the bold 12 pixel font. A button 172 wide leaves 172 - 43 - 6 = 123
  // pixels for it; a wider title goes to the wrapped form.
  if (QFontMetrics(titleFont).horizontalAdvance(title) <= textWidth) {
    painter.setFont(titleFont);
    painter.drawText(QRect(textLeft, 3, textWidth, 18), Qt::AlignLeft | Qt::AlignVCenter, title);
    QFont noteFont = PixelFont(10, false);
    painter.setFont(noteFont);
    painter.setPen(state == KVStartPictureState::Third ? ink : kNoteInk);
    painter.drawText(QRect(textLeft, 20, textWidth, 15), Qt::AlignLeft | Qt::AlignVCenter,
                     QFontMetrics(noteFont).elidedText(note, Qt::ElideRight, textWidth));
  } else {
    // A long name takes both lines, the note giving way.
    titleFont.setPixelSize(11);
    painter.setFont(titleFont);
    const QRect lines(textLeft, 3, textWidth, size.height() - 6);
    const QFontMetrics metrics(titleFont);
    QString shown = title;
    // Measured with the same font, rectangle and flags as the final drawing, so the height tested
    // is the height drawn.
    while (shown.size() > 1 &&
           metrics.boundingRect(lines, Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignVCenter, shown).height() > lines.height()) {
      // Two characters go and the ellipsis comes, so the text gets one shorter with each pass and
      // the loop ends. From the second pass on, one of the two is the previous ellipsis, so they
      // never pile up.
      shown = shown.left(shown.size() - 2) + QChar(0x2026);
    }
    painter.drawText(lines, Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignVCenter, shown);
  }
  return image;
}

QImage DrawStartCloseButtonPicture(QSize size, KVStartPictureState state) {
  QImage image(size, QImage::Format_RGB32);
  image.fill(kStartTransparentColour);
  QPainter painter(&image);
  const QColor fill = state == KVStartPictureState::Hover   ? QColor(196, 64, 56)
                      : state == KVStartPictureState::Third ? QColor(120, 126, 136)
                                                            : QColor(32, 72, 124);
  painter.setPen(QColor(220, 230, 244));
  painter.setBrush(fill);
  // The shorter side rules, so the circle stays round and centred in an oblong image.
  const int side = std::min(size.width(), size.height()) - 3;
  const QRect circle((size.width() - side) / 2, (size.height() - side) / 2, side, side);
  // Drawn before antialiasing is switched on, so no edge pixel blends with the transparent colour;
  // the cross lies wholly within the circle and may be smoothed.
  painter.drawEllipse(circle);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(Qt::white, 2.5, Qt::SolidLine, Qt::RoundCap));
  // Insets of 0.32 on both sides leave 36 percent of the circle: for a side of 27 the cross is
  // about 9.7 across.
  const QRectF cross = QRectF(circle).adjusted(side * 0.32, side * 0.32, -side * 0.32, -side * 0.32);
  painter.drawLine(cross.topLeft(), cross.bottomRight());
  painter.drawLine(cross.topRight(), cross.bottomLeft());
  return image;
}

QImage DrawStartLinkPicture(QSize size, const QString& text, KVStartPictureState state) {
  QImage image(size, QImage::Format_RGB32);
  image.fill(kPanel);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::TextAntialiasing);
  QFont font = PixelFont(11, false);
  font.setUnderline(state == KVStartPictureState::Hover);
  painter.setFont(font);
  painter.setPen(state == KVStartPictureState::Hover   ? QColor(196, 64, 56)
                 : state == KVStartPictureState::Third ? QColor(150, 154, 160)
                                                       : kAccent);
  // The text starts 4 pixels in, and the same 4 come off the width it is shortened to.
  painter.drawText(image.rect().adjusted(4, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter,
                   QFontMetrics(font).elidedText(text, Qt::ElideRight, size.width() - 4));
  return image;
}
