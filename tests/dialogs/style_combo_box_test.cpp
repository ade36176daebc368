// The style lists as an owner and a user meet them: positions and model values both ways, the
// colour list's change mask and its colour dialog, the size texts, and how an entry is painted.
#include <QAbstractItemView>
#include <QImage>
#include <QPainter>
#include <QTest>

#include "color_test_support.h"
#include "dialogs/styles/color_combo_box.h"
#include "dialogs/styles/fill_pattern_combo_box.h"
#include "dialogs/styles/line_combo_boxes.h"
#include "dialogs/styles/style_sample.h"
#include "toolkit/controls/common_combo_box.h"

namespace {

// Sets colours, patterns and weights on the style combo boxes as owner code would, makes user
// choices by signal or key, and checks the position shown against the value held. Colour cases
// compare through ExpectHeld, which checks colour word, transparency and change mask together.
// Where a choice opens the colour dialog, the callback that operates it is queued on the runner
// before the signal is emitted. The painting cases draw entries into an image and sample single
// pixels, using the fixture's document for the palette.
class StyleComboTest : public ColorDialogTestBase {};

// Sets only the word and the transparency; the change mask stays as the constructor leaves it.
KV_COLOR_WA Colour(uint32_t word, uint8_t transparency = 0) {
  KV_COLOR_WA colour(word);
  colour.transparency = transparency;
  return colour;
}

struct Held {
  uint32_t word;
  uint8_t transparency;
  uint8_t mask;
};

Held HeldBy(const CCommonColorComboBox& box) {
  KV_COLOR_WA colour;
  box.GetColor(colour);
  return {colour.GetWord(), colour.transparency, colour.changes};
}

void ExpectHeld(const CCommonColorComboBox& box, const Held& expected) {
  const Held held = HeldBy(box);
  EXPECT_EQ(held.word, expected.word);
  EXPECT_EQ(held.transparency, expected.transparency);
  EXPECT_EQ(held.mask, expected.mask);
}

// Positions 0 to 15 are the palette indexes themselves and 16 to 31 are shifted by 224, so
// position 20 gives entry 244.
TEST_F(StyleComboTest, ColourListPositionsAreTheFirstAndLastSixteenPaletteEntries) {
  struct Case {
    int32_t position;
    uint32_t paletteIndex;
  };
  const Case cases[] = {{0, 0}, {7, 7}, {15, 15}, {16, 240}, {20, 244}, {31, 255}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.position);
    CCommonColorComboBox box;
    // No case uses entry 3, so each pick is a real colour change, and the 40 shows that the
    // transparency survives it.
    box.SetColor(Colour(3, 40));
    // Calling the signal emits it, as a user's pick does, but does not move currentIndex by
    // itself.
    box.activated(c.position);
    ExpectHeld(box, {c.paletteIndex, 40, KV_COLOR_WA::kColorChanged});
    // And back: the colour shows at the position it was chosen from.
    box.SetColor(Colour(c.paletteIndex));
    EXPECT_EQ(box.currentIndex(), c.position);
  }
}

// Entries 16 to 239 have no position of their own, and RGB or CMYK colours have none either. Entry
// 250 sits at 250 - 224 = 26, and a no-colour mark does not hide the entry beneath it.
TEST_F(StyleComboTest, ColoursOutsideThePalettePartsShowTheMoreColoursEntry) {
  struct Case {
    const char* what;
    uint32_t word;
    int32_t position;
  };
  const Case cases[] = {
      {"RGB", Rgb(10, 20, 30), kColorListMoreColors},
      {"CMYK", Cmyk(1, 2, 3, 4), kColorListMoreColors},
      {"entry 250", 250, 26},
      {"entry 240", 240, 16},
      {"entry 100", 100, kColorListMoreColors},
      {"entry 16", 16, kColorListMoreColors},
      {"entry 239", 239, kColorListMoreColors},
      {"no-colour mark on entry 5", KV_COLOR::kNone | 5, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(ColorListPositionOf(KV_COLOR(c.word)), c.position);
    CCommonColorComboBox box;
    box.SetColor(Colour(c.word));
    EXPECT_EQ(box.currentIndex(), c.position);
  }
}

// One box runs through all the steps, so each mask is relative to the step before and the order
// matters. Going from entry 5 at 30 to an RGB colour at 60 changes both parts; repeating that
// colour gives 0.
TEST_F(StyleComboTest, SetColorMarksWhatDiffersFromTheColourHeld) {
  CCommonColorComboBox box;
  struct Step {
    const char* what;
    uint32_t word;
    uint8_t transparency;
    uint8_t mask;
  };
  const Step steps[] = {
      {"colour only", 5, 0, KV_COLOR_WA::kColorChanged},
      {"transparency only", 5, 30, KV_COLOR_WA::kTransparencyChanged},
      {"both", Rgb(1, 2, 3), 60, KV_COLOR_WA::kColorChanged | KV_COLOR_WA::kTransparencyChanged},
      {"the same again", Rgb(1, 2, 3), 60, 0},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    // The view's updates come with a mask of 0; the box works out its own.
    box.SetColor(Colour(s.word, s.transparency));
    ExpectHeld(box, {s.word, s.transparency, s.mask});
  }
}

// A pick replaces the mask instead of adding to it. Setting entry 244 at 25 on a new box marks
// changes, yet picking position 20, which is entry 244 again, must leave 0.
TEST_F(StyleComboTest, PickingAPaletteEntryKeepsTheTransparency) {
  struct Case {
    const char* what;
    uint32_t held;
    int32_t position;
    uint8_t mask;
  };
  const Case cases[] = {
      {"another entry", 3, 20, KV_COLOR_WA::kColorChanged},
      {"the entry held", 244, 20, 0},
      {"from an RGB colour", Rgb(9, 9, 9), 0, KV_COLOR_WA::kColorChanged},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CCommonColorComboBox box;
    box.SetColor(Colour(c.held, 25));
    box.activated(c.position);
    ExpectHeld(box, {static_cast<uint32_t>(PaletteIndexOfColorListPosition(c.position)), 25, c.mask});
  }
}

TEST_F(StyleComboTest, AUserPicksFromTheOpenList) {
  CCommonColorComboBox box;
  // Entry 2 is current when the list opens, so a single Down inside the list reaches entry 3.
  box.SetColor(Colour(2, 10));
  box.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
  // The style lists share the tool-bar combos' keys: Down opens the list first.
  ASSERT_NE(CCommonComboBox::Of(&box), nullptr);
  // This key only opens the list. If it also moved the selection, the final result would be 4
  // instead of 3.
  QTest::keyClick(&box, Qt::Key_Down);
  ASSERT_TRUE(box.view()->isVisible());
  // With the list open, the keys go to its view and no longer to the box.
  QTest::keyClick(box.view(), Qt::Key_Down);
  QTest::keyClick(box.view(), Qt::Key_Return);
  ExpectHeld(box, {3, 10, KV_COLOR_WA::kColorChanged});
  EXPECT_EQ(box.currentIndex(), 3);
}

TEST_F(StyleComboTest, TheMoreColoursEntryOpensTheColourDialog) {
  CCommonColorComboBox box;
  box.SetColor(Colour(4, 20));
  box.SetColor(Colour(4, 20));  // mask 0 from here
  // Has to be queued before the signal below, because the dialog opens and closes within that
  // emission.
  scope.runner.Queue([](CKVDialogWindow& shown) {
    ColorDialogOf(shown).PickColor(Colour(Rgb(10, 20, 30), 20));
    Click(shown, kIdOk);
  });
  box.activated(kColorListMoreColors);
  ExpectHeld(box, {Rgb(10, 20, 30), 20, KV_COLOR_WA::kColorChanged});
  EXPECT_EQ(box.currentIndex(), kColorListMoreColors);

  // The dialog can change the transparency alone; the list goes back to the colour's entry.
  box.SetColor(Colour(4, 20));
  scope.runner.Queue([](CKVDialogWindow& shown) {
    // The percent sign is accepted as typed and the value held is the plain number 45.
    TypeInto(shown, kColorTransparencyEdit, QStringLiteral("45%"));
    Click(shown, kIdOk);
  });
  box.activated(kColorListMoreColors);
  ExpectHeld(box, {4, 45, KV_COLOR_WA::kTransparencyChanged});
  EXPECT_EQ(box.currentIndex(), 4);
}

TEST_F(StyleComboTest, CancellingTheColourDialogKeepsColourTransparencyAndMask) {
  CCommonColorComboBox box;
  // Two updates are needed to get a mask with transparency alone: the first makes entry 6 current,
  // the second changes only 0 to 35.
  box.SetColor(Colour(6, 0));
  box.SetColor(Colour(6, 35));  // mask 2
  scope.runner.Queue([](CKVDialogWindow& shown) {
    ColorDialogOf(shown).PickColor(Colour(Rgb(1, 1, 1), 90));
    Click(shown, kIdCancel);
  });
  box.activated(kColorListMoreColors);
  // The mask is still the one from before the dialog opened; a cancelled dialog neither clears it
  // nor adds the colour bit.
  ExpectHeld(box, {6, 35, KV_COLOR_WA::kTransparencyChanged});
  EXPECT_EQ(box.currentIndex(), 6);
}

// Patterns 0 to 38 stand at their own number; the gradients from 50 to 69 stand 11 lower, so 55 is
// at 44 and 69 at 58.
TEST_F(StyleComboTest, FillPatternPositionsSkipTheMissingPatterns) {
  struct Case {
    int32_t pattern;
    int32_t position;
  };
  const Case cases[] = {{0, 0}, {1, 1}, {34, 34}, {38, 38}, {50, 39}, {55, 44}, {69, 58}};
  CFillPatComboBox box;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pattern);
    box.SetPattern(c.pattern);
    EXPECT_EQ(box.currentIndex(), c.position);
    box.setCurrentIndex(c.position);
    EXPECT_EQ(box.GetPattern(), c.pattern);
  }
  // A pattern the list does not offer lands on the entry whose pattern it names.
  box.SetPattern(45);
  // 45 - 11 = 34, the same shift as for the gradients, so the pattern read back is 34 and no
  // longer 45.
  EXPECT_EQ(box.currentIndex(), 34);
  EXPECT_EQ(box.GetPattern(), 34);
  // With no entry selected the box reports -1, which cannot be mistaken for pattern 0.
  box.setCurrentIndex(-1);
  EXPECT_EQ(box.GetPattern(), -1);
}

// Weights without an entry of their own, such as 6, 32 or -1, all show at position 9.
TEST_F(StyleComboTest, LineWeightsHaveTheirPositionsAndAnyOtherIsCustom) {
  struct Case {
    int32_t weight;
    int32_t position;
  };
  const Case cases[] = {{0, 0},  {1, 1},  {4, 2},  {8, 3},  {12, 4}, {16, 5}, {20, 6},
                        {24, 7}, {28, 8}, {6, 9},  {2, 9},  {32, 9}, {-1, 9}};
  CLineWidthComboBox box;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.weight);
    box.SetWeight(c.weight);
    EXPECT_EQ(box.currentIndex(), c.position);
    // The box has to keep the weight beside its position: 6 comes back as 6, although position 9
    // alone translates to -1.
    EXPECT_EQ(box.GetWeight(), c.weight);
    EXPECT_EQ(LineWeightOfPosition(c.position), c.position == kLineWeightCustomPosition ? -1 : c.weight);
  }
}

TEST_F(StyleComboTest, EachListHoldsItsEntriesAndTheSizeListItsTexts) {
  CCommonColorComboBox colours;
  CFillPatComboBox patterns;
  CLineWidthComboBox weights;
  CLinePatternComboBox linePatterns;
  CLineBeginComboBox begins;
  CLineEndComboBox ends;
  CLineSizeComboBox sizes;
  // The counts follow from the mappings: 32 palette entries and the more-colours entry make 33,
  // patterns 0 to 38 and 50 to 69 make 59, and nine weights and the custom entry make 10.
  const std::pair<QComboBox*, int> lists[] = {{&colours, 33}, {&patterns, 59},   {&weights, 10},
                                              {&linePatterns, 16}, {&begins, 61}, {&ends, 61},
                                              {&sizes, 5}};
  for (const auto& [box, entries] : lists) {
    EXPECT_EQ(box->count(), entries);
    // Nothing shows before the owner's first update.
    EXPECT_EQ(box->currentIndex(), -1);
  }
  EXPECT_EQ(patterns.GetPattern(), -1);
  QStringList texts;
  for (int i = 0; i < sizes.count(); ++i) texts << sizes.itemText(i);
  EXPECT_EQ(texts, (QStringList{"Tiny", "Small", "Medium", "Large", "Huge"}));
}

TEST_F(StyleComboTest, SelectedDataIsThatOfTheSelectedEntry) {
  QComboBox box;
  // Neither a null box nor an empty one has a selection, and both give -1.
  EXPECT_EQ(GetComboSelectedData(nullptr), -1);
  EXPECT_EQ(GetComboSelectedData(&box), -1);
  box.addItem("a", 7);
  box.addItem("b", 12);
  // Qt selects the first item added to an empty box, so moving to the second shows that the data
  // follows the selection.
  box.setCurrentIndex(1);
  EXPECT_EQ(GetComboSelectedData(&box), 12);
}

TEST_F(StyleComboTest, EntriesArePaintedByTheOwnersPainterWithTheDocumentsPalette) {
  CCommonColorComboBox box;
  box.SetDocument(&document);
  // Entry 240 is what position 16 stands for, so the green can only reach the swatch through the
  // document's palette.
  SetEntry(240, Rgb(0, 200, 0));
  box.SetItemPainter([](CKVStyleSample& sample) { DrawColorComboItem(sample); });
  QImage image(100, 20, QImage::Format_RGB32);
  image.fill(Qt::white);
  {
    QPainter painter(&image);
    box.PaintItem(painter, QRect(0, 0, 100, 20), 16, true);
  }
  // Palette entry 240 behind its three-digit label.
  EXPECT_EQ(image.pixelColor(60, 10), QColor(0, 200, 0));
  // x = 18 lies in the label column; with a three-digit label the swatch begins only at about 24.
  EXPECT_NE(image.pixelColor(18, 10), QColor(0, 200, 0));
  // The selected entry's frame is the box's.
  EXPECT_EQ(image.pixelColor(50, 0), box.palette().color(QPalette::Highlight));

  // The closed box shows the colour held the same way.
  box.SetColor(KV_COLOR_WA(16 + 224));
  box.resize(160, 24);
  // Grabbing renders the box without showing it on screen.
  const QImage closed = box.grab().toImage();
  int swatchPixels = 0;
  // Row 12 is the middle of the 24-pixel height. Exact green is counted, and the low limit of 40
  // out of 160 leaves room for the label, the frame and the arrow.
  for (int x = 0; x < closed.width(); ++x) swatchPixels += closed.pixelColor(x, 12) == QColor(0, 200, 0);
  EXPECT_GT(swatchPixels, 40);
}

}  // namespace

namespace {

TEST_F(StyleComboTest, FillPatternEntriesShowTheSampleColoursThroughTheDocumentsPatterns) {
  CFillPatComboBox box;
  box.SetDocument(&document);
  // The owner's painter chooses the sample colours before it draws, so the pixels below depend on
  // these two and not on anything set on the box.
  box.SetItemPainter([](CKVStyleSample& sample) {
    sample.color1 = KV_COLOR_WA(Rgb(200, 0, 0));
    sample.color2 = KV_COLOR_WA(Rgb(0, 0, 200));
    DrawFillPatternComboItem(sample);
  });
  auto paint = [&box](int32_t position) {
    QImage image(100, 20, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    box.PaintItem(painter, QRect(0, 0, 100, 20), position, false);
    return image;
  };
  // A solid fill shows the fill colour; the pattern colour is for the pattern's strokes.
  EXPECT_EQ(paint(1).pixelColor(60, 10), QColor(0, 0, 200));
  // Position 39 is the first gradient: it runs from one colour to the other across the swatch.
  const QImage gradient = paint(39);
  // Both points lie in the swatch, which starts at about 17 after a two-digit label, and close to
  // its opposite ends.
  EXPECT_NE(gradient.pixelColor(20, 10), gradient.pixelColor(97, 10));
  EXPECT_NE(gradient.pixelColor(60, 10), QColor(Qt::white));
}

}  // namespace
