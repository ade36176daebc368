/*
 * Paints one cell of a colour bar and supplies its tool tip. Draw works from back to front: the
 * button face, the lit background, the hot frame, then the row's text or the swatch, and the
 * outline last. What it shows depends on the style bits and on the flags set on the cell;
 * IsFullRow splits both drawing and tips into text rows and swatches. Swatch names come from one
 * map shared by the whole process.
 */
#include "toolkit/colors/color_button.h"

#include <cstdio>

#include "model/base/draw/meta_dc.h"
#include "toolkit/bars/bar_drawing.h"
#include "toolkit/controls/kvs_button.h"
#include "toolkit/global_data.h"
#include "toolkit/toolkit_context.h"

namespace {

// The room of a double border.
constexpr int kEdge = 2;

RECT Shrunk(const RECT& r, int by) { return InflatedRect(r, -by, -by); }

// The look of a disabled swatch: an etched frame.
void DrawEmbossedFrame(CKVMetaDC& port, const RECT& r, const CKVSGlobalData& data) {
  Draw3dRect(port, r, data.buttonHighlight, data.buttonShadow);
  // The second frame lies one pixel down and right with the colours swapped, which gives the
  // etched look. It reaches one pixel past r, so r must be inset from the button's edge.
  Draw3dRect(port, RECT{r.left + 1, r.top + 1, r.right + 1, r.bottom + 1}, data.buttonShadow,
             data.buttonHighlight);
}

// The text cut to the box with "..." when it does not fit.
std::u16string FittedText(CKVMetaDC& port, const std::u16string& text, int room) {
  if (port.GetTextExtent(text).cx <= room) return text;
  // Characters go from the end one at a time, measured together with the dots. In a box too narrow
  // even for the dots the loop stops at an empty text and "..." is returned all the same.
  std::u16string cut = text;
  while (!cut.empty() && port.GetTextExtent(cut + u"...").cx > room) cut.pop_back();
  return cut + u"...";
}

}  // namespace

std::unordered_map<COLORREF, std::u16string>& ColorNameMap() {
  // Allocated once and never freed, so the map is still usable while other static objects are
  // being destroyed.
  static auto* names = new std::unordered_map<COLORREF, std::u16string>();
  return *names;
}

CColorButton::CColorButton(COLORREF color, const std::u16string& text) : m_color(color) {
  m_text = text;
  m_locked = true;
}

std::unique_ptr<CKVSToolbarButton> CColorButton::CreateEmpty() const {
  return std::make_unique<CColorButton>();
}

void CColorButton::Draw(CKVMetaDC& port, const RECT& rect, CKVSButtonImages*, bool horizontal,
                        bool customizeMode, bool highlighted, bool drawBorder, bool) {
  const CKVSGlobalData& data = ToolkitGlobalData();
  port.FillSolidRectR(rect, data.buttonFace);
  const bool disabled = IsDisabled();
  const bool checked = (m_style & kTbbsChecked) != 0;
  const bool pressed = (m_style & kTbbsPressed) != 0;
  if (!disabled) {
    if (!highlighted && !m_caption && (checked || m_hidden || m_selected)) {
      port.FillSolidRectR(Shrunk(rect, kEdge), data.lightBrush);
    }
    if (!m_caption && ShowsHotFrame() && drawBorder && !customizeMode) {
      if (checked || pressed || m_selected) {
        Draw3dRect(port, rect, data.buttonShadow, data.buttonHighlight);
      } else if (highlighted && !checked && !m_hidden) {
        Draw3dRect(port, rect, data.buttonHighlight, data.buttonShadow);
      }
    }
  }
  // Three pixels in on each side: two for the border and one of clearance. A cell 20 wide leaves
  // 14 for its colour.
  const RECT inner = Shrunk(rect, kEdge + 1);
  if (IsFullRow()) {
    RECT textBox = inner;
    if (m_automatic && m_color != kKVSAutomaticColor) {
      RECT swatch = Shrunk(inner, kEdge);
      // A square as wide as it is high: a row 24 high has an inner box of 18 and a swatch of 14.
      swatch.right = swatch.left + (swatch.bottom - swatch.top);
      if (disabled) {
        DrawEmbossedFrame(port, swatch, data);
      } else {
        port.FillSolidRectR(swatch, m_color);
        port.FrameBox(swatch, data.buttonShadow);
      }
      textBox.left = swatch.right + kEdge;
    }
    const COLORREF ink = disabled && !m_caption ? data.grayText : data.buttonText;
    // The row font is selected only when not horizontal, and the same test below restores the old
    // one, so the port leaves with the font it came with.
    FontSpec* previous = horizontal ? nullptr : port.SelectFont(&ToolkitGlobalData().regularSpec);
    const COLORREF oldInk = port.SetTextColor(ink);
    const unsigned format = kDtSingleLine | kDtVCenter | (m_caption ? 0u : kDtCenter);
    port.DrawText(FittedText(port, m_text, textBox.right - textBox.left), textBox, format);
    port.SetTextColor(oldInk);
    if (!horizontal) port.SelectFont(previous);
  } else if (!disabled && m_color != kKVSAutomaticColor) {
    port.FillSolidRectR(inner, m_color);
  }
  // The automatic row passes this test and gets an outline around its whole width, as swatches do.
  if (m_other || m_caption) return;
  if (disabled) {
    DrawEmbossedFrame(port, inner, data);
  } else {
    port.FrameBox(inner, data.buttonShadow);
  }
}

bool CColorButton::NotifyFrame(CKVSToolBar*, std::u16string* tip) {
  tip->clear();
  // A disabled cell still reports its tip as handled, but the text is empty.
  if (IsDisabled()) return true;
  if (IsFullRow()) {
    *tip = m_text;
    return true;
  }
  const auto& names = ColorNameMap();
  if (const auto found = names.find(m_color); found != names.end()) {
    *tip = found->second;
    return true;
  }
  char hex[32];
  // Unnamed colours show their components, red first: MakeColorRef(255, 128, 0) reads
  // Hex={FF,80,00}.
  snprintf(hex, sizeof hex, "Hex={%02X,%02X,%02X}", RedOf(m_color), GreenOf(m_color), BlueOf(m_color));
  for (const char* c = hex; *c != 0; ++c) tip->push_back(static_cast<char16_t>(*c));
  return true;
}
