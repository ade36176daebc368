// A port that writes down what the style samples draw, one line a call, with the pen, brush and
// text colour each call draws in; texts are 6 pixels a character and 12 high.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "model/base/color/color_palette.h"
#include "model/base/draw/region.h"
#include "model/base/color/pen_brush.h"
#include "model/pictures/vector/model_port.h"

// Turns drawing calls into lines of text that a test can compare, without a device behind it.
// Drawing calls append to the list of calls, and a text also appends its font to a second list.
// Colours and the raster mode are kept as state and show up in a line when something is drawn with
// them, while pen and brush colours are first resolved through the tables. Queries answer with
// fixed sizes, so the recorded layout does not depend on the machine's fonts. Lines starting with
// "device" come from the raw device calls and tell them apart from the higher-level ones.
class SampleRecordingPort : public CKVModelPort {
 public:
  // With the default palette unless told to go without one.
  explicit SampleRecordingPort(bool withPalette = true) {
    // Filled in both cases, so a test can read the palette even when the port draws without it.
    // The tables point at this member, not at a copy.
    InitDefaultColorPalette(palette);
    if (withPalette) SetTables({&palette, nullptr, nullptr});
  }

  // Hands back the previous colour, as the other setters do, so that a caller can restore it.
  COLORREF SetBkColor(COLORREF c) override { return Swap(m_bk, c); }
  COLORREF SetTextColor(COLORREF c) override { return Swap(m_text, c); }
  // The one state setter that writes a line; the base class still keeps the mode.
  int SetBkMode(int mode) override {
    calls.push_back("bkmode " + std::to_string(mode));
    return CKVMetaDC::SetBkMode(mode);
  }
  // A text colour set before the font is selected is lost, and one set afterwards holds. Selecting
  // null leaves the colour as it was.
  FontSpec* SelectFont(FontSpec* font) override {
    // As the real ports: the font brings its text colour.
    if (font != nullptr) m_text = font->color;
    return CKVMetaDC::SelectFont(font);
  }
  void DrawText(const std::u16string& text, const RECT& r, unsigned flags) override {
    const bool centred = (flags & kDtCenter) != 0;
    // Both flags must be set. A text that is single-line but not vertically centred is still
    // recorded as "multi".
    const bool oneLine = (flags & (kDtSingleLine | kDtVCenter)) == (kDtSingleLine | kDtVCenter);
    // Reads "none" without a font, and a font of size 12 with an empty face name gives "12
    // default".
    std::string face = "none";
    if (GetFont() != nullptr) {
      face = std::to_string(GetFont()->size) + " " +
             (GetFont()->faceName.empty() ? std::string("default")
                                          : std::string(GetFont()->faceName.begin(), GetFont()->faceName.end()));
    }
    // With the starting colour, "Ab" centred on one line in a box of 60 by 12 gives "text 123456
    // 0,0,60,12 centre Ab". Each UTF-16 unit is narrowed to one char, so ASCII text alone comes
    // out as written.
    calls.push_back("text " + Hex(m_text) + " " + Box(r) + (oneLine ? "" : " multi") +
                    (centred ? " centre " : " left ") + std::string(text.begin(), text.end()));
    // One entry per text, so the index here counts texts and is not the index into calls.
    fonts.push_back(face);
  }
  SIZE GetTextExtent(const std::u16string& text) override {
    // Counts UTF-16 units: "Abc" is 18 by 12, and an empty text is 0 by 12.
    return SIZE{6 * static_cast<int32_t>(text.size()), 12};
  }
  void FillSolidRectR(const RECT& r, COLORREF c) override {
    calls.push_back("fill " + Hex(c) + " " + Box(r));
  }
  void FrameBox(const RECT& r, COLORREF c) override {
    calls.push_back("frame " + Hex(c) + " " + Box(r) + " pen " + PenText());
  }
  void FillRectWithPattern(const RECT& r, CKVBrush* brush) override {
    calls.push_back("pattern " + BrushText(brush) + " " + Box(r));
  }
  void FillPolygon(const POINT* points, int count) override {
    // Takes the selected brush, unlike the pattern fill above, which records the brush it is
    // given.
    std::string call = "polygon " + BrushText(GetBrush());
    for (int i = 0; i < count; ++i) call += " " + Pt(points[i]);
    calls.push_back(call);
  }
  // The pen is noted on the move; the lines that follow carry just their end points.
  void MoveTo(int x, int y) override { calls.push_back("move " + Pt({x, y}) + " pen " + PenText()); }
  void LineTo(int x, int y) override { calls.push_back("line " + Pt({x, y})); }
  // The unnamed last argument is left out of the line.
  void PolylineWithEnds(KV_DPOINT* points, int count, int beginEnd, int endEnd, int sizeCode,
                        double) override {
    std::string call = "ends " + std::to_string(beginEnd) + " " + std::to_string(endEnd) +
                       " size " + std::to_string(sizeCode);
    for (int i = 0; i < count; ++i) call += " " + Num(points[i].x) + "," + Num(points[i].y);
    calls.push_back(call + " pen " + PenText());
  }

  // Pictures and paths report success but leave no line, so a test cannot tell from calls that
  // they happened.
  bool DrawDib(const RECT&, const RECT&, const int*, const int*, const short*, const BYTE*,
               const bool*, const bool*) override {
    return true;
  }
  bool DrawRasterImage(const KV_DPOINT[4], const RECT&, const double*, const int*, const int*,
                       const short*, const BYTE*, const float*, const bool*,
                       const bool*) override {
    return true;
  }
  int BeginPath(int) override { return 1; }
  void EndPath() override {}
  void FillPathWithBrush() override {}
  void StrokePath() override {}
  void FillPath() override {}
  bool DrawChar(int, int, int) override { return true; }
  int GetCharWidth(int) override { return 6; }
  void TextOut(int, int, const char16_t*, int) override {}
  // Records that the call came, without its points.
  void Polygon(const POINT*, int) override { calls.push_back("device polygon"); }
  void PolyPolygon(const POINT*, const int*, int) override { calls.push_back("device polypolygon"); }
  void DevicePolyline(const POINT*, int) override { calls.push_back("device polyline"); }
  void Ellipse(const RECT&) override { calls.push_back("device ellipse"); }
  int GetLogPixelsX() const override { return 96; }
  int GetLogPixelsY() const override { return 96; }
  // False tells the caller there are no metrics, and the structure is left untouched.
  bool GetFontMetrics(KVFontMetrics*) override { return false; }
  // The clip box and the clip region describe the same fixed square of 1000, and selecting another
  // region does not change them.
  int GetClipBox(RECT* box) override {
    *box = RECT{0, 0, 1000, 1000};
    return 2;
  }
  int GetClipRegion(CRgn* region) override {
    region->CreateRectRgn(RECT{0, 0, 1000, 1000});
    return 1;
  }
  int ExtSelectClipRgn(const CRgn*, int) override { return 2; }
  int PathToRegion(CRgn*) override { return 0; }
  void InvertRect(const RECT&) override {}
  void DeviceMoveTo(int x, int y) override { calls.push_back("device move " + Pt({x, y})); }
  void DeviceLineTo(int x, int y) override { calls.push_back("device line " + Pt({x, y})); }
  int SetROP2(int mode) override { return Swap(m_rop, mode); }

  static std::string Pt(const POINT& p) { return std::to_string(p.x) + "," + std::to_string(p.y); }
  static std::string Box(const RECT& r) {
    return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) +
           "," + std::to_string(r.bottom);
  }
  // Pads to six digits, so 0xFF reads "0000FF". A value with its top byte in use takes up to
  // eight, which still fits the buffer.
  static std::string Hex(COLORREF c) {
    char text[16];
    snprintf(text, sizeof text, "%06X", c);
    return text;
  }
  // %g keeps six significant digits and drops trailing zeros: 2.50 reads "2.5" and 1234567 reads
  // "1.23457e+06".
  static std::string Num(double v) {
    char text[32];
    snprintf(text, sizeof text, "%g", v);
    return text;
  }
  // Pattern, weight and resolved colour, joined by slashes.
  std::string PenText() const {
    const CKVPen* pen = GetPen();
    if (pen == nullptr) return "none";
    return std::to_string(pen->GetPattern()) + "/" + std::to_string(pen->GetWeight()) + "/" +
           Hex(ResolveColor(pen->GetColor()));
  }
  // Pattern number, then pattern colour and fill colour, both resolved.
  std::string BrushText(const CKVBrush* brush) const {
    if (brush == nullptr) return "none";
    return std::to_string(brush->GetPattern()) + " " + Hex(ResolveColor(brush->GetPatternColor())) +
           "/" + Hex(ResolveColor(brush->GetFillColor()));
  }
  COLORREF TextColor() const { return m_text; }

  KVColorTable palette;
  std::vector<std::string> calls;
  // The font of each text, as "size face".
  std::vector<std::string> fonts;

 private:
  template <typename T>
  static T Swap(T& slot, T value) {
    T previous = slot;
    slot = value;
    return previous;
  }
  COLORREF m_bk = 0xFFFFFF;
  // A text drawn before any colour is set or font selected shows up as 123456 in its line.
  COLORREF m_text = 0x123456;
  int m_rop = kR2CopyPen;
};
