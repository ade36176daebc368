// The toolkit's push button as a user meets it: a click tells the dialog, the border follows
// the mouse, a disabled image is embossed from the normal one, and a tip carries the text that
// does not fit.
#include <memory>
#include <vector>

#include <QApplication>
#include <QTest>

#include "toolkit/bars/button_images.h"
#include "toolkit/command_window.h"
#include "toolkit/controls/kvs_button.h"
#include "toolkit/global_data.h"
#include "toolkit/toolkit_context.h"
#include "toolkit_test_environment.h"

namespace {

// Drives a real CKVSButton inside a small dialog and checks what it reports and what it draws.
// Each test gets a fresh dialog from the fixture, puts the button into a state with simulated
// mouse, keys or setters, then calls Paint(), which draws into a recording port instead of the
// screen. The checks compare the recorded fills, texts and images as strings with exact pixel
// boxes, so they depend on the 80 x 24 button made in SetUp() and on the test font's 7-pixel
// characters. Hot and pushed states come from mouse events, so the moves must come before the
// paint that is to show them.
constexpr uint32_t kOkId = 1201;

// A dialog that notes each command its controls report.
class ButtonDialog : public QWidget, public CKVSCommandTarget {
 public:
  bool OnCommand(uint32_t id, uint32_t code) override {
    commands.push_back(id);
    codes.push_back(code);
    return true;
  }
  std::vector<uint32_t> commands;
  std::vector<uint32_t> codes;
};

// The members are public because the case tables hold lambdas that reach them through a
// KVSButtonTest&. Each TEST_F body belongs to a derived class, and C++ refuses protected access
// through a reference to the base.
class KVSButtonTest : public ToolkitTest {
 public:
  void SetUp() override {
    ToolkitTest::SetUp();
    m_dialog = std::make_unique<ButtonDialog>();
    m_dialog->resize(300, 120);
    m_button = new CKVSButton(m_dialog.get());
    m_button->setText(QStringLiteral("OK"));
    m_button->SetDlgCtrlID(kOkId);
    m_button->setGeometry(20, 20, 80, 24);
    m_dialog->show();
    QApplication::processEvents();
  }
  void TearDown() override {
    // The button dies with the dialog, so m_button dangles from here on. The widgets go before the
    // base fixture tears its own state down.
    m_dialog.reset();
    ToolkitTest::TearDown();
  }
  QPoint Centre() const { return m_button->rect().center(); }
  // Moves the mouse onto the dialog well away from the button.
  void MoveAway() {
    // The button covers x 20 to 100 and y 20 to 44 of the dialog, so (250, 100) is clear of it.
    // The events are processed afterwards so that the button has left its hot state before a test
    // looks.
    QTest::mouseMove(m_dialog.get(), QPoint(250, 100));
    QApplication::processEvents();
  }
  void MoveOnto() {
    QTest::mouseMove(m_button, Centre());
    QApplication::processEvents();
  }
  // Calls DrawItem directly with the state the button has now, so no paint event is needed and a
  // press shows at once. Each call returns a new port, which keeps the calls of one paint apart
  // from those of another.
  std::unique_ptr<BarRecordingPort> Paint() {
    auto port = std::make_unique<BarRecordingPort>();
    m_button->DrawItem(*port, RECT{0, 0, m_button->width(), m_button->height()}, m_button->ItemState());
    return port;
  }
  // The first line of a 3-D frame drawn round `box` with `topLeft` at its top.
  static std::string TopLine(const RECT& box, COLORREF topLeft) {
    // The line stops one pixel short of the right edge: for the box 0,0,80,24 it is the fill
    // 0,0,79,1. The colour tells a raised frame from a sunk one.
    return "Fill " + BarRecordingPort::Hex(topLeft) + " " +
           BarRecordingPort::Box(RECT{box.left, box.top, box.right - 1, box.top + 1});
  }

  std::unique_ptr<ButtonDialog> m_dialog;
  CKVSButton* m_button = nullptr;  // owned by the dialog
};

TEST_F(KVSButtonTest, AClickReportsTheButtonsIdAndOnlyAClickDoes) {
  struct Case {
    const char* what;
    std::function<void(KVSButtonTest&)> act;
    std::vector<uint32_t> commands;
  };
  const Case cases[] = {
      {"a click", [](KVSButtonTest& t) { QTest::mouseClick(t.m_button, Qt::LeftButton, {}, t.Centre()); },
       {kOkId}},
      {"the space key",
       [](KVSButtonTest& t) {
         t.m_button->setFocus();
         QTest::keyClick(t.m_button, Qt::Key_Space);
       },
       {kOkId}},
      {"pressed, then let go outside",
       [](KVSButtonTest& t) {
         // The release at (200, 80) lies outside the 80 x 24 button, so the press is abandoned: no
         // command may arrive, and the button must not stay pushed.
         QTest::mousePress(t.m_button, Qt::LeftButton, {}, t.Centre());
         QTest::mouseMove(t.m_button, QPoint(200, 80));
         QTest::mouseRelease(t.m_button, Qt::LeftButton, {}, QPoint(200, 80));
       },
       {}},
      {"a right click", [](KVSButtonTest& t) { QTest::mouseClick(t.m_button, Qt::RightButton, {}, t.Centre()); },
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Only the ids are cleared between cases. The codes pile up over the loop, so the first code
    // checked after it belongs to the left click of the first case.
    m_dialog->commands.clear();
    c.act(*this);
    QApplication::processEvents();
    EXPECT_EQ(m_dialog->commands, c.commands);
    EXPECT_FALSE(m_button->IsPushed());
  }
  ASSERT_FALSE(m_dialog->codes.empty());
  EXPECT_EQ(m_dialog->codes.front(), 0u);
}

TEST_F(KVSButtonTest, EachBorderStyleShowsItsFramesWhileTheMouseIsAwayAndOver) {
  const CKVSGlobalData& data = ToolkitGlobalData();
  const RECT outer{0, 0, 80, 24};
  // The inner frame lies one pixel inside the outer one. Its top line is looked for in the `light`
  // colour and the outer one's in buttonHighlight, so each frame can be detected by itself.
  const RECT inner{1, 1, 79, 23};
  struct Case {
    int style;
    bool outerAway, innerAway, outerHot, innerHot;
  };
  const Case cases[] = {
      {CKVSButton::kBorder3d, true, true, true, true},
      {CKVSButton::kBorderFlat, false, false, true, false},
      {CKVSButton::kBorderSemiFlat, true, false, true, true},
      {CKVSButton::kBorderNone, false, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.style);
    m_button->SetBorderStyle(c.style);
    MoveAway();
    // Paint() takes the state from the button, so the test stops here if the mouse move did not
    // register. Otherwise the frames would be compared for the wrong state.
    ASSERT_FALSE(m_button->IsHot());
    const auto away = Paint();
    EXPECT_EQ(away->Has(TopLine(outer, data.buttonHighlight)), c.outerAway);
    EXPECT_EQ(away->Has(TopLine(inner, data.light)), c.innerAway);
    MoveOnto();
    ASSERT_TRUE(m_button->IsHot());
    const auto hot = Paint();
    EXPECT_EQ(hot->Has(TopLine(outer, data.buttonHighlight)), c.outerHot);
    EXPECT_EQ(hot->Has(TopLine(inner, data.light)), c.innerHot);
  }
  MoveAway();
  EXPECT_FALSE(m_button->IsHot());
}

TEST_F(KVSButtonTest, AHeldButtonLooksSunkAndMovesItsTextUntilTheMouseLeavesIt) {
  const CKVSGlobalData& data = ToolkitGlobalData();
  const RECT outer{0, 0, 80, 24};
  const auto textLeft = [](const BarRecordingPort& port) {
    const std::vector<std::string> texts = port.With("Text ");
    // A recorded text reads "Text ", six hex digits, a space, then the position, so the left
    // coordinate starts at character 12. In "Text 000000 33,2 OK" the comma is at 14, which gives
    // two characters, "33". Without any text the result is empty, and std::stoi would throw on it.
    return texts.empty() ? std::string() : texts.front().substr(12, texts.front().find(',') - 12);
  };
  MoveOnto();
  const std::string restingLeft = textLeft(*Paint());
  QTest::mousePress(m_button, Qt::LeftButton, {}, Centre());
  const auto held = Paint();
  EXPECT_TRUE(held->Has(TopLine(outer, data.darkShadow)));
  EXPECT_EQ(std::stoi(textLeft(*held)), std::stoi(restingLeft) + 2);

  // The left button is still down here. Dragging off must undo both the sunk frame and the 2-pixel
  // shift of the text, although the mouse button has not been released.
  QTest::mouseMove(m_button, QPoint(200, 80));
  QApplication::processEvents();
  const auto dragged = Paint();
  EXPECT_FALSE(dragged->Has(TopLine(outer, data.darkShadow)));
  EXPECT_EQ(textLeft(*dragged), restingLeft);
  QTest::mouseRelease(m_button, Qt::LeftButton, {}, QPoint(200, 80));
}

TEST_F(KVSButtonTest, ADisabledBitmapIsEmbossedFromItsInkWithTheBackgroundWhitened) {
  const CKVSGlobalData& data = ToolkitGlobalData();
  // Face grey with a black mark at (4, 4)-(12, 11); loading maps the grey to the current face.
  constexpr uint32_t kImageId = 31001;
  // The bitmap is registered under its id before the button is told to load that id.
  RegisterToolkitBitmap(kImageId, MakeButtonStrip(1));
  m_button->setText(QString());
  m_button->SetImageFromResource(kImageId);
  ASSERT_EQ(m_button->ImageSize().cx, 16);
  const QImage& disabled = m_button->DisabledBitmap();
  ASSERT_FALSE(disabled.isNull());
  // The alpha byte is forced to 0xFF on the pixel read, so the comparison covers the colour alone.
  // Pixel (0, 0) is surround and turns white; (6, 6) lies in the mark and stays black.
  EXPECT_EQ(disabled.pixel(0, 0) | 0xFF000000u, qRgb(255, 255, 255));
  EXPECT_EQ(disabled.pixel(6, 6) | 0xFF000000u, qRgb(0, 0, 0));

  // The image sits centred in the 76 x 20 inside of the 3-D border: its top-left at (32, 4).
  const auto enabled = Paint();
  ASSERT_EQ(enabled->images.size(), 1u);
  EXPECT_EQ(BarRecordingPort::Box(enabled->images[0].box), "32,4,48,19");

  m_button->setEnabled(false);
  const auto grey = Paint();
  // A disabled image is drawn as fills, not as an image. The mark's top row starts at 32 + 4 = 36,
  // 4 + 4 = 8 and is 8 pixels wide, so the shadow fill is 36,8,44,9. The highlight is the same row
  // moved one pixel right and down: 37,9,45,10.
  EXPECT_TRUE(grey->images.empty());
  EXPECT_TRUE(grey->Has("Fill " + BarRecordingPort::Hex(data.buttonHighlight) + " 37,9,45,10"));
  EXPECT_TRUE(grey->Has("Fill " + BarRecordingPort::Hex(data.buttonShadow) + " 36,8,44,9"));
  // Nothing of the face-grey surround is inked.
  EXPECT_FALSE(grey->Has("Fill " + BarRecordingPort::Hex(data.buttonShadow) + " 32,4,48,5"));

  // On a white button the white stays the background: the whole square would be ink otherwise.
  m_button->SetColors(kKVSDefaultColor, kKVSDefaultColor, 0xFFFFFF);
  EXPECT_EQ(m_button->DisabledBitmap().pixel(0, 0) | 0xFF000000u, QColorOf(data.buttonFace).rgb() | 0xFF000000u);
}

TEST_F(KVSButtonTest, ImageAndTextStandWhereTheAlignmentAndImageSidePutThem) {
  // Inside the 3-D border the content runs from 2 to 78; "OK" is 14 pixels wide here and the
  // image 16 x 15.
  struct Case {
    const char* what;
    int alignment;
    bool imageOnRight;
    int textLeft;
    int imageLeft;
  };
  // The image stands 5 pixels in from its side: 2 + 5 = 7 on the left, 78 - 16 - 5 = 57 on the
  // right. Text aligned towards the image keeps 10 pixels from it: 7 + 16 + 10 = 33 on the left,
  // 57 - 10 - 14 = 33 on the right. Text aligned away from it touches the content edge, at 2 or at
  // 78 - 14 = 64. Centred text starts at 23, the image's right edge.
  const Case cases[] = {
      {"centred, image left", CKVSButton::kAlignCenter, false, 23, 7},
      {"left, image left", CKVSButton::kAlignLeft, false, 33, 7},
      {"left, image right", CKVSButton::kAlignLeft, true, 2, 57},
      {"right, image right", CKVSButton::kAlignRight, true, 33, 57},
      {"right, image left", CKVSButton::kAlignRight, false, 64, 7},
  };
  m_button->SetImage(MakeButtonStrip(1));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    m_button->SetAlignment(c.alignment);
    m_button->SetImageOnRight(c.imageOnRight);
    const auto port = Paint();
    const std::vector<std::string> texts = port->With("Text ");
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].substr(12), std::to_string(c.textLeft) + ",2 OK");
    ASSERT_EQ(port->images.size(), 1u);
    EXPECT_EQ(BarRecordingPort::Box(port->images[0].box),
              BarRecordingPort::Box(RECT{c.imageLeft, 4, c.imageLeft + 16, 19}));
  }
}

TEST_F(KVSButtonTest, TheHotImageShowsWhileTheMouseIsOver) {
  QImage normal(16, 15, QImage::Format_RGB32);
  normal.fill(QColor(255, 0, 0));
  QImage hot(16, 15, QImage::Format_RGB32);
  hot.fill(QColor(0, 255, 0));
  m_button->SetImage(normal, hot);
  const auto shownColour = [&] {
    const auto port = Paint();
    // 0xFFFFFFFF stands for "no image drawn" and equals none of the expected colours. A COLORREF
    // keeps red in its low byte, so the red image reads 0x0000FF.
    return port->images.empty() ? COLORREF{0xFFFFFFFF} : port->images[0].pixels[0];
  };
  MoveAway();
  EXPECT_EQ(shownColour(), COLORREF{0x0000FF});
  MoveOnto();
  EXPECT_EQ(shownColour(), COLORREF{0x00FF00});
  // Without a hot image the normal one stays while hot.
  m_button->SetImage(normal);
  EXPECT_EQ(shownColour(), COLORREF{0x0000FF});
}

TEST_F(KVSButtonTest, AnIconShowsOnlyItsOpaquePixelsAndEmbossesThemWhenDisabled) {
  const CKVSGlobalData& data = ToolkitGlobalData();
  QImage picture(16, 16, QImage::Format_ARGB32);
  picture.fill(Qt::transparent);
  for (int y = 4; y < 8; ++y) {
    for (int x = 4; x < 12; ++x) picture.setPixel(x, y, qRgb(0, 0, 255));
  }
  m_button->setText(QString());
  m_button->SetIcon(QIcon(QPixmap::fromImage(picture)), SIZE{16, 16});
  // Centred in the 76 x 20 inside: the icon's corner at (32, 4), its ink from (36, 8).
  const auto enabled = Paint();
  EXPECT_TRUE(enabled->Has("Fill FF0000 36,8,44,9"));
  // Each blue fill must start at x = 36, the left edge of the opaque block. One starting at 32
  // would mean that transparent pixels had been painted as well.
  for (const std::string& fill : enabled->With("Fill FF0000 ")) {
    EXPECT_EQ(fill.substr(12, 3), "36,") << fill;
  }
  m_button->setEnabled(false);
  const auto grey = Paint();
  EXPECT_TRUE(grey->With("Fill FF0000 ").empty());
  EXPECT_TRUE(grey->Has("Fill " + BarRecordingPort::Hex(data.buttonShadow) + " 36,8,44,9"));
  EXPECT_TRUE(grey->Has("Fill " + BarRecordingPort::Hex(data.buttonHighlight) + " 37,9,45,10"));
}

TEST_F(KVSButtonTest, TheFocusFrameShowsOnlyOnAFocusedButtonThatDrawsIt) {
  // The dotted frame starts at the corner 2 pixels inside the content (2 inside the border).
  const std::string firstDot = "Fill " + BarRecordingPort::Hex(ToolkitGlobalData().buttonText) + " 4,4,5,5";
  struct Case {
    bool focused;
    bool drawsFocus;
  };
  for (const Case c : {Case{true, true}, Case{false, true}, Case{true, false}}) {
    SCOPED_TRACE(std::to_string(c.focused) + std::to_string(c.drawsFocus));
    m_button->SetDrawFocusRect(c.drawsFocus);
    BarRecordingPort port;
    // The focus state is passed in directly, so the test does not depend on the window system
    // giving the button the keyboard focus.
    m_button->DrawItem(port, RECT{0, 0, 80, 24}, c.focused ? kOdsFocus : 0u);
    EXPECT_EQ(port.Has(firstDot), c.focused && c.drawsFocus);
  }
}

TEST_F(KVSButtonTest, TextThatNoLongerFitsGetsATipAndLosesItWhenItFitsAgain) {
  m_button->setText(QStringLiteral("Apply to every page"));  // 19 characters: 133 pixels here
  m_button->SetTextTooltip(true);
  struct Step {
    int width;
    bool tip;
  };
  // At width 80 the content is 76 pixels, less than the 133 the text needs; at 200 and 220 it
  // fits. The repeated 80 checks that a second paint at the same width keeps the tip.
  const Step steps[] = {{200, false}, {80, true}, {80, true}, {220, false}};
  for (const Step& step : steps) {
    SCOPED_TRACE(step.width);
    m_button->resize(step.width, 24);
    const auto port = Paint();
    EXPECT_EQ(m_button->Tooltip(), step.tip ? u"Apply to every page" : u"");
    const std::vector<std::string> texts = port->With("Text ");
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].ends_with("..."), step.tip) << texts[0];
  }
}

TEST_F(KVSButtonTest, AButtonThatWantsNoTextTipNeverShowsOne) {
  m_button->setText(QStringLiteral("Apply to every page"));
  m_button->resize(40, 24);
  Paint();
  EXPECT_EQ(m_button->Tooltip(), u"");
}

TEST_F(KVSButtonTest, ASizedToContentButtonShowsItsWholeTextOnTheScreen) {
  m_button->setText(QStringLiteral("Apply to every page"));
  m_button->SetImage(MakeButtonStrip(1));
  m_button->SetTextTooltip(true);
  m_button->resize(40, 24);
  // grab() renders through the widget's own paint event, unlike Paint(), so the text is measured
  // for real drawing. It runs again after SizeToContent(), so that the tip is judged at the new
  // width.
  m_button->grab();
  EXPECT_EQ(m_button->Tooltip(), u"Apply to every page");
  const SIZE wanted = m_button->SizeToContent();
  EXPECT_EQ(m_button->width(), wanted.cx);
  EXPECT_EQ(m_button->pos(), QPoint(20, 20));
  m_button->grab();
  EXPECT_EQ(m_button->Tooltip(), u"");
}

TEST_F(KVSButtonTest, TheHotTextColourShowsOnlyWhileTheMouseIsOver) {
  m_button->SetColors(0x0000FF, 0x00FF00, kKVSDefaultColor);
  MoveAway();
  EXPECT_EQ(Paint()->With("Text ").front().substr(5, 6), "0000FF");
  MoveOnto();
  EXPECT_EQ(Paint()->With("Text ").front().substr(5, 6), "00FF00");
  // The mouse is still over the button, so this also shows that disabled colours win over the hot
  // one. The text is drawn twice, first in the highlight colour and then in grey on top.
  m_button->setEnabled(false);
  const std::vector<std::string> texts = Paint()->With("Text ");
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[0].substr(5, 6), BarRecordingPort::Hex(ToolkitGlobalData().buttonHighlight));
  EXPECT_EQ(texts[1].substr(5, 6), BarRecordingPort::Hex(ToolkitGlobalData().grayText));
}

}  // namespace
