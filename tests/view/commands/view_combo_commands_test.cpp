// The zoom and style combo boxes of the tool bars as a user works them: a choice or a typed text
// sets the view's zoom (a text that is no zoom is refused with its message), a chosen style
// becomes the document's current style and styles the selection in one undoable step, and the
// idle update shows the view's zoom and the document's styles in every box of the command.
#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "model/cells/formulas/formula.h"
#include "model/cells/objects/commands/command_history.h"
#include "model/document/containers/style.h"
#include "shell/frame/base_frame.h"
#include "shell/toolbars/styles_combo.h"
#include "shell/toolbars/zoom_combo.h"
#include "tests/support/document_bytes.h"
#include "tests/view/support/recorded_cmd_ui.h"
#include "tests/view/support/view_clipboard_fixture.h"
#include "tests/view/support/view_fixture.h"
#include "toolkit/bars/tool_bar.h"
#include "toolkit/buttons/combo_box_button.h"
#include "toolkit/command_window.h"
#include "view/commands/combo_commands.h"

namespace {

constexpr uint32_t kComboUndo = 57643;
constexpr uint32_t kComboRedo = 57644;
// A COLORREF keeps red in its lowest byte and blue above green; with only the green byte set, the
// value reads the same in either byte order.
constexpr COLORREF kGreenStyleFill = 0x00C000;

// The main frame's part in this: the bars' commands and updates go to the active view.
class ViewComboHost : public QWidget, public CKVSCommandTarget {
 public:
  bool OnCommand(uint32_t id, uint32_t code) override { return view != nullptr && view->OnCommand(id, code); }
  bool OnUpdateCommand(CKVSCmdUI& ui) override { return view != nullptr && view->OnUpdateCommand(ui); }
  // The boxes post their commands as Qt events to the window. DeliverCommandEvent gets the first
  // look, and what it does not take goes on to QWidget so that showing, resizing and focus still
  // work.
  bool event(QEvent* event) override {
    if (DeliverCommandEvent(*this, event)) return true;
    return QWidget::event(event);
  }
  CKalvenView* view = nullptr;
};

// Puts the two combo buttons on bars inside the host window, so that a key press in a box travels
// the whole way: the box posts a command, the host passes it to m_view, and the view changes its
// zoom or m_document. Update() carries state the other way, from the view into the boxes.
class ViewComboCommandsTest : public ViewTest {
 protected:
  void SetUp() override {
    ViewTest::SetUp();
    m_box = AddBox({300, 300, 700, 600});
    m_other = AddBox({1200, 300, 1600, 600});
    auto thin = std::make_unique<CKVStyle>(u"Thin", CKVStyle::kLine);
    auto green = std::make_unique<CKVStyle>(u"Green", CKVStyle::kFill);
    green->fill.SetFillColorRGB(kGreenStyleFill);
    ASSERT_TRUE(m_document.AddStyle(std::move(thin), false));
    ASSERT_TRUE(m_document.AddStyle(std::move(green), false));
    // Drawing the boxes is a change to the document; with the history emptied, the tests start
    // with nothing to undo.
    m_document.GetHistory().Clear();
    OpenView();
    m_hostWindow = std::make_unique<ViewComboHost>();
    m_host = m_hostWindow.get();
    m_host->view = m_view.get();
    m_zoom = PutOnBar(std::make_unique<CZoomComboBoxButton>());
    m_styles = PutOnBar(std::make_unique<CStylesComboBoxButton>());
    m_host->resize(400, 80);
    m_host->show();
    SetZoomComboDocument(nullptr);
    // The factory pointer refers to a member of the fixture, so TearDown has to take it back
    // before the fixture goes.
    SetMessageBoxFactory(&m_messages);
  }
  void TearDown() override {
    SetMessageBoxFactory(nullptr);
    // Destroys the bars and their buttons too, as children of the window, which leaves m_host,
    // m_zoom and m_styles dangling. It goes before the base TearDown because the host points at
    // the view.
    m_hostWindow.reset();
    ViewTest::TearDown();
  }

  // The typed pointer is read before ownership moves on to the base-class pointer handed to
  // InsertButton; it is valid as long as the button lives. No frame lays the bar out here, so its
  // size is computed and set and its buttons are placed by hand, in that order. The expected 0 is
  // the index of the first button on a new bar.
  template <class Button>
  Button* PutOnBar(std::unique_ptr<Button> typed) {
    auto* bar = new CKVSToolBar(m_host);
    bar->CreateEx(kCbrsAlignTop);
    Button* combo = typed.get();
    std::unique_ptr<CKVSToolbarButton> button = std::move(typed);
    EXPECT_EQ(bar->InsertButton(button), 0);
    const SIZE size = bar->CalcFixedLayout(false, true);
    bar->setGeometry(0, 0, size.cx, size.cy);
    bar->PlaceButtons();
    return combo;
  }

  // Call it before working with a box: the update is what fills the list and shows the current
  // entry. The returned record holds what the view said about enabling.
  RecordedCmdUI Update(uint32_t id) {
    RecordedCmdUI ui(id);
    EXPECT_TRUE(m_view->OnUpdateCommand(ui)) << id;
    return ui;
  }

  // Delivers what the boxes posted.
  static void DeliverPosted() {
    // sendPostedEvents hands out queued events only, no timers and no input from the window
    // system. Where the outcome may depend on those, the tests wait with qWaitFor.
    for (int i = 0; i < 3; ++i) QCoreApplication::sendPostedEvents();
  }

  // The user opens the list with the arrow key, steps to entry `index` from the one beside it
  // and takes it with Enter.
  void ChooseWithKey(CKVSToolbarComboBoxButton* combo, int index, Qt::Key step = Qt::Key_Down) {
    QComboBox* box = combo->GetControl();
    // The neighbour the step starts from has to exist: stepping down to `index` needs index - 1,
    // stepping up needs index + 1. Going down to 1, the box is put on 0, the first key opens the
    // list there, the second moves to 1 and Return takes it. A failed ASSERT leaves only this
    // helper, not the test that called it.
    ASSERT_GE(index, step == Qt::Key_Down ? 1 : 0);
    ASSERT_LT(index, box->count() - (step == Qt::Key_Down ? 0 : 1));
    box->setCurrentIndex(step == Qt::Key_Down ? index - 1 : index + 1);
    QTest::keyClick(box, step);
    ASSERT_TRUE(box->view()->isVisible()) << "the arrow key opens the list";
    QTest::keyClick(box->view(), step);
    QTest::keyClick(box->view(), Qt::Key_Return);
    DeliverPosted();
  }

  // Sends key presses one by one, because setting the text directly would bypass the completion of
  // typed names. Without a Return the text is only an edit and the zoom stays.
  void TypeIntoZoom(const char* text) {
    QComboBox* box = m_zoom->GetControl();
    box->lineEdit()->clear();
    QTest::keyClicks(box, text);
  }

  std::vector<std::u16string> ItemsOf(CKVSToolbarComboBoxButton* combo) const {
    std::vector<std::u16string> items;
    for (int i = 0; i < combo->GetControl()->count(); ++i) {
      items.push_back(combo->GetControl()->itemText(i).toStdU16String());
    }
    return items;
  }

  static bool FillFollowsStyle(CKVShape* shape) {
    const KVFormula* formula = shape->GetFillPart().color.GetFormula();
    return formula != nullptr && formula->IsStyleReference();
  }

  std::unique_ptr<ViewComboHost> m_hostWindow;
  ViewComboHost* m_host = nullptr;
  CKVShape* m_box = nullptr;
  CKVShape* m_other = nullptr;
  CZoomComboBoxButton* m_zoom = nullptr;
  CStylesComboBoxButton* m_styles = nullptr;
  ClipboardViewMessages m_messages;
};

class ViewZoomComboTest;

struct ViewZoomComboCase {
  const char* name;
  // The zooms the view goes through before the choice; the last is the current one.
  std::vector<double> zoomsBefore;
  std::function<void(ViewZoomComboTest&)> choose;
  double expected;
};

// The lambdas in the case table are not members of the fixture, so the protected helpers they call
// are made public here.
class ViewZoomComboTest : public ViewComboCommandsTest, public ::testing::WithParamInterface<ViewZoomComboCase> {
 public:
  using ViewComboCommandsTest::ChooseWithKey;
  using ViewComboCommandsTest::TypeIntoZoom;
  CKVSToolbarComboBoxButton* ZoomBox() { return m_zoom; }
};

// GoogleTest finds this by the parameter's type and prints the name; without it a failure would
// show the raw bytes of the struct.
void PrintTo(const ViewZoomComboCase& c, std::ostream* out) { *out << c.name; }

TEST_P(ViewZoomComboTest, TheChoiceOrTheTypedTextSetsTheZoom) {
  const ViewZoomComboCase& c = GetParam();
  // Each call also makes the zoom before it the previous one. For the Last case 2.0 and then 0.5
  // are set, so choosing Last has to return to 2.0.
  for (double zoom : c.zoomsBefore) m_view->ZoomTo(zoom);
  Update(kCommandZoomCombo);
  c.choose(*this);
  DeliverPosted();
  EXPECT_DOUBLE_EQ(m_view->GetZoom(), c.expected);
}

// Indices count from the top of the list: 1 is 200% and 7 is Last. The typed 12 begins the entry
// 125%; completing it would give 1.25 instead of 0.12.
const ViewZoomComboCase kViewZoomComboCases[] = {
    {"ListEntry", {1.0}, [](ViewZoomComboTest& t) { t.ChooseWithKey(t.ZoomBox(), 1); }, 2.0},
    {"TypedNumberWithoutPercentSign", {1.0},
     [](ViewZoomComboTest& t) {
       t.TypeIntoZoom("150");
       QTest::keyClick(t.ZoomBox()->GetControl(), Qt::Key_Return);
     },
     1.5},
    {"TypedNumberThatBeginsAListEntry", {1.0},
     [](ViewZoomComboTest& t) {
       t.TypeIntoZoom("12");
       QTest::keyClick(t.ZoomBox()->GetControl(), Qt::Key_Return);
     },
     0.12},
    {"TypedTextOfAListEntry", {1.0},
     [](ViewZoomComboTest& t) {
       t.TypeIntoZoom("75%");
       QTest::keyClick(t.ZoomBox()->GetControl(), Qt::Key_Return);
     },
     0.75},
    {"EmptyTextIsAHundredPercent", {0.5},
     [](ViewZoomComboTest& t) {
       t.ZoomBox()->GetControl()->lineEdit()->clear();
       QTest::keyClick(t.ZoomBox()->GetControl(), Qt::Key_Return);
     },
     1.0},
    {"LastGoesBackToThePreviousZoom", {2.0, 0.5}, [](ViewZoomComboTest& t) { t.ChooseWithKey(t.ZoomBox(), 7); },
     2.0},
};

INSTANTIATE_TEST_SUITE_P(Choices, ViewZoomComboTest, ::testing::ValuesIn(kViewZoomComboCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ViewComboCommandsTest, ATextThatIsNoZoomIsRefusedWithItsMessageAndTheZoomStays) {
  for (const char* typed : {"abc", "0", "-50%", "%"}) {
    SCOPED_TRACE(typed);
    // The zoom is set to 0.5 and not left at 1.0, so that a refused text wrongly taken as a
    // hundred percent would be noticed.
    m_view->ZoomTo(0.5);
    Update(kCommandZoomCombo);
    m_messages.texts.clear();
    TypeIntoZoom(typed);
    QTest::keyClick(m_zoom->GetControl(), Qt::Key_Return);
    DeliverPosted();
    EXPECT_EQ(m_messages.texts, std::vector<std::string>{"The number is not valid!"});
    EXPECT_DOUBLE_EQ(m_view->GetZoom(), 0.5);
    EXPECT_EQ(m_zoom->GetComboText(), u"50%") << "the box shows the zoom again";
  }
}

TEST_F(ViewComboCommandsTest, ATypedNameIsCompletedFromTheListAndANumberIsNot) {
  Update(kCommandZoomCombo);
  struct CompletionCase {
    const char* typed;
    const char16_t* shown;
    int selectionStart;  // -1: nothing highlighted
  };
  // The typed letters stay in front and the rest is highlighted: w gives Width with the selection
  // from 1. LA takes over the spelling of the entry. A 1 would fit 150%, 125% and 100%, but digits
  // are left as typed.
  for (const CompletionCase& c : {CompletionCase{"w", u"Width", 1}, CompletionCase{"p", u"Page", 1},
                                  CompletionCase{"LA", u"Last", 2}, CompletionCase{"1", u"1", -1},
                                  CompletionCase{"x", u"x", -1}}) {
    SCOPED_TRACE(c.typed);
    TypeIntoZoom(c.typed);
    QLineEdit* edit = m_zoom->GetControl()->lineEdit();
    EXPECT_EQ(edit->text().toStdU16String(), c.shown);
    EXPECT_EQ(edit->selectionStart(), c.selectionStart);
  }
  // The completed part is replaced by the next key; Enter takes the completed name.
  TypeIntoZoom("wi");
  EXPECT_EQ(m_zoom->GetControl()->lineEdit()->text(), QStringLiteral("Width"));
  QTest::keyClick(m_zoom->GetControl(), Qt::Key_Return);
  DeliverPosted();
  EXPECT_NE(m_view->GetZoom(), 1.0) << "the page width is no 100 %";
}

TEST_F(ViewComboCommandsTest, TheArrowKeysOpenAClosedListWithoutMovingAndEditKeysEditTheField) {
  Update(kCommandZoomCombo);
  QComboBox* box = m_zoom->GetControl();
  ASSERT_EQ(box->currentIndex(), 4);
  QTest::keyClick(box->lineEdit(), Qt::Key_Down);
  EXPECT_TRUE(box->view()->isVisible());
  EXPECT_EQ(box->currentIndex(), 4) << "opening moves nothing";
  QTest::keyClick(box->view(), Qt::Key_Escape);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !box->view()->isVisible(); }, 2000));
  DeliverPosted();

  // Alt+Down and Ctrl+Down are not turned into an opening by the routing.
  QTest::keyClick(box->lineEdit(), Qt::Key_Down, Qt::ControlModifier);
  EXPECT_FALSE(box->view()->isVisible());

  TypeIntoZoom("150");
  // From 150 the Backspace takes the 0, Home moves to the front and Delete takes the 1, which
  // leaves 5. A key routed to the list instead would leave a different text.
  QTest::keyClick(box->lineEdit(), Qt::Key_Backspace);
  QTest::keyClick(box->lineEdit(), Qt::Key_Home);
  QTest::keyClick(box->lineEdit(), Qt::Key_Delete);
  EXPECT_EQ(box->lineEdit()->text(), QStringLiteral("5"));
}

TEST_F(ViewComboCommandsTest, TypingAloneLeavesTheZoomAndPageFitsTheWholePage) {
  Update(kCommandZoomCombo);
  TypeIntoZoom("300");
  DeliverPosted();
  EXPECT_DOUBLE_EQ(m_view->GetZoom(), 1.0) << "an edit is no choice";

  ChooseWithKey(m_zoom, 8);
  ASSERT_EQ(m_zoom->GetComboText(), u"Page");
  const RECT page = m_view->GetPageRectDevice();
  const RECT client = m_view->GetClientRectDevice();
  EXPECT_LT(m_view->GetZoom(), 1.0);
  EXPECT_GE(page.left, client.left);
  EXPECT_GE(page.top, client.top);
  EXPECT_LE(page.right, client.right);
  EXPECT_LE(page.bottom, client.bottom);
}

TEST_F(ViewComboCommandsTest, TheUpdateFillsTheZoomListAndShowsTheZoomUnlessTheUserTypes) {
  const RecordedCmdUI first = Update(kCommandZoomCombo);
  EXPECT_EQ(first.enabled, 1);
  const std::vector<std::u16string> list = {u"400%", u"200%", u"150%", u"125%", u"100%",
                                            u"75%",  u"50%",  u"Last", u"Page", u"Width"};
  EXPECT_EQ(ItemsOf(m_zoom), list);
  EXPECT_EQ(m_zoom->GetControl()->currentIndex(), 4);

  struct ShownZoomCase {
    double zoom;
    const char16_t* text;
    int index;
  };
  // A zoom of 0.333 is shown in whole percent, as 33%, and has no entry, so the index is -1 while
  // the text is still set.
  for (const ShownZoomCase& c : {ShownZoomCase{1.5, u"150%", 2}, ShownZoomCase{0.333, u"33%", -1},
                                 ShownZoomCase{0.5, u"50%", 6}}) {
    SCOPED_TRACE(c.zoom);
    m_view->ZoomTo(c.zoom);
    Update(kCommandZoomCombo);
    EXPECT_EQ(m_zoom->GetComboText(), c.text);
    EXPECT_EQ(m_zoom->GetControl()->currentIndex(), c.index);
    EXPECT_EQ(ItemsOf(m_zoom).size(), list.size()) << "the list stays as it is";
  }

  // While the box has the focus the user's text stays.
  m_host->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(m_host));
  m_zoom->GetControl()->setFocus();
  ASSERT_TRUE(QTest::qWaitFor([&] { return CKVSToolbarComboBoxButton::AnyComboHasFocus(); }, 2000));
  TypeIntoZoom("2");
  m_view->ZoomTo(2.0);
  Update(kCommandZoomCombo);
  // The zoom is 2.0 by now and the box would show 200%; the half-typed 2 is left alone until the
  // focus has gone.
  EXPECT_EQ(m_zoom->GetComboText(), u"2");
  m_view->setFocus();
  m_host->setFocus();
  m_zoom->GetControl()->clearFocus();
  ASSERT_TRUE(QTest::qWaitFor([&] { return !CKVSToolbarComboBoxButton::AnyComboHasFocus(); }, 2000));
  Update(kCommandZoomCombo);
  EXPECT_EQ(m_zoom->GetComboText(), u"200%");
}

// A window that edits one group, as the zoom list sees its kind.
class ViewGroupKindFrame : public CBaseFrame {
 public:
  ViewGroupKindFrame() : CBaseFrame(nullptr) {}
  int GetViewKind() const override { return kViewKindGroupEditing; }
};

TEST_F(ViewComboCommandsTest, AGroupEditingWindowOffersGroupInsteadOfPage) {
  ViewGroupKindFrame frame;
  auto* groupView = new CKalvenView;
  frame.SetView(groupView);
  groupView->SetDocument(&m_document);
  RecordedCmdUI ui(kCommandZoomCombo);
  ASSERT_TRUE(groupView->OnUpdateCommand(ui));
  // The group view updates the same box, though it is not the host's view: the update reaches
  // boxes by their command. Entry 8 therefore takes the wording of the view updated last.
  EXPECT_EQ(ItemsOf(m_zoom)[8], u"Group");
  // Back in the drawing window of the same document.
  Update(kCommandZoomCombo);
  EXPECT_EQ(ItemsOf(m_zoom)[8], u"Page");
}

TEST_F(ViewComboCommandsTest, TheUpdateListsTheDocumentsStylesWithTheCurrentOneChosen) {
  const RecordedCmdUI ui = Update(kCommandStyleCombo);
  EXPECT_EQ(ui.enabled, 1);
  EXPECT_EQ(ItemsOf(m_styles), (std::vector<std::u16string>{u"No Style", u"Normal", u"Thin", u"Green"}));
  EXPECT_EQ(m_styles->GetControl()->currentIndex(), 0) << "no current style";

  m_document.SetCurrentStyleIndex(2, false);
  Update(kCommandStyleCombo);
  // No Style takes entry 0, so a style with index n stands at entry n + 1: Green has index 2 and
  // entry 3.
  EXPECT_EQ(m_styles->GetControl()->currentIndex(), 3);

  // A style added later appears at its place in the list.
  ASSERT_TRUE(m_document.AddStyle(std::make_unique<CKVStyle>(u"Dashed", CKVStyle::kLine), false));
  Update(kCommandStyleCombo);
  EXPECT_EQ(ItemsOf(m_styles), (std::vector<std::u16string>{u"No Style", u"Normal", u"Thin", u"Green", u"Dashed"}));
  EXPECT_EQ(m_styles->GetControl()->currentIndex(), 3);

  CKalvenView empty;
  RecordedCmdUI none(kCommandStyleCombo);
  ASSERT_TRUE(empty.OnUpdateCommand(none));
  EXPECT_EQ(none.enabled, 0) << "no document, no styles";
}

// A style choice from the combo: what it changed, then Undo and Redo.
class ViewStyleComboTest;

// currentBefore and currentAfter are style indices with -1 for none, while the entries chosen from
// the list are one higher.
struct ViewStyleComboCase {
  const char* name;
  int32_t currentBefore;
  std::function<void(ViewStyleComboTest&)> choose;
  int32_t currentAfter;
  bool styled;
};

class ViewStyleComboTest : public ViewComboCommandsTest, public ::testing::WithParamInterface<ViewStyleComboCase> {
 public:
  using ViewComboCommandsTest::ChooseWithKey;
  CKVSToolbarComboBoxButton* StyleBox() { return m_styles; }
};

void PrintTo(const ViewStyleComboCase& c, std::ostream* out) { *out << c.name; }

TEST_P(ViewStyleComboTest, TheStyleBecomesCurrentAndStylesTheSelectionInOneStep) {
  const ViewStyleComboCase& c = GetParam();
  if (c.currentBefore >= 0) {
    // The boxes follow the style already, as a choice made earlier left them.
    m_document.SetCurrentStyleIndex(c.currentBefore, false);
    m_view->AddSelectionEntry(m_box);
    m_view->AddSelectionEntry(m_other);
    Update(kCommandStyleCombo);
    // Applies the style the box shows to both shapes, so the case starts from shapes that follow
    // it. The selection and the history are then cleared to leave only the state, not the steps
    // that led to it.
    m_view->OnStyleComboSelect();
    ASSERT_TRUE(FillFollowsStyle(m_box));
    m_view->ClearSelection();
    m_document.GetHistory().Clear();
  }
  m_view->AddSelectionEntry(m_box);
  m_view->AddSelectionEntry(m_other);
  Update(kCommandStyleCombo);
  const std::vector<uint8_t> before = SaveDocumentToBytes(m_document);
  const int32_t stepsBefore = m_document.GetHistory().GetPosition();

  c.choose(*this);
  // A cancel is known only once the list has closed without a choice.
  ASSERT_TRUE(QTest::qWaitFor([&] { return m_document.GetHistory().GetPosition() != stepsBefore; }, 2000));
  EXPECT_EQ(m_document.GetStyles().GetCurrentIndex(), c.currentAfter);
  for (CKVShape* shape : {m_box, m_other}) {
    EXPECT_EQ(FillFollowsStyle(shape), c.styled);
    if (c.styled) EXPECT_EQ(shape->GetFillPart().GetFillColorRGB(nullptr), kGreenStyleFill);
  }
  EXPECT_EQ(m_document.GetHistory().GetPosition(), stepsBefore + 1) << "one undo step";
  const std::vector<uint8_t> after = SaveDocumentToBytes(m_document);
  // If the choice changed nothing in the saved bytes, the comparisons after Undo and Redo would
  // pass without proving anything.
  ASSERT_NE(DescribeByteDifference(before, after), "") << "the choice changed nothing";

  ASSERT_TRUE(m_view->OnCommand(kComboUndo, 0));
  EXPECT_EQ(DescribeByteDifference(SaveDocumentToBytes(m_document), before), "") << "after Undo";
  ASSERT_TRUE(m_view->OnCommand(kComboRedo, 0));
  EXPECT_EQ(DescribeByteDifference(SaveDocumentToBytes(m_document), after), "") << "after Redo";
}

// Entry 3 is Green, style index 2. Leaving the style starts at entry 1 and steps up to entry 0,
// which means no current style, -1. In the last case Green is put in the box first and Escape
// closes the list; the shown style still counts as chosen.
const ViewStyleComboCase kViewStyleComboCases[] = {
    {"ChosenStyle", -1, [](ViewStyleComboTest& t) { t.ChooseWithKey(t.StyleBox(), 3); }, 2, true},
    {"NoStyleReleasesTheStyle", 2,
     [](ViewStyleComboTest& t) {
       // From "Normal" up to "No Style".
       t.ChooseWithKey(t.StyleBox(), 0, Qt::Key_Up);
     },
     -1, false},
    {"ClosingTheListWithoutAChoiceAppliesTheShownStyle", -1,
     [](ViewStyleComboTest& t) {
       QComboBox* box = t.StyleBox()->GetControl();
       t.StyleBox()->SelectItem(3, false);
       box->showPopup();
       QTest::keyClick(box->view(), Qt::Key_Escape);
     },
     2, true},
};

INSTANTIATE_TEST_SUITE_P(Choices, ViewStyleComboTest, ::testing::ValuesIn(kViewStyleComboCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
