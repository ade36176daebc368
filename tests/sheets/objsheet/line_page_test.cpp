// The Line page of the shape property sheet, driven as a user drives it: it shows the object's
// line, each list choice reaches the preview shape at once, and OK hands the view one line record
// holding only what was changed. A typed corner rounding is read on Enter or when the page is
// left; one without a number, or below 0, is refused with a message and the rounding keeps.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "dialogs/base/dialog_ids.h"
#include "dialogs/base/property_sheet.h"
#include "dialogs/base/up_down_widget.h"
#include "dialogs/objects/custom_line_weight_dialog.h"
#include "dialogs/styles/color_combo_box.h"
#include "dialogs/styles/line_combo_boxes.h"
#include "formula/live/live_formula_context.h"
#include "model/cells/objects/document_defaults.h"
#include "model/document/containers/containers.h"
#include "model/document/doc_props.h"
#include "model/drawables/shapes/shape.h"
#include "sheets/objsheet/line_page.h"
#include "sheets/preview/preview_control.h"
#include "shell/app_context.h"
#include "shell/panelvalues/panel_ids.h"
#include "shell/panelvalues/panel_values.h"
#include "tests/app/support/style_panel_fixture.h"

namespace {

// Every test shares one open drawing with a rectangle whose line values are known. RunPage opens a
// modal sheet on it and leaves what was sent in m_view->sent. That view records without changing
// the shape, so a test can run the page several times and start from the same values, for example
// a rounding of 30.0.
class LinePageTest : public StylePanelTest {
 protected:
  void SetUp() override {
    StylePanelTest::SetUp();
    InstallFormulaEngine();
    AppContext().scratchPage = std::make_unique<CKVPage>();
    m_drawing.model.InitNewDocument();
    // The unit decides how a bare number is read and how the rounding is shown: "2" means 2 mm,
    // and the stored 30.0 appears as "3 mm", so lengths are held in tenths of a millimetre.
    m_drawing.model.GetDocProps().SetUnit(kUnitMillimeters);
    m_view = OpenDrawing(m_drawing);
    CKVDocument& document = m_drawing.model;
    document.BeginUserAction(true);
    m_shape = document.GetPageAt(0)->DrawRect({100, 100}, {500, 300});
    // Begin and end arrows get different values (4 and 7), so a page that mixed up the two lists
    // would show it.
    m_shape->SetLinePattern(nullptr, 3);
    m_shape->SetLineWeight(nullptr, 12);
    m_shape->SetLineColor(nullptr, KV_COLOR::FromIndex(5));
    m_shape->SetLineAlpha(nullptr, 40);
    m_shape->SetLineBegin(nullptr, 4);
    m_shape->SetLineEnd(nullptr, 7);
    m_shape->SetLineEndsSize(nullptr, 2);
    m_shape->SetCornersRounding(nullptr, 30.0);
    document.EndUserAction(false);
    // Drawing the rectangle must not count as a step the tests see; they start from an emptied
    // history.
    document.GetHistory().Clear();
  }
  void TearDown() override {
    // The sheet goes before the drawings because its page was given pointers to the model and the
    // shape.
    m_sheet.reset();
    CloseDrawings();
    AppContext().scratchPage.reset();
    StylePanelTest::TearDown();
  }

  // Opens a sheet on a line page of the object, lets `act` work in it and ends it with OK (or
  // Cancel), then applies the page as the sheet does after OK. The sheet stays for the checks.
  // Answers for dialogs the page opens are queued after the sheet's own.
  CKVLinePage* RunPage(CKVPlaceObject* object, const std::function<void(CKVLinePage&)>& act,
                       bool ok = true, int32_t groupMask = 0x7) {
    // The last sheet's preview shapes leave the preview page with it.
    m_sheet.reset();
    // The old sheet had to be reset on its own first: assigning alone would build the new sheet
    // while the old one still exists, and PreviewShape could then meet shapes of both.
    m_sheet = std::make_unique<CKVPropertySheet>(u"Shape Properties", m_main.get());
    // The sheet owns the page. The pointer returned to the test is good until the next RunPage or
    // until m_sheet is reset.
    auto* page = static_cast<CKVLinePage*>(m_sheet->AddPage(std::make_unique<CKVLinePage>(groupMask)));
    page->SetSource(&m_drawing.model, object);
    m_view->sent.clear();
    m_endedWithOk = false;
    std::deque<KVAnsweringDialogRunner::Answer> later;
    // Swapping also empties m_pageAnswers, so answers meant for this run cannot leak into the
    // next.
    later.swap(m_pageAnswers);
    // This runs inside DoModal below, which is why it can hold locals such as `later` and `act` by
    // reference.
    runner.Queue([&, page, ok](CKVDialogWindow& open) {
      for (auto& answer : later) runner.Queue(answer);
      Settle();
      act(*page);
      if (ok) {
        open.OnOK();
        // Read before the fallback Cancel, since cancelling ends the sheet as well and would hide
        // that the page refused OK.
        m_endedWithOk = open.IsEnded();
        // A page that refused keeps the sheet open: the user cancels it then.
        if (!open.IsEnded()) open.OnCancel();
      } else {
        open.OnCancel();
      }
    });
    const int result = m_sheet->DoModal();
    // After Cancel the page is not applied and keeps its change mask, which lets a test see that
    // choices had been made.
    if (result == kIdOk) page->Apply();
    return page;
  }

  // The one line record the view received; null (with a failure) for none or others.
  const KVLineValues* SentRecord() const {
    // Exactly one entry is accepted, so a page that sent a separate record per field would fail
    // here.
    if (m_view->sent.size() != 1) {
      ADD_FAILURE() << m_view->sent.size() << " records reached the view";
      return nullptr;
    }
    EXPECT_EQ(m_view->sent[0].id, kLineValuesRecordId);
    if (!m_view->sent[0].record) {
      ADD_FAILURE() << "a control command reached the view, not a record";
      return nullptr;
    }
    // Use the result before the next RunPage, which clears the list holding the record.
    return m_view->sent[0].record->Get<KVLineValues>();
  }

  // Replaces the whole text but neither presses Enter nor leaves the field, so the caller decides
  // whether Enter or OK makes the page read it.
  static void TypeRounding(CKVLinePage& page, const char* typed) {
    QLineEdit* edit = page.GetRoundingEdit();
    ASSERT_NE(edit, nullptr);
    edit->setFocus();
    edit->selectAll();
    // Typing an empty string sends no keys and would leave the old text standing, so the selected
    // text is deleted instead.
    if (*typed == '\0') {
      QTest::keyClick(edit, Qt::Key_Delete);
    } else {
      QTest::keyClicks(edit, QString::fromUtf8(typed));
    }
  }

  // Takes the last child of the preview page, or null when there is no page or it is empty.
  // Callers check for null and keep a start value such as -1.0, which then fails their comparison.
  CKVPaint* PreviewShape() const {
    CKVPage* preview = GetPreviewPage();
    return preview != nullptr && !preview->Children().empty() ? preview->Children().back().get() : nullptr;
  }

  KVPanelTestDrawing m_drawing;
  KVRecordingView* m_view = nullptr;
  CKVShape* m_shape = nullptr;
  std::unique_ptr<CKVPropertySheet> m_sheet;
  std::deque<KVAnsweringDialogRunner::Answer> m_pageAnswers;
  bool m_endedWithOk = false;
};

// RunPage calls Apply after OK here too, so the empty list at the end shows that applying a page
// with a zero change mask sends nothing.
TEST_F(LinePageTest, ShowsTheObjectsLineAndSendsNothingWhenNothingChanged) {
  struct Shown {
    int32_t list;
    int position;
  };
  // Positions are not always the values themselves: the weight 12 stands at position 4 of its
  // list, while pattern 3 is at position 3.
  const Shown shown[] = {
      {kLinePagePatternList, 3}, {kLinePageWeightList, 4}, {kLinePageColorList, 5},
      {kLinePageBeginList, 4},   {kLinePageEndList, 7},    {kLinePageSizeList, 2},
  };
  QString rounding;
  int32_t previewWeight = 0;
  CKVLinePage* page = RunPage(m_shape, [&](CKVLinePage& open) {
    for (const Shown& s : shown) {
      ASSERT_NE(open.GetList(s.list), nullptr);
      EXPECT_EQ(open.GetList(s.list)->currentIndex(), s.position) << "list " << s.list;
    }
    rounding = open.GetRoundingEdit()->text();
    if (CKVPaint* sample = PreviewShape()) previewWeight = sample->GetLineWeight();
  });
  EXPECT_TRUE(m_endedWithOk);
  EXPECT_EQ(rounding, QStringLiteral("3 mm"));
  EXPECT_EQ(previewWeight, 12) << "the preview shape wears the object's line";
  EXPECT_EQ(page->GetChangeMask(), 0);
  EXPECT_TRUE(m_view->sent.empty());
}

// Every round opens a fresh sheet on the unchanged shape and makes one choice, so whatever else
// appears in the record was not chosen.
TEST_F(LinePageTest, EachChosenEntryReachesThePreviewAndTheRecordAlone) {
  struct Case {
    int32_t list;
    int position;
    std::function<bool(const KVLineValues&)> onlyThat;  // the field carries the choice, the rest keep
    std::function<bool(const CKVPaint&)> preview;
  };
  // `field` names the one member allowed to differ, numbered 0 to 5 in the order tested. With
  // field 1 the weight is free and the others must hold their keep values. An unset colour means
  // keep, and the rounding must keep in every case.
  const auto keepsAllBut = [](const KVLineValues& v, int field) {
    return (field == 0 || v.linePattern == kKeepLinePattern) && (field == 1 || v.lineWeight == kKeepLineWeight) &&
           (field == 2 || !v.lineColor) && (field == 3 || v.beginArrow == kKeepBeginArrow) &&
           (field == 4 || v.endArrow == kKeepEndArrow) && (field == 5 || v.lineEndsSize == kKeepLineEndsSize) &&
           v.cornerRounding == kKeepCornerRounding;
  };
  const Case cases[] = {
      {kLinePagePatternList, 0, [&](const KVLineValues& v) { return v.linePattern == 0 && keepsAllBut(v, 0); },
       [](const CKVPaint& p) { return p.GetLinePattern() == 0; }},
      {kLinePageWeightList, 7, [&](const KVLineValues& v) { return v.lineWeight == 24 && keepsAllBut(v, 1); },
       [](const CKVPaint& p) { return p.GetLineWeight() == 24; }},
      {kLinePageWeightList, 1, [&](const KVLineValues& v) { return v.lineWeight == 1 && keepsAllBut(v, 1); },
       [](const CKVPaint& p) { return p.GetLineWeight() == 1; }},
      {kLinePageColorList, 17,
       [&](const KVLineValues& v) {
         // The transparency 40 is the shape's own line alpha. Colour and transparency travel
         // together, so choosing a colour has to carry the old transparency along or the line
         // would lose it.
         return v.lineColor && v.lineColor->GetWord() == 241 && v.lineColor->transparency == 40 && keepsAllBut(v, 2);
       },
       [](const CKVPaint& p) { return p.GetLineColor()->GetWord() == 241 && p.GetLineAlpha() == 40; }},
      {kLinePageBeginList, 0, [&](const KVLineValues& v) { return v.beginArrow == 0 && keepsAllBut(v, 3); },
       [](const CKVPaint& p) { return p.GetLineBegin() == 0; }},
      {kLinePageEndList, 12, [&](const KVLineValues& v) { return v.endArrow == 12 && keepsAllBut(v, 4); },
       [](const CKVPaint& p) { return p.GetLineEnd() == 12; }},
      {kLinePageSizeList, 4, [&](const KVLineValues& v) { return v.lineEndsSize == 4 && keepsAllBut(v, 5); },
       [](const CKVPaint& p) { return p.GetLineEndsSize() == 4; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "list " << c.list << " entry " << c.position);
    bool previewShows = false;
    bool modified = false;
    CKVLinePage* page = RunPage(m_shape, [&](CKVLinePage& open) {
      ChooseEntry(*open.GetList(c.list), c.position);
      CKVPaint* sample = PreviewShape();
      previewShows = sample != nullptr && c.preview(*sample);
      // Read while the sheet is open, because applying after OK clears the page's changes.
      modified = open.IsModified();
    });
    EXPECT_TRUE(previewShows) << "the preview shape shows the choice before OK";
    EXPECT_TRUE(modified);
    const KVLineValues* record = SentRecord();
    ASSERT_NE(record, nullptr);
    EXPECT_TRUE(c.onlyThat(*record));
    // RunPage has applied the page by now, and a cleared mask keeps a second Apply from sending
    // the same change again.
    EXPECT_EQ(page->GetChangeMask(), 0) << "applied";
  }
}

// Entries 3 and 7 are the ones the shape already has. Picking them again must not count as a
// change, or OK would send a record that alters nothing.
TEST_F(LinePageTest, ChoosingTheEntryShownChangesNothing) {
  RunPage(m_shape, [&](CKVLinePage& open) {
    ChooseEntry(*open.GetList(kLinePagePatternList), 3);
    ChooseEntry(*open.GetList(kLinePageEndList), 7);
    EXPECT_EQ(open.GetChangeMask(), 0);
  });
  EXPECT_TRUE(m_view->sent.empty());
}

TEST_F(LinePageTest, CancelLeavesTheDrawingAsItWas) {
  // Position and child count are taken before the sheet opens, so an undo step or a stray shape
  // left by the preview would show up as a difference.
  const int32_t steps = m_drawing.model.GetHistory().GetPosition();
  const size_t members = m_drawing.model.GetPageAt(0)->Children().size();
  CKVLinePage* page = RunPage(
      m_shape,
      [&](CKVLinePage& open) {
        ChooseEntry(*open.GetList(kLinePagePatternList), 0);
        ChooseEntry(*open.GetList(kLinePageBeginList), 9);
        TypeRounding(open, "7 mm");
        // Enter makes the page read the 7 mm before Cancel, so the rounding is a change that was
        // taken, not just text in the field.
        QTest::keyClick(open.GetRoundingEdit(), Qt::Key_Return);
      },
      false);
  EXPECT_NE(page->GetChangeMask(), 0) << "the choices were made";
  EXPECT_TRUE(m_view->sent.empty());
  EXPECT_EQ(m_drawing.model.GetHistory().GetPosition(), steps);
  EXPECT_EQ(m_drawing.model.GetPageAt(0)->Children().size(), members) << "the preview shape is not the drawing's";
  EXPECT_EQ(m_shape->GetLinePattern(), 3);
  EXPECT_EQ(m_shape->GetLineBegin(), 4);
  EXPECT_DOUBLE_EQ(m_shape->GetCornersRounding(), 30.0);
  // Destroying the sheet, not ending it, is what this last check relies on to empty the preview
  // page.
  m_sheet.reset();
  EXPECT_TRUE(GetPreviewPage()->Children().empty()) << "the preview shape goes with the sheet";
}

// The custom entry opens a second dialog over the sheet. Its answer goes through m_pageAnswers, so
// it is queued once the sheet itself is being answered and is used when ChooseEntry opens the
// dialog.
TEST_F(LinePageTest, TheCustomWeightEntryAsksStartingFromTheWeightHeld) {
  struct Case {
    const char* what;
    const char* typed;  // null: the user cancels
    std::optional<int32_t> sent;
    int position;  // where the list then stands
  };
  const Case cases[] = {
      {"digits then letters", "12ab", 12, 4},
      {"a weight no entry has", "9", 9, kLineWeightCustomPosition},
      {"cancelled: the weight held again", nullptr, std::nullopt, kLineWeightCustomPosition},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Set afresh for every round. Weight 6 has no entry, so the list already stands on the custom
    // one and choosing it again must still open the dialog.
    m_shape->SetLineWeight(nullptr, 6);
    QString shown;
    m_pageAnswers.push_back([&](CKVDialogWindow& dialog) {
      auto* edit = qobject_cast<QLineEdit*>(FindDialogItem(&dialog, kCustomLineWeightEditId));
      ASSERT_NE(edit, nullptr);
      shown = edit->text();
      if (c.typed == nullptr) {
        dialog.OnCancel();
        return;
      }
      edit->selectAll();
      QTest::keyClicks(edit, QString::fromUtf8(c.typed));
      dialog.OnOK();
    });
    int position = -1;
    int before = -1;
    CKVLinePage* page = RunPage(m_shape, [&](CKVLinePage& open) {
      before = open.GetList(kLinePageWeightList)->currentIndex();
      ChooseEntry(*open.GetList(kLinePageWeightList), kLineWeightCustomPosition);
      // The dialog has been answered by the time ChooseEntry returns, so this is where the list
      // stands after the typed or cancelled weight.
      position = open.GetList(kLinePageWeightList)->currentIndex();
    });
    EXPECT_EQ(before, kLineWeightCustomPosition) << "weight 6 has no entry of its own";
    EXPECT_EQ(shown, QStringLiteral("6"));
    EXPECT_EQ(position, c.position);
    if (c.sent) {
      const KVLineValues* record = SentRecord();
      ASSERT_NE(record, nullptr);
      EXPECT_EQ(record->lineWeight, *c.sent);
    } else {
      // Cancelling leaves weight 6 as it was, so there is nothing for OK to send.
      EXPECT_TRUE(m_view->sent.empty());
      EXPECT_EQ(page->GetChangeMask(), 0);
    }
  }
}

TEST_F(LinePageTest, ATypedRoundingIsReadWhenOkLeavesThePage) {
  struct Case {
    const char* typed;
    double sent;
  };
  // Units are converted to tenths of a millimetre: 5 mm gives 50.0, 1 cm gives 100.0, and a bare 2
  // takes the drawing's millimetres and gives 20.0. Zero is the lowest rounding accepted.
  for (const Case& c : {Case{"5 mm", 50.0}, Case{"2", 20.0}, Case{"1 cm", 100.0}, Case{"0", 0.0}}) {
    SCOPED_TRACE(c.typed);
    // No Enter is pressed, so the text is still unread when RunPage presses OK, and OK has to read
    // it before the sheet ends.
    RunPage(m_shape, [&](CKVLinePage& open) { TypeRounding(open, c.typed); });
    EXPECT_TRUE(m_endedWithOk);
    EXPECT_TRUE(boxes.asked.empty());
    const KVLineValues* record = SentRecord();
    ASSERT_NE(record, nullptr);
    EXPECT_DOUBLE_EQ(record->cornerRounding, c.sent);
    EXPECT_EQ(record->lineWeight, kKeepLineWeight);
  }
}

TEST_F(LinePageTest, EnterReadsTheRoundingAtOnceAndKeepsTheSheetOpen) {
  double previewRounding = -1.0;
  bool sheetOpen = false;
  RunPage(m_shape, [&](CKVLinePage& open) {
    TypeRounding(open, "2 cm");
    QTest::keyClick(open.GetRoundingEdit(), Qt::Key_Return);
    // Checked before RunPage presses OK. Enter in the field must not act as the sheet's default
    // button.
    sheetOpen = !m_sheet->IsEnded();
    if (CKVPaint* sample = PreviewShape()) previewRounding = sample->GetCornersRounding();
  });
  EXPECT_TRUE(sheetOpen);
  EXPECT_DOUBLE_EQ(previewRounding, 200.0);
  // Enter has already read the 2 cm; the OK that follows must send that same 200.0 in a single
  // record.
  const KVLineValues* record = SentRecord();
  ASSERT_NE(record, nullptr);
  EXPECT_DOUBLE_EQ(record->cornerRounding, 200.0);
}

TEST_F(LinePageTest, ARoundingWithoutANumberOrBelowZeroIsRefusedAndKeeps) {
  // "4 parsecs" does hold a number, but its unit is not understood, and it is refused like plain
  // text.
  for (const char* typed : {"abc", "-3 mm", "", "4 parsecs"}) {
    SCOPED_TRACE(typed);
    // The list of messages grows across rounds, and the count of two below is per round.
    boxes.asked.clear();
    QString shownAfter;
    double previewRounding = -1.0;
    RunPage(m_shape, [&](CKVLinePage& open) {
      TypeRounding(open, typed);
      QTest::keyClick(open.GetRoundingEdit(), Qt::Key_Return);
      shownAfter = open.GetRoundingEdit()->text();
      if (CKVPaint* sample = PreviewShape()) previewRounding = sample->GetCornersRounding();
      // The refused Enter put "3 mm" back, which OK would accept. The bad text is typed again so
      // that OK meets it as well.
      TypeRounding(open, typed);
    });
    // RunPage cancels the sheet after the refusal, so the page is not applied and nothing reaches
    // the view.
    EXPECT_FALSE(m_endedWithOk) << "OK does not leave a page with a refused rounding";
    ASSERT_EQ(boxes.asked.size(), 2u) << "Enter and OK each tell the user";
    EXPECT_EQ(boxes.asked[0].text, u"The number is not valid!");
    EXPECT_EQ(shownAfter, QStringLiteral("3 mm")) << "the rounding keeps";
    EXPECT_DOUBLE_EQ(previewRounding, 30.0);
    EXPECT_TRUE(m_view->sent.empty());
    EXPECT_DOUBLE_EQ(m_shape->GetCornersRounding(), 30.0);
  }
}

// A negative delta raises the rounding and a positive one lowers it. From 30.0 with a step of
// 10.0, -1 gives 40.0; -1, -1, 1 gives 30 + 20 - 10 = 40.0; and 5 would give -20.0, which is held
// at 0.0.
TEST_F(LinePageTest, TheSpinStepsTheRoundingByTheViewsStepNeverBelowZero) {
  // One step is 10.0, or 1 mm in the text shown. It is set on the view because the page takes its
  // step from there.
  m_view->lengthStep = 10.0;
  struct Case {
    std::vector<int> deltas;
    double rounding;
    const char* shown;
  };
  const Case cases[] = {
      {{-1}, 40.0, "4 mm"},
      {{-1, -1, 1}, 40.0, "4 mm"},
      {{5}, 0.0, "0 mm"},
  };
  for (const Case& c : cases) {
    QString shown;
    RunPage(m_shape, [&](CKVLinePage& open) {
      for (const int delta : c.deltas) open.OnSpinDelta(delta);
      shown = open.GetRoundingEdit()->text();
    });
    EXPECT_EQ(shown, QString::fromUtf8(c.shown));
    const KVLineValues* record = SentRecord();
    ASSERT_NE(record, nullptr);
    EXPECT_DOUBLE_EQ(record->cornerRounding, c.rounding);
  }
}

// With a null object the lists show the document's defaults: weight 8 stands at position 3, while
// pattern 2 and end arrow 5 stand at their own numbers.
TEST_F(LinePageTest, WithoutAnObjectThePageStartsFromTheDefaultsAndHasNoRounding) {
  CKVDocumentDefaults& defaults = m_drawing.model.GetDefaults();
  defaults.SetLinePattern(nullptr, 2);
  defaults.SetLineWeight(nullptr, 8);
  defaults.SetEndArrow(nullptr, 5);
  bool roundingEnabled = true;
  int pattern = -1;
  int weight = -1;
  int end = -1;
  RunPage(nullptr, [&](CKVLinePage& open) {
    // Joined with "or" so that one false result proves the field, the spin and the label are all
    // disabled.
    roundingEnabled = open.GetRoundingEdit()->isEnabled() || open.GetRoundingSpin()->isEnabled() ||
                      open.GetDlgItem(kLinePageRoundingLabel)->isEnabled();
    pattern = open.GetList(kLinePagePatternList)->currentIndex();
    weight = open.GetList(kLinePageWeightList)->currentIndex();
    end = open.GetList(kLinePageEndList)->currentIndex();
    // Calls the handler directly, past the disabled spin. The page itself must ignore the step, as
    // the record's kept rounding shows.
    open.OnSpinDelta(-1);
    // A real change is needed for OK to send a record; without it there would be nothing in which
    // to check the rounding.
    ChooseEntry(*open.GetList(kLinePagePatternList), 1);
  });
  EXPECT_FALSE(roundingEnabled);
  EXPECT_EQ(pattern, 2);
  EXPECT_EQ(weight, 3);
  EXPECT_EQ(end, 5);
  const KVLineValues* record = SentRecord();
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(record->linePattern, 1);
  EXPECT_EQ(record->cornerRounding, kKeepCornerRounding) << "no rounding for an object without one";
}

TEST_F(LinePageTest, TheGroupMaskEnablesItsGroupsOnly) {
  struct Case {
    int32_t mask;
    bool line;
    bool ends;
    bool rounding;
  };
  // Bit 0x1 stands for pattern, colour and weight, 0x2 for the arrows and their size, 0x4 for the
  // rounding. 0x7 joins the three and is what RunPage uses by default.
  const Case cases[] = {
      {0x1, true, false, false}, {0x2, false, true, false}, {0x4, false, false, true}, {0x7, true, true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mask);
    RunPage(
        m_shape,
        [&](CKVLinePage& open) {
          for (const int32_t id : {kLinePagePatternList, kLinePageColorList, kLinePageWeightList}) {
            EXPECT_EQ(open.GetList(id)->isEnabled(), c.line) << id;
          }
          for (const int32_t id : {kLinePageBeginList, kLinePageEndList, kLinePageSizeList}) {
            EXPECT_EQ(open.GetList(id)->isEnabled(), c.ends) << id;
          }
          EXPECT_EQ(open.GetRoundingEdit()->isEnabled(), c.rounding);
          EXPECT_EQ(open.GetRoundingSpin()->isEnabled(), c.rounding);
        },
        false, c.mask);
  }
}

// Pages of one sheet share the preview shape, so a page opened later picks up what earlier pages
// chose, not the values of its own source object.
TEST_F(LinePageTest, ASecondPageOfTheSheetStartsFromThePreviewShape) {
  CKVShape* other = nullptr;
  {
    CKVDocument& document = m_drawing.model;
    document.BeginUserAction(true);
    other = document.GetPageAt(0)->DrawRect({600, 100}, {800, 300});
    document.EndUserAction(false);
  }
  // Built by hand because RunPage makes a sheet with a single page. Keeping it in m_sheet lets
  // TearDown destroy it before the drawings close.
  m_sheet = std::make_unique<CKVPropertySheet>(u"Shape Properties", m_main.get());
  auto* first = static_cast<CKVLinePage*>(m_sheet->AddPage(std::make_unique<CKVLinePage>(0x7)));
  auto* second = static_cast<CKVLinePage*>(m_sheet->AddPage(std::make_unique<CKVLinePage>(0x7)));
  first->SetSource(&m_drawing.model, m_shape);
  // The second page gets a different object on purpose: seeing pattern 3, which was set on
  // m_shape, shows that the values came from the preview.
  second->SetSource(&m_drawing.model, other);
  int secondColour = -1;
  int secondPattern = -1;
  runner.Queue([&](CKVDialogWindow& open) {
    Settle();
    ChooseEntry(*first->GetList(kLinePageColorList), 20);
    // The second page's lists are read after it becomes active, since that is when it has to take
    // over the preview shape's line.
    ASSERT_TRUE(m_sheet->SetActivePage(1));
    Settle();
    secondColour = second->GetList(kLinePageColorList)->currentIndex();
    secondPattern = second->GetList(kLinePagePatternList)->currentIndex();
    open.OnCancel();
  });
  m_sheet->DoModal();
  EXPECT_EQ(secondColour, 20) << "the line page's colour shows on the next page at once";
  EXPECT_EQ(secondPattern, 3) << "and so do the first object's values";
}

}  // namespace
