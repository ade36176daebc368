/*
 * Turns one character of a font face into move, line and cubic elements scaled to the requested
 * cell. GetGlyphOutline takes a raw font from FontFor, which caches one per face, bold and italic,
 * and reads the glyph at a fixed reference size. The scales come from that font's own metrics, so
 * one cached font serves every requested height and width.
 */
#include "render/flash/glyph_outline_source.h"

#include <QFont>
#include <QPainterPath>
#include <QRawFont>
#include <QString>
#include <algorithm>
#include <cmath>

#include "model/base/draw/metric_faces.h"
#include "render/ports/port_dc.h"

namespace {

// Outlines are read at this pixel size and scaled to the asked cell.
constexpr double kFlashGlyphReferenceSize = 1000.0;
constexpr std::u16string_view kFlashDefaultFace = u"Arial";
constexpr int kFlashBoldWeight = 600;
// A cell past this height (twips of a huge stage) gives nothing a player could draw.
constexpr int kFlashLargestCell = 1000000;

// The list must not hold more points than the element's array; the largest passed here is a
// cubic's three.
FGlyphElement FlashGlyphElement(FGlyphElement::Kind kind, std::initializer_list<FGlyphPoint> points) {
  FGlyphElement e;
  e.kind = kind;
  int i = 0;
  for (const FGlyphPoint& p : points) e.p[i++] = p;
  return e;
}

}  // namespace

KVFlashGlyphOutlines::KVFlashGlyphOutlines() = default;
KVFlashGlyphOutlines::~KVFlashGlyphOutlines() = default;

const QRawFont* KVFlashGlyphOutlines::FontFor(const std::u16string& face, bool bold, bool italic) {
  const auto key = std::make_tuple(face, bold, italic);
  auto found = fonts_.find(key);
  if (found != fonts_.end()) return found->second.get();
  // Has to come before the QFont work below, since Qt's fonts need a GUI application object.
  EnsureGuiApplication();
  const std::u16string_view asked = face.empty() ? kFlashDefaultFace : std::u16string_view(face);
  QFont font(QString::fromStdU16String(MetricCompatibleFace(asked)));
  font.setStyleHint(QFont::AnyStyle, QFont::PreferMatch);
  font.setPixelSize(static_cast<int>(kFlashGlyphReferenceSize));
  font.setBold(bold);
  font.setItalic(italic);
  auto raw = std::make_unique<QRawFont>(QRawFont::fromFont(font));
  // Taken before the move below empties `raw`; the map keeps ownership of the font. A face that
  // fails is stored as null, so it is not tried again.
  const QRawFont* made = raw->isValid() ? raw.get() : nullptr;
  fonts_.emplace(key, made ? std::move(raw) : nullptr);
  return made;
}

bool KVFlashGlyphOutlines::GetGlyphOutline(const FGlyphRequest& request, FGlyphOutline& outline) {
  outline = FGlyphOutline();
  if (request.height <= 0 || request.height > kFlashLargestCell || request.width < 0 ||
      request.width > kFlashLargestCell)
    return false;
  const QRawFont* raw = FontFor(request.face, request.weight >= kFlashBoldWeight, request.italic);
  if (raw == nullptr) return false;
  const double ascent = raw->ascent();
  const double cell = ascent + raw->descent();
  if (!(cell > 0)) return false;
  // With ascent 900 and descent 200, a height of 550 gives a scale of 0.5.
  const double sy = request.height / cell;
  const double average = raw->averageCharWidth() * sy;
  // A requested width stretches the glyph so that the average character gets that width: an
  // average of 500 scales to 250, and a width of 300 then gives 300 / 250 * 0.5 = 0.6. Width 0
  // keeps the proportions.
  const double sx = request.width > 0 && average > 0 ? request.width / average * sy : sy;
  outline.cellHeight = request.height;

  const QList<quint32> glyphs = raw->glyphIndexesForString(QString(QChar(request.code)));
  // Index 0 is the font's missing-glyph shape, reported as a failure rather than drawn. A space
  // passes: it has an advance and no elements.
  if (glyphs.size() != 1 || glyphs[0] == 0) return false;
  const QList<QPointF> advances = raw->advancesForGlyphIndexes(glyphs);
  outline.advance = advances.isEmpty() ? 0 : advances[0].x() * sx;

  // Qt's glyph path has its baseline at y = 0 with y growing downwards; adding the ascent moves
  // the origin to the top of the cell.
  auto at = [&](const QPointF& p) { return FGlyphPoint{p.x() * sx, (p.y() + ascent) * sy}; };
  const QPainterPath path = raw->pathForGlyph(glyphs[0]);
  for (int i = 0; i < path.elementCount(); ++i) {
    const QPainterPath::Element e = path.elementAt(i);
    if (e.isMoveTo()) {
      outline.elements.push_back(FlashGlyphElement(FGlyphElement::Kind::Move, {at(e)}));
    } else if (e.isLineTo()) {
      outline.elements.push_back(FlashGlyphElement(FGlyphElement::Kind::Line, {at(e)}));
    } else if (e.isCurveTo() && i + 2 < path.elementCount()) {
      // Qt stores a cubic as three consecutive elements, the two control points and the end point,
      // so the loop then skips the two already used.
      outline.elements.push_back(FlashGlyphElement(
          FGlyphElement::Kind::Cubic, {at(e), at(path.elementAt(i + 1)), at(path.elementAt(i + 2))}));
      i += 2;
    }
  }
  // The underline is a filled bar as wide as the advance, at least one unit thick; a glyph without
  // an advance gets none.
  if (request.underline && outline.advance > 0) {
    const double top = (ascent + raw->underlinePosition()) * sy;
    const double thickness = std::max(1.0, raw->lineThickness() * sy);
    outline.elements.push_back(FlashGlyphElement(FGlyphElement::Kind::Move, {{0, top}}));
    outline.elements.push_back(FlashGlyphElement(FGlyphElement::Kind::Line, {{outline.advance, top}}));
    outline.elements.push_back(FlashGlyphElement(FGlyphElement::Kind::Line, {{outline.advance, top + thickness}}));
    outline.elements.push_back(FlashGlyphElement(FGlyphElement::Kind::Line, {{0, top + thickness}}));
  }
  return true;
}
