// The fill and shadow page as a user meets it: the lists start from the object (or the
// document's defaults), each choice sets its own bit, and Apply sends one fill record carrying
// only the chosen values.
#include <QAbstractButton>
#include <QLineEdit>

#include "dialogs/base/dialog_ids.h"
#include "dialogs/base/dialog_template.h"
#include "dialogs/base/dialog_window.h"
#include "dialogs/colors/color_dlg.h"
#include "dialogs/styles/color_combo_box.h"
#include "dialogs/styles/fill_pattern_combo_box.h"
#include "model/cells/objects/document_defaults.h"
#include "sheet_page_fixture.h"
#include "sheets/objsheet/fill_page.h"
#include "sheets/objsheet/line_page.h"

namespace {

// Exercises the page through its drop-down lists and reads the result in three places: the page's
// values and change mask, the records the view received, and the sample shape in the preview. Most
// tests dress a box, open the page on it, choose an entry, and call Apply directly on the page
// instead of going through the sheet's OK. Apply turns the marked choices into one record and
// clears the mask, so a second Apply sends nothing. The preview tests add an application object
// and follow a choice from the page to the samples, also across pages of one sheet. The edited
// object itself stays unchanged throughout.
constexpr int32_t kFillColorList = 2631;
constexpr int32_t kFillPatternList = 2632;
constexpr int32_t kFillPatColorList = 2630;
constexpr int32_t kShadowColorList = 2655;
constexpr int32_t kShadowPatternList = 2654;
constexpr int32_t kShadowPatColorList = 2656;
constexpr int32_t kBothGroups = kFillPageFillGroup | kFillPageShadowGroup;

// Builds an expected colour from its word and transparency; without the second argument it is
// opaque.
KV_COLOR_WA Colour(uint32_t word, uint8_t transparency = 0) {
  KV_COLOR_WA color(word);
  color.transparency = transparency;
  return color;
}

class FillPageTest : public SheetPageTest {
 protected:
  // The page is handed over to ShowPage, and m_fill keeps a plain pointer to it. SetSource comes
  // first, so the page already has its document and object when it is shown. Each call replaces
  // m_fill, so List then refers to the newest page.
  CKVFillPage* Open(CKVPlaceObject* object, int32_t groups = kBothGroups) {
    auto made = std::make_unique<CKVFillPage>(groups);
    made->SetSource(&m_document, object);
    m_fill = ShowPage(std::move(made));
    return m_fill;
  }
  // Finds a list by id among the colour lists first and the pattern lists second, so the tests can
  // treat both kinds alike.
  QComboBox& List(int32_t id) const {
    QComboBox* list = m_fill->GetColorList(id);
    if (list == nullptr) list = m_fill->GetPatternList(id);
    EXPECT_NE(list, nullptr) << id;
    return *list;
  }
  std::vector<KVFillValues> Records() const { return m_view->Sent<KVFillValues>(kFillValuesRecordId); }

  // A box whose fill and shadow differ from the document's defaults in every value.
  CKVShape* DressedBox() {
    // The numbers are all different from one another, so a value that ends up in the wrong field,
    // say a shadow colour in the fill, cannot pass unnoticed.
    CKVShape* box = AddBox({100, 100, 600, 400});
    box->SetFillPattern(nullptr, 55);
    box->SetFillPatColor(nullptr, KV_COLOR(4));
    box->SetFillPatAlpha(nullptr, 20);
    box->SetFillColor(nullptr, KV_COLOR(5));
    box->SetFillAlpha(nullptr, 40);
    box->SetShadowPattern(nullptr, 3);
    box->SetShadowPatColor(nullptr, KV_COLOR(6));
    box->SetShadowPatAlpha(nullptr, 10);
    box->SetShadowColor(nullptr, KV_COLOR(7));
    box->SetShadowAlpha(nullptr, 30);
    return box;
  }

  CKVFillPage* m_fill = nullptr;
};

// Compares the transparency as well as the word: the same palette colour at 40 and at 45 counts as
// two colours, which the colour dialog test depends on.
bool SameColour(const KV_COLOR_WA& a, const KV_COLOR_WA& b) {
  return a.GetWord() == b.GetWord() && a.transparency == b.transparency;
}

TEST_F(FillPageTest, TheListsShowTheObjectsFillAndShadowWithTheirTransparencies) {
  CKVShape* box = DressedBox();
  ASSERT_NE(Open(box), nullptr);
  const KVFillPageValues& values = m_fill->GetValues();
  EXPECT_EQ(values.fill.pattern, 55);
  EXPECT_TRUE(SameColour(values.fill.patternColor, Colour(4, 20)));
  EXPECT_TRUE(SameColour(values.fill.color, Colour(5, 40)));
  EXPECT_EQ(values.shadow.pattern, 3);
  EXPECT_TRUE(SameColour(values.shadow.patternColor, Colour(6, 10)));
  EXPECT_TRUE(SameColour(values.shadow.color, Colour(7, 30)));

  // Pattern 55 is the list's entry 44, the gradients following the bitmap patterns.
  EXPECT_EQ(List(kFillPatternList).currentIndex(), 44);
  EXPECT_EQ(List(kFillPatternList).count(), 59);
  EXPECT_EQ(List(kFillColorList).currentIndex(), 5);
  EXPECT_EQ(List(kFillPatColorList).currentIndex(), 4);
  EXPECT_EQ(List(kShadowPatternList).currentIndex(), 3);
  // The colour entries used here have the same number as the colour's word, and the small shadow
  // pattern number is its own entry too; only the fill pattern 55 needs a conversion.
  EXPECT_EQ(List(kShadowColorList).currentIndex(), 7);
  EXPECT_EQ(List(kShadowPatColorList).currentIndex(), 6);
  for (int32_t id : {kFillColorList, kFillPatColorList, kShadowColorList, kShadowPatColorList}) {
    EXPECT_EQ(List(id).count(), 33) << id;
  }
  EXPECT_EQ(m_fill->GetChangeMask(), 0);
  // With an empty mask Apply sends nothing at all, not even a record whose fields all say "keep".
  m_fill->Apply();
  EXPECT_TRUE(m_view->sent.empty());
}

TEST_F(FillPageTest, ChoosingTheShownEntryAgainIsNoChange) {
  ASSERT_NE(Open(DressedBox()), nullptr);
  for (int32_t id : {kFillPatternList, kFillColorList, kFillPatColorList, kShadowPatternList, kShadowColorList,
                     kShadowPatColorList}) {
    SCOPED_TRACE(id);
    // Goes through the same selection step as a real choice, so the page has to compare the entry
    // with its current value instead of marking each selection as a change.
    ChooseEntry(List(id), List(id).currentIndex());
  }
  EXPECT_EQ(m_fill->GetValues().fill.pattern, 55);
  // The palette entry chosen again keeps its transparency: still the same colour.
  EXPECT_TRUE(SameColour(m_fill->GetValues().fill.color, Colour(5, 40)));
  EXPECT_EQ(m_fill->GetChangeMask(), 0);
  EXPECT_FALSE(m_fill->IsModified());
}

// Each list sets its bit and its field of the record alone; the others keep.
TEST_F(FillPageTest, EachChoiceSendsItsOwnFieldOnly) {
  // One row for each of the six lists. List entries are not always the stored number: pattern
  // entry 45 is sent as 56, colour entry 20 as word 244 and entry 16 as word 240, while the small
  // entries 0, 1 and 2 are sent as they stand.
  const struct {
    int32_t list;
    int entry;
    int32_t bit;
  } cases[] = {
      {kFillPatternList, 45, kFillPageFillPattern},       {kFillPatColorList, 2, kFillPageFillPatColor},
      {kFillColorList, 20, kFillPageFillColor},           {kShadowPatternList, 0, kFillPageShadowPattern},
      {kShadowPatColorList, 1, kFillPageShadowPatColor},  {kShadowColorList, 16, kFillPageShadowColor},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.list);
    // The view is shared by all cases, so the records of the previous case must go before the
    // count below can be exactly one.
    m_view->sent.clear();
    ASSERT_NE(Open(DressedBox()), nullptr);
    ChooseEntry(List(c.list), c.entry);
    EXPECT_EQ(m_fill->GetChangeMask(), c.bit);
    EXPECT_TRUE(m_fill->IsModified());
    m_fill->Apply();
    const std::vector<KVFillValues> records = Records();
    // Must hold before records[0] is read; a failure ends the whole test, not only this case.
    ASSERT_EQ(records.size(), 1u);
    const KVFillValues& sent = records[0];
    // Patterns express "unchanged" with a keep constant, colours with an empty optional, so the
    // two kinds are checked in different ways.
    EXPECT_EQ(sent.fillPattern, c.bit == kFillPageFillPattern ? 56 : kKeepFillPattern);
    EXPECT_EQ(sent.shadowPattern, c.bit == kFillPageShadowPattern ? 0 : kKeepShadowPattern);
    // A palette colour keeps the transparency the object had.
    const struct {
      // Refers to the field inside the local records vector instead of copying it; the vector
      // lives to the end of the loop body, so the reference stays valid.
      const std::optional<KV_COLOR_WA>& field;
      int32_t bit;
      KV_COLOR_WA expected;
    } colours[] = {
        {sent.fillPatternColor, kFillPageFillPatColor, Colour(2, 20)},
        {sent.fillColor, kFillPageFillColor, Colour(244, 40)},
        {sent.shadowPatternColor, kFillPageShadowPatColor, Colour(1, 10)},
        {sent.shadowColor, kFillPageShadowColor, Colour(240, 30)},
    };
    for (const auto& colour : colours) {
      SCOPED_TRACE(colour.bit);
      // Checks presence in both directions: the chosen colour must be there and the other three
      // must not. For the pattern cases all four are absent.
      ASSERT_EQ(colour.field.has_value(), colour.bit == c.bit);
      if (colour.field) EXPECT_TRUE(SameColour(*colour.field, colour.expected));
    }
    EXPECT_EQ(m_fill->GetChangeMask(), 0);
    EXPECT_FALSE(m_fill->IsModified());
    m_fill->Apply();
    // Records() collects what the view has received since it was cleared, so a count that is still
    // 1 means the second Apply added nothing.
    EXPECT_EQ(Records().size(), 1u);
  }
}

// The colour dialog behind the list's last entry may change the transparency alone: that is a
// change of the colour; a cancelled dialog is none.
TEST_F(FillPageTest, ATransparencyChangedInTheColourDialogIsAChange) {
  const struct {
    const char* what;
    int32_t button;
    int32_t mask;
  } cases[] = {
      {"OK", kIdOk, kFillPageFillColor},
      {"Cancel", kIdCancel, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    m_view->sent.clear();
    ASSERT_NE(Open(DressedBox()), nullptr);
    bool answered = false;
    // Queued before the entry is chosen, because choosing the last entry opens the dialog and the
    // queued function has to be ready to answer it.
    m_runner.Queue([&](CKVDialogWindow& shown) {
      answered = true;
      auto* transparency = qobject_cast<QLineEdit*>(FindDialogItem(&shown, kColorTransparencyEdit));
      ASSERT_NE(transparency, nullptr);
      transparency->setFocus();
      // Selecting the old text first makes the typed "45%" replace it instead of being added to
      // it.
      transparency->selectAll();
      QTest::keyClicks(transparency, "45%");
      auto* button = qobject_cast<QAbstractButton*>(FindDialogItem(&shown, c.button));
      ASSERT_NE(button, nullptr);
      QTest::mouseClick(button, Qt::LeftButton);
    });
    ChooseEntry(List(kFillColorList), kColorListMoreColors);
    // Without this check the Cancel case would also pass if the dialog had never opened, since it
    // expects no change and no record.
    EXPECT_TRUE(answered);
    EXPECT_EQ(m_fill->GetChangeMask(), c.mask);
    m_fill->Apply();
    const std::vector<KVFillValues> records = Records();
    ASSERT_EQ(records.size(), c.mask != 0 ? 1u : 0u);
    // The cancelled case ends here, having no record to look into.
    if (records.empty()) continue;
    ASSERT_TRUE(records[0].fillColor.has_value());
    // The word is still 5 and only the transparency went from 40 to 45, which is enough to set the
    // fill colour's bit.
    EXPECT_TRUE(SameColour(*records[0].fillColor, Colour(5, 45)));
    EXPECT_FALSE(records[0].fillPatternColor.has_value());
  }
}

TEST_F(FillPageTest, AGroupTheSheetLeavesOutIsEmptyDisabledAndNeverSent) {
  // Only the fill group is asked for, so the shadow lists exist but are left without entries.
  ASSERT_NE(Open(DressedBox(), kFillPageFillGroup), nullptr);
  for (int32_t id : {kShadowPatternList, kShadowColorList, kShadowPatColorList}) {
    SCOPED_TRACE(id);
    EXPECT_FALSE(List(id).isEnabled());
    EXPECT_EQ(List(id).count(), 0);
  }
  // Its values still come from the object.
  EXPECT_EQ(m_fill->GetValues().shadow.pattern, 3);
  EXPECT_TRUE(SameColour(m_fill->GetValues().shadow.color, Colour(7, 30)));
  ChooseEntry(List(kFillPatternList), 1);
  m_fill->Apply();
  const std::vector<KVFillValues> records = Records();
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].fillPattern, 1);
  // The shadow pattern 3 the page holds is not passed on; the record says "keep", so the receiver
  // can tell it from a chosen pattern.
  EXPECT_EQ(records[0].shadowPattern, kKeepShadowPattern);
  EXPECT_FALSE(records[0].shadowColor.has_value());
  EXPECT_FALSE(records[0].shadowPatternColor.has_value());
}

TEST_F(FillPageTest, WithoutAnObjectTheDocumentsDefaultsAreShownOpaque) {
  CKVDocumentDefaults& defaults = m_document.GetDefaults();
  defaults.SetFillPattern(nullptr, 60);
  defaults.SetFillColor(nullptr, KV_COLOR(3));
  // A default transparency of 50 is set on purpose to be ignored: the colours below are expected
  // with transparency 0.
  defaults.SetFillTransparency(nullptr, 50);
  defaults.SetShadowPattern(nullptr, 2);
  defaults.SetShadowColor(nullptr, KV_COLOR(9));
  ASSERT_NE(Open(nullptr), nullptr);
  const KVFillPageValues& values = m_fill->GetValues();
  EXPECT_EQ(values.fill.pattern, 60);
  EXPECT_TRUE(SameColour(values.fill.color, Colour(3, 0)));
  EXPECT_EQ(values.shadow.pattern, 2);
  EXPECT_TRUE(SameColour(values.shadow.color, Colour(9, 0)));
  EXPECT_EQ(values.cornerRounding, 0.0);
  // Pattern 60 sits at entry 49, the same distance of 11 as between pattern 55 and entry 44.
  EXPECT_EQ(List(kFillPatternList).currentIndex(), 49);

  ChooseEntry(List(kFillColorList), 8);
  m_fill->Apply();
  const std::vector<KVFillValues> records = Records();
  ASSERT_EQ(records.size(), 1u);
  ASSERT_TRUE(records[0].fillColor.has_value());
  // Without an object there is no earlier transparency to keep, so the chosen colour goes out
  // opaque.
  EXPECT_TRUE(SameColour(*records[0].fillColor, Colour(8, 0)));
}

TEST_F(FillPageTest, AnObjectWithoutDrawingValuesShowsTheDefaults) {
  CKVShape* a = AddBox({100, 100, 300, 300});
  // Set on the member, not on the group. The page does not take values from a group's members, so
  // the expected ones are read from the document's defaults.
  a->SetFillPattern(nullptr, 7);
  std::unique_ptr<CKVGroup> group = CKVGroup::CreateGroupAround(m_page, {a});
  ASSERT_NE(group, nullptr);
  ASSERT_NE(Open(group.get()), nullptr);
  EXPECT_EQ(m_fill->GetValues().fill.pattern, m_document.GetDefaults().GetFill().GetPattern());
  EXPECT_EQ(m_fill->GetValues().shadow.pattern, m_document.GetDefaults().GetShadow().GetPattern());
}

}  // namespace

namespace {

// With the application's preview page the page shows a sample shape dressed in its values.
class FillPreviewTest : public FillPageTest {
 protected:
  void TearDown() override {
    // The base class tears down first, while the application still exists; reversing the two lines
    // would take the application away from whatever the base still has to close.
    FillPageTest::TearDown();
    m_application.reset();
  }
  CKVPaint* Sample() const {
    const std::vector<CKVPaint*>& samples = m_fill->GetPreview()->GetSamples();
    // Null unless the preview has exactly one sample, so a missing sample and a surplus one fail
    // the same check in the test.
    return samples.size() == 1 ? samples.front() : nullptr;
  }
  std::unique_ptr<KVTestApplication> m_application = std::make_unique<KVTestApplication>();
};

TEST_F(FillPreviewTest, TheSampleWearsTheObjectsValuesAndTakesEveryChoice) {
  CKVShape* box = DressedBox();
  ASSERT_NE(Open(box), nullptr);
  CKVPaint* sample = Sample();
  ASSERT_NE(sample, nullptr);
  ASSERT_FALSE(GetPreviewPage()->Children().empty());
  // The sample is an actual child of the shared preview page, added last, and not a separate copy
  // kept by the preview.
  EXPECT_EQ(GetPreviewPage()->Children().back().get(), sample);
  EXPECT_EQ(sample->GetFillPattern(), 55);
  EXPECT_EQ(sample->GetFillAlpha(), 40);
  EXPECT_EQ(sample->GetShadowPattern(), 3);
  ASSERT_NE(sample->GetShadowColor(), nullptr);
  EXPECT_EQ(sample->GetShadowColor()->GetWord(), 7u);

  // The sample covers the middle three fifths of the preview.
  const QRect client = m_fill->GetPreview()->rect();
  const double sx = m_fill->GetPreview()->GetTool().ModelToDeviceX(1.0);
  // Model width times the device scale gives pixels. A fifth is left free on each side with
  // integer division: a preview 103 pixels wide leaves 20 on either side and 63 for the sample.
  // The tolerance of 2 pixels absorbs rounding.
  EXPECT_NEAR(sample->GetWidthCell().GetDouble() * sx, client.width() - 2 * (client.width() / 5), 2.0);

  // Both choices are expected on the same sample object at once, without Apply. The new colour
  // keeps the transparency 40.
  ChooseEntry(List(kFillColorList), 2);
  ChooseEntry(List(kShadowPatternList), 0);
  ASSERT_NE(sample->GetFillColor(), nullptr);
  EXPECT_EQ(sample->GetFillColor()->GetWord(), 2u);
  EXPECT_EQ(sample->GetFillAlpha(), 40);
  EXPECT_EQ(sample->GetShadowPattern(), 0);
  // Only the sample changed; the object waits for Apply.
  ASSERT_NE(box->GetFillColor(), nullptr);
  EXPECT_EQ(box->GetFillColor()->GetWord(), 5u);
  EXPECT_EQ(box->GetShadowPattern(), 3);
  // Neither dressing the box nor the choices on the page may leave an undo step in the document.
  EXPECT_EQ(m_document.GetHistory().GetSteps().size(), 0u);

  // Closing the sheet takes the sample off the shared page.
  m_sheet.reset();
  EXPECT_TRUE(GetPreviewPage()->Children().empty());
  EXPECT_EQ(GetPreviewPage()->GetDocument(), nullptr);
}

// A page shown after another starts from that page's sample, so what the user chose there holds.
TEST_F(FillPreviewTest, ALaterPageStartsFromTheSampleOfAnEarlierOne) {
  CKVShape* box = DressedBox();
  m_sheet = std::make_unique<CKVPropertySheet>(u"Shape Properties", nullptr);
  // Builds the sheet by hand because two pages on the same box are needed. Both get the untouched
  // box as source, so a colour 9 on the second page can only come from the sample.
  for (int index = 0; index < 2; ++index) {
    auto page = std::make_unique<CKVFillPage>(kBothGroups);
    page->SetSource(&m_document, box);
    m_sheet->AddPage(std::move(page));
  }
  m_sheet->OnInitDialog();
  m_sheet->show();
  m_fill = static_cast<CKVFillPage*>(m_sheet->GetPage(0));
  ChooseEntry(List(kFillColorList), 9);
  // Activation is the moment the later page takes over the values, so the choice on page 0 has to
  // be made before it.
  ASSERT_TRUE(m_sheet->SetActivePage(1));
  QCoreApplication::processEvents();
  auto* later = static_cast<CKVFillPage*>(m_sheet->GetPage(1));
  // Entry 9 arrives with the transparency 40 of the box, while the pattern 55, which was not
  // chosen anew, is unchanged.
  EXPECT_TRUE(SameColour(later->GetValues().fill.color, Colour(9, 40)));
  EXPECT_EQ(later->GetValues().fill.pattern, 55);
  EXPECT_EQ(later->GetColorList(kFillColorList)->currentIndex(), 9);
  // Each page's change is its own: the later page has nothing to send.
  EXPECT_EQ(later->GetChangeMask(), 0);
}

// The line page opened first shows on its own sample what the fill page chose later.
TEST_F(FillPreviewTest, AChoiceReachesTheSampleOfAPageShownBefore) {
  CKVShape* box = DressedBox();
  m_sheet = std::make_unique<CKVPropertySheet>(u"Shape Properties", nullptr);
  auto line = std::make_unique<CKVLinePage>(kLinePageLineGroup | kLinePageLineEndsGroup | kLinePageRoundingGroup);
  line->SetSource(&m_document, box);
  // The unique_ptr is given away here, so the pointer that AddPage returns is the one to keep.
  auto* linePage = static_cast<CKVLinePage*>(m_sheet->AddPage(std::move(line)));
  auto fill = std::make_unique<CKVFillPage>(kBothGroups);
  fill->SetSource(&m_document, box);
  m_fill = static_cast<CKVFillPage*>(m_sheet->AddPage(std::move(fill)));
  m_sheet->OnInitDialog();
  m_sheet->show();
  // Both pages must have been shown once before the choice is made, so that each has a preview;
  // the visits back and forth also check that a preview reappears with its page.
  ASSERT_TRUE(m_sheet->SetActivePage(1));
  QCoreApplication::processEvents();
  // The page made after the sheet came on screen shows its preview as the first page did.
  ASSERT_NE(linePage->GetPreview(), nullptr);
  EXPECT_TRUE(m_fill->GetPreview()->isVisible());
  ASSERT_TRUE(m_sheet->SetActivePage(0));
  EXPECT_TRUE(linePage->GetPreview()->isVisible());
  ASSERT_TRUE(m_sheet->SetActivePage(1));
  ChooseEntry(List(kFillColorList), 9);
  ChooseEntry(List(kShadowPatternList), 0);
  // Read while the line page is hidden: the choice has to reach its sample at once, not only when
  // the page is shown again.
  const std::vector<CKVPaint*>& lineSamples = linePage->GetPreview()->GetSamples();
  ASSERT_EQ(lineSamples.size(), 1u);
  ASSERT_NE(lineSamples[0]->GetFillColor(), nullptr);
  EXPECT_EQ(lineSamples[0]->GetFillColor()->GetWord(), 9u);
  EXPECT_EQ(lineSamples[0]->GetShadowPattern(), 0);
  // The line page itself sends nothing of the fill.
  EXPECT_EQ(linePage->GetChangeMask(), 0);
}

TEST_F(FillPreviewTest, WithoutADocumentThereIsNoSample) {
  auto made = std::make_unique<CKVFillPage>(kBothGroups);
  made->SetSource(nullptr, nullptr);
  m_fill = ShowPage(std::move(made));
  EXPECT_TRUE(m_fill->GetPreview()->GetSamples().empty());
  EXPECT_TRUE(GetPreviewPage()->Children().empty());
  // The preview is optional for the page's work; a choice is still marked when there is no sample
  // to dress.
  ChooseEntry(List(kFillPatternList), 3);
  EXPECT_EQ(m_fill->GetChangeMask(), kFillPageFillPattern);
}

}  // namespace
