// The property sheet that sits inside a dialog: its tabs and pages keep to its size, its tabs
// switch pages (unless a page refuses to be left), and its own keys reach the dialog.
#include <memory>
#include <vector>

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QTabBar>
#include <QTest>

#include "toolkit/controls/property_sheet_ctrl.h"
#include "toolkit_test_environment.h"

namespace {

class SheetDialog : public QWidget, public CKVSCommandTarget {
 public:
  bool OnCommand(uint32_t id, uint32_t) override {
    commands.push_back(id);
    return true;
  }
  std::vector<uint32_t> commands;
};

class SheetPage : public QWidget, public CKVSSheetPageHooks {
 public:
  SheetPage() { field = new QLineEdit(this); }
  bool OnSetActive() override {
    ++activations;
    return true;
  }
  bool OnKillActive() override { return mayLeave; }
  QLineEdit* field;  // owned by the page
  int activations = 0;
  bool mayLeave = true;
};

class PropertySheetCtrlTest : public ToolkitTest {
 protected:
  void SetUp() override {
    ToolkitTest::SetUp();
    m_dialog = std::make_unique<SheetDialog>();
    m_dialog->resize(400, 300);
    m_sheet = new CPropertySheetCtrl(u"", m_dialog.get());
    m_standard = new SheetPage;
    m_custom = new SheetPage;
    m_sheet->AddPage(m_standard, u"Standard");
    m_sheet->AddPage(m_custom, u"Custom");
    m_sheet->setGeometry(10, 10, 300, 200);
    ASSERT_TRUE(m_sheet->Create());
    m_dialog->show();
    QApplication::processEvents();
  }
  void TearDown() override {
    m_dialog.reset();
    ToolkitTest::TearDown();
  }
  void ClickTab(int index) {
    QTabBar* tabs = m_sheet->GetTabBar();
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(index).center());
    QApplication::processEvents();
  }

  std::unique_ptr<SheetDialog> m_dialog;
  CPropertySheetCtrl* m_sheet = nullptr;  // owned by the dialog
  SheetPage* m_standard = nullptr;        // owned by the sheet
  SheetPage* m_custom = nullptr;          // owned by the sheet
};

TEST_F(PropertySheetCtrlTest, TabsAndEveryPageKeepToTheSheetsSize) {
  const int pageTop = m_standard->y();
  ASSERT_GT(pageTop, 0);
  struct Size {
    int width, height;
  };
  for (const Size size : {Size{300, 200}, Size{420, 260}, Size{180, 120}}) {
    SCOPED_TRACE(size.width);
    m_sheet->resize(size.width, size.height);
    QApplication::processEvents();
    EXPECT_EQ(m_sheet->GetTabControl()->geometry(), QRect(0, 0, size.width, size.height));
    for (SheetPage* page : {m_standard, m_custom}) {
      EXPECT_EQ(page->geometry(),
                QRect(kSheetEdge, pageTop, size.width - 3 * kSheetEdge, size.height - pageTop - kSheetEdge));
    }
  }
  // The sheet itself stays where the dialog put it.
  EXPECT_EQ(m_sheet->pos(), QPoint(10, 10));
}

TEST_F(PropertySheetCtrlTest, ATabShowsItsPageUnlessTheShownPageRefusesToGo) {
  EXPECT_EQ(m_sheet->GetActiveIndex(), 0);
  EXPECT_TRUE(m_standard->isVisible());
  EXPECT_FALSE(m_custom->isVisible());

  ClickTab(1);
  EXPECT_EQ(m_sheet->GetActiveIndex(), 1);
  EXPECT_TRUE(m_custom->isVisible());
  EXPECT_FALSE(m_standard->isVisible());
  EXPECT_EQ(m_custom->activations, 1);

  m_custom->mayLeave = false;
  ClickTab(0);
  EXPECT_EQ(m_sheet->GetActiveIndex(), 1);
  EXPECT_EQ(m_sheet->GetTabBar()->currentIndex(), 1);
  EXPECT_TRUE(m_custom->isVisible());
  EXPECT_FALSE(m_sheet->SetActivePage(0));

  m_custom->mayLeave = true;
  EXPECT_TRUE(m_sheet->SetActivePage(0));
  EXPECT_EQ(m_sheet->GetTabBar()->currentIndex(), 0);
  EXPECT_TRUE(m_standard->isVisible());
  EXPECT_FALSE(m_sheet->SetActivePage(5));
}

TEST_F(PropertySheetCtrlTest, AKeyOfTheSheetsTableBecomesACommandAndOtherKeysReachThePage) {
  constexpr uint16_t kKeyK = 'K';
  m_sheet->SetAccelerators({KVSAccel{kAccelVirtKey | kAccelControl, 0, kKeyK, 700}});
  m_standard->field->setFocus();
  QTest::keyClick(m_standard->field, Qt::Key_K, Qt::ControlModifier);
  QTest::keyClick(m_standard->field, Qt::Key_K);
  QApplication::processEvents();
  EXPECT_EQ(m_dialog->commands, std::vector<uint32_t>{700});
  EXPECT_EQ(m_standard->field->text(), QStringLiteral("k"));

  // Keys outside the sheet are not the sheet's.
  QLineEdit outside(m_dialog.get());
  outside.show();
  QTest::keyClick(&outside, Qt::Key_K, Qt::ControlModifier);
  QApplication::processEvents();
  EXPECT_EQ(m_dialog->commands.size(), 1u);
}

TEST_F(PropertySheetCtrlTest, AnAutoDeletingSheetGoesWithItsWindowAndAnotherStays) {
  for (const bool autoDelete : {false, true}) {
    SCOPED_TRACE(autoDelete);
    QPointer<CPropertySheetCtrl> sheet = new CPropertySheetCtrl(u"", m_dialog.get());
    sheet->SetAutoDelete(autoDelete);
    sheet->Create();
    sheet->DestroyWindow();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(sheet == nullptr, autoDelete);
    if (sheet != nullptr) EXPECT_FALSE(sheet->isVisible());
  }
}

TEST_F(PropertySheetCtrlTest, AFirstPageBeyondThePagesStartsOnTheFirst) {
  CPropertySheetCtrl sheet(u"", nullptr, 7);
  sheet.AddPage(new SheetPage, u"Only");
  EXPECT_FALSE(sheet.AddPage(nullptr, u"None"));
  ASSERT_TRUE(sheet.Create());
  EXPECT_EQ(sheet.GetActiveIndex(), 0);
  EXPECT_EQ(sheet.GetPageCount(), 1);
}

}  // namespace
