// The Define Custom Properties dialog: what it shows of the working list, how the type decides the
// Format, Value and colour fields, the list's rows as a user clicks them, and how the edited list
// becomes the object's rows with undo.
#include "dialogs/customprops/define_custom_prop_dialog.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QAbstractItemDelegate>
#include <QPainter>
#include <QStyleOptionViewItem>
#include <QPlainTextEdit>
#include <QTest>
#include <QTreeWidget>

#include "dialogs/base/dialog_ids.h"
#include "dialogs/styles/color_combo_box.h"
#include "model/base/model_context.h"
#include "model/cells/objects/commands/command.h"
#include "model/document/containers/containers.h"
#include "model/document/document.h"
#include "model/drawables/paint/paint_commands.h"
#include "model/drawables/shapes/shape.h"
#include "tests/dialogs/customprops/custom_prop_fixture.h"
#include "tests/dialogs/dialog_test_items.h"
#include "tests/dialogs/dialog_test_support.h"

namespace {

// The fields run label, type, format, value, prompt, invisible, verify. The three differ on
// purpose-relevant points: only the first has Verify set, only the last has Invisible set and a
// Format. The undo records expected at the end of the file follow from these differences, so
// changing a value here can change them.
const KVPropCells kAddress{u"IP address", kCustomPropString, u"", u"10.0.0.1", u"The router's address", false, true};
const KVPropCells kPorts{u"Ports", kCustomPropNumber, u"", u"24", u"How many ports", false, false};
const KVPropCells kVendor{u"Vendor", kCustomPropFixedList, u"Acme;Globex;", u"Acme", u"", true, false};

std::u16string Text(const QWidget& dialog, int32_t id) {
  QWidget* item = ItemOf(dialog, id);
  // A qobject_cast of null or of another class gives null, so the kinds are simply tried in turn.
  // An id that names none of them answers an empty text, the same as an empty field.
  if (auto* edit = qobject_cast<QLineEdit*>(item)) return edit->text().toStdU16String();
  if (auto* multi = qobject_cast<QPlainTextEdit*>(item)) return multi->toPlainText().toStdU16String();
  if (auto* label = qobject_cast<QLabel*>(item)) return label->text().toStdU16String();
  return {};
}

bool Checked(const QWidget& dialog, int32_t id) {
  auto* button = qobject_cast<QAbstractButton*>(ItemOf(dialog, id));
  // False covers an unchecked button as well as an id that is no button.
  return button != nullptr && button->isChecked();
}

QComboBox* TypeList(const QWidget& dialog) {
  // Null when the item is missing or is no combo box.
  return qobject_cast<QComboBox*>(ItemOf(dialog, kDefineCustomPropTypeId));
}

QTreeWidget* PropertyTree(const QWidget& dialog) {
  return qobject_cast<QTreeWidget*>(ItemOf(dialog, kDefineCustomPropListId));
}

// Picks the type's entry with the keyboard, as a user steps through the closed list.
void ChooseType(const QWidget& dialog, uint8_t type) {
  QComboBox* list = TypeList(dialog);
  ASSERT_NE(list, nullptr);
  list->setFocus();
  // Home goes to entry 0, and each Down then moves one entry on, so a type's number must equal its
  // place in the list. The closed list selects every entry it passes, so the dialog goes through
  // the types in between as well. The check at the end confirms where it stopped.
  QTest::keyClick(list, Qt::Key_Home);
  for (uint8_t i = 0; i < type; ++i) QTest::keyClick(list, Qt::Key_Down);
  ASSERT_EQ(list->currentIndex(), type);
}

void ClickRow(const QWidget& dialog, int32_t row) {
  QTreeWidget* tree = PropertyTree(dialog);
  ASSERT_NE(tree, nullptr);
  // Keeps topLevelItem below from answering null for a row that does not exist. A failed ASSERT
  // leaves this helper only, and the calling test carries on.
  ASSERT_LT(row, tree->topLevelItemCount());
  const QRect rect = tree->visualItemRect(tree->topLevelItem(row));
  // visualItemRect answers in the viewport's coordinates, so the click goes to the viewport and
  // not to the tree itself.
  QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, rect.center());
}

void TypeIntoPrompt(const QWidget& dialog, const QString& text) {
  auto* prompt = qobject_cast<QPlainTextEdit*>(ItemOf(dialog, kDefineCustomPropPromptId));
  ASSERT_NE(prompt, nullptr);
  prompt->setFocus();
  prompt->selectAll();
  // Clears the old prompt in a step of its own, so an empty new text leaves the field empty too.
  QTest::keyClick(prompt, Qt::Key_Delete);
  QTest::keyClicks(prompt, text);
}

// Holds three sample properties and runs the dialog on the first few of them. The dialog stays in
// a member after it closes, because the tests read the working list once DoModal has returned.
class DefineCustomPropDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The counter for new labels is shared by the whole process. It is saved here and put back in
    // TearDown, so a test that sets it or clicks New does not shift the labels other tests expect.
    m_savedCounter = ModelContext().nextCustomPropLabel;
    m_props.push_back(MakeCustomProp(kAddress));
    m_props.push_back(MakeCustomProp(kPorts));
    m_props.push_back(MakeCustomProp(kVendor));
  }
  void TearDown() override { ModelContext().nextCustomPropLabel = m_savedCounter; }

  std::vector<const CKVCustomProp*> Props(size_t count) const {
    std::vector<const CKVCustomProp*> props;
    // The pointers are borrowed from m_props, which must stay unchanged while they are in use. A
    // count above the number of properties is cut down to it.
    for (size_t i = 0; i < count && i < m_props.size(); ++i) props.push_back(m_props[i].get());
    return props;
  }

  // Runs the dialog on the first `count` properties with the answer; answers how it ended.
  int Run(size_t count, const std::function<void(CKVDlgDefineCustomProp&)>& answer) {
    m_dialog = std::make_unique<CKVDlgDefineCustomProp>(nullptr);
    // The list is loaded before DoModal, so the fields and rows are filled from it when the answer
    // runs. A new dialog is built on each call, which drops the working list of the run before.
    m_dialog->LoadList(Props(count));
    m_scope.runner.Queue([&](CKVDialogWindow& open) { answer(static_cast<CKVDlgDefineCustomProp&>(open)); });
    return m_dialog->DoModal();
  }

  DialogTestScope m_scope;
  int32_t m_savedCounter = 0;
  std::vector<std::unique_ptr<CKVCustomProp>> m_props;
  // The last member, so it is destroyed first, while the properties and the scope it ran in still
  // exist.
  std::unique_ptr<CKVDlgDefineCustomProp> m_dialog;
};

TEST_F(DefineCustomPropDialogTest, AnObjectWithoutPropertiesStartsWithOneNewStringProperty) {
  ModelContext().nextCustomPropLabel = 7;
  std::u16string label, type, firstRow;
  int32_t rows = -1;
  // The texts are copied out while the dialog is open and compared after it has closed.
  EXPECT_EQ(Run(0, [&](CKVDlgDefineCustomProp& open) {
              label = Text(open, kDefineCustomPropLabelId);
              type = TypeList(open)->currentText().toStdU16String();
              rows = PropertyTree(open)->topLevelItemCount();
              firstRow = PropertyTree(open)->topLevelItem(0)->text(0).toStdU16String();
              Click(open, kIdOk);
            }),
            kIdOk);
  EXPECT_EQ(label, u"Property7");
  EXPECT_EQ(type, u"String");
  EXPECT_EQ(rows, 1);
  EXPECT_EQ(firstRow, u"Property7");
  ASSERT_EQ(m_dialog->GetWorkingList().size(), 1u);
  // OK saves the untouched fields, so the generated label also has to reach the working list.
  EXPECT_EQ(m_dialog->GetWorkingList()[0]->label.GetValue(), u"Property7");
  // Copies of existing properties take no number.
  Run(2, [](CKVDlgDefineCustomProp& open) { Click(open, kIdCancel); });
  // The first run took number 7 and moved the counter to 8. The second run loaded two existing
  // properties and left it there.
  EXPECT_EQ(ModelContext().nextCustomPropLabel, 8);
}

TEST_F(DefineCustomPropDialogTest, TheFieldsShowTheFirstPropertyAndTheListOneRowEach) {
  Run(3, [&](CKVDlgDefineCustomProp& open) {
    EXPECT_EQ(Text(open, kDefineCustomPropLabelId), u"IP address");
    EXPECT_EQ(TypeList(open)->currentText(), QStringLiteral("String"));
    EXPECT_EQ(Text(open, kDefineCustomPropValueId), u"10.0.0.1");
    EXPECT_EQ(Text(open, kDefineCustomPropPromptId), u"The router's address");
    EXPECT_FALSE(Checked(open, kDefineCustomPropInvisibleId));
    EXPECT_TRUE(Checked(open, kDefineCustomPropVerifyId));
    QTreeWidget* tree = PropertyTree(open);
    ASSERT_EQ(tree->topLevelItemCount(), 3);
    // The columns follow the field order of KVPropCells, flags last.
    ASSERT_EQ(tree->columnCount(), 7);
    const char16_t* titles[] = {u"Label", u"Type", u"Format", u"Value", u"Prompt", u"Invisible", u"Verify"};
    const int widths[] = {70, 60, 70, 70, 70, 40, 40};
    for (int c = 0; c < 7; ++c) {
      EXPECT_EQ(tree->headerItem()->text(c).toStdU16String(), titles[c]);
      EXPECT_EQ(tree->columnWidth(c), widths[c]) << c;
    }
    // The row shows the name of the type and not the number kept in the property.
    EXPECT_EQ(tree->topLevelItem(2)->text(1), QStringLiteral("Fixed List"));
    EXPECT_TRUE(tree->topLevelItem(0)->isSelected());
    Click(open, kIdCancel);
  });
}

TEST_F(DefineCustomPropDialogTest, TheTypeDecidesTheFormatAndValueFields) {
  // Every case starts from the string property, so a field that is wrong after the switch was not
  // changed by ChooseType. Only a colour hides the Value field, and its Format is writable like
  // that of the two lists.
  struct Case {
    uint8_t type;
    bool formatWritable;
    bool valueShown;
    const char16_t* valueLabel;
  };
  const Case cases[] = {
      {kCustomPropString, false, true, u"Value:"},       {kCustomPropNumber, false, true, u"Value:"},
      {kCustomPropFixedList, true, true, u"Value:"},     {kCustomPropVariableList, true, true, u"Value:"},
      {kCustomPropBoolean, false, true, u"Value:"},      {kCustomPropColor, true, false, u"Color:"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(QString::fromStdU16String(CustomPropTypeName(c.type)).toStdString());
    Run(1, [&](CKVDlgDefineCustomProp& open) {
      ChooseType(open, c.type);
      auto* format = qobject_cast<QLineEdit*>(ItemOf(open, kDefineCustomPropFormatId));
      EXPECT_EQ(format->isEnabled(), c.formatWritable);
      // The field is both disabled and read-only when the type has no use for a Format. The two
      // states must change together.
      EXPECT_EQ(format->isReadOnly(), !c.formatWritable);
      EXPECT_EQ(ItemOf(open, kDefineCustomPropValueId)->isVisible(), c.valueShown);
      ASSERT_NE(open.GetColorList(), nullptr);
      // The colour list takes the place of the Value field: exactly one of the two is visible for
      // any type.
      EXPECT_EQ(open.GetColorList()->isVisible(), !c.valueShown);
      EXPECT_EQ(Text(open, kDefineCustomPropValueLabelId), c.valueLabel);
      // The list row follows the type at once.
      EXPECT_EQ(PropertyTree(open)->topLevelItem(0)->text(1).toStdU16String(), CustomPropTypeName(c.type));
      Click(open, kIdOk);
    });
    // OK stores the type that was chosen in the list, which the check on the row's text alone
    // would not prove.
    EXPECT_EQ(m_dialog->GetWorkingList()[0]->type.GetValue(), c.type);
  }
}

TEST_F(DefineCustomPropDialogTest, AColorPropertyListsTheColoursOfItsFormat) {
  struct Case {
    const char* format;
    std::vector<std::u16string> entries;
    // Entries of the list as shown, which can differ from the colours read from the Format. With
    // an empty Format no colours are read, yet 32 are listed. A Format that holds text but gives
    // no colours leaves the list empty. An empty piece between separators counts as black, so
    // "#FF0000;;#0000FF" gives three.
    int32_t listed;
  };
  const Case cases[] = {
      {"#ff0000;#00FF00", {u"#FF0000", u"#00FF00"}, 2},
      {"#FF0000;;#0000FF", {u"#FF0000", u"#000000", u"#0000FF"}, 3},
      {"", {}, 32},            // the standard colours stand in
      {"#FF0000", {}, 0},      // a single colour needs its ";"
      {"#GG0000;", {}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.format);
    Run(1, [&](CKVDlgDefineCustomProp& open) {
      // The type comes first because the Format field takes no typing while the property is still
      // a string.
      ChooseType(open, kCustomPropColor);
      TypeInto(open, kDefineCustomPropFormatId, QString::fromUtf8(c.format));
      std::vector<std::u16string> texts;
      // The second half of each pair is the text in capitals, so the typed "#ff0000" is expected
      // as "#FF0000".
      for (const auto& [color, text] : open.GetColorEntries()) texts.push_back(text);
      EXPECT_EQ(texts, c.entries);
      EXPECT_EQ(open.GetColorList()->count(), c.listed);
      // Each entry shows a swatch of its colour.
      for (size_t i = 0; i < open.GetColorEntries().size(); ++i) {
        // A strip as high as one entry. White lets a missing swatch show up as a wrong pixel.
        QImage entry(120, 14, QImage::Format_RGB32);
        entry.fill(Qt::white);
        QPainter painter(&entry);
        open.GetColorList()->PaintItem(painter, entry.rect(), static_cast<int32_t>(i), false);
        painter.end();
        const uint32_t rgb = open.GetColorEntries()[i].first.ToRGB(nullptr) & 0xFFFFFF;
        // ToRGB keeps red in the lowest byte and blue in the third, while qRgb takes red first.
        // For #FF0000 the value is 0x0000FF, which gives qRgb(255, 0, 0).
        const QRgb wanted = qRgb(rgb & 0xFF, (rgb >> 8) & 0xFF, (rgb >> 16) & 0xFF);
        EXPECT_EQ(entry.pixel(10, 7), wanted) << i;
      }
      if (c.listed > 0) {
        QStyleOptionViewItem option;
        // Offers 30 pixels, so a height of 14 must come from the delegate and not from the space
        // it was given. The check needs a first entry, which is why empty lists skip it.
        option.rect = QRect(0, 0, 120, 30);
        EXPECT_EQ(open.GetColorList()->itemDelegate()->sizeHint(option, open.GetColorList()->model()->index(0, 0)).height(), 14)
            << "the open list's entries";
      }
      EXPECT_FALSE(ItemOf(open, kDefineCustomPropValueId)->isVisible());
      Click(open, kIdOk);
    });
    // The Format is saved as typed, small letters included. Only the entries made from it are in
    // capitals.
    EXPECT_EQ(m_dialog->GetWorkingList()[0]->format.GetValue(), QString::fromUtf8(c.format).toStdU16String());
    EXPECT_EQ(m_dialog->GetWorkingList()[0]->value.GetValue(), u"10.0.0.1") << "the hidden value is kept";
  }
}

TEST_F(DefineCustomPropDialogTest, AFormatTypedBeforeChoosingBooleanIsKeptAndSaved) {
  Run(1, [&](CKVDlgDefineCustomProp& open) {
    // Goes by way of Fixed List because neither String nor Boolean lets the user type a Format.
    ChooseType(open, kCustomPropFixedList);
    TypeInto(open, kDefineCustomPropFormatId, QStringLiteral("Yes;No;"));
    ChooseType(open, kCustomPropBoolean);
    auto* format = qobject_cast<QLineEdit*>(ItemOf(open, kDefineCustomPropFormatId));
    EXPECT_TRUE(format->isReadOnly());
    // Switching to Boolean locks the field but must not clear it, since OK saves whatever it
    // holds.
    EXPECT_EQ(format->text(), QStringLiteral("Yes;No;"));
    Click(open, kIdOk);
  });
  EXPECT_EQ(m_dialog->GetWorkingList()[0]->type.GetValue(), kCustomPropBoolean);
  EXPECT_EQ(m_dialog->GetWorkingList()[0]->format.GetValue(), u"Yes;No;");
}

TEST_F(DefineCustomPropDialogTest, ClickingARowKeepsWhatWasTypedAndShowsThatProperty) {
  Run(3, [&](CKVDlgDefineCustomProp& open) {
    TypeInto(open, kDefineCustomPropLabelId, QStringLiteral("Address"));
    Click(open, kDefineCustomPropInvisibleId);
    // Leaving a property saves its fields first and then loads the clicked one. In the other order
    // the typed "Address" and the Invisible tick would be lost or land in the third property.
    ClickRow(open, 2);
    EXPECT_EQ(open.GetCurrent(), open.GetWorkingList()[2].get());
    EXPECT_EQ(Text(open, kDefineCustomPropLabelId), u"Vendor");
    EXPECT_EQ(Text(open, kDefineCustomPropFormatId), u"Acme;Globex;");
    EXPECT_TRUE(Checked(open, kDefineCustomPropInvisibleId));
    EXPECT_FALSE(Checked(open, kDefineCustomPropVerifyId));
    EXPECT_TRUE(ItemOf(open, kDefineCustomPropFormatId)->isEnabled()) << "a fixed list has a Format";
    EXPECT_TRUE(PropertyTree(open)->topLevelItem(2)->isSelected());
    EXPECT_FALSE(PropertyTree(open)->topLevelItem(0)->isSelected());
    EXPECT_EQ(PropertyTree(open)->topLevelItem(0)->text(0), QStringLiteral("Address"));
    // Typed into the third property and followed by OK without another click on a row, so this
    // text can only arrive if OK saves the fields too.
    TypeInto(open, kDefineCustomPropValueId, QStringLiteral("Globex"));
    Click(open, kIdOk);
  });
  const auto& working = m_dialog->GetWorkingList();
  EXPECT_EQ(working[0]->label.GetValue(), u"Address");
  EXPECT_TRUE(working[0]->invisible.GetValue());
  // Verify was set from the start and not clicked, so saving the fields must carry it over
  // unchanged.
  EXPECT_TRUE(working[0]->verify.GetValue());
  EXPECT_EQ(working[2]->value.GetValue(), u"Globex") << "OK saves the fields into the current property";
}

TEST_F(DefineCustomPropDialogTest, CancelLeavesTheWorkingListAsTheFieldsDidNotChangeIt) {
  EXPECT_EQ(Run(1, [&](CKVDlgDefineCustomProp& open) {
              // Text stays in the fields until a row is clicked or OK is pressed. Neither happens
              // here, so the working list must still hold 10.0.0.1.
              TypeInto(open, kDefineCustomPropValueId, QStringLiteral("192.168.1.1"));
              Click(open, kIdCancel);
            }),
            kIdCancel);
  EXPECT_EQ(m_dialog->GetWorkingList()[0]->value.GetValue(), u"10.0.0.1");
}

TEST_F(DefineCustomPropDialogTest, NewAppendsAPropertyAndDeleteTakesTheCurrentOne) {
  ModelContext().nextCustomPropLabel = 3;
  Run(2, [&](CKVDlgDefineCustomProp& open) {
    // Makes the second property current, so the steps below can tell "stays current" from "falls
    // back to the first".
    ClickRow(open, 1);
    Click(open, kDefineCustomPropNewId);
    ASSERT_EQ(open.GetWorkingList().size(), 3u);
    EXPECT_EQ(open.GetWorkingList()[2]->label.GetValue(), u"Property3");
    EXPECT_EQ(open.GetCurrent(), open.GetWorkingList()[1].get()) << "New keeps the current property";
    EXPECT_EQ(Text(open, kDefineCustomPropLabelId), u"Ports");
    EXPECT_EQ(PropertyTree(open)->topLevelItemCount(), 3);
    EXPECT_TRUE(PropertyTree(open)->topLevelItem(1)->isSelected());

    Click(open, kDefineCustomPropDeleteId);
    ASSERT_EQ(open.GetWorkingList().size(), 2u);
    // "Ports" is gone and the new property has moved up from index 2 to 1.
    EXPECT_EQ(open.GetWorkingList()[1]->label.GetValue(), u"Property3");
    EXPECT_EQ(open.GetCurrent(), open.GetWorkingList()[0].get()) << "the first becomes current";
    EXPECT_EQ(Text(open, kDefineCustomPropLabelId), u"IP address");
    EXPECT_EQ(PropertyTree(open)->topLevelItemCount(), 2);

    // Two properties are left, and the first one becomes current after a deletion, so two clicks
    // empty the list.
    Click(open, kDefineCustomPropDeleteId);
    Click(open, kDefineCustomPropDeleteId);
    EXPECT_TRUE(open.GetWorkingList().empty());
    EXPECT_EQ(open.GetCurrent(), nullptr);
    Click(open, kDefineCustomPropDeleteId);  // nothing left to delete
    // OK with no current property has nothing to save the fields into and must still end the
    // dialog.
    Click(open, kIdOk);
  });
  EXPECT_TRUE(m_dialog->GetWorkingList().empty());
}

TEST_F(DefineCustomPropDialogTest, RowsDrawTheLabelInBlueCyanWhenSelectedOverAGreyLine) {
  Run(2, [&](CKVDlgDefineCustomProp& open) {
    QTreeWidget* tree = PropertyTree(open);
    open.resize(open.size());
    // Grabs the viewport alone, so the rectangles from visualItemRect fit the picture without an
    // offset.
    const QImage picture = tree->viewport()->grab().toImage();
    // Looks for one pixel of exactly this colour. Text edges may be blended with the background,
    // so a single full pixel is enough. The area must lie inside the picture.
    const auto hasColor = [&](QRect area, QRgb wanted) {
      for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
          if (picture.pixel(x, y) == wanted) return true;
        }
      }
      return false;
    };
    const QRect selected = tree->visualItemRect(tree->topLevelItem(0));
    const QRect other = tree->visualItemRect(tree->topLevelItem(1));
    // The Label column is 70 pixels wide. The last pixel row is left out because the grey line
    // runs there.
    const QRect labelOf0(selected.left(), selected.top(), 70, selected.height() - 1);
    const QRect labelOf1(other.left(), other.top(), 70, other.height() - 1);
    EXPECT_TRUE(hasColor(labelOf0, qRgb(0, 255, 255)));
    EXPECT_FALSE(hasColor(labelOf0, qRgb(0, 0, 255)));
    EXPECT_TRUE(hasColor(labelOf1, qRgb(0, 0, 255)));
    // One pixel row high. The columns before it take 70 + 60 + 70 pixels, so x from 200 to 239
    // lies in the Value column, away from the coloured label.
    EXPECT_TRUE(hasColor(QRect(200, other.bottom(), 40, 1), qRgb(128, 128, 128)));
    Click(open, kIdCancel);
  });
}

// ---- applying the definitions ----

class ApplyDefinitionsTest : public DefineCustomPropDialogTest {
 protected:
  void SetUp() override {
    // Must run first: it fills m_props, from which GiveShape copies the rows.
    DefineCustomPropDialogTest::SetUp();
    m_document.InitNewDocument();
    m_document.BeginUserAction(true);
    // Drawn in a user action of its own, so undoing a later change does not take the shape away.
    m_shape = m_document.GetPageAt(0)->DrawRect({0, 0}, {100, 50});
    m_document.EndUserAction(false);
  }

  void GiveShape(size_t count) {
    m_document.BeginUserAction(true);
    for (size_t i = 0; i < count; ++i) {
      // Inserts copies, which leaves m_props untouched as the reference after Undo. With -1 each
      // row goes behind the ones before, so row i matches m_props[i].
      m_shape->InsertCustomPropRow(&m_document.GetHistory(), std::make_unique<CKVCustomProp>(*m_props[i]), -1);
    }
    m_document.EndUserAction(false);
  }

  // Applies the dialog's list in one user action; answers the types of the step's records.
  std::vector<int32_t> Apply() {
    m_document.BeginUserAction(true);
    ApplyCustomPropDefinitions(*m_dialog, &m_document.GetHistory(), *m_shape);
    std::vector<int32_t> types;
    // The group can be read only while the action is still being recorded, so this comes before
    // EndUserAction. Without a group the answer is an empty list.
    if (const auto* group = m_document.GetHistory().GetRecordingGroup()) {
      for (const auto& command : *group) types.push_back(command->GetType());
    }
    m_document.EndUserAction(false);
    return types;
  }

  std::vector<std::u16string> Labels() const {
    std::vector<std::u16string> labels;
    for (int32_t i = 0; i < m_shape->GetCustomPropCount(); ++i) {
      labels.push_back(m_shape->GetCustomProp(i)->label.GetValue());
    }
    return labels;
  }

  CKVDocument m_document;
  CKVShape* m_shape = nullptr;
};

TEST_F(ApplyDefinitionsTest, RowsAreMatchedByPositionAndEveryChangeIsOneUndoStep) {
  struct Case {
    const char* what;
    size_t rows;
    std::function<void(CKVDlgDefineCustomProp&)> edit;
    std::vector<std::u16string> labels;
    // Record types in the order they are made. A row that differs in any field has its label,
    // format, value and prompt all written, which gives four texts even when just the prompt
    // changed. The type and the flags are recorded only when they differ, and an equal row records
    // nothing.
    std::vector<int32_t> records;
  };
  const Case cases[] = {
      {"every property deleted", 2,
       [](CKVDlgDefineCustomProp& open) {
         Click(open, kDefineCustomPropDeleteId);
         Click(open, kDefineCustomPropDeleteId);
       },
       {},
       {kCmdCustomPropDeleted, kCmdCustomPropDeleted}},
      {"only the prompt of the first changed", 2,
       [](CKVDlgDefineCustomProp& open) { TypeIntoPrompt(open, QStringLiteral("Where to reach it")); },
       {u"IP address", u"Ports"},
       {kCmdCellText, kCmdCellText, kCmdCellText, kCmdCellText}},
      {"the second of three deleted", 3,
       [](CKVDlgDefineCustomProp& open) {
         // Rows are not matched by label: with the second definition gone, "Vendor" is written
         // over the row of "Ports" and the now surplus third row is deleted.
         ClickRow(open, 1);
         Click(open, kDefineCustomPropDeleteId);
       },
       {u"IP address", u"Vendor"},
       // The second row takes the third definition: four texts, the type, the Invisible flag.
       {kCmdCellText, kCmdCellByte, kCmdCellText, kCmdCellText, kCmdCellText, kCmdCellBool,
        kCmdCustomPropDeleted}},
      {"a new property appended", 1,
       [](CKVDlgDefineCustomProp& open) { Click(open, kDefineCustomPropNewId); },
       {u"IP address", u"Property40"},
       {kCmdCustomPropInserted}},
      {"nothing changed", 2, [](CKVDlgDefineCustomProp&) {}, {u"IP address", u"Ports"}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Set again for every case, as a click on New uses up a number and the label Property40 is
    // expected.
    ModelContext().nextCustomPropLabel = 40;
    while (m_shape->GetCustomPropCount() > 0) m_shape->DeleteCustomPropRow(nullptr, 0);
    // An undo step of its own, so the Undo further down takes back the applied definitions and not
    // these rows.
    GiveShape(c.rows);
    const std::vector<std::u16string> before = Labels();
    m_dialog = std::make_unique<CKVDlgDefineCustomProp>(nullptr);
    m_dialog->LoadList(*m_shape);
    m_scope.runner.Queue([&](CKVDialogWindow& open) {
      c.edit(static_cast<CKVDlgDefineCustomProp&>(open));
      Click(open, kIdOk);
    });
    ASSERT_EQ(m_dialog->DoModal(), kIdOk);
    // Applied before the labels are read, because the shape's rows take on the edited list in this
    // call.
    EXPECT_EQ(Apply(), c.records);
    EXPECT_EQ(Labels(), c.labels);
    for (int32_t i = 0; i < m_shape->GetCustomPropCount(); ++i) {
      // Compares whole properties, which catches a field that was recorded but not written, or the
      // other way round. The labels alone would miss it.
      EXPECT_TRUE(m_shape->GetCustomProp(i)->Equals(*m_dialog->GetWorkingList()[static_cast<size_t>(i)])) << i;
    }
    // With no records there is no step to take back, and Undo would remove the rows given to the
    // shape above.
    if (c.records.empty()) continue;
    ASSERT_TRUE(m_document.Undo());
    EXPECT_EQ(Labels(), before) << "one Undo takes the whole change back";
    for (size_t i = 0; i < before.size(); ++i) {
      // After Undo every field must be back, not just the labels, so the rows are compared with
      // the originals they were copied from.
      EXPECT_TRUE(m_shape->GetCustomProp(static_cast<int32_t>(i))->Equals(*m_props[i])) << i;
    }
  }
}

}  // namespace
