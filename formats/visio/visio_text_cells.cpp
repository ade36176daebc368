/*
 * Ties Visio's text cells to property ids through four constant tables and then corrects stored
 * rows where one cell changes another's value. The spans hand the tables out; the Finish functions
 * expect a row or format that already holds its table cells, and two of them read further cells by
 * name through a lookup. A null or empty lookup result leaves the stored value as it is.
 */
#include "formats/visio/visio_text_cells.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>

#include "formats/visio/visio_number.h"
#include "formats/visio/visio_warnings.h"
#include "model/base/color/color.h"
#include "model/text/text_block_format.h"
#include "model/text/text_rows.h"

namespace {

// The three styled tables use offsets 12 to 18, 19 to 25 and 26 to 32, each once. A new cell needs
// an offset of its own, since a shared one would point two cells at the same style property.
constexpr KVPropertyId StyleTwin(int32_t index) { return kPropStyleFirst + index; }

constexpr KVVisioTextCell kCharCells[] = {
    {u"Font", kPropCharFont, StyleTwin(12), u"_STYLED_FONTNUM"},
    {u"Size", kPropCharSize, StyleTwin(13), u"_STYLED_FONTSIZE"},
    {u"Color", kPropCharColor, StyleTwin(14), u"_STYLED_FONTCOLOR"},
    {u"Style", kPropCharStyle, StyleTwin(15), u"_STYLED_FONTSTYLE"},
    {u"Pos", kPropCharPos, StyleTwin(16), u"_STYLED_FONTPOS"},
    {u"Locale", kPropCharLanguage, StyleTwin(17), u"_STYLED_FONTCHARLANG"},
    {u"Letterspace", kPropCharSpacing, StyleTwin(18), u"_STYLED_FONTSPACING"},
};

constexpr KVVisioTextCell kParaCells[] = {
    {u"IndFirst", kPropParaFirstInd, StyleTwin(19), u"_STYLED_PARAFIRSTLINE"},
    {u"IndLeft", kPropParaLeftInd, StyleTwin(20), u"_STYLED_PARALEFTINDENT"},
    {u"IndRight", kPropParaRightInd, StyleTwin(21), u"_STYLED_PARARIGHTINDENT"},
    {u"HorzAlign", kPropParaHAlign, StyleTwin(22), u"_STYLED_PARAHALIGNMENT"},
    {u"SpBefore", kPropParaBeforeSpacing, StyleTwin(23), u"_STYLED_PARABEFORESPACING"},
    {u"SpAfter", kPropParaAfterSpacing, StyleTwin(24), u"_STYLED_PARAAFTERSPACING"},
    {u"SpLine", kPropParaLineSpacing, StyleTwin(25), u"_STYLED_PARALINESPACING"},
};

constexpr KVVisioTextCell kTextBlockCells[] = {
    {u"VerticalAlign", kPropVerticalAlign, StyleTwin(26), u"_STYLED_TXTVALIGN"},
    {u"TopMargin", kPropTopMargin, StyleTwin(27), u"_STYLED_TXTTOPMARGIN"},
    {u"BottomMargin", kPropBottomMargin, StyleTwin(28), u"_STYLED_TXTBOTTOMMARGIN"},
    {u"LeftMargin", kPropLeftMargin, StyleTwin(29), u"_STYLED_TXTLEFTMARGIN"},
    {u"RightMargin", kPropRightMargin, StyleTwin(30), u"_STYLED_TXTRIGHTMARGIN"},
    {u"TextBkgnd", kPropTextBkgnd, StyleTwin(31), u"_STYLED_TXTBKGNDCOLOR"},
    {u"DefaultTabStop", kPropDefTabStop, StyleTwin(32), u"_STYLED_TXTDEFTABSTOP"},
};

// Tab stops belong to shapes only: no style keeps them.
constexpr KVVisioTextCell kTabCells[] = {
    {u"Alignment", kPropTabAlign, kPropTabAlign, u""},
    {u"Position", kPropTabPos, kPropTabPos, u""},
};

constexpr uint8_t kStyleUnderline = 0x04;
constexpr uint8_t kStyleStrike = 0x08;
constexpr uint8_t kLastHAlign = 3;

// Missing and empty cells give nothing silently; text that is there but does not read as a number
// adds a warning. Callers can pass the lookup's pointer unchecked.
std::optional<double> NumberOf(const std::u16string* text, std::string_view cell,
                               KVVisioWarnings& warnings) {
  if (text == nullptr || text->empty()) return std::nullopt;
  std::optional<double> number = ReadVisioDouble(*text);
  if (!number) warnings.AddWarning("The text cell " + std::string(cell) + " holds no number.");
  return number;
}

}  // namespace

std::span<const KVVisioTextCell> VisioCharCells() { return kCharCells; }
std::span<const KVVisioTextCell> VisioParaCells() { return kParaCells; }
std::span<const KVVisioTextCell> VisioTextBlockCells() { return kTextBlockCells; }
std::span<const KVVisioTextCell> VisioTabCells() { return kTabCells; }

void FinishVisioCharRow(CKVCharacterRow& row, const KVVisioCellLookup& cells,
                        KVVisioWarnings& warnings) {
  if (std::optional<double> scale = NumberOf(cells(u"FontScale"), "FontScale", warnings)) {
    if (*scale > 0.0 && *scale <= 6.0) {
      // Rounding up keeps a positive size at 1 or more: size 9 at scale 0.5 is 4.5 and becomes 5.
      // The clamp precedes the cast because size 30000 at scale 6 would not fit 16 bits.
      const double scaled = std::ceil(static_cast<double>(row.GetSize()) * *scale);
      row.SetSize(static_cast<int16_t>(std::clamp(scaled, -32768.0, 32767.0)));
    }
  }
  uint8_t style = row.GetStyle();
  if (const std::u16string* strike = cells(u"Strikethru"); strike != nullptr && !strike->empty()) {
    // A false value clears a bit that the Style cell may have set: 0x0C becomes 0x04.
    style = ParseVisioBool(*strike) ? (style | kStyleStrike) : (style & ~kStyleStrike);
  }
  // A false DblUnderline leaves the underline bit as Style gave it, unlike Strikethru.
  if (const std::u16string* twice = cells(u"DblUnderline");
      twice != nullptr && !twice->empty() && ParseVisioBool(*twice)) {
    style |= kStyleUnderline;
  }
  row.SetStyle(style);
}

void FinishVisioParaRow(CKVParagraphRow& row) {
  // Values 0 to 3 pass unchanged; 4 becomes 3.
  if (row.m_hAlign.GetValue() > kLastHAlign) row.m_hAlign.SetValue(kLastHAlign);
}

void FinishVisioTextBlock(CKVTextBlockFormat& format, const KVVisioCellLookup& cells,
                          KVVisioWarnings& warnings) {
  CKVColorProp& background = format.m_background;
  // The shift applies only when the section gave the colour; any other background would slip one
  // palette entry down.
  if (const std::u16string* given = cells(u"TextBkgnd"); given != nullptr && !given->empty()) {
    const KV_COLOR color = background.GetColor();
    if (color.IsIndex() && !color.IsNone()) {
      const int32_t index = static_cast<int32_t>(color.GetWord() & 0xFF);
      // Index 0 becomes no colour and index 5 becomes palette entry 4.
      background.SetColor(index == 0 ? KV_COLOR(KV_COLOR::kNone) : KV_COLOR::FromIndex(index - 1));
    }
  }
  if (std::optional<double> clear =
          NumberOf(cells(u"TextBkgndTrans"), "TextBkgndTrans", warnings)) {
    const KV_COLOR color = background.GetColor();
    // This follows the palette shift, which skips colours already marked none. At 0.4 the
    // background stays; at 0.5 the none flag joins the colour word and its other bits are kept.
    if (!color.IsNone() && *clear >= 0.5) {
      background.SetColor(KV_COLOR(color.GetWord() | KV_COLOR::kNone));
    }
  }
}
