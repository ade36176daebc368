// The sheet as a whole: what OK, Apply and Cancel write, one undo step for everything, a refused
// field that writes nothing, and the help topic of each page.
#include <QApplication>
#include <algorithm>
#include <vector>

#include "documents/document_view.h"
#include "shell/base_view.h"

#include "documents/properties/doc_advanced_page.h"
#include "documents/properties/preview_page.h"
#include "documents/properties/print_page.h"
#include "documents/properties/setting_page.h"
#include "tests/documents/properties/doc_prop_fixture.h"

namespace {

using DocText = CKVDocument::DocText;

struct TextRow {
  int32_t id;
  DocText which;
  const char16_t* typed;
};

constexpr TextRow kTexts[] = {
    {kGeneralTitleEdit, DocText::kTitle, u"Rack plan"},
    {kGeneralSubjectEdit, DocText::kSubject, u"Second floor"},
    {kGeneralAuthorEdit, DocText::kAuthor, u"R. Ekdahl"},
    {kGeneralCompanyEdit, DocText::kCompany, u"Kalvenstrom"},
    {kGeneralDescriptionEdit, DocText::kDescription, u"Cabling of rows A to D"},
};

void TypeTexts(CDocPropDlg& sheet) {
  CKVPropertyPage& general = *sheet.GetPage(kDocPropGeneralIndex);
  for (const TextRow& row : kTexts) {
    auto* item = general.GetDlgItem(row.id);
    ASSERT_NE(item, nullptr);
    item->setFocus();
    QTest::keyClick(item, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(item, QString::fromStdU16String(row.typed));
  }
}

// A3 landscape through the Page page.
void MakeA3Landscape(CDocPropDlg& sheet) {
  CKVPropertyPage& page = *sheet.GetPage(kDocPropPageIndex);
  DocPropTest::ClickButton(qobject_cast<QAbstractButton*>(page.GetDlgItem(kDrawPagePredefined)));
  DocPropTest::ChoosePaper(page, 6);
  DocPropTest::ClickButton(qobject_cast<QAbstractButton*>(page.GetDlgItem(kDrawPageLandscape)));
}

TEST_F(DocPropTest, OkWritesEveryPageAsOneUndoStep) {
  const double width = Model().GetPageWidth();
  const double height = Model().GetPageHeight();
  ASSERT_FALSE(Model().GetHistory().CanUndo());
  const int32_t result = RunSheet([&](CDocPropDlg& sheet) {
    // The texts the document had are shown.
    TypeTexts(sheet);
    ShowPage(sheet, kDocPropPageIndex);
    MakeA3Landscape(sheet);
    Press(sheet, kIdOk);
  });
  EXPECT_EQ(result, kIdOk);
  for (const TextRow& row : kTexts) EXPECT_EQ(Model().GetDocText(row.which), row.typed);
  EXPECT_DOUBLE_EQ(Model().GetPageWidth(), 4200.0);
  EXPECT_DOUBLE_EQ(Model().GetPageHeight(), 2970.0);

  // One Undo takes all of it back, and there is nothing before it.
  ASSERT_TRUE(Model().Undo());
  for (const TextRow& row : kTexts) EXPECT_EQ(Model().GetDocText(row.which), u"");
  EXPECT_DOUBLE_EQ(Model().GetPageWidth(), width);
  EXPECT_DOUBLE_EQ(Model().GetPageHeight(), height);
  EXPECT_FALSE(Model().GetHistory().CanUndo());
  ASSERT_TRUE(Model().Redo());
  EXPECT_EQ(Model().GetDocText(DocText::kTitle), u"Rack plan");
  EXPECT_DOUBLE_EQ(Model().GetPageWidth(), 4200.0);
}

// A window of the drawing, keeping what the document tells it.
class HintRecordingView : public CBaseView {
 public:
  void OnUpdate(CBaseView*, int64_t hint) override { hints.push_back(hint); }
  std::vector<int64_t> hints;
};

// A page of another size is seen at once in every window of the drawing: each draws its whole
// area again, its scroll bars and rulers following, not only what the sheet covered.
TEST_F(DocPropTest, AfterOkEachWindowOfTheDrawingDrawsTheNewPageWhole) {
  HintRecordingView window;
  window.AttachToDocument(document);
  RunSheet([&](CDocPropDlg& sheet) {
    ShowPage(sheet, kDocPropPageIndex);
    MakeA3Landscape(sheet);
    Press(sheet, kIdOk);
  });
  const std::vector<int64_t>& hints = window.hints;
  EXPECT_NE(std::find(hints.begin(), hints.end(), kHintRedrawAll), hints.end());
  EXPECT_NE(std::find(hints.begin(), hints.end(), kHintRedrawRulers), hints.end());
  window.DetachFromDocument();
}

TEST_F(DocPropTest, SheetShowsTheDocumentsTextsAndOkWithoutChangesRecordsNothing) {
  Model().SetDocText(DocText::kAuthor, u"M. Lind", false);
  Model().SetDocText(DocText::kDescription, u"two\nlines", false);
  RunSheet([&](CDocPropDlg& sheet) {
    CKVPropertyPage& general = *sheet.GetPage(kDocPropGeneralIndex);
    std::u16string author;
    CKVControl(&general, kGeneralAuthorEdit).GetText(author);
    EXPECT_EQ(author, u"M. Lind");
    Press(sheet, kIdOk);
  });
  EXPECT_EQ(Model().GetDocText(DocText::kDescription), u"two\nlines");
  EXPECT_FALSE(Model().GetHistory().CanUndo());
}

TEST_F(DocPropTest, CancelChangesNothing) {
  const double width = Model().GetPageWidth();
  const double height = Model().GetPageHeight();
  const int32_t kind = Model().GetDocProps().GetPageSizeKind();
  const int32_t orientation = Model().GetDocProps().GetOrientation();
  const int32_t result = RunSheet([&](CDocPropDlg& sheet) {
    TypeTexts(sheet);
    ShowPage(sheet, kDocPropPageIndex);
    MakeA3Landscape(sheet);
    Press(sheet, kIdCancel);
  });
  EXPECT_EQ(result, kIdCancel);
  for (const TextRow& row : kTexts) EXPECT_EQ(Model().GetDocText(row.which), u"");
  EXPECT_DOUBLE_EQ(Model().GetPageWidth(), width);
  EXPECT_DOUBLE_EQ(Model().GetPageHeight(), height);
  EXPECT_EQ(Model().GetDocProps().GetPageSizeKind(), kind);
  EXPECT_EQ(Model().GetDocProps().GetOrientation(), orientation);
  EXPECT_FALSE(Model().GetHistory().CanUndo());
}

TEST_F(DocPropTest, ApplyWritesAndKeepsTheSheetOpen) {
  bool stillOpen = false;
  RunSheet([&](CDocPropDlg& sheet) {
    ShowPage(sheet, kDocPropPageIndex);
    MakeA3Landscape(sheet);
    Press(sheet, kIdApplyNow);
    EXPECT_DOUBLE_EQ(Model().GetPageWidth(), 4200.0);
    stillOpen = sheet.isVisible();
  });
  EXPECT_TRUE(stillOpen);
  // Cancel after Apply leaves what Apply wrote.
  EXPECT_DOUBLE_EQ(Model().GetPageWidth(), 4200.0);
}

// A custom size that is no length (or no size) is refused with the number message, the sheet
// stays open on the Page page, and nothing of any page is written: not the size, not the texts
// typed on the General page.
TEST_F(DocPropTest, RefusedCustomSizeWritesNothing) {
  struct Case {
    const char* width;
    const char* height;
    int32_t refusedId;
  };
  const Case cases[] = {
      {"abc", "100 mm", kDrawPageWidthEdit},
      {"", "100 mm", kDrawPageWidthEdit},
      {"12 parsecs", "100 mm", kDrawPageWidthEdit},
      {"0 mm", "100 mm", kDrawPageWidthEdit},
      {"-50 mm", "100 mm", kDrawPageWidthEdit},
      {"100 mm", "1e999", kDrawPageHeightEdit},
      {"100 mm", "mm", kDrawPageHeightEdit},
  };
  const double width = Model().GetPageWidth();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.width) + " x " + c.height);
    boxes.texts.clear();
    bool keptOpen = false;
    bool focused = false;
    int32_t activeIndex = -1;
    const int32_t result = RunSheet([&](CDocPropDlg& sheet) {
      TypeTexts(sheet);
      CKVPropertyPage& page = ShowPage(sheet, kDocPropPageIndex);
      Click(page, kDrawPageCustom);
      Type(page, kDrawPageWidthEdit, QString::fromUtf8(c.width));
      Type(page, kDrawPageHeightEdit, QString::fromUtf8(c.height));
      // Back on the General page, so the refusal has to bring the Page page forward.
      ShowPage(sheet, kDocPropGeneralIndex);
      Press(sheet, kIdOk);
      keptOpen = sheet.isVisible();
      activeIndex = sheet.GetActiveIndex();
      focused = QApplication::focusWidget() == page.GetDlgItem(c.refusedId);
      Press(sheet, kIdCancel);
    });
    EXPECT_EQ(result, kIdCancel);
    EXPECT_TRUE(keptOpen);
    EXPECT_EQ(activeIndex, kDocPropPageIndex);
    EXPECT_TRUE(focused);
    EXPECT_TRUE(boxes.Told(NumberMessage()));
    EXPECT_DOUBLE_EQ(Model().GetPageWidth(), width);
    EXPECT_NE(Model().GetDocProps().GetPageSizeKind(), CKVDocProps::kCustom);
    EXPECT_EQ(Model().GetDocText(DocText::kTitle), u"");
    EXPECT_FALSE(Model().GetHistory().CanUndo());
  }
}

TEST_F(DocPropTest, EachPageOpensItsOwnHelpTopic) {
  struct Row {
    int32_t index;
    int32_t topic;
    const char16_t* caption;
  };
  const Row rows[] = {
      {kDocPropGeneralIndex, 112, u"General"}, {kDocPropPageIndex, 110, u"Page"},
      {kDocPropSettingsIndex, 114, u"Settings"}, {kDocPropPrintingIndex, 115, u"Printing"},
      {kDocPropPreviewIndex, 18903, u"Preview"}, {kDocPropAdvancedIndex, 523, u"Advanced"},
  };
  RunSheet([&](CDocPropDlg& sheet) {
    EXPECT_EQ(sheet.windowTitle(), QStringLiteral("Document Properties"));
    for (const Row& row : rows) {
      SCOPED_TRACE(row.topic);
      ShowPage(sheet, row.index);
      EXPECT_EQ(sheet.GetHelpId(), row.topic);
      EXPECT_EQ(sheet.GetPage(row.index)->GetCaption(), row.caption);
    }
  });
}

}  // namespace
