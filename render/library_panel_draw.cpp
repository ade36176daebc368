#include "render/library_panel_draw.h"

#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QString>

#include "model/base/draw/system_colors.h"
#include "model/document/containers/library.h"
#include "render/qt_values.h"

namespace {

constexpr QRgb kBevelLight = 0xFFFFFFFF;
constexpr QRgb kBevelShadow = 0xFF808080;
constexpr int kSmallIconSide = 16;

// The caption font of the panels: fixed in pixels so captions look alike on every screen.
QFont PanelCaptionFont() {
  QFont font;
  font.setPixelSize(12);
  return font;
}

// A 16 x 16 icon: a dark frame round a coloured body with a lighter band, drawn once.
QImage MakeSmallIcon(QRgb body, QRgb band) {
  QImage icon(kSmallIconSide, kSmallIconSide, QImage::Format_RGB32);
  icon.fill(0xFF202020);
  for (int y = 1; y < kSmallIconSide - 1; ++y) {
    for (int x = 1; x < kSmallIconSide - 1; ++x) icon.setPixel(x, y, y < 5 ? band : body);
  }
  return icon;
}

// The master's icon block as an image; null for a block that is not 32 bits a pixel or whose
// pixels do not fill its rows.
QImage IconImage(const KVImageBlock& block) {
  if (block.bitsPerPixel != 32 || block.rowCount <= 0 || block.bytesPerRow < 4) return {};
  const size_t needed = static_cast<size_t>(block.rowCount) * static_cast<size_t>(block.bytesPerRow);
  if (block.pixels.size() < needed) return {};
  return QImage(block.pixels.data(), block.bytesPerRow / 4, block.rowCount, block.bytesPerRow,
                QImage::Format_RGB32);
}

// The name on one line, cut with an ellipsis where it does not fit.
void DrawElidedName(QPainter& painter, const QRect& band, const std::u16string& name, int align) {
  const QFontMetrics metrics(painter.font());
  const QString elided = metrics.elidedText(QString::fromStdU16String(name), Qt::ElideRight, band.width());
  painter.drawText(band, align | Qt::AlignVCenter | Qt::TextSingleLine, elided);
}

}  // namespace

const QImage& LibraryIcon() {
  static const QImage icon = MakeSmallIcon(0xFF3060C0, 0xFFE0C040);
  return icon;
}

const QImage& MasterIcon() {
  static const QImage icon = MakeSmallIcon(0xFF40A040, 0xFFF0F0F0);
  return icon;
}

void DrawCaption(QPainter& painter, CKVLibrary& library, const KVLibraryPanelItem& item) {
  const QRect& r = item.rect;
  if (r.width() < 2 || r.height() < 2) return;
  painter.save();
  painter.fillRect(r, ColorOfRef(KVGetSysColor(kSysButtonFace)));
  painter.setPen(Qt::black);
  painter.setBrush(Qt::NoBrush);
  painter.drawRect(r.adjusted(0, 0, -1, -1));
  // The bevel inside the frame: lit from the top left when raised, shaded there when pressed.
  const QRect inner = r.adjusted(1, 1, -1, -1);
  const QColor topLeft(item.pressed ? kBevelShadow : kBevelLight);
  const QColor bottomRight(item.pressed ? kBevelLight : kBevelShadow);
  painter.setPen(topLeft);
  painter.drawLine(inner.topLeft(), inner.topRight());
  painter.drawLine(inner.topLeft(), inner.bottomLeft());
  painter.setPen(bottomRight);
  painter.drawLine(inner.bottomLeft(), inner.bottomRight());
  painter.drawLine(inner.topRight(), inner.bottomRight());

  const int shift = item.pressed ? 1 : 0;
  painter.drawImage(QPoint(r.left() + 2 + shift, r.top() + 1 + shift), LibraryIcon());
  const int textLeft = r.left() + r.height() + 2 + shift;
  const QRect band(textLeft, r.top() + shift, r.right() + 1 - textLeft, r.height());
  if (band.width() > 0) {
    painter.setFont(PanelCaptionFont());
    // 0xFF0000 as a Windows colour value is blue.
    painter.setPen(ColorOfRef(item.active ? 0xFF0000 : 0x000000));
    painter.drawText(band, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                     QString::fromStdU16String(library.GetTitleCell().GetText()));
  }
  painter.restore();
}

void DrawItem(QPainter& painter, const CKVMasterObject& master, const KVLibraryPanelItem& item,
              int mode) {
  const QRect& r = item.rect;
  painter.save();
  if (mode == kMasterItemIcon || mode == kMasterItemIconAndName) {
    const KVImageBlock* block = master.GetIcon();
    const QImage icon = block != nullptr ? IconImage(*block) : QImage();
    const QRect target = r.adjusted(1, 1, -1, -1);
    if (!icon.isNull() && target.isValid()) painter.drawImage(target, icon);
    if (mode == kMasterItemIconAndName) {
      // A band from 3 to 14 pixels below the rectangle's bottom edge.
      const int edge = r.top() + r.height();
      painter.setPen(Qt::black);
      DrawElidedName(painter, QRect(r.left(), edge + 3, r.width(), 11), master.GetName(),
                     Qt::AlignHCenter);
    }
  } else if (mode == kMasterItemSmallIcon) {
    painter.drawImage(r.topLeft(), MasterIcon());
    const int textLeft = r.left() + r.height() + 5;
    const QRect band(textLeft, r.top(), r.right() + 1 - textLeft, r.height());
    if (band.width() > 0) {
      painter.setPen(Qt::black);
      DrawElidedName(painter, band, master.GetName(), Qt::AlignLeft);
    }
  }
  painter.restore();
}
