// A port that records every device call with its arguments, so drawing can be checked by sequence.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "model/pictures/vector/model_port.h"
#include "model/base/draw/region.h"
#include "model/base/color/pen_brush.h"

// Only the methods that push into calls leave a trace. Image, path, character and invert calls
// answer with fixed values or do nothing, so an empty list does not prove that none of them ran. A
// test that needs such a call recorded derives from this class and overrides it.
class RecordingPort : public CKVModelPort {
 public:
  RecordingPort() { m_widthScale = 1.0; }

  // Hands back the colour held before, which lets drawing code restore it afterwards; no entry is
  // made.
  COLORREF SetBkColor(COLORREF c) override { return Swap(m_bk, c); }
  COLORREF SetTextColor(COLORREF c) override { return Swap(m_text, c); }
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
  int GetCharWidth(int) override { return 0; }
  void TextOut(int, int, const char16_t*, int) override {}
  // The colour is read from the brush selected at the moment of the call, so the entry also shows
  // which brush was in force.
  void Polygon(const POINT* points, int count) override {
    std::string call = "Polygon " + Hex(BandColor());
    for (int i = 0; i < count; ++i) call += " " + Pt(points[i]);
    calls.push_back(call);
  }
  // Keeps the number of polygons and not their points, so two figures with equal counts look the
  // same here.
  void PolyPolygon(const POINT*, const int*, int polygons) override {
    calls.push_back("PolyPolygon " + std::to_string(polygons));
  }
  void DevicePolyline(const POINT*, int count) override {
    calls.push_back("DevicePolyline " + std::to_string(count));
  }
  void Ellipse(const RECT& r) override {
    calls.push_back("Ellipse " + Hex(BandColor()) + " " + std::to_string(r.left) + "," +
                    std::to_string(r.top) + "," + std::to_string(r.right) + "," +
                    std::to_string(r.bottom));
  }
  int GetLogPixelsX() const override { return 96; }
  int GetLogPixelsY() const override { return 96; }
  bool GetFontMetrics(KVFontMetrics*) override { return false; }
  int GetClipBox(RECT* box) override {
    *box = clip;
    return 2;
  }
  int GetClipRegion(CRgn* region) override {
    region->CreateRectRgn(clip);
    return 1;
  }
  // Each call is recorded, but only a copy with a region changes clip, and then to the region's
  // bounding box. After another mode, or a null region, GetClipBox still answers with the old box.
  int ExtSelectClipRgn(const CRgn* region, int mode) override {
    calls.push_back("Clip " + std::to_string(mode) + (region != nullptr ? " region" : " none"));
    if (region != nullptr && mode == kRgnCopy) clip = region->GetRgnBox();
    return 2;
  }
  int PathToRegion(CRgn*) override { return 0; }
  void InvertRect(const RECT&) override {}
  void DeviceMoveTo(int x, int y) override { calls.push_back("M " + Pt({x, y})); }
  void DeviceLineTo(int x, int y) override { calls.push_back("L " + Pt({x, y})); }
  int SetROP2(int mode) override { return Swap(m_rop, mode); }
  void FillSolidRectR(const RECT& r, COLORREF c) override {
    calls.push_back("Fill " + Hex(c) + " " + Box(r));
  }
  void FrameBox(const RECT& r, COLORREF c) override {
    calls.push_back("Frame " + Hex(c) + " " + Box(r));
  }
  // Each UTF-16 unit is narrowed to one char, so expected texts have to stay within ASCII to
  // compare reliably.
  void DrawText(const std::u16string& text, const RECT& r, unsigned flags) override {
    calls.push_back("Text " + Hex(m_text) + " " + Box(r) + " " + std::to_string(flags) + " " +
                    std::string(text.begin(), text.end()));
  }

  static std::string Pt(const POINT& p) { return std::to_string(p.x) + "," + std::to_string(p.y); }
  static std::string Box(const RECT& r) {
    return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) +
           "," + std::to_string(r.bottom);
  }
  // Pads to six digits but does not cut: 0x0000FF gives 0000FF, while 0x10969696 gives all eight
  // digits, which still fit the buffer.
  static std::string Hex(COLORREF c) {
    char text[16];
    snprintf(text, sizeof text, "%06X", c);
    return text;
  }
  // Without a selected brush the answer is 0xFFFFFFFF, printed as FFFFFFFF, so it cannot be
  // mistaken for a six-digit colour.
  COLORREF BandColor() const {
    return m_brush != nullptr ? ResolveColor(m_brush->GetFillColor()) : 0xFFFFFFFF;
  }

  std::vector<std::string> calls;
  RECT clip{0, 0, 1000, 1000};

 private:
  template <typename T>
  static T Swap(T& slot, T value) {
    T previous = slot;
    slot = value;
    return previous;
  }
  COLORREF m_bk = 0xFFFFFF;
  COLORREF m_text = 0;
  int m_rop = kR2CopyPen;
};
