// The scroller strips of a drawing window: the page switcher at the left of the bottom strip
// (spin and page list following the drawing's pages, the page commands on a right click) and
// the scroll bars whose moves reach the window's view.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QMdiArea>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>
#include <string>
#include <utility>
#include <vector>

#include "model/cells/objects/commands/command_history.h"
#include "model/document/containers/containers.h"
#include "model/document/document.h"
#include "shell/base_view.h"
#include "shell/frame/page_frame.h"
#include "shell/frame/page_switcher.h"
#include "shell/frame/scroller_bar.h"
#include "shell/framework/base_document.h"
#include "tests/app/support/app_qt_application.h"
#include "toolkit/menus/popup_menu.h"
#include "toolkit/menus/popup_menu_bar.h"
#include "toolkit/toolkit_context.h"

namespace {

// The main window: it writes down the commands it is sent.
class KVCommandRecordingMain : public CKVSMDIFrameWnd {
 public:
  // Stores the id alone and answers true for whatever id arrives, so a test can compare the whole
  // list and notice a command sent twice or in the wrong order.
  bool OnCommand(uint32_t id, uint32_t code) override {
    commands.push_back(id);
    (void)code;
    return true;
  }
  std::vector<uint32_t> commands;
};

// A drawing view: the page it shows, and the scroll moves it was sent.
class KVPagedView : public CBaseView {
 public:
  // Null until MakePages sets it. Later changes come through the document's ShowPage, or from a
  // test that writes it directly.
  CKVPage* shown = nullptr;
  // Pairs of (horizontal, code) in order of arrival. The position is dropped, so the tests check
  // which moves were sent, not how far they went.
  std::vector<std::pair<bool, int32_t>> scrolls;
  void OnFrameScroll(bool horizontal, int32_t code, int32_t position) override {
    (void)position;
    scrolls.emplace_back(horizontal, code);
  }
};

// A drawing document over a plain model; it notes whether a page was shown inside a user action.
class KVPagedDocument : public CBaseDocument, public KVPageSwitcherDocument {
 public:
  CKVDocument model;
  int shownInAction = 0;
  int shownOutsideAction = 0;

  // Both getters hand out the same model, so the view's document and the switcher read one page
  // list and one command history. The pointer stays owned by this document.
  CKVDocument* GetModelDocument() override { return &model; }
  CKVDocument* GetSwitcherModel() override { return &model; }
  // The cast is unchecked: a view attached to this document has to be a KVPagedView, otherwise
  // reading its shown page is undefined behaviour.
  CKVPage* GetCurrentPage(const CBaseView* view) override { return static_cast<const KVPagedView*>(view)->shown; }
  // The conditional picks which counter to raise, by asking the history whether an action is being
  // recorded at the moment of the call. A caller that opened its action only after this call would
  // raise the outside counter.
  void ShowPage(CBaseView* view, CKVPage* page) override {
    (model.GetHistory().IsRecording() ? shownInAction : shownOutsideAction)++;
    static_cast<KVPagedView*>(view)->shown = page;
  }
};

// Handling one event can post another, so a single pass may leave work behind. Three rounds give
// such follow-up events a chance to run before a test looks at the widgets.
void SettleSwitcherEvents() {
  for (int i = 0; i < 3; ++i) {
    QCoreApplication::sendPostedEvents();
    QApplication::processEvents();
  }
}

class PageSwitcherTest : public ::testing::Test {
 protected:
  // Qt needs its application object before the first widget is built. The view is given to the
  // frame before the frame joins the window's area, and the events are settled so that the tests
  // start from a window that is already laid out.
  void SetUp() override {
    EnsureAppQtApplication();
    m_main = std::make_unique<KVCommandRecordingMain>();
    m_main->resize(900, 700);
    m_main->show();
    m_frame = new CPageFrame(m_main.get());
    m_view = new KVPagedView;
    ASSERT_TRUE(m_frame->OnCreateClient(m_view));
    m_main->Client()->addSubWindow(m_frame);
    m_frame->show();
    SettleSwitcherEvents();
  }
  // Open popups are closed first, while the widgets they belong to still exist. The frame goes
  // before the main window; deleting a child takes it off its parent's list, so the main window
  // does not delete it again. The documents go last, because a view may still refer to them until
  // then.
  void TearDown() override {
    if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
    if (CKVSPopupMenu* menu = ToolkitContext().activePopup) menu->CloseChain();
    SettleSwitcherEvents();
    delete m_frame;
    m_main.reset();
    m_documents.clear();
  }

  // The view shows a new document of `count` pages, named "Page<id>", at page `shown`.
  void MakePages(int count, int shown = 0) {
    // Earlier documents stay in the list until TearDown, so a test may call this repeatedly on the
    // same view. Index -1 appends. The refresh comes last because the switcher has to read the
    // finished page list together with the page set as shown.
    m_documents.push_back(std::make_unique<KVPagedDocument>());
    for (int i = 0; i < count; ++i) Document().model.InsertPage(nullptr, -1, false);
    m_view->AttachToDocument(&Document());
    m_view->shown = Document().model.GetPageAt(shown);
    m_frame->RefreshPageSwitcher();
  }
  // The newest document is the current one. MakePages must have run before this is called, since
  // back() on an empty vector is undefined.
  KVPagedDocument& Document() { return *m_documents.back(); }
  CKVDocument& Model() { return Document().model; }
  PageSwitcher& Switcher() { return *m_frame->GetHorzScroller()->GetPageSwitcher(); }
  CPageCombo& Combo() { return *Switcher().GetCombo(); }
  CPageSpin& Spin() { return *Switcher().GetSpin(); }
  std::vector<std::u16string> EntryNames() {
    std::vector<std::u16string> names;
    for (int i = 0; i < Combo().count(); ++i) names.push_back(Combo().itemText(i).toStdU16String());
    return names;
  }
  // Looked up in the model on each call, so the index follows the page when pages are moved around
  // it.
  int ShownIndex() { return Model().GetPageIndex(m_view->shown); }
  bool ListOpen() { return Combo().view()->isVisible(); }

  std::unique_ptr<KVCommandRecordingMain> m_main;
  // Kept until the window (and its view) is gone.
  std::vector<std::unique_ptr<KVPagedDocument>> m_documents;
  // Plain pointers: the frame is deleted by hand in TearDown, and the view is handed over to the
  // frame in SetUp.
  CPageFrame* m_frame = nullptr;
  KVPagedView* m_view = nullptr;
};

TEST_F(PageSwitcherTest, TheSpinIsEnabledOnlyWithSeveralPagesAndSpansThem) {
  struct SpinCase {
    int pages;
    bool enabled;
    int upper;
  };
  // The upper bound is the last page index, so three pages give 0 to 2, and a single page gives 0
  // to 0 with nothing to step to. The second round puts a longer document on the same view, which
  // also shows that the old entry was replaced and not added to.
  for (const SpinCase& c : {SpinCase{1, false, 0}, SpinCase{3, true, 2}}) {
    SCOPED_TRACE(c.pages);
    MakePages(c.pages);
    EXPECT_EQ(Spin().isEnabled(), c.enabled);
    EXPECT_EQ(Spin().Lower(), 0);
    EXPECT_EQ(Spin().Upper(), c.upper);
    EXPECT_EQ(Combo().count(), c.pages);
    EXPECT_EQ(Combo().currentIndex(), 0);
  }
}

TEST_F(PageSwitcherTest, EachSpinStepTurnsTheViewToTheNextPageInsideAUserAction) {
  MakePages(3);
  struct StepCase {
    QToolButton* button;
    int shown;
  };
  // The last step right has nowhere to go and changes nothing.
  const StepCase steps[] = {{Spin().ForwardButton(), 1}, {Spin().ForwardButton(), 2},
                            {Spin().ForwardButton(), 2}, {Spin().BackButton(), 1}};
  // The three controls are compared after each click, because a step has to move the view, the
  // spin and the list together.
  for (const StepCase& step : steps) {
    QTest::mouseClick(step.button, Qt::LeftButton);
    EXPECT_EQ(ShownIndex(), step.shown);
    EXPECT_EQ(Spin().GetPos(), step.shown);
    EXPECT_EQ(Combo().currentIndex(), step.shown);
  }
  // Four clicks give three page turns: 0 to 1, 1 to 2, and 2 back to 1. The click at the last page
  // must not call ShowPage at all, or this would be 4.
  EXPECT_EQ(Document().shownInAction, 3);
  EXPECT_EQ(Document().shownOutsideAction, 0);
  // The action has to be closed again once the page is shown, otherwise later edits would be
  // recorded into it.
  EXPECT_FALSE(Model().GetHistory().IsRecording());
}

TEST_F(PageSwitcherTest, SpinPositionsOutsideTheListAreIgnored) {
  // Valid positions are 0 and 1. The view starts at 1, so an index of -1 that was wrongly taken as
  // 0 would be seen as a page turn.
  MakePages(2, 1);
  for (int index : {-1, 2, 7}) {
    Switcher().OnSpin(index);
    EXPECT_EQ(ShownIndex(), 1);
    EXPECT_EQ(Spin().GetPos(), 1);
  }
}

TEST_F(PageSwitcherTest, RenamingAPageRewritesOnlyItsEntry) {
  MakePages(3);
  std::vector<int> removed;
  std::vector<int> inserted;
  // Connected after MakePages, so the rows inserted while the list was first filled are not
  // counted.
  QObject::connect(Combo().model(), &QAbstractItemModel::rowsRemoved, [&](const QModelIndex&, int first, int) {
    removed.push_back(first);
  });
  QObject::connect(Combo().model(), &QAbstractItemModel::rowsInserted, [&](const QModelIndex&, int first, int) {
    inserted.push_back(first);
  });
  ASSERT_TRUE(Model().RenamePage(1, u"Floor plan", false));
  m_frame->RefreshPageSwitcher();
  EXPECT_EQ(EntryNames(), (std::vector<std::u16string>{u"Page1", u"Floor plan", u"Page3"}));
  // Exactly one row leaves and one arrives, both at index 1. Rebuilding the whole list would show
  // the same names but record more rows here.
  EXPECT_EQ(removed, std::vector<int>{1});
  EXPECT_EQ(inserted, std::vector<int>{1});
  EXPECT_EQ(Combo().currentIndex(), 0);
}

TEST_F(PageSwitcherTest, TheListFollowsPagesThatMoveComeAndGo) {
  struct ChangeCase {
    const char* label;
    // A plain function pointer is enough, since the lambdas below capture nothing.
    void (*change)(CKVDocument&);
    std::vector<std::u16string> names;
    int selected;  // the view stays on the page it showed (Page2)
  };
  // The selection follows the page, not the row. Moving index 2 to the front turns 1, 2, 3 into 3,
  // 1, 2, so Page2 goes from row 1 to row 2; moving the first page to the end brings it to row 0.
  const ChangeCase cases[] = {
      {"last page to the front", [](CKVDocument& d) { d.MovePage(2, 0, false); }, {u"Page3", u"Page1", u"Page2"}, 2},
      {"first page to the end", [](CKVDocument& d) { d.MovePage(0, 2, false); }, {u"Page2", u"Page3", u"Page1"}, 0},
      {"a page added", [](CKVDocument& d) { d.InsertPage(nullptr, -1, false); },
       {u"Page1", u"Page2", u"Page3", u"Page4"}, 1},
      {"the last page deleted", [](CKVDocument& d) { d.DeletePage(2, false); }, {u"Page1", u"Page2"}, 1},
  };
  for (const ChangeCase& c : cases) {
    SCOPED_TRACE(c.label);
    // A new document for each case, so the changes do not add up and the names start again at
    // Page1.
    MakePages(3, 1);
    c.change(Model());
    m_frame->RefreshPageSwitcher();
    EXPECT_EQ(EntryNames(), c.names);
    EXPECT_EQ(Combo().currentIndex(), c.selected);
    EXPECT_EQ(Spin().GetPos(), c.selected);
    EXPECT_EQ(Spin().Upper(), static_cast<int>(c.names.size()) - 1);
    // The names alone could be right while an entry still carries the id of the page that used to
    // stand in its row, so the ids are compared with the model as well.
    for (int i = 0; i < Combo().count(); ++i)
      EXPECT_EQ(Combo().EntryPageId(i), static_cast<uint32_t>(Model().GetPageAt(i)->GetId()));
  }
}

TEST_F(PageSwitcherTest, KeysInThePageList) {
  struct KeyCase {
    const char* label;
    Qt::Key key;
    bool openFirst;
    bool openAfter;
    int shown;
  };
  // The list's highlighted entry is page 3; the view shows page 1.
  const KeyCase cases[] = {
      {"Enter shows the chosen page", Qt::Key_Return, false, false, 2},
      {"Escape closes the list and shows nothing", Qt::Key_Escape, true, false, 0},
      {"Down opens the closed list instead of stepping", Qt::Key_Down, false, true, 0},
      {"Up opens the closed list instead of stepping", Qt::Key_Up, false, true, 0},
  };
  MakePages(3);
  for (const KeyCase& c : cases) {
    SCOPED_TRACE(c.label);
    // The Enter case leaves page 3 shown, so each round goes back to the first page.
    m_view->shown = Model().GetPageAt(0);
    // Selecting an entry from code must not turn the view: the cases that expect page 0 would fail
    // if it did. Only Enter carries this choice to the view.
    Combo().setCurrentIndex(2);
    if (c.openFirst) Combo().showPopup();
    Combo().setFocus();
    QKeyEvent press(QEvent::KeyPress, c.key, Qt::NoModifier);
    // Sent straight to the combo, so it receives the key even while its open list would normally
    // take the keyboard.
    QApplication::sendEvent(&Combo(), &press);
    SettleSwitcherEvents();
    EXPECT_EQ(ListOpen(), c.openAfter);
    EXPECT_EQ(ShownIndex(), c.shown);
    // The Down and Up cases leave the list open. It is closed here so that the next case starts
    // from the state it names.
    Combo().hidePopup();
    SettleSwitcherEvents();
  }
}

TEST_F(PageSwitcherTest, ARightClickOffersThePageCommandsAndEachChoiceReachesTheMainWindow) {
  MakePages(2);
  struct RowCase {
    std::u16string text;
    uint32_t command;
  };
  const RowCase rows[] = {{u"&Add Page...", 35240},     {u"&Delete Page...", 35241}, {u"R&eorder Pages...", 35243},
                          {u"&Go to Page...", 35244},   {u"Page Proper&ties...", 35245}};
  // The menu is opened afresh for each row, because choosing a row closes it.
  for (const RowCase& row : rows) {
    SCOPED_TRACE(QString::fromStdU16String(row.text).toStdString());
    QTest::mouseClick(&Combo(), Qt::RightButton, {}, QPoint(10, 5));
    SettleSwitcherEvents();
    CKVSPopupMenu* popup = ToolkitContext().activePopup;
    ASSERT_NE(popup, nullptr);
    CKVSPopupMenuBar* bar = popup->GetMenuBar();
    std::vector<std::u16string> texts;
    CKVSToolbarButton* chosen = nullptr;
    for (int r = 0; r < bar->GetCount(); ++r) {
      CKVSToolbarButton* button = bar->GetButton(r);
      // Separators are written as a dash, so one comparison covers the texts, their order and the
      // grouping.
      texts.push_back(button->IsSeparator() ? u"-" : button->m_text);
      if (button->m_text == row.text) chosen = button;
    }
    EXPECT_EQ(texts, (std::vector<std::u16string>{u"&Add Page...", u"&Delete Page...", u"-", u"R&eorder Pages...",
                                                   u"&Go to Page...", u"-", u"Page Proper&ties..."}));
    // An assertion and not an expectation, since the button is dereferenced just below.
    ASSERT_NE(chosen, nullptr);
    // Emptied before the choice, so the comparison sees this round's commands alone and fails if
    // one is sent twice.
    m_main->commands.clear();
    bar->InvokeRow(*chosen);
    SettleSwitcherEvents();
    EXPECT_EQ(m_main->commands, std::vector<uint32_t>{row.command});
    EXPECT_EQ(ToolkitContext().activePopup, nullptr);
  }
  // The list itself did not turn the view.
  EXPECT_EQ(ShownIndex(), 0);
}

TEST_F(PageSwitcherTest, TheBottomStripSharesItsWidthWithTheSwitcherOnlyWhenItHasOne) {
  struct StripCase {
    bool switcher;
    int scrollLeft;
  };
  for (const StripCase& c : {StripCase{false, 0}, StripCase{true, kPageSwitcherLeft + kPageSwitcherWidth}}) {
    SCOPED_TRACE(c.switcher);
    QWidget owner;
    CBasePageFrame bars;
    // The size is set after the strips are created, so the geometry checked below comes from their
    // answer to a resize.
    ASSERT_TRUE(bars.CreatePageBars(&owner, new QWidget, c.switcher));
    owner.resize(640, 400);
    owner.show();
    SettleSwitcherEvents();
    CScrollerBar& strip = *bars.GetHorzScroller();
    const QRect scroll = strip.GetScrollBar()->geometry();
    EXPECT_EQ(scroll.left(), c.scrollLeft);
    // QRect::right() is left plus width minus one, so this holds when the scroll bar reaches the
    // strip's last pixel column.
    EXPECT_EQ(scroll.right(), strip.width() - 1);
    EXPECT_EQ(scroll.top(), 2);
    EXPECT_EQ(scroll.height(), strip.height() - 4);
    EXPECT_EQ(strip.GetPageSwitcher() != nullptr, c.switcher);
    if (c.switcher) {
      // The spin takes the first 36 pixels of the switcher and the list takes the rest, ending at
      // kPageSwitcherLeft + kPageSwitcherWidth, exactly where the scroll bar begins.
      EXPECT_EQ(strip.GetPageSwitcher()->GetSpin()->geometry(), QRect(kPageSwitcherLeft, 2, 36, strip.height() - 4));
      EXPECT_EQ(strip.GetPageSwitcher()->GetCombo()->geometry(),
                QRect(kPageSwitcherLeft + 36, 2, kPageSwitcherWidth - 36, strip.height() - 4));
    }
    // The vertical strip has no switcher whatever the frame asked.
    EXPECT_EQ(bars.GetVertScroller()->GetPageSwitcher(), nullptr);
  }
}

TEST_F(PageSwitcherTest, TheScrollBarsMovesReachTheFramesView) {
  struct ScrollCase {
    const char* label;
    bool horizontal;
    QAbstractSlider::SliderAction action;
    std::vector<std::pair<bool, int32_t>> sent;
  };
  // A step is a finished move, so its code is followed by the end code. A drag sends the tracking
  // code alone, because the thumb has not been released.
  const ScrollCase cases[] = {
      {"a line right", true, QAbstractSlider::SliderSingleStepAdd, {{true, kScrollerLineForward}, {true, kScrollerEnd}}},
      {"a page up", false, QAbstractSlider::SliderPageStepSub, {{false, kScrollerPageBack}, {false, kScrollerEnd}}},
      {"the thumb dragged", false, QAbstractSlider::SliderMove, {{false, kScrollerThumbTrack}}},
  };
  for (const ScrollCase& c : cases) {
    SCOPED_TRACE(c.label);
    m_view->scrolls.clear();
    m_frame->GetScrollBarCtrl(c.horizontal ? Qt::Horizontal : Qt::Vertical)->triggerAction(c.action);
    EXPECT_EQ(m_view->scrolls, c.sent);
  }
}

TEST(PageComboFontTest, SmallerTypeOnDenserScreens) {
  struct FontCase {
    int dpi;
    int points;
  };
  // The change lies between 96 and 120 dots per inch: 96 still gives 8 points and 120 already
  // gives 6.
  for (const FontCase& c : {FontCase{72, 8}, FontCase{96, 8}, FontCase{120, 6}, FontCase{144, 6}}) {
    SCOPED_TRACE(c.dpi);
    EXPECT_EQ(CPageCombo::FontPointSizeFor(c.dpi), c.points);
  }
  // The size follows from the number passed in, but a QFont needs the application object, so it is
  // made sure of before the shared font is asked for.
  EnsureAppQtApplication();
  EXPECT_EQ(CPageCombo::SharedFont().family(), "MS Shell Dlg");
}

}  // namespace
