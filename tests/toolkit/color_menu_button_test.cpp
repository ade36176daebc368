// The colour menu button: its arrow drops down a colour grid, a picked colour runs the button's
// command and shows on every button and bar of that command, the other-colours dialog may
// destroy what opened it, and the button's settings survive the saved tool-bar state.
#include <QApplication>
#include <QCursor>
#include <QPointer>
#include <QTest>
#include <QWidget>

#include "toolkit/archived_object.h"
#include "toolkit/bars/tool_bar.h"
#include "toolkit/colors/color_bar.h"
#include "toolkit/colors/color_bar_host.h"
#include "toolkit/colors/color_button.h"
#include "toolkit/colors/color_menu_button.h"
#include "toolkit/colors/color_popup.h"
#include "toolkit/command_window.h"
#include "toolkit/record_archive.h"
#include "toolkit/toolkit_context.h"
#include "toolkit/workspace/workspace.h"
#include "toolkit_test_environment.h"

namespace {

constexpr uint32_t kFillColorCommand = 0x8410;
constexpr uint32_t kLineColorCommand = 0x8411;
// A COLORREF holds red in its lowest byte, so 0x0000FF is pure red, and 0x808000 has green and
// blue at 128 with no red.
constexpr COLORREF kGridRed = 0x0000FF;
constexpr COLORREF kGridTeal = 0x808000;
constexpr COLORREF kOtherDialogColor = 0x123456;

std::vector<COLORREF> DefaultPalette() {
  std::vector<COLORREF> colors;
  CKVSColorBar::LoadPaletteColors(nullptr, &colors);
  return colors;
}

// Main window of these tests and the receiver of their commands. It records what reaches it, so a
// test can check which command ran, which colour was current then, and whether document colours
// were asked for.
class ColorMenuFrame : public QWidget, public CKVSCommandTarget, public CKVSFrameWnd {
 public:
  bool OnCommand(uint32_t id, uint32_t) override {
    commands.push_back(id);
    // The colour is looked up while the command is being handled. Read after the event it would
    // also be right if the colour had been set too late.
    colorsSeen.push_back(ColorForCommand(id));
    return true;
  }
  bool OnUpdateCommand(CKVSCmdUI& ui) override {
    // Enables whatever command asks, so that a click is not lost on a disabled button.
    ui.Enable(true);
    return true;
  }
  bool event(QEvent* event) override {
    // Commands reach the frame as events. They have to be offered to the command target first, and
    // what it does not take goes on to the ordinary widget handling.
    if (DeliverCommandEvent(*this, event)) return true;
    return QWidget::event(event);
  }
  void OnGetDocumentColors(uint32_t command, std::vector<COLORREF>* colors) override {
    documentRequests.push_back(command);
    // Adds to what the list already holds instead of replacing it.
    colors->insert(colors->end(), documentColors.begin(), documentColors.end());
  }
  std::vector<uint32_t> commands;
  std::vector<COLORREF> colorsSeen;
  std::vector<uint32_t> documentRequests;
  std::vector<COLORREF> documentColors;
};

// Two bars on one frame, each with a button of the same command, so a pick made through one can be
// seen on the other. The other-colours dialog is replaced by answerDialog, which a test sets to
// decide what happens while the dialog would be running.
class ColorMenuButtonTest : public ToolkitTest {
 protected:
  void SetUp() override {
    ToolkitTest::SetUp();
    // Stands in for both dialogs and notes which kind was asked for and with which starting
    // colour. answerDialog is looked up at each call, so a test may replace it after SetUp.
    SetColorDialogOpener([this](QWidget*, COLORREF initial, bool systemDialog, COLORREF* chosen) {
      (systemDialog ? systemDialogsOpened : dialogsOpened).push_back(initial);
      return answerDialog(chosen);
    });
    m_frame = std::make_unique<ColorMenuFrame>();
    m_frame->setGeometry(100, 100, 600, 400);
    m_first = AddBar(0);
    m_second = AddBar(40);
    m_frame->show();
  }
  void TearDown() override {
    // The frame goes first and takes its bars and buttons with it. The opener holds a pointer to
    // this fixture, so it has to be removed before the fixture ends.
    m_frame.reset();
    SetColorDialogOpener(nullptr);
    ToolkitTest::TearDown();
  }
  CKVSToolBar* AddBar(int y) {
    auto* bar = new CKVSToolBar(m_frame.get());
    bar->CreateEx(kCbrsAlignTop);
    std::unique_ptr<CKVSToolbarButton> button = std::make_unique<CKVSColorMenuButton>(kFillColorCommand, u"Fill");
    bar->InsertButton(button);
    // No layout manages the bar, so it is given its own calculated size by hand. PlaceButtons then
    // sets the item rectangles from which the tests work out where to click.
    const SIZE size = bar->CalcFixedLayout(false, true);
    bar->setGeometry(0, y, size.cx, size.cy);
    bar->PlaceButtons();
    return bar;
  }
  // The button is the sole one that AddBar inserts, hence index 0. The result is null if that item
  // is not a colour button.
  static CKVSColorMenuButton* ButtonOf(CKVSToolBar* bar) { return dynamic_cast<CKVSColorMenuButton*>(bar->GetButton(0)); }
  // Clicks the button's arrow, as a user drops the grid down.
  static CKVSColorBar* DropDown(CKVSToolBar* bar) {
    const RECT r = bar->GetItemRect(0);
    // Four pixels inside the right edge lies on the arrow; the same distance from the left edge,
    // used further down, lies on the face.
    const QPoint arrow(r.right - 4, (r.top + r.bottom) / 2);
    // QTest sends its press to the widget without moving the real pointer, so the pointer is put
    // there as well for code that asks where it is.
    QCursor::setPos(bar->mapToGlobal(arrow));
    QTest::mousePress(bar, Qt::LeftButton, Qt::NoModifier, arrow);
    QTest::mouseRelease(bar, Qt::LeftButton, Qt::NoModifier, arrow);
    CKVSPopupMenu* popup = ButtonOf(bar)->GetPopup();
    // Null when nothing dropped down or when the pop-up holds something other than a colour grid,
    // so callers check the result before using it.
    return popup != nullptr ? dynamic_cast<CKVSColorBar*>(popup->GetMenuBar()) : nullptr;
  }
  static void ClickCell(CKVSColorBar* grid, int index) {
    const RECT r = grid->GetItemRect(index);
    QTest::mouseClick(grid, Qt::LeftButton, Qt::NoModifier, QPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2));
  }
  static int OtherButtonIndex(CKVSColorBar* grid) {
    // The position depends on how many cells come before the button, so it is found by its flag
    // and not by a fixed index.
    for (int i = 0; i < grid->GetCount(); ++i) {
      if (grid->Cell(i) != nullptr && grid->Cell(i)->m_other) return i;
    }
    return -1;
  }
  // A torn-off colour bar of the command on the frame.
  std::unique_ptr<CKVSColorBar> TornOffBar(uint32_t command) {
    // A torn-off bar is made from an existing grid. This one serves as the model for the copy and
    // is gone when the function returns, so the copy has to stand on its own.
    CKVSColorBar source(nullptr, DefaultPalette(), kKVSAutomaticColor, nullptr, nullptr, nullptr,
                        {}, 0, 0, 0, 0, command);
    auto bar = std::make_unique<CKVSColorBar>(source, command);
    EXPECT_TRUE(bar->Create(m_frame.get(), kCbrsAlignTop | kCbrsFloating, 0xE900, nullptr, 0, 0, 0));
    return bar;
  }
  // Lets the closed pop-ups go, as the event loop would.
  static void LetClosedWindowsGo() {
    // Objects released with deleteLater wait for a DeferredDelete event, which processEvents does
    // not deliver when called straight from a test. Sending it explicitly destroys the closed
    // windows now, and the QPointers to them become null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();
  }

  std::unique_ptr<ColorMenuFrame> m_frame;
  // Plain pointers, so a test that deletes a bar also sets its pointer to null. A deleted child
  // leaves its parent's list, so the frame does not delete it a second time.
  CKVSToolBar* m_first = nullptr;   // owned by the frame
  CKVSToolBar* m_second = nullptr;  // owned by the frame
  std::vector<COLORREF> dialogsOpened;
  std::vector<COLORREF> systemDialogsOpened;
  // By default the dialog is cancelled and the chosen colour is not written.
  std::function<bool(COLORREF*)> answerDialog = [](COLORREF*) { return false; };
};

TEST_F(ColorMenuButtonTest, APickedColourRunsTheCommandAndShowsOnEveryButtonAndBarOfIt) {
  const std::unique_ptr<CKVSColorBar> tornOff = TornOffBar(kFillColorCommand);
  // A bar of another command as the counterpart: the pick must reach controls by command and leave
  // this one at automatic.
  const std::unique_ptr<CKVSColorBar> otherCommand = TornOffBar(kLineColorCommand);
  CKVSColorBar* grid = DropDown(m_first);
  ASSERT_NE(grid, nullptr);
  EXPECT_TRUE(ButtonOf(m_first)->IsDroppedDown());
  EXPECT_EQ(grid->Palette(), DefaultPalette());
  EXPECT_EQ(grid->GetColor(), kKVSAutomaticColor);
  EXPECT_EQ(grid->GetCommandId(), kFillColorCommand);
  // Becomes null by itself when the pop-up is destroyed, which the wait below uses to see that the
  // grid has really gone.
  QPointer<CKVSPopupMenu> popup = ButtonOf(m_first)->GetPopup();

  ClickCell(grid, 13);  // pure red in the default palette
  // The command and the end of the pop-up both come through the event loop, so they are waited
  // for, at most two seconds, instead of being checked straight after the click.
  ASSERT_TRUE(QTest::qWaitFor([&] { return !m_frame->commands.empty() && popup == nullptr; }, 2000));
  EXPECT_EQ(m_frame->commands, std::vector<uint32_t>{kFillColorCommand});
  // The handler reads the colour of its command, already set.
  EXPECT_EQ(m_frame->colorsSeen, std::vector<COLORREF>{kGridRed});
  EXPECT_EQ(ButtonOf(m_first)->GetColor(), kGridRed);
  EXPECT_EQ(ButtonOf(m_second)->GetColor(), kGridRed);
  EXPECT_EQ(tornOff->GetColor(), kGridRed);
  EXPECT_EQ(otherCommand->GetColor(), kKVSAutomaticColor);

  // The other button's next grid starts at the colour picked in the first.
  CKVSColorBar* next = DropDown(m_second);
  ASSERT_NE(next, nullptr);
  EXPECT_EQ(next->GetColor(), kGridRed);
}

TEST_F(ColorMenuButtonTest, AClickOnTheFaceRunsTheCommandWithTheCurrentColourAndDropsNothing) {
  // The second argument shares the colour with the other controls of the command; false, used
  // further down, changes this button alone.
  ButtonOf(m_first)->SetColor(kGridTeal, true);
  const RECT r = m_first->GetItemRect(0);
  const QPoint face(r.left + 4, (r.top + r.bottom) / 2);
  QCursor::setPos(m_first->mapToGlobal(face));
  QTest::mouseClick(m_first, Qt::LeftButton, Qt::NoModifier, face);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !m_frame->commands.empty(); }, 2000));
  EXPECT_EQ(m_frame->colorsSeen, std::vector<COLORREF>{kGridTeal});
  EXPECT_FALSE(ButtonOf(m_first)->IsDroppedDown());
  EXPECT_EQ(ButtonOf(m_first)->GetPopup(), nullptr);
}

TEST_F(ColorMenuButtonTest, AButtonMadeLaterOrCopiedStartsWithTheColourOfItsCommand) {
  ButtonOf(m_first)->SetColor(kGridTeal, true);
  const CKVSColorMenuButton later(kFillColorCommand, u"Fill");
  // The new button is given no colour, so it must have found the one in use for its command. The
  // button of the other command below starts at automatic.
  EXPECT_EQ(later.GetColor(), kGridTeal);
  const CKVSColorMenuButton otherCommand(kLineColorCommand, u"Line");
  EXPECT_EQ(otherCommand.GetColor(), kKVSAutomaticColor);

  const std::vector<COLORREF> two{kGridRed, kGridTeal};
  CKVSColorMenuButton source(kLineColorCommand, u"Line", &two);
  source.EnableAutomaticButton(u"Automatic", 0x00FF00);
  // False here asks for the system's dialog, which the copy has to carry over as
  // m_useSystemDialog.
  source.EnableOtherButton(u"More Colors...", false);
  source.m_columnsDockedVertically = 2;
  source.SetColor(kGridRed, false);
  // Made without the palette and the settings of the source, so the values checked below can be
  // attributed to CopyFrom.
  CKVSColorMenuButton copy(kLineColorCommand, u"Line");
  copy.CopyFrom(source);
  const KVSColorBarSettings settings = copy.MakeBarSettings({});
  EXPECT_EQ(settings.palette, (std::vector<COLORREF>{kGridRed, kGridTeal}));
  EXPECT_EQ(settings.current, kGridRed);
  EXPECT_EQ(settings.automaticText, u"Automatic");
  EXPECT_EQ(settings.automaticColor, 0x00FF00u);
  EXPECT_EQ(settings.otherText, u"More Colors...");
  EXPECT_EQ(settings.columnsDockedVertically, 2);
  EXPECT_TRUE(copy.m_useSystemDialog);
}

TEST_F(ColorMenuButtonTest, TheFrameIsAskedForDocumentColoursOnlyWhenTheButtonShowsThem) {
  m_frame->documentColors = {kGridTeal, kGridRed};
  struct DocumentCase {
    const char* name;
    bool show;
    std::vector<uint32_t> requests;
    std::vector<COLORREF> colors;
    std::u16string caption;
  };
  const DocumentCase cases[] = {
      {"off", false, {}, {}, u""},
      {"on", true, {kFillColorCommand}, {kGridTeal, kGridRed}, u"Document colours"},
  };
  // Both cases use the same button, so the list of requests is emptied first. With the display
  // off, the frame must not be asked and the caption must stay empty, although a caption was
  // given.
  for (const DocumentCase& c : cases) {
    SCOPED_TRACE(c.name);
    m_frame->documentRequests.clear();
    ButtonOf(m_first)->EnableDocumentColors(u"Document colours", c.show);
    CKVSColorBar* grid = DropDown(m_first);
    ASSERT_NE(grid, nullptr);
    auto* popup = dynamic_cast<CColorPopup*>(ButtonOf(m_first)->GetPopup());
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(m_frame->documentRequests, c.requests);
    EXPECT_EQ(popup->Settings().documentColors, c.colors);
    EXPECT_EQ(grid->DocumentCaption(), c.caption);
    // The old grid must be closed and destroyed before the next pass, so that its DropDown builds
    // a new one with the new settings.
    ButtonOf(m_first)->ClosePopup();
    LetClosedWindowsGo();
  }
}

TEST_F(ColorMenuButtonTest, NoGridDropsDownWhileTheBarsAreCustomised) {
  ToolkitContext().bars.customizeMode = true;
  // Called directly instead of by a click, to see the refusal in the return value. The same call
  // succeeds below once the mode is off, so the refusal comes from the mode and not from the
  // button.
  EXPECT_FALSE(ButtonOf(m_first)->OpenPopupMenu(m_first));
  LetClosedWindowsGo();
  EXPECT_FALSE(ButtonOf(m_first)->IsDroppedDown());
  ToolkitContext().bars.customizeMode = false;
  EXPECT_TRUE(ButtonOf(m_first)->OpenPopupMenu(m_first));
  ASSERT_NE(ButtonOf(m_first)->GetPopup(), nullptr);
  EXPECT_NE(dynamic_cast<CKVSColorBar*>(ButtonOf(m_first)->GetPopup()->GetMenuBar()), nullptr);
}

TEST_F(ColorMenuButtonTest, DestroyingTheOpenerWhileTheGridIsOpenLeavesAClickHarmless) {
  CKVSColorBar* grid = DropDown(m_first);
  ASSERT_NE(grid, nullptr);
  QPointer<CKVSPopupMenu> popup = ButtonOf(m_first)->GetPopup();
  // Takes the button that opened the grid along with the bar. The pop-up is expected to live on,
  // which the check after it confirms before the click is sent.
  delete m_first;
  m_first = nullptr;
  ASSERT_NE(popup, nullptr);
  ClickCell(grid, 13);
  LetClosedWindowsGo();
  EXPECT_EQ(popup, nullptr);
  // The click still closes the pop-up, but with its button gone there is nobody to run the command
  // for, and the colour of the remaining button stays automatic.
  EXPECT_TRUE(m_frame->commands.empty());
  EXPECT_EQ(ButtonOf(m_second)->GetColor(), kKVSAutomaticColor);
}

// What the other-colours dialog does while it runs, and what the user then sees.
struct OtherColorCase {
  const char* name;
  bool useToolkitDialog;
  bool ok;
  bool destroyOpener;
  bool closePopup;
  std::vector<uint32_t> commands;
  COLORREF colorAfter;
};

TEST_F(ColorMenuButtonTest, TheOtherColoursDialogMayPickCancelOrDestroyWhatOpenedIt) {
  const OtherColorCase cases[] = {
      {"toolkit dialog, OK", true, true, false, false, {kFillColorCommand}, kOtherDialogColor},
      {"common dialog, OK", false, true, false, false, {kFillColorCommand}, kOtherDialogColor},
      {"cancelled", true, false, false, false, {}, kGridTeal},
      {"its loop destroys the opening bar", true, true, true, false, {}, kGridTeal},
      {"its loop closes the pop-up", true, true, false, true, {}, kGridTeal},
  };
  for (const OtherColorCase& c : cases) {
    SCOPED_TRACE(c.name);
    m_frame->commands.clear();
    dialogsOpened.clear();
    systemDialogsOpened.clear();
    // The case that destroys the opener leaves no first bar, so the case after it gets a new one.
    if (m_first == nullptr) m_first = AddBar(0);
    // Shared with the second button too, which undoes the colour left there by an earlier accepted
    // case.
    ButtonOf(m_first)->SetColor(kGridTeal, true);
    ButtonOf(m_first)->EnableOtherButton(u"More Colors...", c.useToolkitDialog);
    CKVSColorBar* grid = DropDown(m_first);
    ASSERT_NE(grid, nullptr);
    QPointer<CKVSPopupMenu> popup = ButtonOf(m_first)->GetPopup();
    answerDialog = [&](COLORREF* chosen) {
      // The grid must be hidden before the dialog runs, though it still exists at this point.
      EXPECT_FALSE(popup->isVisible());
      if (c.destroyOpener) {
        delete m_first;
        m_first = nullptr;
      }
      if (c.closePopup) {
        // Closing alone would leave the window waiting for deletion. The call after it destroys
        // the pop-up while the click on its cell is still being handled, which is the hard moment
        // this case is about.
        popup->CloseChain();
        LetClosedWindowsGo();
      }
      *chosen = kOtherDialogColor;
      return c.ok;
    };
    ClickCell(grid, OtherButtonIndex(grid));
    LetClosedWindowsGo();
    EXPECT_EQ(popup, nullptr);
    // One opening of the right kind, starting at the button's teal. The conditional picks the list
    // that belongs to the dialog asked for.
    EXPECT_EQ(c.useToolkitDialog ? dialogsOpened : systemDialogsOpened, std::vector<COLORREF>{kGridTeal});
    EXPECT_EQ(m_frame->commands, c.commands);
    // Read from the second button because the first may have been deleted; an accepted colour is
    // shared by command and must show here as well.
    EXPECT_EQ(ButtonOf(m_second)->GetColor(), c.colorAfter);
  }
}

TEST_F(ColorMenuButtonTest, AMenuItemShowsItsTextAndEveryPlaceShowsTheArrow) {
  CKVSColorMenuButton* button = ButtonOf(m_first);
  EXPECT_TRUE(button->m_showArrow);
  EXPECT_FALSE(button->m_isMenuItem);
  CKVSColorBar* grid = DropDown(m_second);
  ASSERT_NE(grid, nullptr);
  CKVSColorMenuButton row(kLineColorCommand, u"Line");
  // A pop-up grid as parent turns the button into a menu row with its text shown. Taking the
  // parent away afterwards must clear the pointer and keep the arrow.
  row.OnParentBarChanged(grid);
  EXPECT_TRUE(row.m_isMenuItem);
  EXPECT_TRUE(row.m_showText);
  EXPECT_TRUE(row.m_showArrow);
  row.OnParentBarChanged(nullptr);
  EXPECT_TRUE(row.m_showArrow);
  EXPECT_EQ(row.m_parentBar, nullptr);
}

TEST_F(ColorMenuButtonTest, ATearOffIsBuiltFromTheGridForTheButtonsCommandAndTitled) {
  ButtonOf(m_first)->SetColor(kGridTeal, true);
  ASSERT_NE(DropDown(m_first), nullptr);
  auto* popup = dynamic_cast<CColorPopup*>(ButtonOf(m_first)->GetPopup());
  ASSERT_NE(popup, nullptr);
  std::unique_ptr<CKVSToolBar> bar = popup->CreateTearOffBar(m_frame.get(), 0x9100, u"Fill Colour");
  ASSERT_NE(bar, nullptr);
  auto* tornOff = dynamic_cast<CKVSColorBar*>(bar.get());
  ASSERT_NE(tornOff, nullptr);
  EXPECT_TRUE(tornOff->IsTearOff());
  EXPECT_EQ(tornOff->GetCommandId(), kFillColorCommand);
  EXPECT_EQ(tornOff->GetColor(), kGridTeal);
  EXPECT_EQ(bar->windowTitle(), QString("Fill Colour"));
  // The change comes from the other bar's button, so the torn-off bar can learn of it only through
  // the command they share.
  ButtonOf(m_second)->SetColor(kGridRed, true);
  EXPECT_EQ(tornOff->GetColor(), kGridRed);
}

// The class is stored in front of the object, so the loader can create the right type from the
// bytes without being told which one it is.
std::vector<uint8_t> StoredWithClass(const CKVSColorMenuButton& button) {
  CKVSRecordWriter writer;
  StoreObjectWithClass(writer, button);
  return writer.Bytes();
}

std::unique_ptr<CKVSObject> LoadedWithClass(const std::vector<uint8_t>& bytes) {
  CKVSRecordReader reader(bytes.data(), bytes.size());
  // The reader works directly on the caller's bytes, and loading is finished before it goes out of
  // scope. The object comes back as its base type, so callers cast it with a check.
  return LoadObjectWithClass(reader, ToolbarButtonClasses());
}

struct VersionCase {
  const char* name;
  bool workspace;
  int32_t major;
  int32_t minor;
  int docked;  // both docked-geometry fields after the round trip
};

TEST_F(ColorMenuButtonTest, SavedStateGivesTheSettingsBackAndTheDockedGeometryFromVersion4_71) {
  // The two fields need major 4 and minor 71 or later. 4.71 keeps the 3 and 4.70 gives -1. 3.80
  // gives -1 as well, which shows that the minor number does not count on its own. In the last
  // case there is no workspace, so its version numbers are not used.
  const VersionCase cases[] = {
      {"saved by this version", true, 4, 74, 3},
      {"minor 71", true, 4, 71, 3},
      {"minor 70", true, 4, 70, -1},
      {"major 3", true, 3, 80, -1},
      {"no workspace", false, 4, 74, -1},
  };
  for (const VersionCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Made before saving and kept until after loading, because both look at the stored version. It
    // is not passed to them: its existence is enough. It ends with each pass, which leaves the
    // last case without one.
    std::unique_ptr<CKVSWorkspace> workspace;
    if (c.workspace) {
      workspace = std::make_unique<CKVSWorkspace>();
      workspace->SetStoredVersion(c.major, c.minor);
    }
    // Black is 0 and is included to show that it is kept as an ordinary palette entry.
    const std::vector<COLORREF> three{kGridRed, kGridTeal, 0};
    CKVSColorMenuButton saved(kLineColorCommand, u"Line", &three);
    saved.m_columns = 3;
    saved.m_columnsDockedVertically = 3;
    saved.m_rowsDockedHorizontally = 3;
    saved.EnableAutomaticButton(u"Automatic", 0x00FF00);
    saved.EnableOtherButton(u"More Colors...");
    saved.EnableDocumentColors(u"Document colours");
    std::unique_ptr<CKVSObject> object = LoadedWithClass(StoredWithClass(saved));
    auto* loaded = dynamic_cast<CKVSColorMenuButton*>(object.get());
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->m_commandId, kLineColorCommand);
    EXPECT_EQ(loaded->m_palette, saved.m_palette);
    EXPECT_EQ(loaded->m_columns, 3);
    EXPECT_EQ(loaded->m_columnsDockedVertically, c.docked);
    EXPECT_EQ(loaded->m_rowsDockedHorizontally, c.docked);
    EXPECT_TRUE(loaded->m_showAutomatic && loaded->m_showOther && loaded->m_showDocumentColors);
    EXPECT_EQ(loaded->m_automaticText, u"Automatic");
    EXPECT_EQ(loaded->m_otherText, u"More Colors...");
    EXPECT_EQ(loaded->m_documentCaption, u"Document colours");
    EXPECT_EQ(loaded->m_automaticColor, 0x00FF00u);
    EXPECT_FALSE(loaded->m_useSystemDialog);
  }
}

TEST_F(ColorMenuButtonTest, ALoadedButtonTakesTheColourOfALiveButtonOfItsCommand) {
  // The button saved here is a temporary and is gone after this line, so it cannot be the live
  // button that supplies the colour later.
  const std::vector<uint8_t> bytes = StoredWithClass(CKVSColorMenuButton(kFillColorCommand, u"Fill"));
  // Set after the bytes were written and not shared, so teal can come neither from the record nor
  // from a broadcast, but must be found on the second button during loading.
  ButtonOf(m_second)->SetColor(kGridTeal, false);
  std::unique_ptr<CKVSObject> object = LoadedWithClass(bytes);
  EXPECT_EQ(dynamic_cast<CKVSColorMenuButton&>(*object).GetColor(), kGridTeal);
}

TEST_F(ColorMenuButtonTest, ADamagedRecordIsRefusedWithoutAllocatingItsClaims) {
  const std::vector<uint8_t> bytes = StoredWithClass(CKVSColorMenuButton(kFillColorCommand, u"Fill"));
  // Tries each length from empty to one byte short, so the cut falls inside every part of the
  // record, including between a count and the elements it announces. Each must end in
  // KVSRecordError and not in a partly filled button.
  for (size_t cut = 0; cut < bytes.size(); ++cut) {
    const std::vector<uint8_t> shorter(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(cut));
    EXPECT_THROW(LoadedWithClass(shorter), KVSRecordError) << "cut at " << cut;
  }
}

}  // namespace

namespace {

struct StripCase {
  const char* name;
  RECT rect;
  bool horizontal;
  bool menuItem;
  uint32_t style;
  bool clickedOnArrow;
  COLORREF color;
  COLORREF automatic;
  // Written as left, top, right, bottom, in the form the recording port uses, so it can be joined
  // to the fill text that is searched for.
  const char* strip;  // where the strip lies
  bool filled;
};

TEST_F(ColorMenuButtonTest, TheFaceShowsTheColourInAStripUnderTheImage) {
  RegisterToolkitBitmap(930, MakeButtonStrip(2));
  CKVSButtonImages images;
  ASSERT_TRUE(images.Load(930, false));
  ASSERT_TRUE(images.PrepareDraw());
  // Gives the command the second of the two images registered above. The face needs an image
  // because the strip is placed in relation to it.
  ToolkitContext().commandImages.SetCommandImage(kLineColorCommand, 1, false);
  const RECT bar{0, 0, 35, 22};
  // A pressed face moves the strip by one pixel right and down, from 4,15,18,20 to 5,16,19,21, but
  // a press on the arrow leaves it in place. On a vertical bar the strip stands upright at the
  // right of the image. An automatic colour without a value and a disabled button get no fill.
  const StripCase cases[] = {
      {"horizontal bar", bar, true, false, 0, false, kGridRed, 0, "4,15,18,20", true},
      {"pressed", bar, true, false, kTbbsPressed, false, kGridRed, 0, "5,16,19,21", true},
      {"pressed by its arrow", bar, true, false, kTbbsPressed, true, kGridRed, 0, "4,15,18,20", true},
      {"vertical bar", {0, 0, 23, 35}, false, false, 0, false, kGridRed, 0, "16,4,21,17", true},
      {"menu row", {0, 0, 100, 20}, true, true, 0, false, kGridRed, 0, "3,14,17,18", true},
      {"automatic shows its colour", bar, true, false, 0, false, kKVSAutomaticColor, kGridTeal, "4,15,18,20", true},
      {"automatic without a colour", bar, true, false, 0, false, kKVSAutomaticColor, kKVSAutomaticColor,
       "4,15,18,20", false},
      {"disabled", bar, true, false, kTbbsDisabled, false, kGridRed, 0, "4,15,18,20", false},
  };
  for (const StripCase& c : cases) {
    SCOPED_TRACE(c.name);
    CKVSColorMenuButton button(kLineColorCommand, u"Line");
    button.OnParentBarChanged(nullptr);
    // Written after OnParentBarChanged, which can change m_isMenuItem itself, as it does for a
    // button put into a grid.
    button.m_isMenuItem = c.menuItem;
    button.m_style = c.style;
    button.m_clickedOnArrow = c.clickedOnArrow;
    button.m_automaticColor = c.automatic;
    button.SetColor(c.color, false);
    BarRecordingPort port;
    button.Draw(port, c.rect, &images, c.horizontal, false, false, true, true);
    // The automatic marker stands for m_automaticColor. When that is the marker too, there is no
    // colour to draw, and the search below is for a fill that must be absent.
    const COLORREF shown = c.color != kKVSAutomaticColor ? c.color : c.automatic;
    EXPECT_EQ(port.Has("Fill " + BarRecordingPort::Hex(shown) + " " + c.strip), c.filled);
  }
}

}  // namespace
