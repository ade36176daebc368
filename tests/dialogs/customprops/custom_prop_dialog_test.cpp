// The custom properties dialog as a whole: which properties get rows, the rows' ids and places,
// how far the dialog shrinks for few rows, the prompt of the focused row, and OK as one undo step.
#include <QLineEdit>
#include <QScrollBar>
#include <QStyle>

#include "custom_prop_fixture.h"

namespace {

class CustomPropDialogTest : public ::testing::Test {
 protected:
  // The answer is queued first, since DoModal blocks until the dialog ends. It receives the open
  // dialog, and the cast holds because the dialog built here is the one that DoModal shows.
  // Several answers only look and press no button, so the returned code matters just to tests that
  // click one.
  int Run(int32_t mode, const std::function<void(CKVDlgCustomProp&)>& answer) {
    CKVDlgCustomProp dialog(doc.History(), &doc.Shape(), mode, &doc.Document());
    scope.runner.Queue([&](CKVDialogWindow& shown) { answer(static_cast<CKVDlgCustomProp&>(shown)); });
    return dialog.DoModal();
  }

  // The labels of the rows shown, in row order.
  static QStringList ShownLabels(const CKVDlgCustomProp& dialog) {
    QStringList labels;
    QWidget* client = dialog.GetRowPanel()->GetClient();
    // Label ids run without gaps from kCustomPropFirstLabel, so the walk ends at the first id that
    // is missing or is not a label. This relies on each shown row having a label, even one whose
    // type has no editor.
    for (int32_t id = kCustomPropFirstLabel; auto* label = qobject_cast<QLabel*>(FindDialogItem(client, id)); ++id) {
      labels.append(label->text());
    }
    return labels;
  }

  // Labels run Pa, Pb, Pc and so on, one letter per property, so a count above 26 would leave the
  // alphabet.
  void AddStrings(int count) {
    for (int i = 0; i < count; ++i) {
      doc.Add({.label = u"P" + std::u16string(1, static_cast<char16_t>(u'a' + i)), .type = kCustomPropString});
    }
  }

  // The scope comes before the document, so it is set up first and torn down last.
  DialogTestScope scope;
  CustomPropDocument doc;
};

// Invisible outranks verify: "HiddenChecked" has both flags and appears in neither mode. The
// verify mode narrows the visible rows to the checked ones and does not bring hidden ones back.
TEST_F(CustomPropDialogTest, ModeChoosesTheRowsShown) {
  doc.Add({.label = u"Plain", .type = kCustomPropString});
  doc.Add({.label = u"Checked", .type = kCustomPropString, .verify = true});
  doc.Add({.label = u"Hidden", .type = kCustomPropString, .invisible = true});
  doc.Add({.label = u"HiddenChecked", .type = kCustomPropString, .invisible = true, .verify = true});
  const struct {
    int32_t mode;
    QStringList labels;
  } cases[] = {
      {kCustomPropShowVisible, {"Plain", "Checked"}},
      {kCustomPropShowVerify, {"Checked"}},
  };
  for (const auto& c : cases) {
    Run(c.mode, [&](CKVDlgCustomProp& d) { EXPECT_EQ(ShownLabels(d), c.labels) << c.mode; });
  }
}

TEST_F(CustomPropDialogTest, RowsTakeTheirIdsAndPlacesByType) {
  doc.Add({.label = u"S", .type = kCustomPropString});
  doc.Add({.label = u"V", .type = kCustomPropVariableList, .format = u"a"});
  doc.Add({.label = u"C", .type = kCustomPropColor});
  doc.Add({.label = u"N", .type = kCustomPropNumber});
  doc.Add({.label = u"B", .type = kCustomPropBoolean});
  doc.Add({.label = u"Odd", .type = 9});  // a type without an editor
  doc.Add({.label = u"F", .type = kCustomPropFixedList, .format = u"x"});
  // Two id ranges are in play. Ordinary editors take 1500 plus their row, so N in row 3 is 1503
  // and F in row 6 is 1506. Variable lists and colours count separately from 2500, so V is 2500
  // and C, the second of them, is 2501 although it sits in row 2.
  const struct {
    int32_t id;
    int row;
    const char* kind;
  } cases[] = {
      {1500, 0, "QLineEdit"}, {2500, 1, "QComboBox"}, {2501, 2, "QComboBox"}, {1503, 3, "QLineEdit"},
      {1504, 4, "QComboBox"}, {1506, 6, "QComboBox"},
  };
  Run(kCustomPropShowVisible, [&](CKVDlgCustomProp& d) {
    EXPECT_EQ(ShownLabels(d), (QStringList{"S", "V", "C", "N", "B", "Odd", "F"}));
    for (int row = 0; row < 7; ++row) {
      QWidget* label = RowItem(d, kCustomPropFirstLabel + row);
      ASSERT_NE(label, nullptr);
      // Rows are 22 apart from a top of 5, so the last one, row 6, starts at 137. The editors
      // share these tops and begin at 110, to the right of the labels.
      EXPECT_EQ(label->geometry(), QRect(5, 5 + 22 * row, 100, 18));
      EXPECT_TRUE(static_cast<QLabel*>(label)->alignment() & Qt::AlignRight);
    }
    for (const auto& c : cases) {
      QWidget* editor = RowItem(d, c.id);
      ASSERT_NE(editor, nullptr);
      EXPECT_TRUE(editor->inherits(c.kind)) << c.id;
      EXPECT_EQ(editor->pos(), QPoint(110, 5 + 22 * c.row)) << c.id;
      EXPECT_EQ(editor->width(), 200) << c.id;
    }
    // The row without an editor leaves its ids unused.
    QWidget* client = d.GetRowPanel()->GetClient();
    EXPECT_EQ(FindDialogItem(client, 1505), nullptr);
    EXPECT_EQ(FindDialogItem(client, 2502), nullptr);
    auto* variable = RowItem<QComboBox>(d, 2500);
    // A variable list accepts words that are not in it, so its combo can be typed into; the
    // boolean combo offers only its entries.
    EXPECT_TRUE(variable->isEditable());
    EXPECT_FALSE(RowItem<QComboBox>(d, 1504)->isEditable());
  });
}

TEST_F(CustomPropDialogTest, FewRowsMakeTheDialogShorter) {
  int fullHeight = 0;
  int fullOkTop = 0;
  {
    CustomPropDocument empty;
    // A null shape yields a dialog without rows, which is enough to learn the full size that the
    // cases below are measured from.
    CKVDlgCustomProp probe(empty.History(), nullptr, kCustomPropShowVisible, &empty.Document());
    scope.runner.Queue([&](CKVDialogWindow& shown) {
      auto& d = static_cast<CKVDlgCustomProp&>(shown);
      // Undo the shrink to read the template's own size.
      fullHeight = d.height() + d.GetShrink();
      fullOkTop = ItemOf(d, kIdOk)->y() + d.GetShrink();
    });
    probe.DoModal();
  }
  // The expected shrink is 200 less the content height computed below, for up to ten rows. One row
  // has content 15 and gives 185; nine have 191 and give 9; ten have 213 and give -13, so the
  // dialog grows by 13. From eleven rows on the size stays as it was and the panel scrolls.
  const struct {
    int rows;
    int shrink;
  } cases[] = {
      {0, 190}, {1, 185}, {9, 9}, {10, -13}, {11, 0}, {12, 0},
  };
  // The cases share the fixture's shape, so the rows left by the previous case are deleted before
  // new ones are added.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rows);
    while (doc.Shape().GetCustomPropCount() > 0) doc.Shape().DeleteCustomPropRow(nullptr, 0);
    AddStrings(c.rows);
    Run(kCustomPropShowVisible, [&](CKVDlgCustomProp& d) {
      EXPECT_EQ(d.GetShrink(), c.shrink);
      EXPECT_EQ(d.height(), fullHeight - c.shrink);
      EXPECT_EQ(d.GetRowPanel()->height(), 215 - c.shrink);
      EXPECT_EQ(ItemOf(d, kIdOk)->y(), fullOkTop - c.shrink);
      // The content is judged against the panel less its lower bar, which the panel is made with.
      const int content = (c.rows > 0 ? 5 + 22 * (c.rows - 1) : 0) + 10;
      // The bar's thickness depends on the style, so it is asked for and not assumed. Up to ten
      // rows the panel is 15 higher than its content, so the vertical bar appears just when the
      // thickness is above 15; with eleven or more it appears whatever the style.
      const int extent = d.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, d.GetRowPanel());
      const bool vertical = 215 - c.shrink - extent < content;
      EXPECT_EQ(d.GetRowPanel()->IsVerticalShown(), vertical);
      EXPECT_FALSE(d.GetRowPanel()->IsHorizontalShown());
      if (vertical) EXPECT_EQ(d.GetRowPanel()->GetVerticalMax(), content + 9);
    });
  }
}

TEST_F(CustomPropDialogTest, TwelveRowsScrollToTheLast) {
  AddStrings(12);
  Run(kCustomPropShowVisible, [&](CKVDlgCustomProp& d) {
    EXPECT_EQ(d.GetShrink(), 0);
    EXPECT_EQ(RowItem(d, kCustomPropFirstLabel + 11)->y(), 247);
    KVScrollCtrl& panel = *d.GetRowPanel();
    panel.OnVScroll(kScrollBottom);
    // This is the furthest scroll position, and scrolling to the bottom moves the rows up by that
    // much. The maximum here is 266, so a page of 200 would give 67 and put the last label at 180.
    const int limit = panel.GetVerticalMax() - panel.GetVerticalPage() + 1;
    EXPECT_EQ(RowItem(d, kCustomPropFirstLabel + 11)->y(), 247 - limit);
    // The last row is inside the client area once scrolled to the end.
    EXPECT_LE(RowItem(d, kCustomPropFirstLabel + 11)->geometry().bottom(), panel.GetClientSize().height());
  });
}

// Counting rows must skip the hidden property: the shrink is the 190 of a dialog without rows, and
// the prompt "never" must not appear although the object has a property.
TEST_F(CustomPropDialogTest, AnObjectWhoseOnlyPropertyIsInvisibleShowsAnEmptyPanel) {
  doc.Add({.label = u"Secret", .type = kCustomPropString, .prompt = u"never", .invisible = true});
  Run(kCustomPropShowVisible, [&](CKVDlgCustomProp& d) {
    EXPECT_TRUE(ShownLabels(d).isEmpty());
    EXPECT_EQ(d.GetShrink(), 190);
    EXPECT_EQ(qobject_cast<QLabel*>(ItemOf(d, kCustomPropPromptText))->text(), QString());
  });
}

TEST_F(CustomPropDialogTest, ThePromptFollowsTheFocusedRow) {
  doc.Add({.label = u"IP", .type = kCustomPropString, .prompt = u"The router's address"});
  doc.Add({.label = u"Kind", .type = kCustomPropFixedList, .format = u"a;b", .prompt = u"Which kind"});
  doc.Add({.label = u"Mode", .type = kCustomPropVariableList, .format = u"x", .prompt = u"Free words"});
  Run(kCustomPropShowVisible, [&](CKVDlgCustomProp& d) {
    auto prompt = [&] { return qobject_cast<QLabel*>(ItemOf(d, kCustomPropPromptText))->text(); };
    EXPECT_EQ(prompt(), QStringLiteral("The router's address"));
    EXPECT_EQ(QApplication::focusWidget(), RowItem(d, kCustomPropFirstEditor));
    // The third row's editor has the first id of the list range, because variable lists are
    // numbered separately. Its focus lands on the line edit inside the combo, so the prompt has to
    // follow a child of the row's control too. The last step goes back to the first row.
    const struct {
      QWidget* focused;
      QString prompt;
    } steps[] = {
        {RowItem(d, kCustomPropFirstEditor + 1), "Which kind"},
        {RowItem<QComboBox>(d, kCustomPropFirstListEditor)->lineEdit(), "Free words"},
        {RowItem(d, kCustomPropFirstEditor), "The router's address"},
    };
    for (const auto& s : steps) {
      s.focused->setFocus();
      QApplication::processEvents();
      EXPECT_EQ(prompt(), s.prompt);
    }
  });
}

TEST_F(CustomPropDialogTest, OkIsOneUndoStep) {
  CKVCustomProp& ip = doc.Add({.label = u"IP", .type = kCustomPropString, .value = u"0.0.0.0"});
  CKVCustomProp& mode = doc.Add({.label = u"Mode", .type = kCustomPropVariableList, .format = u"fast", .value = u"fast"});
  // The user action is opened and closed around the dialog, so the three cells OK changes are
  // gathered into one step.
  doc.Document().BeginUserAction(true);
  const int result = Run(kCustomPropShowVisible, [&](CKVDlgCustomProp& d) {
    QLineEdit* edit = RowItem<QLineEdit>(d, kCustomPropFirstEditor);
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, QStringLiteral("10.0.0.1"));
    TypeIntoList(*RowItem<QComboBox>(d, kCustomPropFirstListEditor), "slow");
    Click(d, kIdOk);
  });
  doc.Document().EndUserAction(false);
  ASSERT_EQ(result, kIdOk);
  EXPECT_EQ(Q(ip.value.GetText()), QStringLiteral("10.0.0.1"));
  EXPECT_EQ(Q(mode.value.GetText()), QStringLiteral("slow"));
  // A word typed into a variable list that it does not yet hold is added to the list's format as
  // well as stored as the value. Undo therefore has to restore both cells.
  EXPECT_EQ(Q(mode.format.GetText()), QStringLiteral("fast;slow"));
  ASSERT_TRUE(doc.History()->CanUndo());
  ASSERT_TRUE(doc.Document().Undo());
  EXPECT_EQ(Q(ip.value.GetText()), QStringLiteral("0.0.0.0"));
  EXPECT_EQ(Q(mode.value.GetText()), QStringLiteral("fast"));
  EXPECT_EQ(Q(mode.format.GetText()), QStringLiteral("fast"));
  // Nothing is left to undo after one Undo, which proves that the value, the other value and the
  // format were not recorded separately.
  EXPECT_FALSE(doc.History()->CanUndo());
  ASSERT_TRUE(doc.Document().Redo());
  EXPECT_EQ(Q(mode.format.GetText()), QStringLiteral("fast;slow"));
}

// OK still ends the dialog with kIdOk when there is no shape to write to, and the history stays
// empty.
TEST_F(CustomPropDialogTest, NoObjectCommitsNothing) {
  CKVDlgCustomProp dialog(doc.History(), nullptr, kCustomPropShowVisible, &doc.Document());
  scope.runner.Queue([&](CKVDialogWindow& shown) { Click(shown, kIdOk); });
  EXPECT_EQ(dialog.DoModal(), kIdOk);
  EXPECT_FALSE(doc.History()->CanUndo());
}

}  // namespace

namespace {

// Pressing Define commits the typed value before the second dialog opens, so that value survives
// even when both dialogs are cancelled. Only the label depends on how the define dialog ends.
TEST_F(CustomPropDialogTest, DefineWritesWhatWasTypedFirstThenRebuildsFromTheObject) {
  const struct {
    const char* what;
    int defineEnd;
    QStringList labels;
  } cases[] = {
      {"definitions applied", kIdOk, {"Address", "Kind"}},
      {"definitions cancelled", kIdCancel, {"IP", "Kind"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    CustomPropDocument one;
    CKVCustomProp& ip = one.Add({.label = u"IP", .type = kCustomPropString, .value = u"0.0.0.0"});
    one.Add({.label = u"Kind", .type = kCustomPropFixedList, .format = u"a;b", .value = u"a"});
    one.Document().BeginUserAction(true);
    CKVDlgCustomProp dialog(one.History(), &one.Shape(), kCustomPropShowVisible, &one.Document());
    QString shownAfter;
    QStringList labelsAfter;
    // Two handlers are queued in the order the dialogs open: this one drives the properties
    // dialog, the next one the define dialog that the click on Define brings up.
    scope.runner.Queue([&](CKVDialogWindow& shown) {
      QLineEdit* edit = RowItem<QLineEdit>(dialog, kCustomPropFirstEditor);
      edit->setFocus();
      edit->selectAll();
      QTest::keyClicks(edit, QStringLiteral("10.0.0.1"));
      Click(shown, kCustomPropDefineButton);
      // The click on Define comes back after the define dialog has closed and the rows have been
      // rebuilt. The edit is therefore looked up again by id, as the earlier pointer may belong to
      // a row that no longer exists.
      labelsAfter = ShownLabels(dialog);
      shownAfter = RowItem<QLineEdit>(dialog, kCustomPropFirstEditor)->text();
      Click(shown, kIdCancel);
    });
    scope.runner.Queue([&](CKVDialogWindow& define) {
      // The define dialog starts from the value typed a moment ago.
      EXPECT_EQ(EditText(define, kDefineCustomPropValueId), QStringLiteral("10.0.0.1"));
      TypeInto(define, kDefineCustomPropLabelId, QStringLiteral("Address"));
      Click(define, c.defineEnd);
    });
    EXPECT_EQ(dialog.DoModal(), kIdCancel);
    one.Document().EndUserAction(false);
    EXPECT_EQ(labelsAfter, c.labels);
    EXPECT_EQ(shownAfter, QStringLiteral("10.0.0.1"));
    EXPECT_EQ(Q(ip.value.GetText()), QStringLiteral("10.0.0.1"));
    EXPECT_EQ(Q(one.Prop(0).label.GetText()), c.labels.front());
    // Typed value and definitions are one step.
    ASSERT_TRUE(one.Document().Undo());
    // The property is fetched anew by index, so the check reads what the shape holds after the
    // undo.
    EXPECT_EQ(Q(one.Prop(0).value.GetText()), QStringLiteral("0.0.0.0"));
    EXPECT_EQ(Q(one.Prop(0).label.GetText()), QStringLiteral("IP"));
    EXPECT_FALSE(one.History()->CanUndo());
  }
}

}  // namespace
