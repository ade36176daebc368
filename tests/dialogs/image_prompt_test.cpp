// The image export options: the dialog offers only the colour formats the export format takes,
// the selection only when there is one, shows the picture's size as the preview renders it, and
// gives back the chosen options on OK.
#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QSlider>

#include <cmath>
#include <vector>

#include "dialog_test_items.h"
#include "dialog_test_support.h"
#include "dialogs/base/dialog_ids.h"
#include "dialogs/export/image_prompt.h"
#include "model/base/draw/measure_port.h"
#include "model/document/containers/containers.h"
#include "model/document/document.h"
#include "render/ports/install_ports.h"

namespace {

// Opens the image options dialog with different formats, records and views, works its radios,
// edits and slider, and compares the items shown and the record given back. Each test sets up the
// dialog through its setters before DoModal, since the queued step checks what is shown at
// opening. Results are read from the dialog's getters after OK. Most tests use a bare
// KVImagePromptView; the last one supplies a document page, so that there is a picture to measure
// and preview.
class ImagePromptTest : public ::testing::Test {
 protected:
  // Runs before each test body, so the drawing ports are in place before any dialog is built.
  void SetUp() override { InstallDrawingPorts(); }
  DialogTestScope scope;
};

bool IsCheckedButton(const QWidget& dialog, int32_t id) {
  auto* button = qobject_cast<QAbstractButton*>(ItemOf(dialog, id));
  return button != nullptr && button->isChecked();
}

// The position in this list is the bit number in the format's mask: bit 0 is black and white, bit
// 1 grayscale, bit 2 indexed and bit 3 true colour.
constexpr int32_t kColourRadioIds[] = {kImageBlackWhiteRadio, kImageGrayscaleRadio,
                                       kImageIndexedRadio, kImageTrueColorRadio};

struct ColourChoiceCase {
  const char* what;
  uint8_t allowed;
  int16_t asked;
  int32_t checked;  // 0: none
  int16_t chosen;   // the depth after OK
};

TEST_F(ImagePromptTest, OffersOnlyTheColourFormatsTheFormatTakes) {
  // When the asked format is not allowed, the highest allowed bit wins: mask 0x3 permits black and
  // white and grayscale, so a request for true colour ends at grayscale. With 0x1 nothing but
  // black and white is left.
  const ColourChoiceCase cases[] = {
      {"true colour only", 0x8, 0, kImageTrueColorRadio, kImageColourTrueColor},
      {"asked format allowed", 0xF, kImageColourGrayscale, kImageGrayscaleRadio, kImageColourGrayscale},
      {"asked format refused: the best allowed", 0x3, kImageColourTrueColor, kImageGrayscaleRadio,
       kImageColourGrayscale},
      {"black and white only", 0x1, kImageColourIndexed, kImageBlackWhiteRadio, kImageColourBlackWhite},
  };
  for (const ColourChoiceCase& c : cases) {
    SCOPED_TRACE(c.what);
    CImagePrompt dialog(KVImagePromptView{});
    // The second argument says whether the format has a quality setting; at 0 the slider stays
    // hidden, as checked below.
    dialog.SetFormatRow(c.allowed, 0, 0);
    dialog.SetColourDepth(c.asked);
    scope.runner.Queue([&](CKVDialogWindow& shown) {
      for (size_t bit = 0; bit < 4; ++bit) {
        const int32_t id = kColourRadioIds[bit];
        // The shift binds tighter than the &, so this tests one bit: for 0x3, bit 1 gives 1 and
        // bit 2 gives 0.
        EXPECT_EQ(ItemOf(shown, id)->isEnabled(), (c.allowed >> bit & 1) != 0) << id;
        EXPECT_EQ(IsCheckedButton(shown, id), id == c.checked) << id;
        // Refused formats are greyed but still shown; the quality format in the next test hides
        // the grayscale choice.
        EXPECT_FALSE(ItemOf(shown, id)->isHidden());
      }
      EXPECT_TRUE(ItemOf(shown, kImageQualitySlider)->isHidden());
      Click(shown, kIdOk);
    });
    ASSERT_EQ(dialog.DoModal(), kIdOk);
    EXPECT_EQ(dialog.GetColourDepth(), c.chosen);
  }
}

TEST_F(ImagePromptTest, QualityFormatShowsTheSliderAndGivesItsPosition) {
  CImagePrompt dialog(KVImagePromptView{});
  // Allows true colour alone and turns quality on, so the slider is shown in place of the other
  // colour choices.
  dialog.SetFormatRow(0x8, 1, 0);
  KVImageSizeRecord record;
  record.quality = 75;
  dialog.SetImageRecord(record);
  scope.runner.Queue([](CKVDialogWindow& shown) {
    EXPECT_FALSE(ItemOf(shown, kImageQualitySlider)->isHidden());
    EXPECT_TRUE(ItemOf(shown, kImageGrayscaleRadio)->isHidden());
    EXPECT_FALSE(ItemOf(shown, kImageTrueColorRadio)->isHidden());
    auto* quality = qobject_cast<QLabel*>(ItemOf(shown, kImageQualityText));
    ASSERT_NE(quality, nullptr);
    EXPECT_EQ(quality->text(), QStringLiteral("75%"));
    auto* slider = qobject_cast<QSlider*>(ItemOf(shown, kImageQualitySlider));
    ASSERT_NE(slider, nullptr);
    // The slider needs the focus to be worked from the keyboard as a user would.
    slider->setFocus();
    QTest::keyClick(slider, Qt::Key_PageDown);  // one page step down
    // The size of a page step is left open: the value must drop below 75, and the label must
    // already show it before OK.
    const int moved = slider->value();
    EXPECT_LT(moved, 75);
    EXPECT_EQ(quality->text(), QString::number(moved) + QStringLiteral("%"));
    Click(shown, kIdOk);
  });
  ASSERT_EQ(dialog.DoModal(), kIdOk);
  EXPECT_LT(dialog.GetImageRecord().quality, 75);
}

// In asked and range, 0 is the whole page, 1 all on the page and 2 the selection.
struct ObjectsChoiceCase {
  const char* what;
  bool hasSelection;
  int32_t asked;
  int32_t checked;
  int32_t range;
};

TEST_F(ImagePromptTest, SelectedIsOfferedOnlyWithASelection) {
  // Asking for the selection without having one falls back to the whole page, 2 becoming 0; the
  // other two requests are kept.
  const ObjectsChoiceCase cases[] = {
      {"nothing selected", false, 2, kImageWholePageRadio, 0},
      {"a selection", true, 2, kImageSelectedRadio, 2},
      {"all on page kept", false, 1, kImageAllOnPageRadio, 1},
  };
  for (const ObjectsChoiceCase& c : cases) {
    SCOPED_TRACE(c.what);
    KVImagePromptView view;
    view.hasSelection = c.hasSelection;
    CImagePrompt dialog(view);
    KVImageSizeRecord record;
    record.range = c.asked;
    dialog.SetImageRecord(record);
    scope.runner.Queue([&](CKVDialogWindow& shown) {
      EXPECT_EQ(ItemOf(shown, kImageSelectedRadio)->isEnabled(), c.hasSelection);
      EXPECT_TRUE(IsCheckedButton(shown, c.checked));
      Click(shown, kIdOk);
    });
    ASSERT_EQ(dialog.DoModal(), kIdOk);
    EXPECT_EQ(dialog.GetImageRecord().range, c.range);
  }
}

struct TypedSizeCase {
  const char* width;
  const char* height;
  int32_t storedWidth;
  int32_t storedHeight;
};

TEST_F(ImagePromptTest, FitToSizeReadsTheTypedPixelsAndTakesNothingAsOne) {
  // Leading digits count and the rest is dropped, so "120px" gives 120. Text without a number,
  // zero and negative values become 1, and a number too large is held at 32767.
  const TypedSizeCase cases[] = {
      {"640", "480", 640, 480},
      {"0", "20", 1, 20},
      {"wide", "-5", 1, 1},
      {"120px", "90 ", 120, 90},
      {"99999999999", "2", 32767, 2},
  };
  for (const TypedSizeCase& c : cases) {
    SCOPED_TRACE(c.width);
    KVImagePromptView view;
    view.zoom = 2.0;
    CImagePrompt dialog(view);
    KVImageSizeRecord record;
    // Mode 2 is fit to size, the one in which the edits are open and start from the record's 200
    // and 100.
    record.sizeMode = 2;
    record.width = 200;
    record.height = 100;
    dialog.SetImageRecord(record);
    scope.runner.Queue([&](CKVDialogWindow& shown) {
      EXPECT_EQ(EditText(shown, kImageWidthEdit), QStringLiteral("200"));
      EXPECT_TRUE(ItemOf(shown, kImageWidthEdit)->isEnabled());
      TypeInto(shown, kImageWidthEdit, QString::fromLatin1(c.width));
      TypeInto(shown, kImageHeightEdit, QString::fromLatin1(c.height));
      Click(shown, kIdOk);
    });
    ASSERT_EQ(dialog.DoModal(), kIdOk);
    const KVImageSizeRecord chosen = dialog.GetImageRecord();
    EXPECT_EQ(chosen.sizeMode, 2);
    EXPECT_EQ(chosen.width, c.storedWidth);
    EXPECT_EQ(chosen.height, c.storedHeight);
    EXPECT_EQ(chosen.zoom, 1.0);  // the view's zoom only for "Use zoom"
  }
}

// A 100 x 50 mm page.
struct PromptDocument {
  CKVDocument document;
  PromptDocument() {
    document.InitNewDocument();
    document.SetCustomPaper(u"100 mm", u"50 mm", false);
  }
  // The view points at a page owned by this struct's document, so the struct has to outlive the
  // dialog that gets the view.
  KVImagePromptView View(double zoom) {
    KVImagePromptView view;
    view.page = document.GetPageAt(0);
    view.zoom = zoom;
    return view;
  }
};

QString PixelsOf(double modelUnits) {
  // A model unit is a tenth of a millimetre and an inch has 254 of them. At 96 dpi the 1000 units
  // of the page's width give 377.95, which rounds to 378 pixels.
  return QString::number(std::lround(modelUnits * GetScreenDpiX() / 254.0));
}

TEST_F(ImagePromptTest, SizeEditsFollowThePictureThePreviewRenders) {
  PromptDocument page;
  // The view's zoom of 2 must not show at first, because the record asks for original size; it
  // counts once the zoom radio is clicked.
  CImagePrompt dialog(page.View(2.0));
  dialog.SetDocument(&page.document);
  KVImageSizeRecord record;
  record.sizeMode = 0;
  dialog.SetImageRecord(record);
  scope.runner.Queue([](CKVDialogWindow& shown) {
    // Original size: the page at the screen's resolution, the edits closed.
    EXPECT_EQ(EditText(shown, kImageWidthEdit), PixelsOf(1000));
    EXPECT_EQ(EditText(shown, kImageHeightEdit), PixelsOf(500));
    EXPECT_FALSE(ItemOf(shown, kImageWidthEdit)->isEnabled());
    auto* preview = qobject_cast<QLabel*>(ItemOf(shown, kImagePreviewArea));
    ASSERT_NE(preview, nullptr);
    EXPECT_FALSE(preview->pixmap().isNull());
    // The view's zoom doubles the picture.
    Click(shown, kImageUseZoomRadio);
    EXPECT_EQ(EditText(shown, kImageWidthEdit), PixelsOf(2000));
    // Fit to size: the typed size is the picture's once the edit is left.
    Click(shown, kImageFitToSizeRadio);
    EXPECT_TRUE(ItemOf(shown, kImageWidthEdit)->isEnabled());
    TypeInto(shown, kImageWidthEdit, QStringLiteral("300"));
    TypeInto(shown, kImageHeightEdit, QStringLiteral("120"));
    // Return finishes the typing without closing the dialog, as the rest of the step still works
    // on it.
    QTest::keyClick(ItemOf(shown, kImageHeightEdit), Qt::Key_Return);
    EXPECT_EQ(EditText(shown, kImageWidthEdit), QStringLiteral("300"));
    EXPECT_EQ(EditText(shown, kImageHeightEdit), QStringLiteral("120"));
    // Without the preview the area is cleared, and the sizes still follow the picture.
    Click(shown, kImageShowPreviewCheck);
    EXPECT_TRUE(preview->pixmap().isNull());
    Click(shown, kImageOriginalSizeRadio);
    // Going back to original size drops the typed 300 and measures the page again.
    EXPECT_EQ(EditText(shown, kImageWidthEdit), PixelsOf(1000));
    Click(shown, kIdOk);
  });
  ASSERT_EQ(dialog.DoModal(), kIdOk);
  const KVImageSizeRecord chosen = dialog.GetImageRecord();
  EXPECT_EQ(chosen.sizeMode, 0);
  // The record also carries the page that the view was made for.
  EXPECT_EQ(chosen.page, page.document.GetPageAt(0));
  EXPECT_FALSE(dialog.GetShowPreview());
}

}  // namespace
