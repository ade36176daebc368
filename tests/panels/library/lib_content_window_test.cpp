// The masters window of a library bar: the grid it lays out in each mode, what it paints, what a
// click, a hover and a drag out do, and what shapes or masters dropped on it become.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QDrag>
#include <QGuiApplication>
#include <QMimeData>
#include <QTest>

#include <memory>
#include <string>
#include <vector>

#include "model/document/containers/containers.h"
#include "model/document/containers/library.h"
#include "model/document/containers/object_set.h"
#include "model/document/document.h"
#include "model/drawables/shapes/shape.h"
#include "panels/library/lib_content_layout.h"
#include "panels/library/lib_content_window.h"
#include "panels/library/lib_item_transfer.h"
#include "panels/library/library_bar.h"
#include "render/library_panel_draw.h"
#include "render/ports/install_ports.h"
#include "shell/clipboard/clipboard_formats.h"
#include "shell/clipboard/drag_info.h"
#include "shell/tips/baloon_tip_wnd.h"
#include "tests/app/support/app_qt_application.h"

namespace {

// Drops, drags and the clipboard all carry their blocks in a QMimeData, and the tests name each
// block through this conversion. Pointer and length are passed together because a string_view need
// not end in a zero.
QString LibMime(std::string_view format) {
  const std::string_view mime = ClipboardMimeType(format);
  return QString::fromLatin1(mime.data(), static_cast<qsizetype>(mime.size()));
}

// A format that is not present gives an empty vector, since QMimeData::data returns an empty array
// for it. The descriptor and icon readers refuse an empty block, so a missing format shows up as a
// failed read.
std::vector<uint8_t> LibContentBlock(const QMimeData& data, std::string_view format) {
  const QByteArray bytes = data.data(LibMime(format));
  return {bytes.begin(), bytes.end()};
}

// A solid 32 x 32 icon of the colour.
KVImageBlock LibContentSolidIcon(QRgb colour) {
  KVImageBlock icon;
  icon.bitsPerPixel = 32;
  icon.rowCount = 32;
  // 32 pixels of 4 bytes make 128 bytes a row, and 32 such rows make the 4096 bytes reserved
  // below.
  icon.bytesPerRow = 128;
  icon.pixels.resize(32 * 128);
  for (size_t i = 0; i < icon.pixels.size(); i += 4) {
    // The lowest byte is stored first: 0xFF2060C0 becomes C0 60 20 FF, which is blue, green, red,
    // alpha.
    for (size_t b = 0; b < 4; ++b) icon.pixels[i + b] = static_cast<uint8_t>(colour >> (8 * b));
  }
  return icon;
}

// The expected colours are written with full alpha because Pixel forces the alpha byte to 0xFF
// before a comparison.
constexpr QRgb kLibContentBackground = 0xFF808080;
constexpr QRgb kLibContentFrame = 0xFFFF0000;
// The seven colours differ from each other and from the background and the frame, so a single
// pixel tells which master was painted there. A library with more than seven masters starts again
// at the first colour.
const QRgb kLibContentIconColours[] = {0xFF2060C0, 0xFF20A040, 0xFFC08020, 0xFF8020A0,
                             0xFF30B0B0, 0xFFB03030, 0xFF606020};

// One library of masters (each a box with its own icon colour) in a bar, shown in a content
// window 200 pixels wide that the test owns.
class LibContentTest : public ::testing::Test {
 protected:
  // The drag loop and the placement view are set through static or free functions and would carry
  // over from one test to the next, so both are cleared first. The bar has its libraries and its
  // selection before the window is built on it.
  void SetUp() override {
    EnsureAppQtApplication();
    InstallDrawingPorts();
    SetLibDragLoop(nullptr);
    CLibContentWindow::SetPlacementView(nullptr);
    m_document.InitNewDocument();
    m_library.InitNewLibrary();
    m_other.InitNewLibrary();
    m_bar = std::make_unique<CLibraryBar>();
    m_bar->AppendLibrary(&m_library);
    m_bar->AppendLibrary(&m_other);
    m_bar->SelectLibrary(&m_library, true);
    m_window = std::make_unique<CLibContentWindow>(m_bar.get());
    m_window->resize(200, 150);
  }
  void TearDown() override {
    // A test's drag loop may be a lambda that refers to the test's own locals, so it must not stay
    // installed after the test.
    SetLibDragLoop(nullptr);
    // The window was built on the bar and goes first. Both go before the document and the
    // libraries, which are members and are destroyed only after TearDown.
    m_window.reset();
    m_bar.reset();
  }

  CKVShape* Box(KV_DRECT box) {
    return m_document.GetPageAt(0)->DrawRect({box.left, box.top}, {box.right, box.bottom});
  }

  // The library takes ownership, and the rest is set through the pointer it returns. The icon has
  // to wait until then because its colour is chosen by the master's index in the library.
  CKVMasterObject* AddMaster(CKVLibrary& library, const std::u16string& name, const std::u16string& prompt = {}) {
    auto made = std::make_unique<CKVMasterObject>();
    made->SetName(name);
    made->SetDescription(prompt);
    CKVMasterObject* master = library.AddMaster(std::move(made));
    const KVImageBlock icon = LibContentSolidIcon(kLibContentIconColours[library.IndexOfMaster(master) % 7]);
    master->SetIconFromImage(&icon);
    // The content comes from a box 200 wide and 100 high. The grab point of -100, -50 expected in
    // the drag test depends on this size.
    master->MakeContentFrom(*Box({100.0, 100.0, 300.0, 200.0}));
    return master;
  }
  // The letters start at A on each call, so AddMasters(3) gives "Master A", "Master B" and "Master
  // C".
  void AddMasters(int count) {
    for (int i = 0; i < count; ++i) AddMaster(m_library, u"Master " + std::u16string(1, u'A' + i), {});
  }
  std::vector<std::u16string> Names() const {
    std::vector<std::u16string> names;
    for (int32_t i = 0; i < m_library.GetMasterCount(); ++i) names.push_back(m_library.GetMaster(i)->GetName());
    return names;
  }
  // The layout runs only after the window is exposed, so the cells are in place before a test
  // reads pixels or sends mouse events to them.
  void Show() {
    m_window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(m_window.get()));
    m_window->LayoutContent();
  }
  // The pixel comes from the window's own off-screen image, so nothing lying over the window on
  // the screen can change the result. The redraw comes first so that the image shows the latest
  // selection and mode.
  QRgb Pixel(int x, int y) {
    m_window->RedrawNow();
    return m_window->OffscreenImage().pixel(x, y) | 0xFF000000;
  }
  // The centre of the icon of cell (column, row) in mode 0 at 200 pixels: cells 39 apart from x 3.
  static QPoint IconCentre(int column, int row) { return {3 + 39 * column + 19, 38 * row + 19}; }

  // The program's objects of the shapes, as a drag out of a drawing carries them.
  std::unique_ptr<QMimeData> ShapesData(const std::vector<CKVPaint*>& shapes) {
    auto data = std::make_unique<QMimeData>();
    const std::vector<uint8_t> bytes = StoreObjectSet(m_document, shapes);
    // This QByteArray constructor copies the bytes, so the local vector may go when the function
    // returns.
    data->setData(LibMime(kClipFormatObject), QByteArray(reinterpret_cast<const char*>(bytes.data()),
                                                         static_cast<qsizetype>(bytes.size())));
    return data;
  }

  CKVDocument m_document;
  CKVLibrary m_library;
  CKVLibrary m_other;
  std::unique_ptr<CLibraryBar> m_bar;
  std::unique_ptr<CLibContentWindow> m_window;
};

// The expected lefts follow from sharing the spare width over one gap more than there are columns,
// with half of the rest put on the left. For 200 pixels, 200 - 5 * 38 = 10 over 6 gaps gives a gap
// of 1 and a rest of 4. The first cell then starts at 1 + 2 = 3 and the second at 3 + 38 + 1 = 42.
TEST(LibContentLayout, CellsColumnsAndGapsFollowTheModeAndWidth) {
  const struct {
    int mode, width;
    // In text mode the cell width is the window's width less 5, but not below 18: 200 gives 195,
    // 23 gives 18, and 20 still gives 18.
    int cellWidth, cellHeight, columns;
    int firstLeft, secondLeft;  // -1 when there is one column
  } cases[] = {
      {kContentModeIcons, 200, 38, 38, 5, 3, 42},           // spare 10: gap 1, rest 4
      {kContentModeIcons, 30, 38, 38, 1, -4, -1},           // narrower than a cell: still a column
      {kContentModeIconsAndText, 150, 70, 84, 2, 3, 76},     // spare 10: gap 3, rest 1
      {kContentModeIconsAndText, 69, 70, 84, 1, 0, -1},
      {kContentModeText, 200, 195, 18, 1, 2, -1},
      {kContentModeText, 20, 18, 18, 1, 1, -1},               // narrowest row cell
      {kContentModeText, 23, 18, 18, 1, 2, -1},
      {7, 200, 38, 38, 5, 3, 42},                            // an unknown mode lays out as icons
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "mode " << c.mode << " width " << c.width);
    const KVLibContentMetrics metrics = LibContentMetrics(c.mode, c.width);
    EXPECT_EQ(metrics.cellWidth, c.cellWidth);
    EXPECT_EQ(metrics.cellHeight, c.cellHeight);
    EXPECT_EQ(metrics.columns, c.columns);
    // Column 0 of row 1 is asked for, so its top equals one cell height: rows follow each other
    // without a vertical gap.
    const RECT first = LibContentCellRect(metrics, c.width, 0, 1);
    EXPECT_EQ(first.left, c.firstLeft);
    EXPECT_EQ(first.right - first.left, c.cellWidth);
    EXPECT_EQ(first.top, c.cellHeight);
    if (c.secondLeft >= 0) EXPECT_EQ(LibContentCellRect(metrics, c.width, 1, 0).left, c.secondLeft);
  }
}

TEST(LibContentLayout, APointFindsItsCellStrictlyInsideTheInsetOrAnywhereLoosely) {
  const KVLibContentMetrics icons = LibContentMetrics(kContentModeIcons, 200);
  const KVLibContentMetrics text = LibContentMetrics(kContentModeText, 200);
  const struct {
    const char* what;
    const KVLibContentMetrics* metrics;
    // Scroll counts rows, not pixels. With 5 columns, one row of scroll turns the point over index
    // 0 into index 5.
    int mode, scroll;
    POINT point;
    // The strict result is -1 in a cell's inset and in the gap between cells. The loose one counts
    // both to a cell, so x 41, between cell 0 (3 to 40) and cell 1 (from 42), gives 0. No count of
    // masters is passed in, so an index may lie past the last master and the caller has to check
    // it.
    int32_t strict, loose;
  } cases[] = {
      {"middle of the first icon", &icons, kContentModeIcons, 0, {22, 19}, 0, 0},
      {"inset edge is inside", &icons, kContentModeIcons, 0, {5, 2}, 0, 0},
      {"one pixel short of the inset", &icons, kContentModeIcons, 0, {4, 19}, -1, 0},
      {"gap between two icons", &icons, kContentModeIcons, 0, {41, 19}, -1, 0},
      {"just inside the second icon", &icons, kContentModeIcons, 0, {44, 19}, 1, 1},
      {"second row", &icons, kContentModeIcons, 0, {61, 57}, 6, 6},
      {"scrolled one row", &icons, kContentModeIcons, 1, {22, 19}, 5, 5},
      {"text rows inset by one", &text, kContentModeText, 0, {3, 1}, 0, 0},
      {"text row edge", &text, kContentModeText, 0, {100, 0}, -1, 0},
      {"above the content", &icons, kContentModeIcons, 0, {22, -40}, -1, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(LibContentHitIndex(*c.metrics, c.mode, 200, c.scroll, c.point, true), c.strict);
    EXPECT_EQ(LibContentHitIndex(*c.metrics, c.mode, 200, c.scroll, c.point, false), c.loose);
  }
}

TEST(LibContentLayout, TheScrollBarShowsWhenRowsDoNotFitAndScrollingStaysInItsRange) {
  const KVLibContentMetrics icons = LibContentMetrics(kContentModeIcons, 200);
  const struct {
    int32_t masters;
    int height;
    bool shown;
    // The maximum is the number of rows less the whole rows that fit. 26 masters in 5 columns make
    // 6 rows, 100 pixels hold 2 whole rows of 38, and 6 - 2 = 4. With 7 masters the two rows need
    // exactly 76 pixels, so at that height no bar is shown.
    int32_t maximum;
  } ranges[] = {{7, 60, true, 1}, {7, 76, false, 0}, {10, 38, true, 1}, {0, 10, false, 0}, {26, 100, true, 4}};
  for (const auto& r : ranges) {
    SCOPED_TRACE(testing::Message() << r.masters << " masters in " << r.height << " pixels");
    const KVLibContentScroll scroll = LibContentScrollRange(r.masters, icons, r.height);
    EXPECT_EQ(scroll.shown, r.shown);
    EXPECT_EQ(scroll.maximum, r.maximum);
  }
  const struct {
    int32_t from;
    KVScrollRequest request;
    // Results stay between 0 and the maximum of 6 passed below: PageDown from 5 gives 6, not 7,
    // and tracking to 99 or -5 gives 6 or 0. The track value matters to the Track request, and the
    // other moves pass 0.
    int32_t track, expected;
  } moves[] = {
      {0, KVScrollRequest::LineUp, 0, 0},     {0, KVScrollRequest::LineDown, 0, 1},
      {1, KVScrollRequest::PageDown, 0, 3},   {5, KVScrollRequest::PageDown, 0, 6},
      {4, KVScrollRequest::PageUp, 0, 2},     {3, KVScrollRequest::Track, 99, 6},
      {3, KVScrollRequest::Track, -5, 0},
  };
  for (const auto& m : moves) {
    // 80 pixels hold two whole rows: a page is two rows.
    EXPECT_EQ(LibContentScrolled(m.from, m.request, m.track, 80, icons, 6), m.expected);
  }
}

TEST_F(LibContentTest, EachModePaintsTheMastersInTheirCellsAndFramesTheSelectedOne) {
  AddMasters(7);
  Show();
  // Master 1 stands in column 1, whose cell starts at 3 + 39 = 42. The frame checks below count
  // from there.
  m_bar->SetSelectedItem(m_library.GetMaster(1));
  // Icons: 5 a row, each icon's colour in its cell, the gap between cells in the background.
  for (int i = 0; i < 7; ++i) {
    // Five columns put index 6 in column 1 of row 1, because 6 % 5 = 1 and 6 / 5 = 1.
    const QPoint centre = IconCentre(i % 5, i / 5);
    EXPECT_EQ(Pixel(centre.x(), centre.y()), kLibContentIconColours[i]) << "master " << i;
  }
  EXPECT_EQ(Pixel(2, 19), kLibContentBackground);
  EXPECT_EQ(Pixel(IconCentre(2, 1).x(), IconCentre(2, 1).y()), kLibContentBackground) << "no eighth master";
  // The selected master's frame: two red lines at its cell's outer edge, none round the others.
  EXPECT_EQ(Pixel(3 + 39 + 1, 1), kLibContentFrame);
  EXPECT_EQ(Pixel(3 + 39 + 2, 2), kLibContentFrame);
  // This point is near the right edge of cell 1, which covers x 42 to 79, and well below its top
  // lines, so it tests the side of the frame on its own.
  EXPECT_EQ(Pixel(3 + 39 + 35, 20), kLibContentFrame);
  EXPECT_EQ(Pixel(4, 1), kLibContentBackground);

  // Icons and text: 2 a row, 70 x 84 cells from x 20; the icon fills the cell above its caption.
  m_window->SetMode(kContentModeIconsAndText);
  EXPECT_EQ(Pixel(55, 35), kLibContentIconColours[0]);
  // Two cells of 70 leave 200 - 140 = 60, which makes three gaps of 20. The cells start at 20 and
  // 110, and their centres are at 55 and 145.
  EXPECT_EQ(Pixel(145, 35), kLibContentIconColours[1]);
  EXPECT_EQ(Pixel(55, 84 + 35), kLibContentIconColours[2]);
  // The second cell starts at x 110, so x 111 is one pixel inside it, where the frame was found in
  // icon mode too.
  EXPECT_EQ(Pixel(111, 1), kLibContentFrame) << "the frame moves with the selected master";

  // Text: one row of 18 pixels each with the small master icon, not the master's own icon.
  m_window->SetMode(kContentModeText);
  for (int row = 0; row < 7 && 18 * row + 11 < 150; ++row) {
    // Pixel (8, 10) of the small icon is expected at x 11 and 11 pixels below the row's top, so
    // the icon starts at x 3 and one pixel down in its row.
    EXPECT_EQ(Pixel(11, 18 * row + 11), MasterIcon().pixel(8, 10) | 0xFF000000) << "row " << row;
  }
  // The selected master is in row 1, which starts at y 18. Its cell is 195 wide from x 2 and so
  // ends at 196, and x 194 lies in the frame at that end.
  EXPECT_EQ(Pixel(194, 18 + 6), kLibContentFrame);
}

TEST_F(LibContentTest, AClickSelectsTheMasterUnderItAndAClickBesideThemSelectsNone) {
  AddMasters(7);
  Show();
  // The cases share one window and run in order. The gap is clicked while master 6 is selected, so
  // that case shows a selection being cleared and not merely one that was never made.
  const struct {
    const char* what;
    QPoint point;
    int expected;  // index of the selected master, -1 none
  } clicks[] = {
      {"third master", IconCentre(2, 0), 2},
      {"second row", IconCentre(1, 1), 6},
      {"gap between cells", {3 + 38, 19}, -1},
      {"below the last master", IconCentre(3, 1), -1},
      {"first master", IconCentre(0, 0), 0},
  };
  for (const auto& c : clicks) {
    SCOPED_TRACE(c.what);
    QTest::mouseClick(m_window.get(), Qt::LeftButton, Qt::NoModifier, c.point);
    EXPECT_EQ(m_bar->GetSelectedItem(), c.expected < 0 ? nullptr : m_library.GetMaster(c.expected));
    EXPECT_FALSE(m_window->HasCapture()) << "the release ends the capture";
  }
  EXPECT_EQ(CurrentLibrary(), &m_library) << "a press makes the bar's library the program's";
}

TEST_F(LibContentTest, HoveringShowsTheDescriptionOrReadyAndTheTipShowsTheName) {
  AddMaster(m_library, u"Router", u"Connects networks");
  AddMaster(m_library, u"Switch");
  AddMaster(m_library, u"");
  Show();
  const struct {
    const char* what;
    QPoint point;
    // The hovers run in order, and cells without a text come after cells that have one. A prompt
    // or tip left over from the cell before would therefore fail: the prompt must fall back to
    // "Ready" and the tip to an empty text.
    std::u16string prompt, tip;
  } hovers[] = {
      {"described master", IconCentre(0, 0), u"Connects networks", u"Router"},
      {"master without description", IconCentre(1, 0), u"Ready", u"Switch"},
      {"master without name", IconCentre(2, 0), u"Ready", u""},
      {"empty cell", IconCentre(4, 0), u"Ready", u""},
  };
  for (const auto& h : hovers) {
    SCOPED_TRACE(h.what);
    QTest::mouseMove(m_window.get(), h.point);
    EXPECT_EQ(m_window->GetHoverPrompt(), h.prompt);
    EXPECT_EQ(m_window->Tip().GetText(), h.tip);
  }
}

TEST_F(LibContentTest, DraggingAMasterPastFivePixelsCarriesItsObjectsDescriptorAndIcon) {
  AddMasters(3);
  CKVMasterObject* dragged = m_library.GetMaster(1);
  dragged->SetDescription(u"A box of the library");
  Show();
  std::vector<std::unique_ptr<QMimeData>> carried;
  // This loop takes the place of the system's drag. It copies the data format by format, so the
  // checks can read it after the drag has ended, and it answers as a target that took a copy.
  SetLibDragLoop([&](QDrag& drag) {
    auto copy = std::make_unique<QMimeData>();
    for (const QString& format : drag.mimeData()->formats()) copy->setData(format, drag.mimeData()->data(format));
    carried.push_back(std::move(copy));
    return Qt::CopyAction;
  });
  const QPoint press = IconCentre(1, 0);
  QTest::mousePress(m_window.get(), Qt::LeftButton, Qt::NoModifier, press);
  QTest::mouseMove(m_window.get(), press + QPoint(3, 4));  // 5 pixels: still a press
  EXPECT_TRUE(carried.empty());
  // Six pixels along one axis start the drag. The move before it was 5 in a straight line but 3 +
  // 4 = 7 as a sum of both axes, so the limit is not measured by the sum.
  QTest::mouseMove(m_window.get(), press + QPoint(6, 0));
  QTest::mouseRelease(m_window.get(), Qt::LeftButton, Qt::NoModifier, press + QPoint(6, 0));
  ASSERT_EQ(carried.size(), 1u);
  const QMimeData& data = *carried.front();

  KVDragInfo info;
  // The flags start at -1, so the 0 expected below can only have been written by the read.
  int32_t flags = -1;
  ASSERT_TRUE(ReadDroppedDragInfo(LibContentBlock(data, kClipFormatDragInfo), info, flags));
  EXPECT_EQ(info.instance, ApplicationInstanceStamp());
  EXPECT_EQ(info.kind, kDragKindLibraryItem);
  EXPECT_EQ(info.sourceDocument, LibraryTransferId(m_library));
  EXPECT_EQ(info.itemId, dragged->GetId());
  EXPECT_EQ(flags, 0);
  EXPECT_EQ(info.name, u"Master B");
  EXPECT_EQ(info.prompt, u"A box of the library");
  // The drop point is the content's centre: half the 200 x 100 box to its top left.
  EXPECT_DOUBLE_EQ(info.grabX, -100.0);
  EXPECT_DOUBLE_EQ(info.grabY, -50.0);

  KVImageBlock icon;
  ASSERT_TRUE(DecodeIconBlock(LibContentBlock(data, kClipFormatObjectIcon), icon));
  EXPECT_EQ(icon.pixels, dragged->GetIcon()->pixels);

  const std::vector<uint8_t> objects = LibContentBlock(data, kClipFormatObject);
  EXPECT_TRUE(IsOwnTransfer(objects)) << "a paste of the drag knows it as this run's";
  KVPackedObjectSet set;
  ASSERT_TRUE(ReadStoredObjectSet(m_document, objects, set, m_document.GetPageAt(0), false));
  // The master was made from a single box, so exactly one object travels.
  EXPECT_EQ(set.objects.size(), 1u);
}

TEST_F(LibContentTest, ADescriptorFromOutsideIsBoundedBeforeUse) {
  KVDragInfo info;
  info.kind = kDragKindObjects;
  std::vector<uint8_t> full = EncodeDragInfo(info);
  // Both texts fill their fields to the last byte, without a terminating zero.
  for (size_t i = 40; i < kDragInfoSize; ++i) full[i] = (i % 2 == 0) ? 'x' : 0;
  std::vector<uint8_t> flagged = EncodeDragInfo(info);
  // Only the lowest byte of the flags word is changed, so the flags read back as 1.
  flagged[kDragInfoFlagsOffset] = 1;
  // The size must match exactly: a block one byte longer is refused just like one that is a byte
  // short.
  std::vector<uint8_t> longer = full;
  longer.push_back(0);
  const struct {
    const char* what;
    std::vector<uint8_t> bytes;
    bool read;
    // These are upper limits and not exact lengths, as the checks below use EXPECT_LE.
    size_t nameChars, promptChars;
    int32_t flags;
  } cases[] = {
      {"unterminated texts", full, true, 254, 1026, 0},
      {"flags word", flagged, true, 0, 0, 1},
      {"one byte short", std::vector<uint8_t>(full.begin(), full.end() - 1), false, 0, 0, 0},
      {"one byte long", longer, false, 0, 0, 0},
      {"empty", {}, false, 0, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    KVDragInfo read;
    int32_t flags = 0;
    ASSERT_EQ(ReadDroppedDragInfo(c.bytes, read, flags), c.read);
    if (!c.read) continue;
    EXPECT_LE(read.name.size(), c.nameChars);
    EXPECT_LE(read.prompt.size(), c.promptChars);
    EXPECT_EQ(flags, c.flags);
  }
}

TEST_F(LibContentTest, AnIconBlockFromOutsideIsTakenOnlyWhenItsHeaderFitsItsRows) {
  const std::vector<uint8_t> good = EncodeIconBlock(LibContentSolidIcon(0xFF102030));
  // The pixel bytes are sized separately from the header fields, so a block can claim more or
  // other rows than it carries.
  auto withHeader = [&](int32_t bits, int32_t rows, int32_t bytesPerRow, size_t pixelBytes) {
    KVImageBlock icon;
    icon.bitsPerPixel = bits;
    icon.rowCount = rows;
    icon.bytesPerRow = bytesPerRow;
    icon.pixels.resize(pixelBytes);
    return EncodeIconBlock(icon);
  };
  // A block is taken when it has 32 bits a pixel and its rows times bytes per row match the bytes
  // behind the 12-byte header. 0x7FFFFFFF rows of 128 bytes exceed 32 bits: cut down to 32 bits
  // the product would be -128. Negative bytes per row make the product -4096. Both must be refused
  // before the size is used.
  const struct {
    const char* what;
    std::vector<uint8_t> bytes;
    bool taken;
  } cases[] = {
      {"a 32 x 32 icon", good, true},
      {"rows missing", std::vector<uint8_t>(good.begin(), good.end() - 1), false},
      {"eight bits a pixel", withHeader(8, 32, 32, 32 * 32), false},
      {"a huge row count", withHeader(32, 0x7FFFFFFF, 128, 128), false},
      {"negative bytes per row", withHeader(32, 32, -128, 0), false},
      {"header only", std::vector<uint8_t>(good.begin(), good.begin() + 12), false},
      {"nothing", {}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    KVImageBlock icon;
    EXPECT_EQ(DecodeIconBlock(c.bytes, icon), c.taken);
  }
}

TEST_F(LibContentTest, DroppedShapesBecomeANewMasterWhereTheyAreDropped) {
  AddMasters(4);
  Show();
  CKVShape* first = Box({0.0, 0.0, 100.0, 100.0});
  CKVShape* second = Box({200.0, 0.0, 300.0, 50.0});
  // The cases build on each other. The first drop falls past the four masters and is appended at
  // index 4. The second lands on the third master and takes index 2, which moves the later ones
  // up. The third finds six masters and is appended at index 6.
  const struct {
    const char* what;
    std::vector<CKVPaint*> shapes;
    QPoint point;
    int index;  // where the new master stands
    bool group;
  } cases[] = {
      {"below the last master", {first}, IconCentre(3, 2), 4, false},
      {"on the third master", {first}, IconCentre(2, 0), 2, false},
      {"two shapes grouped", {first, second}, IconCentre(4, 2), 6, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const int32_t before = m_library.GetMasterCount();
    std::unique_ptr<QMimeData> data = ShapesData(c.shapes);
    ASSERT_TRUE(m_window->OnDropData(*data, KVDropEffect::Move, {c.point.x(), c.point.y()}));
    ASSERT_EQ(m_library.GetMasterCount(), before + 1);
    CKVMasterObject* added = m_library.GetMaster(c.index);
    EXPECT_EQ(m_bar->GetSelectedItem(), added);
    ASSERT_NE(added->GetContent(), nullptr);
    CKVGroup* group = added->GetContent()->AsGroup();
    // A single shape becomes the master's content as it is, while two shapes are wrapped in a
    // group.
    EXPECT_EQ(group != nullptr, c.group);
    if (group != nullptr) {
      EXPECT_EQ(group->GetPaintCount(), 2);
      // The group is the box round both shapes: 300 wide, 100 high, centred between them.
      EXPECT_DOUBLE_EQ(group->GetWidthCell().GetDouble(), 300.0);
      EXPECT_DOUBLE_EQ(group->GetHeightCell().GetDouble(), 100.0);
    }
  }
  EXPECT_TRUE(m_library.IsModified());
}

TEST_F(LibContentTest, ADropThatYieldsNoShapeOrIsMarkedForDrawingsAddsNothing) {
  AddMasters(2);
  Show();
  KVDragInfo info;
  info.kind = kDragKindObjects;
  // The flag is written into the encoded block at its offset, since EncodeDragInfo is given no
  // flags.
  std::vector<uint8_t> notForLibraries = EncodeDragInfo(info);
  notForLibraries[kDragInfoFlagsOffset] = 1;
  const struct {
    const char* what;
    QByteArray objects;
    std::vector<uint8_t> descriptor;
  } cases[] = {
      {"damaged objects", QByteArray("not an object set"), {}},
      {"truncated objects", QByteArray(40, '\x01'), {}},
      {"marked not for libraries", QByteArray("x"), notForLibraries},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    QMimeData data;
    data.setData(LibMime(kClipFormatObject), c.objects);
    if (!c.descriptor.empty()) {
      data.setData(LibMime(kClipFormatDragInfo),
                   QByteArray(reinterpret_cast<const char*>(c.descriptor.data()), static_cast<qsizetype>(c.descriptor.size())));
    }
    const auto descriptor = LibContentBlock(data, kClipFormatDragInfo);
    // The marked case carries only one byte of objects, so the count of masters below could not
    // tell which of the two stopped the drop. The refusal is therefore checked on the descriptor
    // itself.
    if (!c.descriptor.empty()) EXPECT_FALSE(m_window->CanAcceptDrop({10, 10}, &descriptor, nullptr));
    m_window->OnDropData(data, KVDropEffect::Move, IconCentre(3, 0).x() == 0 ? POINT{0, 0} : POINT{139, 19});
    // The count is what matters here: whatever the drop made of the bytes, the two masters must
    // still be the only ones.
    EXPECT_EQ(m_library.GetMasterCount(), 2);
  }
}

TEST_F(LibContentTest, ADragEnteringOffersMoveOrCopyAndShowsTheIconUntilItLeaves) {
  AddMasters(2);
  Show();
  KVDragInfo info;
  info.kind = kDragKindObjects;
  info.name = u"Dragged";
  const std::vector<uint8_t> plain = EncodeDragInfo(info);
  std::vector<uint8_t> notForLibraries = plain;
  notForLibraries[kDragInfoFlagsOffset] = 1;
  const std::vector<uint8_t> icon = EncodeIconBlock(LibContentSolidIcon(0xFF336699));
  auto bytes = [](const std::vector<uint8_t>& block) {
    return QByteArray(reinterpret_cast<const char*>(block.data()), static_cast<qsizetype>(block.size()));
  };
  // The presence of objects is enough for an offer, so a drag without a descriptor is still a
  // Move. Ctrl turns the offer into Copy, and the mark in the descriptor overrides both. The
  // picture needs an offer as well as an icon: the marked case brings an icon and still shows
  // none.
  const struct {
    const char* what;
    const std::vector<uint8_t>* descriptor;
    bool withIcon, ctrl;
    KVDropEffect effect;
    bool image;
  } cases[] = {
      {"shapes with their icon", &plain, true, false, KVDropEffect::Move, true},
      {"shapes with Ctrl", &plain, false, true, KVDropEffect::Copy, false},
      {"no descriptor", nullptr, true, false, KVDropEffect::Move, true},
      {"marked not for libraries", &notForLibraries, true, false, KVDropEffect::None, false},
      {"marked, with Ctrl", &notForLibraries, false, true, KVDropEffect::None, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    QMimeData data;
    // These bytes are not a readable object set. The drag is offered an effect all the same, so
    // entering goes by the format being there and the content counts only at the drop.
    data.setData(LibMime(kClipFormatObject), QByteArray("objects"));
    if (c.descriptor != nullptr) data.setData(LibMime(kClipFormatDragInfo), bytes(*c.descriptor));
    if (c.withIcon) data.setData(LibMime(kClipFormatObjectIcon), bytes(icon));
    const qsizetype windows = QApplication::topLevelWidgets().size();
    EXPECT_EQ(m_window->OnDragEnterData(data, c.ctrl, {20, 20}), c.effect);
    EXPECT_EQ(m_window->GetDragImage().IsActive(), c.image);
    // The picture stays inside the content window: a window of its own under the pointer would be
    // the system drag's target, and its going mid-drag ends the program.
    EXPECT_EQ(QApplication::topLevelWidgets().size(), windows);
    if (c.image) {
      // The first cell less its inset (2 at the sides and bottom, 3 at the top), the icon inside.
      EXPECT_EQ(m_window->GetDragImage().Image().size(), QSize(34, 33));
      // The point is the middle of the picture, whose size comes from the 38 x 38 cell: 38 - 2 - 2
      // = 34 wide and 38 - 3 - 2 = 33 high.
      EXPECT_EQ(m_window->GetDragImage().Image().pixel(17, 16) | 0xFF000000, 0xFF336699u);
    }
    m_window->OnDragLeaveData();
    EXPECT_FALSE(m_window->GetDragImage().IsActive());
  }
}

// A drag out of a content window handed to a target window as the system would.
TEST_F(LibContentTest, AMasterDraggedWithinItsLibraryMovesAndElsewhereOrWithCtrlIsCopied) {
  CLibContentWindow otherWindow(m_bar.get());
  otherWindow.resize(200, 150);
  const struct {
    const char* what;
    bool ownLibrary, ctrl;
    // A moved master ends at the index of the cell it was dropped on. Going down, A dropped on C
    // therefore stands after it (B, C, A, D). Going up, D dropped on A stands before it (D, A, B,
    // C). An empty cell means the end of the list.
    int from;
    QPoint to;
    std::vector<std::u16string> names;  // of the library the drop lands in
  } cases[] = {
      {"down onto the third", true, false, 0, IconCentre(2, 0), {u"Master B", u"Master C", u"Master A", u"Master D"}},
      {"up onto the first", true, false, 3, IconCentre(0, 0), {u"Master D", u"Master A", u"Master B", u"Master C"}},
      {"below the last", true, false, 1, IconCentre(0, 2), {u"Master A", u"Master C", u"Master D", u"Master B"}},
      {"onto itself", true, false, 2, IconCentre(2, 0), {u"Master A", u"Master B", u"Master C", u"Master D"}},
      {"with Ctrl", true, true, 1, IconCentre(4, 0), {u"Master A", u"Master B", u"Master C", u"Master D", u"Master B"}},
      {"into another library", false, false, 1, IconCentre(0, 0), {u"Master B", u"Other"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    while (m_library.GetMasterCount() > 0) m_library.RemoveMaster(m_library.GetMaster(0));
    while (m_other.GetMasterCount() > 0) m_other.RemoveMaster(m_other.GetMaster(0));
    // The libraries were emptied above, so each case starts from the same four masters and does
    // not depend on the result of the one before.
    m_bar->SelectLibrary(&m_library, true);
    AddMasters(4);
    AddMaster(m_other, u"Other");
    Show();
    CLibContentWindow* target = m_window.get();
    CLibraryBar otherBar;
    if (!c.ownLibrary) {
      otherBar.AppendLibrary(&m_other);
      otherBar.SelectLibrary(&m_other, false);
      target = new CLibContentWindow(&otherBar);
      target->resize(200, 150);
      target->show();
      ASSERT_TRUE(QTest::qWaitForWindowExposed(target));
    }
    // The drop is carried out inside the source's drag, before its mouse move returns, and the
    // returned action tells the source whether it was a move or a copy. The lambda refers to
    // locals of this pass, so the next pass must replace it before it drags.
    SetLibDragLoop([&](QDrag& drag) {
      const KVDropEffect effect = c.ctrl ? KVDropEffect::Copy : KVDropEffect::Move;
      target->OnDropData(*drag.mimeData(), effect, {c.to.x(), c.to.y()});
      return c.ctrl ? Qt::CopyAction : Qt::MoveAction;
    });
    const QPoint press = IconCentre(c.from, 0);
    QTest::mousePress(m_window.get(), Qt::LeftButton, Qt::NoModifier, press);
    // Eight pixels are past the limit of five, so the whole drag and drop runs within this move
    // and the release only ends the press.
    QTest::mouseMove(m_window.get(), press + QPoint(0, 8));
    QTest::mouseRelease(m_window.get(), Qt::LeftButton, Qt::NoModifier, press + QPoint(0, 8));
    CKVLibrary& landed = c.ownLibrary ? m_library : m_other;
    std::vector<std::u16string> names;
    for (int32_t i = 0; i < landed.GetMasterCount(); ++i) names.push_back(landed.GetMaster(i)->GetName());
    EXPECT_EQ(names, c.names);
    if (!c.ownLibrary) {
      // The effect handed to the target was Move, so it is the change of library that makes this a
      // copy.
      EXPECT_EQ(m_library.GetMasterCount(), 4) << "the source library keeps its master";
      // The target was built on otherBar, a local of this pass, and so must be deleted before the
      // bar goes out of scope.
      delete target;
    }
  }
  (void)otherWindow;
}

TEST_F(LibContentTest, CopyPutsTheMastersFormatsOnTheClipboardAndNothingWithoutAMaster) {
  AddMasters(2);
  // This master never gets any content, so it has no objects to copy although it belongs to the
  // library.
  CKVMasterObject* empty = m_library.AddMaster(std::make_unique<CKVMasterObject>());
  const struct {
    const char* what;
    CKVLibrary* library;
    CKVMasterObject* master;
    bool copied;
  } cases[] = {
      {"a master", &m_library, m_library.GetMaster(1), true},
      {"no master selected", &m_library, nullptr, false},
      {"no library", nullptr, m_library.GetMaster(0), false},
      {"a master without content", &m_library, empty, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Clearing first ensures that objects found afterwards come from this call and not from the
    // case before, which matters most for the cases that must copy nothing.
    QGuiApplication::clipboard()->clear();
    EXPECT_EQ(CLibContentWindow::TransferLibraryItem(c.library, c.master, false), c.copied);
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    // The clipboard may return no data object at all, so the pointer is tested before the format.
    const bool hasObjects = data != nullptr && data->hasFormat(LibMime(kClipFormatObject));
    EXPECT_EQ(hasObjects, c.copied);
    if (!hasObjects) continue;
    KVDragInfo info;
    int32_t flags = 0;
    ASSERT_TRUE(ReadDroppedDragInfo(LibContentBlock(*data, kClipFormatDragInfo), info, flags));
    EXPECT_EQ(info.itemId, c.master->GetId());
    EXPECT_TRUE(data->hasFormat(LibMime(kClipFormatObjectIcon)));
  }
  // The clipboard outlives the test, so it is emptied to keep these masters from reaching a later
  // one.
  QGuiApplication::clipboard()->clear();
}

TEST_F(LibContentTest, ADoubleClickWithNoDrawingViewPlacesNothing) {
  AddMasters(2);
  Show();
  QTest::mouseDClick(m_window.get(), Qt::LeftButton, Qt::NoModifier, IconCentre(0, 0));
  // SetUp set the placement view to null. There is a master under the point, so the missing view
  // is what makes the call return false.
  EXPECT_FALSE(m_window->PlaceMasterInView({IconCentre(0, 0).x(), IconCentre(0, 0).y()}));
}

}  // namespace
