/*
 * Makes Qt fonts from font descriptions and keeps them, with their metrics and glyph indexes, for
 * later selections. Select tries the font it answered last, then the kept ones, and makes a new
 * one only when none matches. A description is brought into range by the same helpers when a font
 * is made and when it is compared, so both sides must change together. Glyph indexes are filled in
 * later, as GlyphOf is asked for them.
 */
#include "render/ports/port_fonts.h"

#include <QFontMetrics>
#include <QString>
#include <algorithm>
#include <string_view>

#include "model/base/draw/metric_faces.h"

namespace {

constexpr size_t kFaceChars = 31;
constexpr std::u16string_view kDefaultDocumentFace = u"Arial";
constexpr int kMaxFontHeight = 32767;
// Other style bits are masked off, so descriptions differing only in those share one font.
constexpr uint8_t kStyleBits =
    FontSpec::kBold | FontSpec::kItalic | FontSpec::kUnderline | FontSpec::kStrikeOut;

std::u16string_view FaceOf(const FontSpec& wanted) {
  return std::u16string_view(wanted.faceName).substr(0, kFaceChars);
}

// Qt takes only pixel sizes above zero, so a size of 0 or -12 becomes 1; 40000 is cut to 32767.
int HeightOf(const FontSpec& wanted) {
  return wanted.size > 0 ? std::min(wanted.size, kMaxFontHeight) : 1;
}

uint8_t ScriptOf(const FontSpec& wanted) {
  return wanted.scriptPosition == 1 || wanted.scriptPosition == 2 ? wanted.scriptPosition : 0;
}

// Compares against the adjusted values, not the raw ones: a description of size 0 is kept with
// height 1 and would otherwise never be found again. Colour and angle are left out, as the port
// applies them when drawing.
bool IsFontOf(const KVPortFont& font, const FontSpec& wanted) {
  return font.height == HeightOf(wanted) && font.style == (wanted.style & kStyleBits) &&
         font.scriptPosition == ScriptOf(wanted) && font.face == FaceOf(wanted);
}

std::unique_ptr<KVPortFont> MakeFont(const FontSpec& wanted) {
  auto made = std::make_unique<KVPortFont>();
  made->face = FaceOf(wanted);
  made->height = HeightOf(wanted);
  made->style = wanted.style & kStyleBits;
  made->scriptPosition = ScriptOf(wanted);
  // A description without a face takes the documents' default face, never whatever the
  // system's font configuration gives an unnamed family (a different face on every machine).
  const std::u16string_view face = made->face.empty() ? kDefaultDocumentFace : std::u16string_view(made->face);
  QFont font(QString::fromStdU16String(MetricCompatibleFace(face)));
  font.setStyleHint(QFont::AnyStyle, QFont::PreferMatch);
  font.setPixelSize(made->height);
  font.setBold((made->style & FontSpec::kBold) != 0);
  font.setItalic((made->style & FontSpec::kItalic) != 0);
  font.setUnderline((made->style & FontSpec::kUnderline) != 0);
  font.setStrikeOut((made->style & FontSpec::kStrikeOut) != 0);
  // Measured before the font is shrunk below, so a script character keeps the line metrics of its
  // full-size font.
  made->metrics = MetricsOfFont(font);
  if (made->scriptPosition != 0) {
    // A height of 20 gives 12; a height of 1 would truncate to 0, hence the lower bound.
    font.setPixelSize(std::max(1, static_cast<int>(made->height * 0.6)));
    const QFontMetrics small(font);
    // With a full cell of 23 and a small one of 14 the drop is 9, which brings the bottoms of the
    // two cells level.
    made->subscriptDrop = made->metrics.ascent + made->metrics.descent -
                          (small.ascent() + small.descent());
  }
  made->font = font;
  made->rawFont = QRawFont::fromFont(font);
  made->ascent = QFontMetrics(font).ascent();
  return made;
}

}  // namespace

KVFontMetrics MetricsOfFont(const QFont& font) {
  const QFontMetrics fm(font);
  KVFontMetrics metrics;
  metrics.ascent = static_cast<int16_t>(fm.ascent());
  metrics.descent = static_cast<int16_t>(fm.descent());
  metrics.externalLeading = static_cast<int16_t>(fm.leading());
  // Offsets count down from the cell's top, while Qt measures from the baseline: with an ascent of
  // 15, an underline position of 2 gives 17 and a strike-out position of 5 gives 10.
  metrics.underlineOffset = static_cast<int16_t>(fm.ascent() + fm.underlinePos());
  metrics.underlineThickness = static_cast<int16_t>(std::max(1, fm.lineWidth()));
  metrics.strikeOutOffset = static_cast<int16_t>(fm.ascent() - fm.strikeOutPos());
  metrics.strikeOutThickness = static_cast<int16_t>(std::max(1, fm.lineWidth()));
  return metrics;
}

quint32 KVPortFont::GlyphOf(char16_t c) {
  if (c < m_latin.size()) {
    // The reference writes the answer back into the table. A 0 is kept as well, so a character
    // without a glyph is looked up only once.
    quint32& glyph = m_latin[c];
    if (glyph == kNotLookedUp) glyph = LookUp(c);
    return glyph;
  }
  const auto found = m_others.find(c);
  if (found != m_others.end()) return found->second;
  return m_others.emplace(c, LookUp(c)).first->second;
}

quint32 KVPortFont::LookUp(char16_t c) const {
  if (!rawFont.isValid() || QChar::isSurrogate(c) || font.underline() || font.strikeOut()) {
    return 0;
  }
  const QList<quint32> indexes = rawFont.glyphIndexesForString(QString(QChar(c)));
  return indexes.size() == 1 ? indexes[0] : 0;
}

KVPortFont& KVPortFonts::Select(const FontSpec& wanted) {
  if (m_last != nullptr && IsFontOf(*m_last, wanted)) return *m_last;
  const auto found = std::find_if(m_fonts.begin(), m_fonts.end(),
                                  [&](const auto& font) { return IsFontOf(*font, wanted); });
  if (found != m_fonts.end()) {
    m_last = found->get();
    return *m_last;
  }
  if (m_fonts.size() >= kMaxFonts) m_fonts.erase(m_fonts.begin());
  // The list holds pointers, so a font stays at its address when the vector grows or shifts;
  // m_last and the port's selected font rely on that.
  m_fonts.push_back(MakeFont(wanted));
  m_last = m_fonts.back().get();
  return *m_last;
}
