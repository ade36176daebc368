// Button captions on vertical bars run top to bottom in the turned font; horizontal ones do not.
#include <cmath>

#include <QWidget>

#include "model/base/draw/font_spec.h"
#include "toolkit/global_data.h"
#include "toolkit/bars/tool_bar.h"
#include "toolkit/toolkit_context.h"
#include "toolkit_test_environment.h"

namespace {

// Records each text with the turn of the font it was drawn in, in whole degrees.
class TurnRecordingPort : public BarRecordingPort {
 public:
  void DrawText(const std::u16string& text, const RECT& r, unsigned flags) override {
    const FontSpec* font = GetFont();
    const long degrees = font != nullptr ? std::lround(font->angle * 180.0 / 3.14159265358979323846) : 0;
    calls.push_back("Turned " + std::to_string(degrees));
    BarRecordingPort::DrawText(text, r, flags);
  }
};

struct VerticalCaptionCase {
  const char* name;
  bool horizontal;
  std::vector<std::string> texts;
  std::vector<std::string> marks;
};

class VerticalCaptionTest : public ToolkitTest {};

TEST_F(VerticalCaptionTest, VerticalCaptionsAreTurnedAndMarkedByHand) {
  const COLORREF text = ToolkitGlobalData().buttonText;
  const std::string ink = BarRecordingPort::Hex(text);
  const VerticalCaptionCase cases[] = {
      // Starts at the right edge less the caption's inset (23 - (23 - 13 + 1) / 2), 3 down; the
      // mark of 'O' is a line two pixels in from the left, as long as the letter.
      {"vertical", false, {"Turned 90", "Text " + ink + " 18,3 Open"}, {"Fill " + ink + " 2,3,3,10"}},
      {"horizontal", true, {"Turned 0"}, {}},
  };
  for (const VerticalCaptionCase& c : cases) {
    SCOPED_TRACE(c.name);
    CKVSToolbarButton button(7, -1, nullptr, false, false);
    button.m_text = u"&Open";
    button.m_showText = true;
    TurnRecordingPort port;
    FontSpec* regular = &ToolkitGlobalData().regularSpec;
    port.SelectFont(regular);
    const RECT rect = c.horizontal ? RECT{0, 0, 80, 22} : RECT{0, 0, 23, 80};
    button.Draw(port, rect, nullptr, c.horizontal, false, false, true, true);
    std::vector<std::string> texts = port.With("Turned");
    for (const std::string& t : port.With("Text ")) texts.push_back(t);
    if (c.horizontal) texts.resize(1);
    EXPECT_EQ(texts, c.texts);
    for (const std::string& mark : c.marks) EXPECT_TRUE(port.Has(mark)) << mark;
    EXPECT_EQ(port.GetFont(), regular);
  }
}

TEST_F(VerticalCaptionTest, LeftDockedBarPaintsItsCaptionsTurned) {
  QWidget frame;
  auto* bar = new CKVSToolBar(&frame);
  bar->CreateEx(kCbrsAlignLeft);
  const uint32_t commands[] = {7, 8};
  bar->SetButtons(commands, 2, true);
  bar->GetButton(0)->m_text = u"Open";
  bar->GetButton(0)->m_showText = true;
  const SIZE size = bar->CalcFixedLayout(false, false);
  bar->setGeometry(0, 0, size.cx, size.cy);
  bar->PlaceButtons();
  TurnRecordingPort port;
  bar->DoPaint(port, {0, 0, size.cx, size.cy});
  EXPECT_EQ(port.With("Turned"), (std::vector<std::string>{"Turned 90"}));
}

}  // namespace
