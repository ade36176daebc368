// The button image editor, the button list and the Button Appearance dialog as a user drives
// them: pixels drawn with each tool, colours picked, the clipboard and Clear, Cancel leaving the
// image alone, a user image chosen from the list, and the dialog's refusals.
#include <memory>
#include <string>
#include <vector>

#include <QApplication>
#include <QClipboard>
#include <QDropEvent>
#include <QGuiApplication>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>

#include "platform/ui_host.h"
#include "toolkit/bars/button_drag.h"
#include "toolkit/bars/button_images.h"
#include "toolkit/bars/tool_bar.h"
#include "toolkit/bars/tool_bar_button.h"
#include "toolkit/customize/button_editing.h"
#include "toolkit/customize/images/button_appearance_dialog.h"
#include "toolkit/customize/images/button_list_ctrl.h"
#include "toolkit/customize/images/image_colors.h"
#include "toolkit/customize/images/image_edit_dialog.h"
#include "toolkit/customize/images/image_edit_grid.h"
#include "toolkit/customize/images/image_palette.h"
#include "toolkit/global_data.h"
#include "toolkit/modal_runner.h"
#include "toolkit/toolkit_context.h"
#include "toolkit_test_environment.h"

namespace {

// COLORREF keeps red in its low byte, so 0x0000FF is red and 0xFF0000 is blue, the reverse of Qt's
// pixel order; StoredPixelOf converts before comparing.
constexpr COLORREF kPixelRed = 0x0000FF;
constexpr COLORREF kPixelBlue = 0xFF0000;

// Answers OK at once and keeps the text, so a refusal does not block on a message box and the
// tests can read what was said.
class ImageMessageHost : public kvplatform::HeadlessUiHost {
 public:
  int ShowAppMessage(const std::u16string& text, int, const std::u16string&) override {
    messages.push_back(text);
    return kvplatform::kAnswerOk;
  }
  std::vector<std::u16string> messages;
};

QImage FaceFilledImage(int width = 16, int height = 15) {
  QImage image(width, height, QImage::Format_RGB32);
  image.fill(QColorOf(ToolkitGlobalData().buttonFace));
  return image;
}

COLORREF StoredPixelOf(const QImage& image, int x, int y) { return ColorRefOf(QColor(image.pixel(x, y))); }

// The pixels of the colour, as "x,y" texts in row order.
std::vector<std::string> PixelsColoured(const QImage& image, COLORREF color) {
  std::vector<std::string> pixels;
  // Rows outside, columns inside: the result is compared as a whole with lists written in this
  // order, so swapping the loops would make matching images fail.
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (StoredPixelOf(image, x, y) == color) pixels.push_back(std::to_string(x) + "," + std::to_string(y));
  return pixels;
}

// The image belongs to the fixture, and the grid edits it through the pointer given to SetBitmap.
// Tests may replace its contents by assignment, as the address stays the same, and TearDown
// deletes the grid while the image still exists.
class ImageEditTest : public ToolkitTest {
 protected:
  void SetUp() override {
    ToolkitTest::SetUp();
    kvplatform::SetUiHost(&host);
    image = FaceFilledImage();
    grid = std::make_unique<CKVSImageEditGrid>();
    // Gives cells of 11 by 11 pixels inside a border one pixel wide: (178 - 2) / 16 and (167 - 2)
    // / 15 are both 11.
    grid->resize(16 * 11 + 2, 15 * 11 + 2);
    grid->SetBitmap(&image);
    grid->show();
  }
  void TearDown() override {
    grid.reset();
    kvplatform::SetUiHost(nullptr);
    ToolkitTest::TearDown();
  }
  // Takes image pixels, not widget points. A single move goes from press to release, so a pencil
  // drag from {1, 1} to {3, 1} marks the two ends and leaves {2, 1} alone.
  void Drag(QPoint from, QPoint to) {
    QTest::mousePress(grid.get(), Qt::LeftButton, {}, grid->CellCentre(from));
    QMouseEvent move(QEvent::MouseMove, grid->CellCentre(to), grid->mapToGlobal(grid->CellCentre(to)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(grid.get(), &move);
    QTest::mouseRelease(grid.get(), Qt::LeftButton, {}, grid->CellCentre(to));
  }

  ImageMessageHost host;
  QImage image;
  std::unique_ptr<CKVSImageEditGrid> grid;
};

TEST_F(ImageEditTest, GridCellsAndPointsMapToPixels) {
  EXPECT_EQ(grid->CellWidth(), (grid->width() - 2) / 16);
  EXPECT_EQ(grid->CellHeight(), (grid->height() - 2) / 15);
  struct Case {
    QPoint point, pixel;
  };
  // The border pixel comes off before dividing by the cell size of 11: (11 - 1) / 11 is 0, (12 -
  // 1) / 11 is 1, and {100, 60} gives 99 / 11 = 9 and 59 / 11 = 5. Points outside are pulled to
  // the nearest pixel, so {-40, 5} is {0, 0} and {500, 500} is {15, 14}.
  const Case cases[] = {{{1, 1}, {0, 0}},       {{11, 11}, {0, 0}},   {{12, 12}, {1, 1}},
                        {{-40, 5}, {0, 0}},     {{500, 500}, {15, 14}}, {{100, 60}, {9, 5}}};
  for (const Case& c : cases) EXPECT_EQ(grid->PixelAt(c.point), c.pixel) << c.point.x() << "," << c.point.y();
  // A cell's centre maps back to its own pixel, which the drags in this fixture depend on.
  for (const QPoint pixel : {QPoint(0, 0), QPoint(7, 3), QPoint(15, 14)}) EXPECT_EQ(grid->PixelAt(grid->CellCentre(pixel)), pixel);
  // Without an image the grid has no cells and ignores the mouse.
  grid->SetBitmap(nullptr);
  // With a cell width of 0, the click below has no pixel to map to and must do nothing.
  EXPECT_EQ(grid->CellWidth(), 0);
  QTest::mouseClick(grid.get(), Qt::LeftButton, {}, QPoint(20, 20));
}

// A rectangle includes both corners and comes out the same from either one. From {2, 2} to {5, 4}
// it is an outline of 10 pixels: four on top, four at the bottom and one on either side, with {3,
// 3} and {4, 3} left alone.
TEST_F(ImageEditTest, EachToolDrawsItsPixels) {
  struct Case {
    KVSImageTool tool;
    QPoint from, to;
    std::vector<std::string> pixels;
  };
  const Case cases[] = {
      {KVSImageTool::kPencil, {3, 3}, {3, 3}, {"3,3"}},
      {KVSImageTool::kPencil, {1, 1}, {3, 1}, {"1,1", "3,1"}},  // a drag draws where the pointer is
      {KVSImageTool::kRectangle, {2, 2}, {5, 4}, {"2,2", "3,2", "4,2", "5,2", "2,3", "5,3", "2,4", "3,4", "4,4", "5,4"}},
      {KVSImageTool::kRectangle, {5, 4}, {2, 2}, {"2,2", "3,2", "4,2", "5,2", "2,3", "5,3", "2,4", "3,4", "4,4", "5,4"}},
      {KVSImageTool::kLine, {1, 1}, {4, 4}, {"1,1", "2,2", "3,3", "4,4"}},
      {KVSImageTool::kLine, {6, 2}, {6, 2}, {"6,2"}},  // a click sets one pixel
      {KVSImageTool::kRectangle, {6, 2}, {6, 2}, {"6,2"}},
      {KVSImageTool::kEllipse, {6, 2}, {6, 2}, {"6,2"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.tool));
    // A blank image in the same object, so the pixels of the previous case do not count.
    image = FaceFilledImage();
    grid->SetTool(c.tool);
    grid->SetDrawColor(kPixelRed);
    Drag(c.from, c.to);
    EXPECT_EQ(PixelsColoured(image, kPixelRed), c.pixels);
  }
}

TEST_F(ImageEditTest, EllipseStaysInsideItsBoxAndFillStopsAtOtherColours) {
  grid->SetDrawColor(kPixelBlue);
  grid->SetTool(KVSImageTool::kEllipse);
  Drag({2, 2}, {9, 8});
  // Kept to compare with after the fill: the outline must survive it, and a gap in the outline
  // would let red reach the corners.
  const std::vector<std::string> outline = PixelsColoured(image, kPixelBlue);
  ASSERT_FALSE(outline.empty());
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (StoredPixelOf(image, x, y) == kPixelBlue) EXPECT_TRUE(x >= 2 && x <= 9 && y >= 2 && y <= 8) << x << "," << y;
  // The centre is inside the outline: filling it stays inside.
  grid->SetDrawColor(kPixelRed);
  grid->SetTool(KVSImageTool::kFill);
  // The fill spreads from {5, 5} over pixels of the colour it starts on and stops at the blue
  // outline.
  QTest::mouseClick(grid.get(), Qt::LeftButton, {}, grid->CellCentre({5, 5}));
  EXPECT_EQ(StoredPixelOf(image, 5, 5), kPixelRed);
  EXPECT_NE(StoredPixelOf(image, 0, 0), kPixelRed);
  EXPECT_NE(StoredPixelOf(image, 15, 14), kPixelRed);
  EXPECT_EQ(PixelsColoured(image, kPixelBlue), outline);
}

TEST_F(ImageEditTest, StandardColoursAreStoredAsTheSystemColours) {
  CKVSGlobalData& data = ToolkitGlobalData();
  // Two colours unlike the standard greys, so that a mapping left undone shows up.
  data.buttonFace = 0xD8E9EC;
  data.buttonShadow = 0x99A8AC;
  // Two standard colours stand for system colours: light grey is stored as the button face and
  // dark grey as the button shadow, while red passes unchanged. ShownImageColor turns the face
  // back into light grey.
  EXPECT_EQ(StoredImageColor(0xC0C0C0), 0xD8E9ECu);
  EXPECT_EQ(StoredImageColor(0x808080), 0x99A8ACu);
  EXPECT_EQ(StoredImageColor(kPixelRed), kPixelRed);
  EXPECT_EQ(ShownImageColor(0xD8E9EC), 0xC0C0C0u);
  EXPECT_EQ(ShownImageColor(kPixelRed), kPixelRed);
  // Drawing goes through the same mapping, so 0x808080 ends up in the image as the shadow colour.
  grid->SetDrawColor(0x808080);
  QTest::mouseClick(grid.get(), Qt::LeftButton, {}, grid->CellCentre({4, 4}));
  EXPECT_EQ(StoredPixelOf(image, 4, 4), 0x99A8ACu);
  const auto palette = ImagePaletteColors();
  // In these two places the palette holds the system colours, not the plain greys.
  EXPECT_EQ(palette[7], 0xD8E9ECu);
  EXPECT_EQ(palette[12], 0x99A8ACu);
}

TEST_F(ImageEditTest, PickingAColourThePaletteHoldsReturnsToThePencil) {
  CKVSImageEditDialog dialog(image);
  dialog.show();
  CKVSImageEditGrid* editGrid = dialog.Grid();
  // Set after the dialog was built and still picked from below, so the dialog works on this image
  // and not on a copy.
  image.setPixel(1, 1, QColorOf(kPixelRed).rgb());
  image.setPixel(2, 2, qRgb(1, 2, 3));  // a colour no palette cell holds
  editGrid->SetTool(KVSImageTool::kPickColor);
  QTest::mouseClick(editGrid, Qt::LeftButton, {}, editGrid->CellCentre({2, 2}));
  // A colour missing from the palette is not taken: the picker stays on and the drawing colour
  // stays at 0. Red is in the palette, so the next click takes it and goes back to the pencil.
  EXPECT_EQ(editGrid->Tool(), KVSImageTool::kPickColor);
  EXPECT_EQ(editGrid->DrawColor(), 0u);
  QTest::mouseClick(editGrid, Qt::LeftButton, {}, editGrid->CellCentre({1, 1}));
  EXPECT_EQ(editGrid->Tool(), KVSImageTool::kPencil);
  EXPECT_EQ(editGrid->DrawColor(), kPixelRed);
  // The palette's selection follows the picked colour, and below it works the other way: clicking
  // cell 16 hands blue to the grid.
  EXPECT_EQ(dialog.Palette()->SelectedColor(), kPixelRed);
  // A palette click changes the drawing colour.
  QTest::mouseClick(dialog.Palette(), Qt::LeftButton, {}, dialog.Palette()->CellRect(16).center());
  EXPECT_EQ(editGrid->DrawColor(), kPixelBlue);
}

TEST_F(ImageEditTest, ToolBarChoosesToolsAndClipboardCommandsWork) {
  CKVSImageEditDialog dialog(image);
  dialog.show();
  CKVSToolBar* tools = dialog.Tools();
  const int rectangle = tools->CommandToIndex(kImageEditRectangle);
  ASSERT_GE(rectangle, 0);
  const RECT box = tools->GetItemRect(rectangle);
  QTest::mouseClick(tools, Qt::LeftButton, {}, QPoint((box.left + box.right) / 2, (box.top + box.bottom) / 2));
  EXPECT_EQ(dialog.Grid()->Tool(), KVSImageTool::kRectangle);
  // The bar's update shows the tool in use checked, the others not.
  tools->OnIdleUpdateCmdUI();
  EXPECT_NE(tools->GetButtonStyle(rectangle) & kTbbsChecked, 0u);
  EXPECT_EQ(tools->GetButtonStyle(tools->CommandToIndex(kImageEditPencil)) & kTbbsChecked, 0u);

  image.setPixel(0, 0, QColorOf(kPixelRed).rgb());
  ASSERT_TRUE(dialog.OnCommand(kImageEditCopy, 0));
  EXPECT_EQ(QGuiApplication::clipboard()->image().pixel(0, 0), QColorOf(kPixelRed).rgb());
  ASSERT_TRUE(dialog.OnCommand(kImageEditClear, 0));
  EXPECT_EQ(PixelsColoured(image, ToolkitGlobalData().buttonFace).size(), 16u * 15u);

  // A larger picture shows its top-left part on the button face.
  QImage large(32, 32, QImage::Format_RGB32);
  // Blue with one red corner shows which part is kept: red at {0, 0} means the top left was taken,
  // and the other 239 of 240 pixels are blue.
  large.fill(QColorOf(kPixelBlue));
  large.setPixel(0, 0, QColorOf(kPixelRed).rgb());
  QGuiApplication::clipboard()->setImage(large);
  ASSERT_TRUE(dialog.OnCommand(kImageEditPaste, 0));
  EXPECT_EQ(StoredPixelOf(image, 0, 0), kPixelRed);
  EXPECT_EQ(PixelsColoured(image, kPixelBlue).size(), 16u * 15u - 1);
  // A smaller one is centred on the button face.
  QImage small(4, 3, QImage::Format_RGB32);
  // Centred means (16 - 4) / 2 = 6 and (15 - 3) / 2 = 6, so the first red pixel is at {6, 6}, and
  // 4 * 3 = 12 pixels are red.
  small.fill(QColorOf(kPixelRed));
  QGuiApplication::clipboard()->setImage(small);
  ASSERT_TRUE(dialog.OnCommand(kImageEditPaste, 0));
  EXPECT_EQ(PixelsColoured(image, kPixelRed).front(), "6,6");
  EXPECT_EQ(PixelsColoured(image, kPixelRed).size(), 12u);
  // Nothing to paste: the button is greyed, and the command says so and keeps the image.
  QGuiApplication::clipboard()->clear();
  tools->OnIdleUpdateCmdUI();
  EXPECT_NE(tools->GetButtonStyle(tools->CommandToIndex(kImageEditPaste)) & kTbbsDisabled, 0u);
  // The command counts as handled even with nothing to paste, so it returns true and tells the
  // user instead.
  ASSERT_TRUE(dialog.OnCommand(kImageEditPaste, 0));
  // The whole list is compared, so the two pastes that worked must have said nothing.
  EXPECT_EQ(host.messages, std::vector<std::u16string>{u"Can't paste bitmap image from the clipboard!"});
  EXPECT_EQ(PixelsColoured(image, kPixelRed).size(), 12u);
}

using ButtonListTest = ToolkitTest;

TEST_F(ButtonListTest, ListScrollsSelectsAndPicksAnImage) {
  CKVSButtonImages images;
  RegisterToolkitBitmap(0x7A01, MakeButtonStrip(40));
  ASSERT_TRUE(images.Load(0x7A01));
  CKVSButtonListCtrl list;
  // Too small to show 40 buttons, so the rows have to scroll.
  list.resize(120, 70);
  list.show();
  int notified = 0;
  list.SetOnSelectionChanged([&] { ++notified; });
  list.SetImages(&images);
  // No scroll bar exists until the buttons need one; afterwards the same one is handed out again.
  EXPECT_EQ(list.ScrollBar(), nullptr);
  // The list gets bare pointers and the test owns the buttons, so they have to outlive their time
  // in the list; RemoveAllButtons is called before the vector is destroyed.
  std::vector<std::unique_ptr<CKVSToolbarButton>> buttons;
  for (int i = 0; i < 40; ++i) {
    buttons.push_back(std::make_unique<CKVSToolbarButton>(0, i, nullptr, true, false));
    list.AddButton(buttons.back().get());
  }
  QScrollBar* bar = list.ScrollBar();
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(list.ScrollBar(), bar);
  EXPECT_GT(list.ScrollRange(), 0);
  // The range is a whole number of rows, so scrolling to the end still starts on a row.
  EXPECT_EQ(list.ScrollRange() % list.RowPitch(), 0);
  // A thumb position snaps to whole rows.
  list.ScrollByThumb(list.RowPitch() + list.RowPitch() / 2 + 1);
  // The thumb was put just past one and a half rows, which rounds up to two.
  EXPECT_EQ(list.ScrollOffset(), 2 * list.RowPitch());
  list.ScrollTo(0);

  // A click picks the button under the pointer.
  const RECT second = buttons[1]->GetRect();
  QTest::mouseClick(&list, Qt::LeftButton, {}, QPoint((second.left + second.right) / 2, (second.top + second.bottom) / 2));
  EXPECT_EQ(list.SelectedButton(), buttons[1].get());
  EXPECT_EQ(notified, 1);
  // A click outside every button changes nothing.
  QTest::mouseClick(&list, Qt::LeftButton, {}, QPoint(1, 1));
  EXPECT_EQ(list.SelectedButton(), buttons[1].get());

  // A button below the rows shown comes into view, with one notification.
  ASSERT_TRUE(list.SelectByImage(39));
  EXPECT_EQ(list.SelectedButton(), buttons[39].get());
  EXPECT_EQ(notified, 2);
  EXPECT_GT(list.ScrollOffset(), 0);
  const RECT last = buttons[39]->GetRect();
  // The rectangle less the scroll offset is the button's place in the widget, which must lie
  // wholly between top and bottom.
  EXPECT_LE(last.bottom - list.ScrollOffset(), list.height());
  EXPECT_GE(last.top - list.ScrollOffset(), 0);
  // No button has image 77, so the call fails; -1 is allowed and clears the selection. The count
  // goes from 2 to 3 over both calls, so the failed one notified nobody.
  EXPECT_FALSE(list.SelectByImage(77));
  EXPECT_TRUE(list.SelectByImage(-1));
  EXPECT_EQ(list.SelectedButton(), nullptr);
  EXPECT_EQ(notified, 3);
  list.RemoveAllButtons();
  EXPECT_EQ(list.ScrollOffset(), 0);
  EXPECT_EQ(list.ScrollRange(), 0);
}

// The tests that need user images hand userImages to the dialog, which lists them and appends new
// ones. Three are loaded for each test, so the first new image gets index 3.
class AppearanceTest : public ToolkitTest {
 protected:
  void SetUp() override {
    ToolkitTest::SetUp();
    kvplatform::SetUiHost(&host);
    RegisterToolkitBitmap(0x7A02, MakeButtonStrip(3));
    ASSERT_TRUE(userImages.Load(0x7A02));
  }
  void TearDown() override {
    kvplatform::SetUiHost(nullptr);
    ToolkitTest::TearDown();
  }
  ImageMessageHost host;
  CKVSButtonImages userImages;
};

// The dialog edits the part before the tab and joins the rest on again at OK, so "Open" becomes
// "Load" and Ctrl+O stays. With no images to pick from, text only is the one choice left.
TEST_F(AppearanceTest, AMenuRowKeepsItsKeyTextWhenRenamed) {
  const std::u16string text = u"Open\tCtrl+O";
  CKVSToolbarButton row(0x9001, -1, &text, false, false);
  CKVSButtonAppearanceDlg dialog(&row, nullptr, nullptr, 0, true);
  EXPECT_EQ(dialog.TextEdit()->text(), "Open");
  EXPECT_FALSE(dialog.ImageOnlyRadio()->isEnabled());
  EXPECT_FALSE(dialog.ImageAndTextRadio()->isEnabled());
  EXPECT_TRUE(dialog.TextOnlyRadio()->isChecked());
  EXPECT_FALSE(dialog.NewButton()->isEnabled());
  EXPECT_FALSE(dialog.EditButton()->isEnabled());
  dialog.TextEdit()->setText("Load");
  ASSERT_TRUE(dialog.OnOK());
  EXPECT_EQ(row.m_text, u"Load\tCtrl+O");
}

// OK checks the choice before it writes to the button, so a refusal leaves the button as it was
// and the dialog open. Image only needs a chosen image, and text only needs a text that is not
// empty.
TEST_F(AppearanceTest, RefusalsKeepTheDialogOpenAndTheButtonAsItWas) {
  const std::u16string text = u"Print";
  CKVSToolbarButton button(0x9002, -1, &text, false, false);
  button.m_showImage = true;
  CKVSButtonAppearanceDlg dialog(&button, &userImages, nullptr);
  // No standard image: the user images are on, and none is chosen.
  EXPECT_TRUE(dialog.UserImageRadio()->isChecked());
  EXPECT_FALSE(dialog.DefaultImageRadio()->isEnabled());
  QTest::mouseClick(dialog.ImageOnlyRadio(), Qt::LeftButton);
  dialog.show();
  QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
  EXPECT_EQ(host.messages, std::vector<std::u16string>{u"You should select an image!"});
  EXPECT_TRUE(dialog.isVisible());
  EXPECT_FALSE(button.m_userImage);

  QTest::mouseClick(dialog.TextOnlyRadio(), Qt::LeftButton);
  dialog.TextEdit()->clear();
  QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
  EXPECT_EQ(host.messages.back(), u"You should enter a text!");
  EXPECT_TRUE(dialog.isVisible());
  EXPECT_EQ(button.m_text, u"Print");
}

TEST_F(AppearanceTest, TheListPicksAUserImageForTheButton) {
  const std::u16string text = u"Print";
  // Gives the command a standard image, which turns the default image choice on and preselects it.
  ToolkitContext().commandImages.SetCommandImage(0x9003, 0, false);
  CKVSToolbarButton button(0x9003, -1, &text, false, false);
  button.m_textBelow = true;
  button.m_showText = false;
  CKVSButtonAppearanceDlg dialog(&button, &userImages, nullptr);
  dialog.show();
  EXPECT_TRUE(dialog.DefaultImageRadio()->isChecked());
  EXPECT_FALSE(dialog.ImageOnlyRadio()->isEnabled());  // text-labels mode
  EXPECT_FALSE(dialog.ImageList()->isEnabled());
  QTest::mouseClick(dialog.UserImageRadio(), Qt::LeftButton);
  ASSERT_TRUE(dialog.ImageList()->isEnabled());
  EXPECT_FALSE(dialog.DefaultImageRadio()->isChecked());
  ASSERT_EQ(dialog.ImageList()->Buttons().size(), 3u);
  // Nothing is selected yet among the user images, so there is none to edit; the click on the
  // third button changes that.
  EXPECT_FALSE(dialog.EditButton()->isEnabled());
  const RECT third = dialog.ImageList()->Buttons()[2]->GetRect();
  QTest::mouseClick(dialog.ImageList(), Qt::LeftButton, {},
                    QPoint((third.left + third.right) / 2, (third.top + third.bottom) / 2));
  EXPECT_TRUE(dialog.EditButton()->isEnabled());
  QTest::mouseClick(dialog.ImageAndTextRadio(), Qt::LeftButton);
  dialog.TextEdit()->setText("Print it");
  QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
  EXPECT_TRUE(host.messages.empty());
  EXPECT_TRUE(button.m_userImage);
  // Counted from 0, so the third button is image 2, a user image as m_userImage says.
  EXPECT_EQ(button.ImageInUse(), 2);
  EXPECT_EQ(button.m_text, u"Print it");
  // Text-labels mode keeps the button's own show-text flag.
  EXPECT_FALSE(button.m_showText);
}

TEST_F(AppearanceTest, NewAndEditGoThroughTheEditorAndCancelChangesNothing) {
  const std::u16string text = u"Print";
  CKVSToolbarButton button(0x9004, -1, &text, false, false);
  CKVSButtonAppearanceDlg dialog(&button, &userImages, nullptr);
  dialog.show();
  // A button without an image shows its text; its images are offered once it shows one.
  EXPECT_TRUE(dialog.TextOnlyRadio()->isChecked());
  EXPECT_FALSE(dialog.NewButton()->isEnabled());
  QTest::mouseClick(dialog.ImageOnlyRadio(), Qt::LeftButton);
  ASSERT_TRUE(dialog.NewButton()->isEnabled());
  // A dialog opened while the scope lives is answered by the next queued function, so that
  // function must be queued before the click that opens its dialog.
  CKVSAnsweringModalRunner runner;
  CKVSModalRunnerScope scope(runner);
  // New: one red pixel drawn, then OK.
  runner.Queue([](QDialog& shown) {
    auto& editor = dynamic_cast<CKVSImageEditDialog&>(shown);
    editor.Grid()->SetDrawColor(kPixelRed);
    QTest::mouseClick(editor.Grid(), Qt::LeftButton, {}, editor.Grid()->CellCentre({3, 4}));
    shown.accept();
  });
  QTest::mouseClick(dialog.NewButton(), Qt::LeftButton);
  // OK appends the drawn image: three were loaded, so the new one has index 3, and the list
  // selects it.
  ASSERT_EQ(userImages.GetCount(), 4);
  EXPECT_EQ(PixelsColoured(userImages.GetImage(3), kPixelRed), std::vector<std::string>{"3,4"});
  ASSERT_NE(dialog.ImageList()->SelectedButton(), nullptr);
  EXPECT_EQ(dialog.ImageList()->SelectedButton()->ImageInUse(), 3);

  // Edit, drawing and then cancelling: the stored image is as it was.
  runner.Queue([](QDialog& shown) {
    auto& editor = dynamic_cast<CKVSImageEditDialog&>(shown);
    // The editor changes the image it is given, so the appearance dialog has to hand it a copy and
    // store that on OK alone.
    editor.OnCommand(kImageEditClear, 0);
    shown.reject();
  });
  ASSERT_TRUE(dialog.EditButton()->isEnabled());
  QTest::mouseClick(dialog.EditButton(), Qt::LeftButton);
  EXPECT_EQ(PixelsColoured(userImages.GetImage(3), kPixelRed), std::vector<std::string>{"3,4"});

  // Edit with Clear and OK: the image is the button face again.
  runner.Queue([](QDialog& shown) {
    dynamic_cast<CKVSImageEditDialog&>(shown).OnCommand(kImageEditClear, 0);
    shown.accept();
  });
  QTest::mouseClick(dialog.EditButton(), Qt::LeftButton);
  EXPECT_TRUE(PixelsColoured(userImages.GetImage(3), kPixelRed).empty());
  EXPECT_EQ(runner.RunCount(), 3);
}

// With no user images to list, the choices that need them are off. The command's standard image is
// still there, so OK passes and the button goes on using image 1.
TEST_F(AppearanceTest, WithoutUserImagesTheImageChoicesStayOff) {
  const std::u16string text = u"Print";
  ToolkitContext().commandImages.SetCommandImage(0x9005, 1, false);
  CKVSToolbarButton button(0x9005, -1, &text, false, false);
  CKVSButtonAppearanceDlg dialog(&button, nullptr, nullptr);
  EXPECT_FALSE(dialog.NewButton()->isEnabled());
  EXPECT_FALSE(dialog.EditButton()->isEnabled());
  EXPECT_FALSE(dialog.UserImageRadio()->isEnabled());
  EXPECT_FALSE(dialog.ImageList()->isEnabled());
  EXPECT_TRUE(dialog.DefaultImageRadio()->isChecked());
  ASSERT_TRUE(dialog.OnOK());
  EXPECT_EQ(button.ImageInUse(), 1);
  EXPECT_FALSE(button.m_userImage);
}

}  // namespace

namespace {

// A command of the collection with neither image nor text, dropped on a bar while customising:
// the Button Appearance dialog comes first, OK puts the button there as chosen, Cancel drops
// nothing.
class AppearanceOnDropTest : public ToolkitTest {
 protected:
  // Customise mode is static and would carry over into the next test.
  void TearDown() override {
    CKVSToolBar::EnableCustomizeMode(false);
    ToolkitTest::TearDown();
  }
  std::vector<std::u16string> Texts() const {
    std::vector<std::u16string> texts;
    for (int i = 0; i < bar->GetCount(); ++i) texts.push_back(bar->GetButton(i)->m_text);
    return texts;
  }
  // The null stands where a dragged bar button names its bar: this one comes from none. Both
  // events share one data object, which lives on the stack until the drop has been handled,
  // appearance dialog included.
  void Drop(const CKVSToolbarButton& button) {
    CKVSButtonMimeData data(button, nullptr);
    QDragEnterEvent enter(QPoint(3, 3), Qt::MoveAction | Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(bar, &enter);
    QDropEvent drop(QPointF(3, 3), Qt::MoveAction | Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(bar, &drop);
  }
  QWidget frame;
  // Null until a test creates the bar; Texts and Drop use it without a check.
  CKVSToolBar* bar = nullptr;
};

TEST_F(AppearanceOnDropTest, AButtonWithoutLooksAsksForThemWhenDropped) {
  bar = new CKVSToolBar(&frame);
  bar->CreateEx(kCbrsAlignTop);
  const uint32_t commands[] = {0x9101};
  bar->SetButtons(commands, 1, true);
  bar->setGeometry(0, 0, 300, 30);
  frame.show();
  ASSERT_TRUE(CKVSToolBar::EnableCustomizeMode(true));
  CKVSToolbarButton blank(0x9102, -1, nullptr, false, false);
  // Having neither an image nor a text is what brings up the dialog.
  ASSERT_FALSE(blank.HasImage());
  ASSERT_TRUE(blank.m_text.empty());
  const std::vector<std::u16string> before = Texts();

  CKVSAnsweringModalRunner runner;
  CKVSModalRunnerScope scope(runner);
  runner.Queue([](QDialog& shown) { shown.reject(); });
  Drop(blank);
  EXPECT_EQ(Texts(), before);

  runner.Queue([](QDialog& shown) {
    auto& dialog = dynamic_cast<CKVSButtonAppearanceDlg&>(shown);
    QTest::mouseClick(dialog.TextOnlyRadio(), Qt::LeftButton);
    dialog.TextEdit()->setText("Mine");
    QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
  });
  Drop(blank);
  // Both drops asked, and both found their answer queued.
  ASSERT_EQ(runner.RunCount(), 2);
  ASSERT_EQ(runner.UnansweredCount(), 0);
  ASSERT_EQ(Texts().size(), before.size() + 1);
  const CKVSToolbarButton* dropped = bar->GetButton(bar->CommandToIndex(0x9102));
  ASSERT_NE(dropped, nullptr);
  EXPECT_EQ(dropped->m_text, u"Mine");
  EXPECT_TRUE(dropped->m_showText);
  EXPECT_FALSE(dropped->m_showImage);

  // A button with a text needs no question.
  const std::u16string named = u"Named";
  CKVSToolbarButton withText(0x9103, -1, &named, false, false);
  Drop(withText);
  // Still two runs, with no answer queued for a third.
  EXPECT_EQ(runner.RunCount(), 2);
  EXPECT_GE(bar->CommandToIndex(0x9103), 0);
}

}  // namespace

namespace {

// "Button Appearance..." and the image choices of a bar button's customising menu.
TEST_F(AppearanceOnDropTest, TheButtonMenuOpensTheAppearanceDialog) {
  bar = new CKVSToolBar(&frame);
  bar->CreateEx(kCbrsAlignTop);
  const uint32_t commands[] = {0x9201};
  bar->SetButtons(commands, 1, true);
  bar->setGeometry(0, 0, 300, 30);
  frame.show();
  ASSERT_TRUE(CKVSToolBar::EnableCustomizeMode(true));
  // A button that shows its text and has no image.
  CKVSToolbarButton* button = bar->GetButton(0);
  // Set by hand so that the button starts without an image and with its text shown, whatever
  // SetButtons gave it.
  button->m_userImage = false;
  button->m_imageIndex = -1;
  button->m_showImage = false;
  button->m_showText = true;
  ASSERT_FALSE(button->HasImage());
  button->m_text = u"Plain";
  bool appearanceOffered = false;
  // A menu without the row leaves this false, as a greyed row does.
  for (const KVSButtonEditItem& item : ButtonEditItems(*bar, 0))
    if (item.command == kButtonEditAppearance) appearanceOffered = item.enabled;
  EXPECT_TRUE(appearanceOffered);

  CKVSAnsweringModalRunner runner;
  CKVSModalRunnerScope scope(runner);
  // "Image" on a button without one asks first; Cancel leaves it showing its text.
  const bool showText = button->m_showText, showImage = button->m_showImage;
  runner.Queue([](QDialog& shown) { shown.reject(); });
  // False because the user cancelled, and the show flags must then be what they were before the
  // dialog opened.
  EXPECT_FALSE(RunButtonEdit(*bar, 0, kButtonEditImage));
  EXPECT_EQ(runner.RunCount(), 1);
  EXPECT_EQ(button->m_showText, showText);
  EXPECT_EQ(button->m_showImage, showImage);
  EXPECT_EQ(button->m_text, u"Plain");

  runner.Queue([](QDialog& shown) {
    auto& dialog = dynamic_cast<CKVSButtonAppearanceDlg&>(shown);
    // Runs while the dialog is open, before the name is changed, so it sees the text the button
    // had.
    EXPECT_EQ(dialog.TextEdit()->text(), "Plain");
    dialog.TextEdit()->setText("Renamed");
    QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
  });
  EXPECT_TRUE(RunButtonEdit(*bar, 0, kButtonEditAppearance));
  EXPECT_EQ(button->m_text, u"Renamed");
  EXPECT_EQ(runner.RunCount(), 2);
}

}  // namespace
