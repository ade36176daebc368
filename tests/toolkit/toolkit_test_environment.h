// What every toolkit test shares: one widget application (off-screen, 96 dots per inch, a
// temporary configuration folder), reset toolkit state, and a port that records its calls.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "model/pictures/vector/model_port.h"
#include "toolkit/global_data.h"

// Fresh toolkit state and an empty in-memory settings store for each test.
class ToolkitTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
};

// Records fills, frames, texts and images as lines, and keeps the pixels of every image drawn.
class BarRecordingPort : public CKVModelPort {
 public:
  BarRecordingPort() = default;
  COLORREF SetBkColor(COLORREF c) override { return Swap(m_back, c); }
  COLORREF SetTextColor(COLORREF c) override { return Swap(m_textColor, c); }
  bool DrawDib(const RECT& destination, const RECT&, const int* width, const int* height,
               const short* stride, const BYTE* pixels, const bool*, const bool*) override;
  bool DrawRasterImage(const KV_DPOINT[4], const RECT&, const double*, const int*, const int*,
                       const short*, const BYTE*, const float*, const bool*, const bool*) override {
    return true;
  }
  int BeginPath(int) override { return 1; }
  void EndPath() override {}
  void FillPathWithBrush() override {}
  void StrokePath() override {}
  void FillPath() override {}
  bool DrawChar(int, int, int) override { return true; }
  int GetCharWidth(int) override { return 7; }
  void TextOut(int, int, const char16_t*, int) override {}
  SIZE GetTextExtent(const std::u16string& text) override {
    return {static_cast<int32_t>(7 * text.size()), 13};
  }
  void Polygon(const POINT*, int) override {}
  void PolyPolygon(const POINT*, const int*, int) override {}
  void DevicePolyline(const POINT*, int) override {}
  void Ellipse(const RECT&) override {}
  int GetLogPixelsX() const override { return 96; }
  int GetLogPixelsY() const override { return 96; }
  bool GetFontMetrics(KVFontMetrics*) override { return false; }
  int GetClipBox(RECT* box) override {
    *box = {0, 0, 10000, 10000};
    return 2;
  }
  int GetClipRegion(CRgn*) override { return 0; }
  int ExtSelectClipRgn(const CRgn*, int) override { return 2; }
  int PathToRegion(CRgn*) override { return 0; }
  void InvertRect(const RECT&) override {}
  void DeviceMoveTo(int, int) override {}
  void DeviceLineTo(int, int) override {}
  int SetROP2(int mode) override { return Swap(m_rop, mode); }
  void FillSolidRectR(const RECT& r, COLORREF c) override { calls.push_back("Fill " + Hex(c) + " " + Box(r)); }
  void FillSolidRect(int x, int y, int cx, int cy, COLORREF c) override {
    FillSolidRectR({x, y, x + cx, y + cy}, c);
  }
  void DrawText(const std::u16string& text, const RECT& r, unsigned) override {
    calls.push_back("Text " + Hex(m_textColor) + " " + std::to_string(r.left) + "," +
                    std::to_string(r.top) + " " + std::string(text.begin(), text.end()));
  }

  static std::string Box(const RECT& r) {
    return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
           std::to_string(r.bottom);
  }
  static std::string Hex(COLORREF c) {
    char text[16];
    snprintf(text, sizeof text, "%06X", c);
    return text;
  }
  bool Has(const std::string& call) const;
  // The calls that start with the prefix.
  std::vector<std::string> With(const std::string& prefix) const;

  struct DrawnImage {
    RECT box;
    std::vector<COLORREF> pixels;  // row by row
  };
  std::vector<std::string> calls;
  std::vector<DrawnImage> images;

 private:
  template <typename T>
  static T Swap(T& slot, T value) {
    T previous = slot;
    slot = value;
    return previous;
  }
  COLORREF m_back = 0xFFFFFF;
  COLORREF m_textColor = 0;
  int m_rop = kR2CopyPen;
};

// A solid test bitmap: `count` images of 16 x 15, each a face-grey square with a black mark.
class QImage MakeButtonStrip(int count);
