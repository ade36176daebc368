// The about box: what it says, where its links lead, the hand over the links only, and the
// credits that stand still for the intro and then scroll and start again.
#include <gtest/gtest.h>

#include <QLabel>
#include <QTest>

#include "app/about/about_dialog.h"
#include "app/about/credits_scroll.h"
#include "app/product_version.h"
#include "shell/help/web_addresses.h"
#include "tests/app/support/app_qt_application.h"

namespace {

// Prepares the about box without running it modally, reads its labels, clicks its parts and moves
// the credits on by calling Step() directly. The dialog is given a callback in place of a browser;
// it adds each address to the list of opened ones, which the link test compares. The credits are
// checked through their offset and through the picture in their back buffer.
class AboutBoxTest : public ::testing::Test {
 protected:
  void SetUp() override {
    EnsureAppQtApplication();
    m_dialog = std::make_unique<CAboutDialog>(nullptr, [this](const std::u16string& address) {
      opened.push_back(address);
      return true;
    });
    // A fatal failure here keeps the test body from running, so the tests can rely on a prepared
    // dialog.
    ASSERT_TRUE(m_dialog->PrepareModal());
  }
  CAboutDialog& Dialog() { return *m_dialog; }
  QString Text(int32_t id) {
    // A missing control or one that is no label gives an empty text, which the comparisons then
    // report.
    auto* label = qobject_cast<QLabel*>(Dialog().GetDlgItem(id));
    return label != nullptr ? label->text() : QString();
  }
  std::vector<std::u16string> opened;

 private:
  std::unique_ptr<CAboutDialog> m_dialog;
};

TEST_F(AboutBoxTest, ItNamesTheProgramItsVersionAndItsWebSites) {
  std::u16string version;
  GetProductVersion(version);
  ASSERT_FALSE(version.empty());
  EXPECT_EQ(Dialog().windowTitle(), "About Kalvenstrom Wirelattice");
  EXPECT_EQ(Text(kAboutNameStatic), "Kalvenstrom Wirelattice");
  EXPECT_EQ(Text(kAboutVersionStatic), QString::fromStdU16String(u"Version: " + version));
  // A link shows its address, perhaps without the scheme.
  for (const auto& [id, address] : {std::pair{kAboutProductLink, ProductWebSiteAddress()},
                                    std::pair{kAboutMakerLink, MakerWebSiteAddress()}}) {
    const QString shown = Text(id);
    // Checked on its own because an empty text is contained in every address and would pass the
    // next check.
    EXPECT_FALSE(shown.isEmpty()) << id;
    EXPECT_TRUE(QString::fromStdU16String(address).contains(shown)) << shown.toStdString();
    auto* link = qobject_cast<QLabel*>(Dialog().GetDlgItem(id));
    EXPECT_LE(link->fontMetrics().horizontalAdvance(shown), link->width()) << "the whole address shows";
  }
  EXPECT_EQ(Dialog().size(), QSize(kAboutClientWidth, kAboutClientHeight));
}

TEST_F(AboutBoxTest, EachLinkOpensItsAddressAndTheRestOfTheBoxNothing) {
  struct Case {
    const char* what;
    QWidget* target;
    std::vector<std::u16string> opened;
  };
  const Case cases[] = {
      {"the product's link", Dialog().GetDlgItem(kAboutProductLink), {ProductWebSiteAddress()}},
      {"the maker's link", Dialog().GetDlgItem(kAboutMakerLink), {MakerWebSiteAddress()}},
      {"the version", Dialog().GetDlgItem(kAboutVersionStatic), {}},
      {"the box itself", &Dialog(), {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_NE(c.target, nullptr);
    // The callback only ever appends, so the address of the row before has to go first.
    opened.clear();
    // The point is in the target's own coordinates, three pixels in from its top left corner.
    QTest::mouseClick(c.target, Qt::LeftButton, {}, QPoint(3, 3));
    EXPECT_EQ(opened, c.opened);
  }
}

TEST_F(AboutBoxTest, ThePointerIsAHandOverTheLinksOnly) {
  for (int32_t id : {kAboutProductLink, kAboutMakerLink}) {
    EXPECT_EQ(Dialog().GetDlgItem(id)->cursor().shape(), Qt::PointingHandCursor) << id;
  }
  // A child without a cursor of its own reports its parent's, so a hand set on the whole box would
  // show up here too.
  EXPECT_NE(Dialog().GetDlgItem(kAboutVersionStatic)->cursor().shape(), Qt::PointingHandCursor);
  EXPECT_NE(Dialog().cursor().shape(), Qt::PointingHandCursor);
}

TEST_F(AboutBoxTest, TheCreditsHoldStillForTheIntroThenScrollAndStartAgain) {
  CKVControlScroll* credits = Dialog().Credits();
  ASSERT_NE(credits, nullptr);
  EXPECT_TRUE(credits->Running());
  const int h = credits->height();
  // One line more than the table of credits has rows: the closing row.
  EXPECT_EQ(credits->LineCount(), static_cast<int>(CreditRows().size()) + 1);
  // Besides its lines the picture has two view heights and 10 pixels more. With a view 100 pixels
  // high that is 210 on top of the lines.
  EXPECT_EQ(credits->CreditsPicture().size(),
            QSize(credits->width(), CKVControlScroll::kLineHeight * credits->LineCount() + 2 * h + 10));
  // The first rows are shown from the start, the picture's empty top above them skipped.
  for (int tick = 0; tick < CKVControlScroll::kIntroTicks; ++tick) credits->Step();
  // After exactly kIntroTicks steps the intro still holds. The next step ends it, and that step
  // does not move the offset either.
  EXPECT_TRUE(credits->InIntroPhase());
  EXPECT_EQ(credits->Offset(), h + 15);
  EXPECT_EQ(credits->BackBuffer(), credits->CreditsPicture().copy(0, h + 15, credits->width(), h));
  credits->Step();
  EXPECT_FALSE(credits->InIntroPhase());
  EXPECT_EQ(credits->Offset(), h + 15);
  // A scrolling step draws at the current offset and then adds one. The first of these two draws
  // at h + 15 and leaves h + 16, the second draws at h + 16 and leaves h + 17, so the back buffer
  // is one row behind Offset().
  credits->Step();
  credits->Step();
  EXPECT_EQ(credits->Offset(), h + 17);
  EXPECT_EQ(credits->BackBuffer(), credits->CreditsPicture().copy(0, h + 16, credits->width(), h));
  while (credits->Offset() < credits->WrapOffset()) credits->Step();
  // At the wrap offset a step draws from row 0 and leaves 1, by the same rule of drawing first.
  // The empty top that was skipped at the start is shown this time.
  credits->Step();
  EXPECT_EQ(credits->Offset(), 1) << "after the closing row the picture starts again from its top";
  EXPECT_EQ(credits->BackBuffer(), credits->CreditsPicture().copy(0, 0, credits->width(), h));
}

TEST_F(AboutBoxTest, TheCreditsTimerStopsWithTheBox) {
  Dialog().show();
  ASSERT_TRUE(Dialog().Credits()->Running());
  // Hiding alone has to stop the timer; the dialog and its credits still exist and are asked once
  // more.
  Dialog().hide();
  EXPECT_FALSE(Dialog().Credits()->Running());
}

}  // namespace
