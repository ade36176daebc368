// The rows of the custom properties dialog: what each type's editor shows for a value, what OK
// writes back to the Value and Format cells, Enter in a Variable List row, and colour rows on
// the standard list and on a list of their own.
#include <QImage>
#include <QLineEdit>
#include <QPainter>

#include "custom_prop_fixture.h"
#include "dialogs/styles/color_combo_box.h"
#include "render/color_text.h"

namespace {

// Two number ranges for row editors, and a row counts only within its own range. With a string row
// followed by a Variable List row, the string's editor is kFirstEditor and the list is kFirstList,
// not kFirstList + 1.
constexpr int32_t kFirstEditor = kCustomPropFirstEditor;
constexpr int32_t kFirstList = kCustomPropFirstListEditor;

// The id of the only row's editor.
int32_t EditorIdOf(uint8_t type) {
  // Fixed List and Boolean rows are combo boxes too, yet they take their ids from the plain
  // editors' range. Variable List and Color rows are numbered from kFirstList.
  return type == kCustomPropVariableList || type == kCustomPropColor ? kFirstList : kFirstEditor;
}

// Shared ground for the tests: a document whose shape receives the rows, and a runner that acts on
// the dialog while it is modal. Table tests that need a fresh shape and history for every case
// build a CustomPropDocument of their own instead.
class CustomPropRowsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Palette entry 240 gets a colour no other entry has.
    KV_COLOR distinct;
    // The colour has to be unique in the palette: looking up #123456 must lead to entry 240 and to
    // no earlier entry, or the expected list index 16 would prove nothing.
    ParseHexColorText(u"#123456", distinct);
    doc.Document().GetColorTable()[240].color = distinct;
  }

  // Opens the dialog on the document's shape, lets the answer act, and reports how it ended.
  int Run(const std::function<void(CKVDlgCustomProp&)>& answer) {
    // The dialog lives on this stack frame, so an answer must not keep a reference to it. What a
    // test wants to check afterwards it reads from the document or from the returned id.
    CKVDlgCustomProp dialog(doc.History(), &doc.Shape(), kCustomPropShowVisible, &doc.Document());
    scope.runner.Queue([&](CKVDialogWindow& shown) { answer(static_cast<CKVDlgCustomProp&>(shown)); });
    return dialog.DoModal();
  }

  // Declared before the document, so the scope is set up first and outlives the document on the
  // way down.
  DialogTestScope scope;
  CustomPropDocument doc;
};

TEST_F(CustomPropRowsTest, EachTypesEditorShowsTheValue) {
  struct Case {
    const char* what;
    uint8_t type;
    std::u16string format, value;
    int index;  // the list's selected entry; -1 none (ignored for edits)
    // The text differs between the two lists for a value that is not an entry: a Fixed List shows
    // nothing for "d", while a Variable List still shows "gamma", both with index -1. Entries are
    // matched without regard to case and shown in the Format's spelling, so "B" reads "b".
    QString shown;
  } cases[] = {
      {"string", kCustomPropString, u"", u"10.0.0.1", -1, "10.0.0.1"},
      {"number", kCustomPropNumber, u"", u"42", -1, "42"},
      {"boolean in lower case", kCustomPropBoolean, u"", u"true", 1, "TRUE"},
      {"boolean upper case", kCustomPropBoolean, u"", u"TRUE", 1, "TRUE"},
      {"boolean other word", kCustomPropBoolean, u"", u"yes", 0, "FALSE"},
      {"fixed list, other case", kCustomPropFixedList, u"a;b;c", u"B", 1, "b"},
      {"fixed list, value not listed", kCustomPropFixedList, u"a;b;c", u"d", -1, ""},
      {"fixed list, empty piece counts", kCustomPropFixedList, u"a;;c", u"c", 2, "c"},
      {"fixed list, trailing separator", kCustomPropFixedList, u"a;b;", u"b", 1, "b"},
      {"variable list, listed", kCustomPropVariableList, u"alpha;beta", u"BETA", 1, "beta"},
      {"variable list, not listed", kCustomPropVariableList, u"alpha;beta", u"gamma", -1, "gamma"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CustomPropDocument one;
    one.Add({.label = u"Field", .type = c.type, .format = c.format, .value = c.value});
    CKVDlgCustomProp dialog(one.History(), &one.Shape(), kCustomPropShowVisible, &one.Document());
    // Runs inside DoModal below, while the locals it captures by reference are still alive.
    scope.runner.Queue([&](CKVDialogWindow&) {
      EXPECT_EQ(RowItem<QLabel>(dialog, kCustomPropFirstLabel)->text(), QStringLiteral("Field"));
      // Edits have no selected entry, so these types leave before the list checks and their index
      // in the table is not looked at.
      if (c.type == kCustomPropString || c.type == kCustomPropNumber) {
        EXPECT_EQ(RowItem<QLineEdit>(dialog, kFirstEditor)->text(), c.shown);
        return;
      }
      auto* list = RowItem<QComboBox>(dialog, EditorIdOf(c.type));
      // A failed ASSERT returns from this lambda alone. The dialog still ends and the loop goes on
      // with the next case.
      ASSERT_NE(list, nullptr);
      EXPECT_EQ(list->currentIndex(), c.index);
      EXPECT_EQ(list->currentText(), c.shown);
    });
    dialog.DoModal();
  }
}

TEST_F(CustomPropRowsTest, ListsHoldTheFormatsPieces) {
  struct Case {
    uint8_t type;
    std::u16string format;
    // A separator closes a piece, it does not open one: "a;;c;" gives "a", "" and "c" with nothing
    // after the last ";", and ";" alone gives one empty entry. An empty Format gives no entries. A
    // Boolean row ignores its Format, so "x;y" still lists FALSE and TRUE.
    QStringList entries;
  } cases[] = {
      {kCustomPropFixedList, u"a;b;c", {"a", "b", "c"}},
      {kCustomPropFixedList, u"a;;c;", {"a", "", "c"}},
      {kCustomPropFixedList, u";", {""}},
      {kCustomPropFixedList, u"", {}},
      {kCustomPropVariableList, u"one;two", {"one", "two"}},
      {kCustomPropBoolean, u"x;y", {"FALSE", "TRUE"}},
  };
  for (const Case& c : cases) {
    CustomPropDocument one;
    one.Add({.label = u"L", .type = c.type, .format = c.format});
    CKVDlgCustomProp dialog(one.History(), &one.Shape(), kCustomPropShowVisible, &one.Document());
    scope.runner.Queue([&](CKVDialogWindow&) {
      auto* list = RowItem<QComboBox>(dialog, EditorIdOf(c.type));
      ASSERT_NE(list, nullptr);
      QStringList entries;
      // Reads every entry in order, so an extra or a missing empty entry fails the comparison as
      // well as a wrong text.
      for (int i = 0; i < list->count(); ++i) entries.append(list->itemText(i));
      EXPECT_EQ(entries, c.entries) << Q(c.format).toStdString();
    });
    dialog.DoModal();
  }
}

TEST_F(CustomPropRowsTest, OkWritesWhatTheUserChose) {
  struct Case {
    const char* what;
    KVPropCells cells;
    // Acts on the open dialog just before OK is clicked. An empty function stands for a user who
    // touches nothing, which still writes a value: "true" becomes "TRUE" and "#abcdef" becomes
    // "#ABCDEF", but a Fixed List value without an entry stays "zz".
    std::function<void(CKVDlgCustomProp&)> act;
    // Both cells after OK. A new word in a Variable List joins the Format, so "alpha;beta" becomes
    // "alpha;beta;gamma". "ALPHA" counts as listed and leaves the Format alone, though the value
    // keeps the typed case. An emptied field adds no piece. A colour picked from the row's own
    // list is written in capitals while the Format keeps its small letters.
    std::u16string value, format;
  } cases[] = {
      {"typed into a string",
       {.label = u"IP", .type = kCustomPropString, .value = u"0.0.0.0"},
       [](CKVDlgCustomProp& d) {
         QLineEdit* edit = RowItem<QLineEdit>(d, kFirstEditor);
         edit->setFocus();
         edit->selectAll();
         QTest::keyClicks(edit, QStringLiteral("10.1.2.3"));
       },
       u"10.1.2.3", u""},
      {"fixed list value not in its format, untouched",
       {.label = u"F", .type = kCustomPropFixedList, .format = u"a;b", .value = u"zz"},
       [](CKVDlgCustomProp&) {}, u"zz", u"a;b"},
      {"fixed list entry chosen",
       {.label = u"F", .type = kCustomPropFixedList, .format = u"a;b", .value = u"a"},
       [](CKVDlgCustomProp& d) { ChooseEntry(*RowItem<QComboBox>(d, kFirstEditor), 1); }, u"b",
       u"a;b"},
      {"boolean chosen",
       {.label = u"B", .type = kCustomPropBoolean, .value = u"false"},
       [](CKVDlgCustomProp& d) { ChooseEntry(*RowItem<QComboBox>(d, kFirstEditor), 1); }, u"TRUE",
       u""},
      {"boolean left alone is written as its entry reads",
       {.label = u"B", .type = kCustomPropBoolean, .value = u"true"},
       [](CKVDlgCustomProp&) {}, u"TRUE", u""},
      {"variable list, a new word",
       {.label = u"V", .type = kCustomPropVariableList, .format = u"alpha;beta", .value = u"alpha"},
       [](CKVDlgCustomProp& d) { TypeIntoList(*RowItem<QComboBox>(d, kFirstList), "gamma"); },
       u"gamma", u"alpha;beta;gamma"},
      {"variable list, a listed word in other case",
       {.label = u"V", .type = kCustomPropVariableList, .format = u"alpha;beta", .value = u"beta"},
       [](CKVDlgCustomProp& d) { TypeIntoList(*RowItem<QComboBox>(d, kFirstList), "ALPHA"); },
       u"ALPHA", u"alpha;beta"},
      {"variable list, emptied",
       {.label = u"V", .type = kCustomPropVariableList, .format = u"alpha;beta", .value = u"beta"},
       [](CKVDlgCustomProp& d) { TypeIntoList(*RowItem<QComboBox>(d, kFirstList), ""); }, u"",
       u"alpha;beta"},
      {"variable list, entry chosen",
       {.label = u"V", .type = kCustomPropVariableList, .format = u"alpha;beta", .value = u"x"},
       [](CKVDlgCustomProp& d) { ChooseEntry(*RowItem<QComboBox>(d, kFirstList), 0); }, u"alpha",
       u"alpha;beta"},
      {"colour, standard entry 16 is palette colour 240",
       {.label = u"C", .type = kCustomPropColor, .value = u"#FF0000"},
       [](CKVDlgCustomProp& d) { ChooseEntry(*RowItem<QComboBox>(d, kFirstList), 16); },
       u"#123456", u""},
      {"colour, standard entry 3",
       {.label = u"C", .type = kCustomPropColor, .value = u"#FF0000"},
       [](CKVDlgCustomProp& d) { ChooseEntry(*RowItem<QComboBox>(d, kFirstList), 3); },
       u"#00FF00", u""},
      {"colour, own list entry chosen",
       {.label = u"C", .type = kCustomPropColor, .format = u"#ff0000;#00ff00;", .value = u"#FF0000"},
       [](CKVDlgCustomProp& d) { ChooseEntry(*RowItem<QComboBox>(d, kFirstList), 1); },
       u"#00FF00", u"#ff0000;#00ff00;"},
      {"colour outside the palette left alone",
       {.label = u"C", .type = kCustomPropColor, .value = u"#abcdef"},
       [](CKVDlgCustomProp&) {}, u"#ABCDEF", u""},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.what);
    CustomPropDocument one;
    KV_COLOR distinct;
    ParseHexColorText(u"#123456", distinct);
    // The fixture changed the palette of its own document only. Each case here has a new document,
    // so entry 240 must be set again before the dialog opens, or the case that picks entry 16
    // would read another colour.
    one.Document().GetColorTable()[240].color = distinct;
    one.Add(c.cells);
    CKVDlgCustomProp dialog(one.History(), &one.Shape(), kCustomPropShowVisible, &one.Document());
    scope.runner.Queue([&](CKVDialogWindow& shown) {
      c.act(dialog);
      Click(shown, kIdOk);
    });
    EXPECT_EQ(dialog.DoModal(), kIdOk);
    // Compared through Q so that a failure prints readable text.
    EXPECT_EQ(Q(one.Prop(0).value.GetText()), Q(c.value));
    EXPECT_EQ(Q(one.Prop(0).format.GetText()), Q(c.format));
  }
}

TEST_F(CustomPropRowsTest, ColourRowsSelectTheValuesEntry) {
  struct Case {
    const char* what;
    std::u16string format, value;
    // Without a Format the index counts the standard list, where entry 16 stands for palette
    // colour 240, and a colour outside the palette falls to the kColorListMoreColors entry. With a
    // Format it counts the row's own colours, which have no such fallback, so an unlisted colour
    // selects nothing (-1).
    int index;
  } cases[] = {
      {"palette colour 1", u"", u"#ff0000", 1},
      {"palette colour 240", u"", u"#123456", 16},
      {"not a colour text gives black, palette colour 0", u"", u"red", 0},
      {"outside the palette", u"", u"#ABCDEF", kColorListMoreColors},
      {"own list, by its text", u"#FF0000;#00FF00;", u"#00ff00", 1},
      {"own list, a colour it does not hold", u"#FF0000;#00FF00;", u"#ABCDEF", -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // All cases share the fixture's document, so the row of the case before must go first. Left in
    // place, it would keep the id kFirstList and be tested again in place of the new row.
    doc.Shape().DeleteCustomPropRow(nullptr, 0);
    doc.Add({.label = u"C", .type = kCustomPropColor, .format = c.format, .value = c.value});
    Run([&](CKVDlgCustomProp& d) {
      auto* list = RowItem<QComboBox>(d, kFirstList);
      ASSERT_NE(list, nullptr);
      EXPECT_EQ(list->currentIndex(), c.index);
    });
  }
}

TEST_F(CustomPropRowsTest, AColourOutsideThePaletteBecomesTheListsOwn) {
  doc.Add({.label = u"C", .type = kCustomPropColor, .value = u"#ABCDEF"});
  Run([&](CKVDlgCustomProp& d) {
    // The cast gives null both for a missing item and for a combo box of another class, so the
    // check below covers both.
    auto* list = dynamic_cast<CCommonColorComboBox*>(RowItem<QComboBox>(d, kFirstList));
    ASSERT_NE(list, nullptr);
    KV_COLOR_WA own;
    list->GetColor(own);
    std::u16string text;
    // Formatting the colour back to text closes the circle: #ABCDEF in the cell must survive as an
    // RGB value and not be swapped for a near palette entry.
    FormatHexColorText(text, own);
    EXPECT_TRUE(own.IsRgb());
    EXPECT_EQ(Q(text), QStringLiteral("#ABCDEF"));
  });
}

TEST_F(CustomPropRowsTest, EnterInAVariableListAddsTheTypedEntryAndKeepsTheDialogOpen) {
  struct Case {
    QString typed;
    QStringList entries;
    // The Format after Enter and then OK. Enter adds whatever is typed, even an empty text or a
    // listed word, where OK alone would add neither. The OK that follows must not add it again:
    // "gamma" appears once.
    std::u16string format;
  } cases[] = {
      {"", {"alpha", "beta", ""}, u"alpha;beta;"},
      {"gamma", {"alpha", "beta", "gamma"}, u"alpha;beta;gamma"},
      {"alpha", {"alpha", "beta", "alpha"}, u"alpha;beta;alpha"},  // also a word listed already
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed.toStdString());
    CustomPropDocument one;
    one.Add({.label = u"V", .type = kCustomPropVariableList, .format = u"alpha;beta", .value = u"beta"});
    CKVDlgCustomProp dialog(one.History(), &one.Shape(), kCustomPropShowVisible, &one.Document());
    scope.runner.Queue([&](CKVDialogWindow& shown) {
      auto* list = RowItem<QComboBox>(dialog, kFirstList);
      ASSERT_NE(list, nullptr);
      TypeIntoList(*list, c.typed);
      // The key goes to the line edit inside the combo box, since that is where the focus sits
      // while a user types.
      QTest::keyClick(list->lineEdit(), Qt::Key_Return);
      EXPECT_FALSE(shown.IsEnded());
      QStringList entries;
      for (int i = 0; i < list->count(); ++i) entries.append(list->itemText(i));
      EXPECT_EQ(entries, c.entries);
      // The new entry is the selected one. For "alpha" this tells the added entry 2 from the equal
      // entry 0.
      EXPECT_EQ(list->currentIndex(), list->count() - 1);
      Click(shown, kIdOk);
    });
    EXPECT_EQ(dialog.DoModal(), kIdOk);
    EXPECT_EQ(Q(one.Prop(0).format.GetText()), Q(c.format));
    EXPECT_EQ(Q(one.Prop(0).value.GetText()), c.typed);
  }
}

TEST_F(CustomPropRowsTest, EnterInAnyRowNeverClosesTheDialog) {
  doc.Add({.label = u"S", .type = kCustomPropString, .value = u"a"});
  doc.Add({.label = u"F", .type = kCustomPropFixedList, .format = u"a;b", .value = u"a"});
  Run([&](CKVDlgCustomProp& d) {
    // Both rows number from kFirstEditor, so the Fixed List is the second id of the same range.
    for (int32_t id : {kFirstEditor, kFirstEditor + 1}) {
      QWidget* row = RowItem(d, id);
      ASSERT_NE(row, nullptr);
      row->setFocus();
      QTest::keyClick(row, Qt::Key_Return);
      // Key_Enter is the keypad's key, which Qt reports apart from Key_Return, so both have to be
      // kept from ending the dialog.
      QTest::keyClick(row, Qt::Key_Enter);
      EXPECT_FALSE(d.IsEnded()) << id;
    }
  });
}

TEST_F(CustomPropRowsTest, ALockedValueKeepsItsValueSilently) {
  CKVCustomProp& locked = doc.Add({.label = u"IP", .type = kCustomPropString, .value = u"old"});
  // The guard is a flag on the cell's formula, so the cell needs a formula object before it can be
  // locked. An empty one is enough.
  locked.value.SetFormula(std::make_unique<KVFormula>()).SetFlags(kFormulaGuarded);
  const int result = Run([&](CKVDlgCustomProp& d) {
    QLineEdit* edit = RowItem<QLineEdit>(d, kFirstEditor);
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, QStringLiteral("new"));
    Click(d, kIdOk);
  });
  // OK still ends the dialog as usual. The typed "new" is dropped for this cell, the formula stays
  // in place and no message is shown.
  EXPECT_EQ(result, kIdOk);
  EXPECT_EQ(Q(locked.value.GetText()), QStringLiteral("old"));
  EXPECT_TRUE(locked.value.HasFormula());
  EXPECT_TRUE(scope.messageHost.messages.empty());
}

TEST_F(CustomPropRowsTest, CancelWritesNothing) {
  doc.Add({.label = u"IP", .type = kCustomPropString, .value = u"old"});
  doc.Add({.label = u"V", .type = kCustomPropVariableList, .format = u"a", .value = u"a"});
  const int result = Run([&](CKVDlgCustomProp& d) {
    QLineEdit* edit = RowItem<QLineEdit>(d, kFirstEditor);
    edit->setFocus();
    QTest::keyClicks(edit, QStringLiteral("x"));
    // On OK this word would have extended the Format "a", so the second row shows that Cancel
    // holds back the Format as well as the Value.
    TypeIntoList(*RowItem<QComboBox>(d, kFirstList), "word");
    Click(d, kIdCancel);
  });
  EXPECT_EQ(result, kIdCancel);
  EXPECT_EQ(Q(doc.Prop(0).value.GetText()), QStringLiteral("old"));
  EXPECT_EQ(Q(doc.Prop(1).format.GetText()), QStringLiteral("a"));
  // The rows the test added left no undo step either, so any step found here would come from the
  // dialog.
  EXPECT_FALSE(doc.History()->CanUndo());
}

}  // namespace

namespace {

// The colour at a point of one list entry as the list paints it.
QColor EntryPixel(CCommonColorComboBox& list, int entry, QPoint at) {
  QImage image(200, 14, QImage::Format_RGB32);
  // A white ground keeps an unpainted pixel from passing for one of the expected colours.
  image.fill(Qt::white);
  QPainter painter(&image);
  list.PaintItem(painter, QRect(0, 0, 200, 14), entry, false);
  // The painter must let go of the image before its pixels are read.
  painter.end();
  return image.pixelColor(at);
}

TEST_F(CustomPropRowsTest, ColourEntriesShowTheirColourInRowsFourteenPixelsHigh) {
  doc.Add({.label = u"Own", .type = kCustomPropColor, .format = u"#FF0000;#00FF00;", .value = u"#FF0000"});
  doc.Add({.label = u"Std", .type = kCustomPropColor, .value = u"#ABCDEF"});
  Run([&](CKVDlgCustomProp& d) {
    auto* own = dynamic_cast<CCommonColorComboBox*>(RowItem<QComboBox>(d, kFirstList));
    auto* standard = dynamic_cast<CCommonColorComboBox*>(RowItem<QComboBox>(d, kFirstList + 1));
    ASSERT_NE(own, nullptr);
    ASSERT_NE(standard, nullptr);
    const struct {
      CCommonColorComboBox* list;
      int entry;
      // Points inside an entry 200 pixels wide and 14 high. The own list has its swatch at the
      // left, and the last standard entry shows its colour at the right, so 196 lies just inside
      // that edge.
      QPoint at;
      QColor colour;
    } cases[] = {
        {own, 0, QPoint(6, 7), QColor(255, 0, 0)},    // the swatch before the text
        {own, 1, QPoint(6, 7), QColor(0, 255, 0)},
        {standard, kColorListMoreColors, QPoint(196, 3), QColor(0xAB, 0xCD, 0xEF)},  // its own colour
    };
    for (const auto& c : cases) {
      EXPECT_EQ(EntryPixel(*c.list, c.entry, c.at), c.colour) << c.entry;
    }
    for (CCommonColorComboBox* list : {own, standard}) {
      // The height of a row in the opened list, which matches the 14 pixel strip used for painting
      // above.
      EXPECT_EQ(list->view()->sizeHintForRow(0), 14);
    }
  });
}

}  // namespace
