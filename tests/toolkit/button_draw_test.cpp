// Each look of a button, as it reaches the drawing port.
#include <algorithm>

#include <QPalette>

#include "toolkit/bars/button_images.h"
#include "toolkit/global_data.h"
#include "toolkit/menus/menu_button.h"
#include "toolkit/menus/popup_menu_bar.h"
#include "toolkit/toolkit_context.h"
#include "toolkit_test_environment.h"

namespace {

constexpr uint32_t kStripId = 900;

class ButtonDrawTest : public ToolkitTest {
 protected:
  // Order matters: the bitmap is registered before Load looks its id up, and PrepareDraw follows
  // Load before anything is drawn. m_images ends up with four images.
  void SetUp() override {
    ToolkitTest::SetUp();
    RegisterToolkitBitmap(kStripId, MakeButtonStrip(4));
    ASSERT_TRUE(m_images.Load(kStripId, false));
    ASSERT_TRUE(m_images.PrepareDraw());
  }
  CKVSButtonImages m_images;
};

struct ButtonLookCase {
  const char* name;
  uint32_t style;
  bool highlighted;
  // One pixel down and right of {3, 4} when pressed or checked, so the image seems to sink with
  // the frame.
  POINT imageAt;     // where the image lands
  int frame;         // 0 none, 1 raised, -1 sunken
  bool lightFill;    // the checked background
  bool embossed;     // the image only in face, highlight and shadow
};

TEST_F(ButtonDrawTest, EachStateDrawsItsLook) {
  const CKVSGlobalData& data = ToolkitGlobalData();
  const ButtonLookCase cases[] = {
      {"normal", 0, false, {3, 4}, 0, false, false},
      {"hot", 0, true, {3, 4}, 1, false, false},
      {"pressed", kTbbsPressed, true, {4, 5}, -1, false, false},
      {"checked", kTbbsCheckBox | kTbbsChecked, false, {4, 5}, -1, true, false},
      {"disabled", kTbbsDisabled, false, {3, 4}, 0, false, true},
  };
  const RECT rect{0, 0, 23, 22};
  for (const ButtonLookCase& c : cases) {
    SCOPED_TRACE(c.name);
    CKVSToolbarButton button(0x8001, 2, nullptr, false, false);
    button.m_style = c.style;
    BarRecordingPort port;
    button.Draw(port, rect, &m_images, true, false, c.highlighted, true, true);
    ASSERT_FALSE(port.images.empty());
    // The last image recorded is taken as the button's own.
    const BarRecordingPort::DrawnImage& image = port.images.back();
    EXPECT_EQ(image.box.left, c.imageAt.x);
    EXPECT_EQ(image.box.top, c.imageAt.y);
    // Top row of the frame in the 23-wide rect, stopping before the last column. Highlight there
    // means raised, shadow means sunken, and neither means no frame.
    const std::string topRow = " 0,0,22,1";
    EXPECT_EQ(port.Has("Fill " + BarRecordingPort::Hex(data.buttonHighlight) + topRow), c.frame == 1);
    EXPECT_EQ(port.Has("Fill " + BarRecordingPort::Hex(data.buttonShadow) + topRow), c.frame == -1);
    EXPECT_EQ(port.Has("Fill " + BarRecordingPort::Hex(data.lightBrush) + " 2,2,21,20"), c.lightFill);
    // An embossed image has lost its ink to the three face colours, so this check and the one for
    // buttonText must give opposite answers.
    const bool onlyEmbossColours =
        std::all_of(image.pixels.begin(), image.pixels.end(), [&](COLORREF p) {
          return p == data.buttonFace || p == data.buttonHighlight || p == data.buttonShadow;
        });
    const bool hasBlackInk = std::count(image.pixels.begin(), image.pixels.end(), data.buttonText) > 0;
    EXPECT_EQ(onlyEmbossColours, c.embossed);
    EXPECT_EQ(hasBlackInk, !c.embossed);
    if (c.lightFill) {
      // Dithered: the image's face-coloured background takes the light brush.
      EXPECT_EQ(image.pixels.front(), data.lightBrush);
    }
  }
}

TEST_F(ButtonDrawTest, CaptionsTakeTheColourOfTheirState) {
  const CKVSGlobalData& data = ToolkitGlobalData();
  const std::u16string text = u"&Print";
  for (const bool disabled : {false, true}) {
    CKVSToolbarButton button(0x8002, 1, &text, false, false);
    button.m_showText = true;
    if (disabled) button.m_style = kTbbsDisabled;
    BarRecordingPort port;
    button.Draw(port, {0, 0, 80, 22}, &m_images, true, false, false, true, true);
    const std::vector<std::string> texts = port.With("Text ");
    ASSERT_EQ(texts.size(), 1u);
    const COLORREF expected = disabled ? data.grayText : data.buttonText;
    // Eleven characters are "Text " plus the six hex digits of the colour.
    EXPECT_EQ(texts[0].substr(0, 11), "Text " + BarRecordingPort::Hex(expected));
    // The space in front shows that the ampersand was dropped: "&Print" left as it is would not
    // match.
    EXPECT_NE(texts[0].find(" Print"), std::string::npos);
    // The mnemonic is underlined by hand under the 'P'.
    EXPECT_FALSE(port.With("Fill " + BarRecordingPort::Hex(expected)).empty());
  }
}

TEST_F(ButtonDrawTest, MenuRowsHighlightTheirTextAndShowTheirShortcut) {
  const CKVSGlobalData& data = ToolkitGlobalData();
  CKVSToolbarMenuButton row;
  row.m_commandId = 0x8003;
  // The tab parts the label from the shortcut, and the row draws them as two texts, which the
  // counts below rest on.
  row.m_text = u"&Save\tCtrl+S";
  row.m_isMenuItem = true;
  row.m_showText = true;
  BarRecordingPort hot;
  row.DrawMenuItem(hot, {0, 0, 150, 20}, nullptr, false, true, true);
  EXPECT_FALSE(hot.With("Fill " + BarRecordingPort::Hex(data.highlight)).empty());
  const std::vector<std::string> texts = hot.With("Text " + BarRecordingPort::Hex(data.highlightText));
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_NE(texts[0].find(" Save"), std::string::npos);
  EXPECT_NE(texts[1].find(" Ctrl+S"), std::string::npos);

  row.m_style = kTbbsDisabled;
  BarRecordingPort disabled;
  row.DrawMenuItem(disabled, {0, 0, 150, 20}, nullptr, false, false, true);
  EXPECT_TRUE(disabled.With("Fill " + BarRecordingPort::Hex(data.highlight)).empty());
  // Embossed: the label once in the highlight colour, one pixel down-right, then in grey.
  EXPECT_EQ(disabled.With("Text " + BarRecordingPort::Hex(data.buttonHighlight)).size(), 1u);
  // Two grey texts, label and shortcut, against one in the highlight colour: the shortcut is drawn
  // without the emboss.
  EXPECT_EQ(disabled.With("Text " + BarRecordingPort::Hex(data.grayText)).size(), 2u);

  row.m_style = kTbbsChecked;
  BarRecordingPort checked;
  row.DrawMenuItem(checked, {0, 0, 150, 20}, nullptr, false, false, true);
  // No image: the check glyph in a sunken image column on the light brush.
  EXPECT_FALSE(checked.With("Fill " + BarRecordingPort::Hex(data.lightBrush)).empty());
  EXPECT_FALSE(checked.With("Fill " + BarRecordingPort::Hex(data.buttonShadow)).empty());
}

// A desktop palette whose button face is close to white, as on most themes: a greyed row must
// not take the face colour on the highlight, where it reads as the enabled row's white text.
TEST_F(ButtonDrawTest, AGreyedMenuRowKeepsItsGreyTextWhenHighlighted) {
  QPalette palette;
  palette.setColor(QPalette::Button, QColor(239, 239, 239));
  palette.setColor(QPalette::Highlight, QColor(48, 140, 198));
  palette.setColor(QPalette::HighlightedText, QColor(255, 255, 255));
  palette.setColor(QPalette::Active, QPalette::ButtonText, QColor(0, 0, 0));
  // A grey unlike the 239 face and the 255 highlight text, so a row drawn in either of those can
  // be told apart.
  palette.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(190, 190, 190));
  // A reference, so ReadColors changes the colours the row is drawn with. It runs before the cases
  // are built, because they copy colours out of data.
  CKVSGlobalData& data = ToolkitGlobalData();
  data.ReadColors(palette, 32);
  struct RowCase {
    const char* name;
    bool disabled;
    bool highlighted;
    COLORREF text;
  };
  const RowCase cases[] = {
      {"enabled", false, false, data.buttonText},
      {"enabled hot", false, true, data.highlightText},
      {"greyed", true, false, data.grayText},
      {"greyed hot", true, true, data.grayText},
  };
  for (const RowCase& c : cases) {
    SCOPED_TRACE(c.name);
    CKVSToolbarMenuButton row;
    row.m_commandId = 0x8004;
    row.m_text = u"&Manual\tF1";
    row.m_isMenuItem = true;
    row.m_showText = true;
    row.m_style = c.disabled ? kTbbsDisabled : 0;
    BarRecordingPort port;
    row.DrawMenuItem(port, {0, 0, 150, 20}, nullptr, false, c.highlighted, true);
    // The label and the shortcut both in the row's text colour.
    const std::vector<std::string> texts = port.With("Text " + BarRecordingPort::Hex(c.text));
    EXPECT_TRUE(std::any_of(texts.begin(), texts.end(),
                            [](const std::string& t) { return t.find(" Manual") != std::string::npos; }));
    EXPECT_TRUE(std::any_of(texts.begin(), texts.end(),
                            [](const std::string& t) { return t.find(" F1") != std::string::npos; }));
    // Finding the grey text is not enough: the row must not be drawn a second time in white or in
    // the face colour.
    if (c.disabled && c.highlighted) {
      EXPECT_TRUE(port.With("Text " + BarRecordingPort::Hex(data.highlightText)).empty());
      EXPECT_TRUE(port.With("Text " + BarRecordingPort::Hex(data.buttonFace)).empty());
    }
  }
}

// Load with true adds a strip behind those held, and an id already held adds nothing: 10 images,
// still 10 after the repeat, then 14 with the fixture's four, which start at offset 10. Indices
// count from 0, so 13 is the last image that draws and 14 is refused.
TEST_F(ButtonDrawTest, StripsCountTheirImagesAndRefuseOthers) {
  RegisterToolkitBitmap(901, MakeButtonStrip(10));
  CKVSButtonImages images;
  ASSERT_TRUE(images.Load(901, true));
  EXPECT_EQ(images.GetCount(), 10);
  ASSERT_TRUE(images.Load(901, true));
  EXPECT_EQ(images.GetCount(), 10);
  ASSERT_TRUE(images.Load(kStripId, true));
  EXPECT_EQ(images.GetCount(), 14);
  EXPECT_EQ(images.GetResourceOffset(kStripId), 10);
  ASSERT_TRUE(images.PrepareDraw());
  BarRecordingPort port;
  EXPECT_FALSE(images.Draw(port, 0, 0, 14));
  EXPECT_TRUE(images.Draw(port, 0, 0, 13));
  // No bitmap was registered under this id, so there is nothing to add.
  EXPECT_FALSE(images.Load(999, true));

  CKVSButtonImages copy;
  images.CopyTo(copy);
  // A shared copy can be read but not extended: Load returns false, AddImage returns -1, and the
  // count stays at the 14 it was given.
  EXPECT_TRUE(copy.IsSharedCopy());
  EXPECT_FALSE(copy.Load(901, true));
  EXPECT_EQ(copy.AddImage(MakeButtonStrip(1)), -1);
  EXPECT_EQ(copy.GetCount(), 14);
}

TEST_F(ButtonDrawTest, GlyphsLeaveTheirTransparentPixelsAlone) {
  BarRecordingPort port;
  DrawGlyph(port, kGlyphRightArrow, {10, 10});
  ASSERT_FALSE(port.calls.empty());
  for (const std::string& call : port.calls) {
    // FF00FF marks a glyph's transparent pixels and reads the same with red or blue first. No
    // recorded call may paint with it.
    EXPECT_EQ(call.find("FF00FF"), std::string::npos) << call;
  }
  // Glyphs reach the port as fills, not as an image.
  EXPECT_TRUE(port.images.empty());
}

TEST_F(ButtonDrawTest, ColoursFollowThePaletteHalfwayForTheLightBrush) {
  // The channels are averaged one by one and rounded down: (0xC0 + 0xFF) / 2 is 223.5, so 0xDF,
  // and (0x00 + 0xFF) / 2 gives 0x7F.
  EXPECT_EQ(HalfwayColor(0xC0C0C0, 0xFFFFFF), 0xDFDFDFu);
  EXPECT_EQ(HalfwayColor(0x000000, 0x0000FF), 0x00007Fu);
  CKVSGlobalData data;
  QPalette palette;
  palette.setColor(QPalette::Button, QColor(192, 192, 192));
  palette.setColor(QPalette::Light, QColor(255, 255, 255));
  data.ReadColors(palette, 32);
  EXPECT_EQ(data.lightBrush, 0xDFDFDFu);
  EXPECT_FALSE(data.lightBrushIsPattern);
  // The colour depth decides the brush: solid at 32 bits, a pattern at 8.
  data.ReadColors(palette, 8);
  EXPECT_TRUE(data.lightBrushIsPattern);
}

}  // namespace
