// The draw paint's line, fill and shadow cells: their defaults from the document, their setters
// with undo records, copying, and the frame they widen.
#include <cstdint>

#include "model/cells/objects/document_services.h"
#include "model/cells/objects/document_defaults.h"
#include "model/drawables/paint/draw_paint.h"
#include "model/drawables/paint/paint.h"

namespace {

// Undo command types of the attribute setters.
constexpr int32_t kCmdLinePattern = 120;
constexpr int32_t kCmdLineWeight = 121;
constexpr int32_t kCmdLineColor = 122;
constexpr int32_t kCmdShadowPattern = 132;
constexpr int32_t kCmdShadowPatColor = 133;
constexpr int32_t kCmdShadowColor = 134;
constexpr int32_t kCmdFillPattern = 135;
constexpr int32_t kCmdFillColor = 136;
constexpr int32_t kCmdFillPatColor = 137;
// Shared by all five transparency setters, so the command type alone does not tell which cell
// changed; the property id passed beside it does.
constexpr int32_t kCmdAttributeAlpha = 262;

// The "Value" setters store a number as a colour cell reads one (KV_COLOR::FromNumber), so the
// recorded old value stays a colour like that of the other colour setters.

// The colour word of a COLORREF: its top four bits give way to the RGB kind bit.
KV_COLOR RgbColorWord(uint32_t colorref) {
  KV_COLOR color;
  // 0x00FF8040 becomes 0x10FF8040, and 0xF0123456 becomes 0x10123456. Bits 24 to 27 of the
  // argument pass through, so 0x02FF8040 becomes 0x12FF8040.
  color.SetWord((colorref & 0x0FFFFFFFu) | 0x10000000u);
  return color;
}

CKVDocumentServices* OwnerDocument(CKVPaintOwner* owner) {
  return owner != nullptr ? owner->GetDocument() : nullptr;
}

}  // namespace

CKVDrawPaint::CKVDrawPaint(CKVPaintOwner* container, int32_t id) : CKVPaint(container, id) {
  // Runs in the body because it asks the base class for the parent owner, which needs the base to
  // be constructed first. The other two constructors do the same.
  TakeDocumentDefaults();
}

CKVDrawPaint::CKVDrawPaint(CKVPaintOwner* container, int32_t id, KV_DPOINT pin)
    : CKVPaint(container, id, pin) {
  TakeDocumentDefaults();
}

CKVDrawPaint::CKVDrawPaint(CKVPaintOwner* container, int32_t id, KV_DPOINT pin, double width,
                           double height)
    : CKVPaint(container, id, pin, width, height) {
  TakeDocumentDefaults();
}

void CKVDrawPaint::TakeDocumentDefaults() {
  CKVDocumentServices* document = OwnerDocument(GetParentOwner());
  // A paint made without an owner or outside a document keeps the values its three groups were
  // constructed with.
  if (document == nullptr) return;
  // Formulas come along with the values: a default that follows another cell keeps doing so.
  const CKVDocumentDefaults& defaults = document->GetDefaults();
  m_line.Assign(defaults.GetLine());
  m_fill.Assign(defaults.GetFill());
  m_shadow.Assign(defaults.GetShadow());
}

CKVProperty* CKVDrawPaint::GetPropertyCell(KVPropertyId id, int32_t row, int32_t section,
                                           const std::u16string* styleName) {
  // Answers the live cell, not a copy, so a write through the pointer reaches this paint without
  // passing through the recording setters below. Ids not listed go on to the base class with row,
  // section and style name unchanged.
  switch (id) {
    case kPropLinePattern: return &m_line.pattern;
    case kPropLineWeight: return &m_line.weight;
    case kPropLineColor: return &m_line.color;
    case kPropLineAlpha: return &m_line.alpha;
    case kPropFillPattern: return &m_fill.pattern;
    case kPropFillPatColor: return &m_fill.patternColor;
    case kPropFillColor: return &m_fill.color;
    case kPropFillPatAlpha: return &m_fill.patternAlpha;
    case kPropFillAlpha: return &m_fill.alpha;
    case kPropShadowPattern: return &m_shadow.pattern;
    case kPropShadowPatColor: return &m_shadow.patternColor;
    case kPropShadowColor: return &m_shadow.color;
    case kPropShadowPatAlpha: return &m_shadow.patternAlpha;
    case kPropShadowAlpha: return &m_shadow.alpha;
    default: return CKVPaint::GetPropertyCell(id, row, section, styleName);
  }
}

// ---- setters ----

void CKVDrawPaint::SetLinePattern(CKVCommandHistory* history, int32_t pattern) {
  // Each setter in this group names a cell together with the property id under which
  // GetPropertyCell answers it, and the command type for undo. Keep the three in step when adding
  // a setter.
  SetLongValue(&m_line.pattern, kPropLinePattern, pattern, history, kCmdLinePattern);
}
void CKVDrawPaint::SetLineWeight(CKVCommandHistory* history, int32_t weight) {
  // The weight is stored before the drawing scale is applied; InflateBounds multiplies by the
  // scale when it widens the frame.
  SetLongValue(&m_line.weight, kPropLineWeight, weight, history, kCmdLineWeight);
}
void CKVDrawPaint::SetLineColor(CKVCommandHistory* history, const KV_COLOR& color) {
  SetColorValue(&m_line.color, kPropLineColor, color, history, kCmdLineColor);
}
void CKVDrawPaint::SetLineColorRGB(CKVCommandHistory* history, uint32_t colorref) {
  // The three kinds of colour setter differ only in how they build the KV_COLOR: taken as given,
  // built from a COLORREF with the RGB kind bit forced on, or read from a number by FromNumber.
  // All end in the same cell with the same command type.
  SetLineColor(history, RgbColorWord(colorref));
}
void CKVDrawPaint::SetLineColorValue(CKVCommandHistory* history, int32_t value) {
  SetColorValue(&m_line.color, kPropLineColor, KV_COLOR::FromNumber(value), history,
                kCmdLineColor);
}
void CKVDrawPaint::SetLineAlpha(CKVCommandHistory* history, uint8_t alpha) {
  // Shares its command type with the other transparencies. MarkChanged does not list this cell, so
  // a new transparency does not make the frame stale here.
  SetByteValue(&m_line.alpha, kPropLineAlpha, alpha, history, kCmdAttributeAlpha);
}
void CKVDrawPaint::SetFillPattern(CKVCommandHistory* history, int32_t pattern) {
  SetLongValue(&m_fill.pattern, kPropFillPattern, pattern, history, kCmdFillPattern);
}
void CKVDrawPaint::SetFillColor(CKVCommandHistory* history, const KV_COLOR& color) {
  SetColorValue(&m_fill.color, kPropFillColor, color, history, kCmdFillColor);
}
void CKVDrawPaint::SetFillColorRGB(CKVCommandHistory* history, uint32_t colorref) {
  SetFillColor(history, RgbColorWord(colorref));
}
void CKVDrawPaint::SetFillColorValue(CKVCommandHistory* history, int32_t value) {
  // The number must not go through RgbColorWord, which would force the RGB kind bit on whatever
  // kind of colour it stands for.
  SetColorValue(&m_fill.color, kPropFillColor, KV_COLOR::FromNumber(value), history,
                kCmdFillColor);
}
void CKVDrawPaint::SetFillPatColor(CKVCommandHistory* history, const KV_COLOR& color) {
  SetColorValue(&m_fill.patternColor, kPropFillPatColor, color, history, kCmdFillPatColor);
}
void CKVDrawPaint::SetFillPatColorRGB(CKVCommandHistory* history, uint32_t colorref) {
  SetFillPatColor(history, RgbColorWord(colorref));
}
void CKVDrawPaint::SetFillPatColorValue(CKVCommandHistory* history, int32_t value) {
  SetColorValue(&m_fill.patternColor, kPropFillPatColor, KV_COLOR::FromNumber(value), history,
                kCmdFillPatColor);
}
void CKVDrawPaint::SetFillAlpha(CKVCommandHistory* history, uint8_t alpha) {
  SetByteValue(&m_fill.alpha, kPropFillAlpha, alpha, history, kCmdAttributeAlpha);
}
void CKVDrawPaint::SetFillPatAlpha(CKVCommandHistory* history, uint8_t alpha) {
  SetByteValue(&m_fill.patternAlpha, kPropFillPatAlpha, alpha, history, kCmdAttributeAlpha);
}
void CKVDrawPaint::SetShadowPattern(CKVCommandHistory* history, int32_t pattern) {
  SetLongValue(&m_shadow.pattern, kPropShadowPattern, pattern, history, kCmdShadowPattern);
}
void CKVDrawPaint::SetShadowColor(CKVCommandHistory* history, const KV_COLOR& color) {
  SetColorValue(&m_shadow.color, kPropShadowColor, color, history, kCmdShadowColor);
}
void CKVDrawPaint::SetShadowColorRGB(CKVCommandHistory* history, uint32_t colorref) {
  SetShadowColor(history, RgbColorWord(colorref));
}
void CKVDrawPaint::SetShadowColorValue(CKVCommandHistory* history, int32_t value) {
  SetColorValue(&m_shadow.color, kPropShadowColor, KV_COLOR::FromNumber(value), history,
                kCmdShadowColor);
}
void CKVDrawPaint::SetShadowPatColor(CKVCommandHistory* history, const KV_COLOR& color) {
  SetColorValue(&m_shadow.patternColor, kPropShadowPatColor, color, history, kCmdShadowPatColor);
}
void CKVDrawPaint::SetShadowPatColorRGB(CKVCommandHistory* history, uint32_t colorref) {
  SetShadowPatColor(history, RgbColorWord(colorref));
}
void CKVDrawPaint::SetShadowPatColorValue(CKVCommandHistory* history, int32_t value) {
  SetColorValue(&m_shadow.patternColor, kPropShadowPatColor, KV_COLOR::FromNumber(value), history,
                kCmdShadowPatColor);
}
void CKVDrawPaint::SetShadowAlpha(CKVCommandHistory* history, uint8_t alpha) {
  SetByteValue(&m_shadow.alpha, kPropShadowAlpha, alpha, history, kCmdAttributeAlpha);
}
void CKVDrawPaint::SetShadowPatAlpha(CKVCommandHistory* history, uint8_t alpha) {
  SetByteValue(&m_shadow.patternAlpha, kPropShadowPatAlpha, alpha, history, kCmdAttributeAlpha);
}

void CKVDrawPaint::SetLineFrom(CKVCommandHistory* history, const CKVBasePen& line) {
  // Runs the ordinary setters, so each part is set and recorded on its own. Only the current
  // values of the pen are read: formulas do not come along, and the line transparency of this
  // paint stays as it was.
  SetLinePattern(history, line.GetPattern());
  SetLineWeight(history, line.GetWeight());
  SetLineColor(history, line.GetColor());
}

void CKVDrawPaint::SetFillFrom(CKVCommandHistory* history, const CKVBaseBrush& fill) {
  // Pattern and both colours are taken over; the two fill transparencies of this paint are not
  // touched.
  SetFillPattern(history, fill.GetPattern());
  SetFillPatColor(history, fill.GetPatColor());
  SetFillColor(history, fill.GetFillColor());
}

void CKVDrawPaint::SetShadowFrom(CKVCommandHistory* history, const CKVBaseBrush& shadow) {
  // The shadow is read from a brush just as the fill is, so the brush's fill colour becomes the
  // shadow colour. The shadow transparencies stay.
  SetShadowPattern(history, shadow.GetPattern());
  SetShadowPatColor(history, shadow.GetPatColor());
  SetShadowColor(history, shadow.GetFillColor());
}

void CKVDrawPaint::AssignDrawAttributes(const CKVDrawPaint& source) {
  // The base copy is the full one, whereas AssignAppearance uses the base's look-only copy; the
  // three groups are treated alike in both. Nothing is recorded for undo here.
  CKVPaint::Assign(source);
  m_line.Assign(source.m_line);
  m_fill.Assign(source.m_fill);
  m_shadow.Assign(source.m_shadow);
}

// The shadow has no say: a paint with neither line nor fill answers true even when it has a
// shadow.
bool CKVDrawPaint::IsTextFrameDefault() const { return m_line.IsNull() && m_fill.IsNull(); }

// ---- frame ----

void CKVDrawPaint::UpdateLocalFrame() {
  // Has to come first, since the widening below starts from the frame the base leaves behind.
  // Starting from a frame already widened would make it grow with each update.
  CKVPaint::UpdateLocalFrame();
  KV_DRECT frame = GetLocalFrame();
  KV_DPOINT min{frame.left, frame.top};
  KV_DPOINT max{frame.right, frame.bottom};
  InflateBounds(min, max);
  // Written back in the order left, top, right, bottom, where min holds left and top and max holds
  // right and bottom.
  SetLocalFrame({min.x, min.y, max.x, max.y});
}

void CKVDrawPaint::InflateBounds(KV_DPOINT& min, KV_DPOINT& max) {
  CKVDocumentServices* document = GetDocument();
  // Without a document the line weight counts unscaled; the shadow is then left out altogether,
  // because its offset comes from the document.
  double scale = document != nullptr ? document->GetDrawingScale() : 1.0;
  if (!m_line.IsNull()) {
    // The stroke is centred on the outline, so half of it lies outside. With scale 2 and weight
    // 10, half is 10, and a frame from 0 to 100 becomes -10 to 110.
    double half = scale * m_line.GetWeight() * 0.5;
    min.x -= half;
    min.y -= half;
    max.x += half;
    max.y += half;
  }
  // Called for a paint without a line too, as a fill can cast a shadow by itself. Both steps only
  // add to the bounds, so their order does not change the result.
  AddShadowExtent(min, max);
}

void CKVDrawPaint::AddShadowExtent(KV_DPOINT& min, KV_DPOINT& max) {
  CKVDocumentServices* document = GetDocument();
  if (m_shadow.IsNull() || document == nullptr) return;
  double scale = document->GetDrawingScale();
  KV_DPOINT offset = document->GetShadowOffset();
  // The offset is given along the world axes, but the bounds are local. Taking the local origin to
  // the world, adding the scaled offset and coming back leaves the offset as a local vector, with
  // the paint's own position cancelled out.
  KV_DPOINT moved = LocalToWorldPoint({0.0, 0.0});
  moved.x += offset.x * scale;
  moved.y += offset.y * scale;
  // With aligned axes and scale 1, an offset of (3, -2) stays (3, -2). For a paint turned a
  // quarter counter-clockwise, (3, 0) becomes (0, -3), so the lower y bound moves instead of the
  // right one.
  WorldToLocal(moved);
  // Only the side the shadow falls towards moves, so the bounds still cover the figure itself. An
  // offset of (3, -2) adds 3 to max.x and takes 2 from min.y; zero changes nothing.
  if (moved.x > 0.0) {
    max.x += moved.x;
  } else {
    min.x += moved.x;
  }
  if (moved.y > 0.0) {
    max.y += moved.y;
  } else {
    min.y += moved.y;
  }
}

// ---- change marks ----

bool CKVDrawPaint::MarkChanged(CKVProperty* cell) {
  // A cell the base knows is settled there and gets no further mark here.
  if (CKVPaint::MarkChanged(cell)) return true;
  // A new line, fill or shadow look redraws the frame; the transparencies alone do not.
  const CKVProperty* attributes[] = {&m_line.color,          &m_line.weight,   &m_line.pattern,
                                     &m_fill.patternColor,   &m_fill.color,    &m_fill.pattern,
                                     &m_shadow.patternColor, &m_shadow.color, &m_shadow.pattern};
  for (const CKVProperty* attribute : attributes) {
    // Cells are told apart by address, not by value, so the argument must be a cell of this very
    // paint; the same cell of another paint answers false. A new cell that alters the look has to
    // join the list above.
    if (cell == attribute) {
      // Or-ed in, so marks left by earlier changes are kept.
      m_changeMark |= kFrameStale;
      return true;
    }
  }
  return false;
}

// ---- copying the look ----

void CKVDrawPaint::AssignAppearance(const CKVDrawPaint& source) {
  // The base's look-only copy is what sets this apart from AssignDrawAttributes. CKVArrowDrawPaint
  // calls this and then adds its line ends and rounding.
  CKVPaint::AssignAppearance(source);
  m_line.Assign(source.m_line);
  m_fill.Assign(source.m_fill);
  m_shadow.Assign(source.m_shadow);
}

// ---- drawing attributes read through the paint ----

int32_t CKVDrawPaint::GetLinePattern() const { return m_line.GetPattern(); }
// Answers an address, never null and not owned by the caller. The colour getters of the fill and
// the shadow work the same way.
const KV_COLOR* CKVDrawPaint::GetLineColor() const { return &m_line.GetColor(); }
int32_t CKVDrawPaint::GetLineColorRGB(const KVColorTable* table) const {
  // The colour comes out signed: a word with its top bit set, such as 0x80000000, is negative.
  // Cast it back to unsigned before shifting out its parts.
  return static_cast<int32_t>(m_line.GetColorRGB(table));
}
int32_t CKVDrawPaint::GetLineWeight() const { return m_line.GetWeight(); }
uint8_t CKVDrawPaint::GetLineAlpha() const { return m_line.GetAlpha(); }
int32_t CKVDrawPaint::GetFillPattern() const { return m_fill.GetPattern(); }
const KV_COLOR* CKVDrawPaint::GetFillPatColor() const { return &m_fill.GetPatColor(); }
int32_t CKVDrawPaint::GetFillPatColorRGB(const KVColorTable* table) const {
  return static_cast<int32_t>(m_fill.GetPatColorRGB(table));
}
const KV_COLOR* CKVDrawPaint::GetFillColor() const { return &m_fill.GetFillColor(); }
int32_t CKVDrawPaint::GetFillColorRGB(const KVColorTable* table) const {
  return static_cast<int32_t>(m_fill.GetFillColorRGB(table));
}
// The fill has two transparencies, this one for the pattern colour and GetFillAlpha for the fill
// colour.
uint8_t CKVDrawPaint::GetFillPatAlpha() const { return m_fill.GetPatAlpha(); }
uint8_t CKVDrawPaint::GetFillAlpha() const { return m_fill.GetFillAlpha(); }
int32_t CKVDrawPaint::GetShadowPattern() const { return m_shadow.GetPattern(); }
const KV_COLOR* CKVDrawPaint::GetShadowPatColor() const { return &m_shadow.GetPatColor(); }
int32_t CKVDrawPaint::GetShadowPatColorRGB(const KVColorTable* table) const {
  return static_cast<int32_t>(m_shadow.GetPatColorRGB(table));
}
// The shadow group has the same accessors as the fill group, so its own colour is found under
// GetFillColor. The same goes for GetShadowColorRGB and GetShadowAlpha.
const KV_COLOR* CKVDrawPaint::GetShadowColor() const { return &m_shadow.GetFillColor(); }
int32_t CKVDrawPaint::GetShadowColorRGB(const KVColorTable* table) const {
  return static_cast<int32_t>(m_shadow.GetFillColorRGB(table));
}
uint8_t CKVDrawPaint::GetShadowPatAlpha() const { return m_shadow.GetPatAlpha(); }
uint8_t CKVDrawPaint::GetShadowAlpha() const { return m_shadow.GetFillAlpha(); }
