// The program's combo buttons on the tool bars: where start-up puts them (and a saved layout
// brings them back), what their lists hold before any view fills them (sizes, styles), the small
// combo functions, and the keys a user types into a combo of the running main window, which stay
// in the box.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>

#include "model/base/app_strings.h"
#include "model/document/containers/style.h"
#include "shell/toolbars/combo_functions.h"
#include "shell/toolbars/font_name_combo.h"
#include "shell/toolbars/font_size_combo.h"
#include "shell/toolbars/styles_combo.h"
#include "shell/toolbars/zoom_combo.h"
#include "tests/app/support/main_window_fixture.h"
#include "toolkit/bars/tool_bar.h"
#include "toolkit/controls/common_combo_box.h"

namespace {

class ToolbarComboTest : public ::testing::Test {
 protected:
  void SetUp() override {
    EnsureAppQtApplication();
    ResetToolkitContext();
    m_host = std::make_unique<QWidget>();
  }
  void TearDown() override {
    m_host.reset();
    ResetToolkitContext();
  }

  template <class Button>
  Button* PutOnBar(std::unique_ptr<Button> typed) {
    auto* bar = new CKVSToolBar(m_host.get());
    bar->CreateEx(kCbrsAlignTop);
    Button* combo = typed.get();
    std::unique_ptr<CKVSToolbarButton> button = std::move(typed);
    EXPECT_EQ(bar->InsertButton(button), 0);
    const SIZE size = bar->CalcFixedLayout(false, true);
    bar->setGeometry(0, 0, size.cx, size.cy);
    bar->PlaceButtons();
    return combo;
  }

  static std::vector<std::u16string> ItemsOf(const QComboBox& box) {
    std::vector<std::u16string> items;
    for (int i = 0; i < box.count(); ++i) items.push_back(box.itemText(i).toStdU16String());
    return items;
  }

  std::unique_ptr<QWidget> m_host;
};

TEST(ZoomComboWidthTest, GrowsHalfAPixelForEveryDotAboveNinetySix) {
  struct Case {
    int dpi;
    int width;
  };
  for (const Case& c : {Case{72, 70}, Case{96, 70}, Case{97, 70}, Case{120, 82}, Case{144, 94}}) {
    EXPECT_EQ(ZoomComboWidth(c.dpi), c.width) << c.dpi;
  }
}

TEST_F(ToolbarComboTest, TheSizeListShowsAStandardSizeSelectedAndAnyOtherInTheField) {
  CFontSizeComboBoxButton* sizes = PutOnBar(std::make_unique<CFontSizeComboBoxButton>());
  QComboBox* box = sizes->GetControl();
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(ItemsOf(*box), (std::vector<std::u16string>{u"6", u"8", u"9", u"10", u"11", u"12", u"14", u"16", u"18",
                                                         u"20", u"22", u"24", u"26", u"28", u"36", u"48", u"72"}));
  EXPECT_EQ(box->currentIndex(), -1) << "a new box shows no size";
  struct Case {
    int32_t size;
    int index;
    const char16_t* field;
  };
  for (const Case& c : {Case{12, 5, u"12"}, Case{13, -1, u"13"}, Case{-1, -1, u""}, Case{72, 16, u"72"}}) {
    SCOPED_TRACE(c.size);
    sizes->FillFontSizeList(c.size);
    EXPECT_EQ(box->count(), 17);
    EXPECT_EQ(box->currentIndex(), c.index);
    EXPECT_EQ(box->currentText().toStdU16String(), c.field);
  }
}

TEST_F(ToolbarComboTest, TheStylesListFollowsTheListItIsGivenAndANewBoxWaitsForTheNextUpdate) {
  CStylesComboBoxButton* styles = PutOnBar(std::make_unique<CStylesComboBoxButton>());
  QComboBox* box = styles->GetControl();
  EXPECT_EQ(box->count(), 0);
  EXPECT_EQ(GetStylesComboList(), nullptr);

  CKVStyleList list;
  UpdateStylesComboButtons(&list);
  EXPECT_EQ(ItemsOf(*box), std::vector<std::u16string>{u"No Style"});
  EXPECT_EQ(box->currentIndex(), 0) << "no current style";
  EXPECT_EQ(styles->GetItemData(0), kNoStyleItemData);

  list.Append(std::make_unique<CKVStyle>(u"Thin", CKVStyle::kLine));
  list.Append(std::make_unique<CKVStyle>(u"Green", CKVStyle::kFill));
  list.SetCurrentIndex(1);
  UpdateStylesComboButtons(&list);
  EXPECT_EQ(ItemsOf(*box), (std::vector<std::u16string>{u"No Style", u"Thin", u"Green"}));
  EXPECT_EQ(box->currentIndex(), 2);
  EXPECT_EQ(GetStylesComboList(), &list);

  // The current style moves: only the selection follows; a value no item carries moves nothing.
  UpdateComboButtonValue(kCommandStyleCombo, 0);
  EXPECT_EQ(box->currentIndex(), 1);
  UpdateComboButtonValue(kCommandStyleCombo, 7);
  EXPECT_EQ(box->currentIndex(), 1);

  UpdateStylesComboButtons(nullptr);
  EXPECT_EQ(box->count(), 0) << "no document, no styles";
  EXPECT_EQ(GetStylesComboList(), nullptr);
}

TEST_F(ToolbarComboTest, TheComboFunctionsReadAndChooseAsAUserSees) {
  QComboBox editable(m_host.get());
  editable.setEditable(true);
  editable.addItem(QStringLiteral("100%"), 4);
  editable.addItem(QStringLiteral("Page"), 8);
  SelectComboText(&editable, u"Page");
  EXPECT_EQ(editable.currentIndex(), 1);
  EXPECT_EQ(GetComboText(&editable), u"Page");
  SelectComboText(&editable, u"33%");
  EXPECT_EQ(editable.currentIndex(), -1) << "a text no item has is shown, not chosen";
  EXPECT_EQ(GetComboText(&editable), u"33%");

  SelectComboItemByData(&editable, 8);
  EXPECT_EQ(editable.currentIndex(), 1);
  SelectComboItemByData(&editable, 5);
  EXPECT_EQ(editable.currentIndex(), -1);
  QComboBox empty(m_host.get());
  SelectComboItemByData(&empty, 0);
  EXPECT_EQ(empty.currentIndex(), -1);

  EXPECT_EQ(GetComboText(nullptr), u"");
  SelectComboText(nullptr, u"x");
  SelectComboItemByData(nullptr, 1);
}

TEST_F(ToolbarComboTest, TheArrowKeysOpenTheListOfABoxWithoutEditField) {
  CStylesComboBoxButton* styles = PutOnBar(std::make_unique<CStylesComboBoxButton>());
  CKVStyleList list;
  list.Append(std::make_unique<CKVStyle>(u"Thin", CKVStyle::kLine));
  UpdateStylesComboButtons(&list);
  QComboBox* box = styles->GetControl();
  m_host->show();
  QTest::keyClick(box, Qt::Key_Down, Qt::ControlModifier);
  EXPECT_FALSE(box->view()->isVisible()) << "Ctrl+Down is no opening";
  QTest::keyClick(box, Qt::Key_Delete);
  EXPECT_EQ(box->count(), 2) << "Delete removes nothing from a list";
  box->setCurrentIndex(0);
  const int before = box->currentIndex();
  QTest::keyClick(box, Qt::Key_Down);
  EXPECT_TRUE(box->view()->isVisible());
  EXPECT_EQ(box->currentIndex(), before);
  box->hidePopup();
  UpdateStylesComboButtons(nullptr);
}

using ToolbarComboMainWindowTest = MainWindowTest;

class ComboStateUI : public CKVSCmdUI {
 public:
  using CKVSCmdUI::CKVSCmdUI;
  void Enable(bool on) override { enabled = on ? 1 : 0; }
  int enabled = -1;
};

TEST_F(ToolbarComboMainWindowTest, StartUpPutsTheCombosOnTheirBarsAndTheirKeysStayInTheBox) {
  std::unique_ptr<CKalvenstromApp> app = Start();
  ASSERT_TRUE(started);
  CSplashWnd::HideSplashScreen();
  struct Placement {
    uint32_t command;
    const char* className;
    int32_t barCaption;  // the application text of the bar's title
  };
  for (const Placement& p : {Placement{kCommandZoomCombo, "CZoomComboBoxButton", 403},
                             Placement{kCommandFontNameCombo, "CFontNameComboBoxButton", 412},
                             Placement{kCommandFontSizeCombo, "CFontSizeComboBoxButton", 412},
                             Placement{kCommandStyleCombo, "CStylesComboBoxButton", 404}}) {
    SCOPED_TRACE(p.className);
    std::vector<CKVSToolbarButton*> buttons;
    ASSERT_EQ(CKVSToolBar::GetCommandButtons(p.command, &buttons), 1);
    EXPECT_EQ(buttons[0]->GetClassName(), p.className);
    auto* combo = dynamic_cast<CKVSToolbarComboBoxButton*>(buttons[0]);
    ASSERT_NE(combo, nullptr);
    ASSERT_NE(combo->GetControl(), nullptr);
    EXPECT_EQ(combo->GetControl()->parentWidget()->windowTitle().toStdU16String(), GetAppString(p.barCaption));
  }

  // With no document window the application answers the combo commands: all disabled, and the
  // styles a closed document left are gone.
  CKVStyleList closed;
  UpdateStylesComboButtons(&closed);
  for (uint32_t command : {kCommandZoomCombo, kCommandFontNameCombo, kCommandFontSizeCombo, kCommandStyleCombo}) {
    ComboStateUI ui(command);
    EXPECT_TRUE(app->OnCmdMsg(command, &ui)) << command;
    EXPECT_EQ(ui.enabled, 0) << command;
  }
  EXPECT_EQ(GetStylesComboList(), nullptr);
  EXPECT_EQ(CKVSToolbarComboBoxButton::FindForCommand(kCommandStyleCombo)->GetControl()->count(), 0);

  // A document window whose view would take Delete ahead of the accelerators.
  CMainFrame* frame = app->GetMainFrame();
  QTest::keyClick(frame, Qt::Key_N, Qt::ControlModifier);
  QTest::keyRelease(frame, Qt::Key_Control);
  Drain();
  CBaseFrame* child = GetActiveChildFrame();
  ASSERT_NE(child, nullptr);
  auto* view = dynamic_cast<KVTextTestView*>(child->GetActiveFrameView());
  ASSERT_NE(view, nullptr);
  view->claimKey = Qt::Key_Delete;

  QLineEdit* edit = CKVSToolbarComboBoxButton::FindForCommand(kCommandZoomCombo)->GetControl()->lineEdit();
  ASSERT_NE(edit, nullptr);
  // This window's view is no drawing, so the idle update disables the combo; a drawing's keeps
  // it enabled, which the keys below stand for.
  CKVSToolbarComboBoxButton::FindForCommand(kCommandZoomCombo)->GetControl()->setEnabled(true);
  edit->clear();
  QTest::keyClicks(edit, "150");
  QTest::keyClick(edit, Qt::Key_Backspace);
  QTest::keyClick(edit, Qt::Key_Home);
  QTest::keyClick(edit, Qt::Key_Delete);
  EXPECT_EQ(edit->text(), QStringLiteral("5"));
  EXPECT_EQ(view->claimed, 0) << "the drawing never saw Delete";
  view->claimKey = 0;
  ShutDown(app);

  // The layout saved at shut-down holds the combos by class name and reads back with them.
  boxes.asked.clear();
  app = Start();
  ASSERT_TRUE(started);
  for (const KVMessageBoxRequest& box : boxes.asked) EXPECT_FALSE(box.text.starts_with(u"These bars could not be read"));
  ASSERT_NE(CKVSToolbarComboBoxButton::FindForCommand(kCommandZoomCombo), nullptr);
  EXPECT_EQ(CKVSToolbarComboBoxButton::FindForCommand(kCommandZoomCombo)->GetClassName(), "CZoomComboBoxButton");
  ShutDown(app);
}

}  // namespace
