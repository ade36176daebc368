// The Preview page: the kind and the picture reach the document only on OK, as one undo step; a
// chosen picture file is reduced to 128 x 128 keeping its proportions; a file that cannot be read
// is reported and changes nothing; switching kinds before OK never spoils the document's own
// picture.
#include <QColor>
#include <QFile>
#include <QImage>
#include <memory>
#include <string>

#include "documents/properties/preview_page.h"
#include "model/base/app_strings.h"
#include "model/base/draw/system_colors.h"
#include "model/base/file_failure.h"
#include "model/document/document_file_state.h"
#include "model/document_storage/document_file.h"
#include "storage/preview_block.h"
#include "tests/documents/properties/sheet_run_fixture.h"

namespace {

// A COLORREF keeps red in the lowest byte, the reverse of a QRgb, so the bytes are taken apart and
// put together again: 0x00C8D0D4 becomes red D4, green D0, blue C8.
QRgb FaceColour() {
  const COLORREF face = KVGetSysColor(kSysButtonFace);
  return qRgb(face & 0xFF, (face >> 8) & 0xFF, (face >> 16) & 0xFF);
}

// The colour of a stored picture's pixel (bytes blue, green, red, unused).
QRgb PixelOf(const KVPreviewBitmap& bitmap, int x, int y) {
  // The row offset is computed as size_t before x is added at four bytes a pixel. The caller keeps
  // x and y inside the bitmap; nothing here checks them.
  const uint8_t* pixel = bitmap.pixels.data() + static_cast<size_t>(y) * bitmap.RowBytes() + x * 4;
  // qRgb sets full opacity, so the unused fourth byte never affects a comparison.
  return qRgb(pixel[2], pixel[1], pixel[0]);
}

// Builds a picture of the default size directly in the stored byte order, without a file or the
// page. The fourth byte of each pixel stays as Create left it, which PixelOf ignores.
std::unique_ptr<KVPreviewBitmap> SolidPicture(QRgb colour) {
  auto bitmap = KVPreviewBitmap::Create(kPreviewDefaultSize, kPreviewDefaultSize);
  for (size_t i = 0; i < bitmap->pixels.size(); i += 4) {
    bitmap->pixels[i] = static_cast<uint8_t>(qBlue(colour));
    bitmap->pixels[i + 1] = static_cast<uint8_t>(qGreen(colour));
    bitmap->pixels[i + 2] = static_cast<uint8_t>(qRed(colour));
  }
  return bitmap;
}

// Runs the sheet with a replaceable file chooser, so that Browse gets its path from the test
// instead of a file dialog.
class PreviewPageTest : public PropertiesSheetTest {
 protected:
  void TearDown() override {
    // The chooser is set outside the fixture and would outlast the test, so an empty one is put
    // back before the base class cleans up.
    SetPreviewFileChooser({});
    PropertiesSheetTest::TearDown();
  }
  // Null when the document holds no picture. Undo, redo and OK can change the picture, so tests
  // call this again after each of them instead of keeping the pointer.
  const KVPreviewBitmap* Picture() { return Model().GetFileState().preview.GetPreviewBitmap(); }
  static CPreviewPage& Page(CDocPropDlg& sheet) { return *sheet.GetPreviewPage(); }
  // A picture file of one colour; the chooser hands it to Browse.
  std::u16string WritePicture(const char* name, int width, int height, QRgb colour) {
    // PNG loses nothing and this format has no transparency, so the exact colour can be expected
    // back after loading.
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    const std::filesystem::path path = Folder() / name;
    // A non-fatal check, because the fatal kind cannot be used in a function that returns a value.
    EXPECT_TRUE(image.save(QString::fromStdString(path.string()), "PNG"));
    return path.u16string();
  }
  void ChooseFile(const std::u16string& path) {
    // The path is captured by value: callers pass temporaries, and the chooser runs later, when
    // Browse is pressed.
    SetPreviewFileChooser([path](QWidget*) { return path; });
  }
  void StartWithOwnPicture(QRgb colour) {
    // Passing false keeps both calls out of the undo history, so a step found later can only come
    // from the sheet.
    Model().SetPreviewKind(kPreviewKindCustom, false);
    Model().SetPreviewPicture(SolidPicture(colour), false);
  }
};

// The start kind differs from the stored one in each row, so OK has a real change to record and
// undo has something to bring back.
struct KindCase {
  const char* what;
  int32_t start;
  int32_t radio;
  int32_t stored;
  bool browseEnabled;
};

TEST_F(PreviewPageTest, TheChosenKindReachesTheDocumentOnOk) {
  const KindCase cases[] = {
      {"none", kPreviewKindAuto, kPreviewNoneRadio, kPreviewKindNone, false},
      {"drawn at each save", kPreviewKindNone, kPreviewAutoRadio, kPreviewKindAuto, false},
      {"the user's picture, none chosen", kPreviewKindNone, kPreviewCustomRadio, kPreviewKindCustom, true},
  };
  for (const KindCase& c : cases) {
    SCOPED_TRACE(c.what);
    FreshDrawing();
    Model().SetPreviewKind(c.start, false);
    // Starts as the opposite of the expected value, so the check fails if the action on the sheet
    // never runs.
    bool browse = !c.browseEnabled;
    ASSERT_EQ(RunSheet(kDocPropPreviewIndex,
                       [&](CDocPropDlg& sheet) {
                         Press(Page(sheet), c.radio);
                         browse = Enabled(Page(sheet), kPreviewBrowseButton);
                       }),
              kIdOk);
    EXPECT_EQ(browse, c.browseEnabled);
    EXPECT_EQ(Model().GetDocProps().GetPreviewKind(), c.stored);
    // Kinds 0 and 1 keep no picture; kind 2 without a chosen file has none either.
    EXPECT_EQ(Picture(), nullptr);
    // One undo brings back the starting kind and leaves nothing more to undo, which proves that OK
    // made exactly one step.
    ASSERT_TRUE(Model().Undo());
    EXPECT_EQ(Model().GetDocProps().GetPreviewKind(), c.start);
    EXPECT_FALSE(Model().GetHistory().CanUndo());
  }
}

TEST_F(PreviewPageTest, AChosenFileBecomesTheDocumentsPictureOnlyOnOk) {
  ChooseFile(WritePicture("tall.png", 100, 400, qRgb(200, 0, 0)));
  ASSERT_EQ(RunSheet(kDocPropPreviewIndex,
                     [&](CDocPropDlg& sheet) {
                       Press(Page(sheet), kPreviewCustomRadio);
                       Press(Page(sheet), kPreviewBrowseButton);
                       EXPECT_EQ(Picture(), nullptr) << "the document got the picture before OK";
                     }),
            kIdOk);
  const KVPreviewBitmap* picture = Picture();
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(picture->width, kPreviewDefaultSize);
  EXPECT_EQ(picture->height, kPreviewDefaultSize);
  // 100 x 400 fits as 32 x 128, centred across on the button face.
  EXPECT_EQ(PixelOf(*picture, 64, 64), qRgb(200, 0, 0));
  // The scale is 128 / 400 = 0.32, so 100 columns become 32 and start at (128 - 32) / 2 = 48.
  // Columns 48 and 79 are the first and last of the picture, 47 and 80 the background just beside
  // it.
  EXPECT_EQ(PixelOf(*picture, 48, 0), qRgb(200, 0, 0));
  EXPECT_EQ(PixelOf(*picture, 79, 127), qRgb(200, 0, 0));
  EXPECT_EQ(PixelOf(*picture, 47, 64), FaceColour());
  EXPECT_EQ(PixelOf(*picture, 80, 64), FaceColour());

  // The kind and the picture go back in one step.
  ASSERT_TRUE(Model().Undo());
  EXPECT_EQ(Picture(), nullptr);
  EXPECT_NE(Model().GetDocProps().GetPreviewKind(), kPreviewKindCustom);
  EXPECT_FALSE(Model().GetHistory().CanUndo());
  ASSERT_TRUE(Model().Redo());
  ASSERT_NE(Picture(), nullptr);
  EXPECT_EQ(PixelOf(*Picture(), 64, 64), qRgb(200, 0, 0));
}

TEST_F(PreviewPageTest, TheSavedFileCarriesTheChosenPicture) {
  ChooseFile(WritePicture("wide.png", 400, 100, qRgb(0, 150, 150)));
  ASSERT_EQ(RunSheet(kDocPropPreviewIndex,
                     [&](CDocPropDlg& sheet) {
                       Press(Page(sheet), kPreviewCustomRadio);
                       Press(Page(sheet), kPreviewBrowseButton);
                     }),
            kIdOk);
  const std::filesystem::path file = Folder() / "with-picture.kvd";
  ASSERT_TRUE(document->SaveDocumentTo(file, 0x1, false, false));
  // Reading into a second document makes the checks below rest on the file's contents and not on
  // what is still in memory.
  std::unique_ptr<CKVDocument> read = LoadNativeDocumentFile(file.u16string());
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->GetDocProps().GetPreviewKind(), kPreviewKindCustom);
  const KVPreviewBitmap* saved = read->GetFileState().preview.GetPreviewBitmap();
  ASSERT_NE(saved, nullptr);
  EXPECT_EQ(PixelOf(*saved, 64, 64), qRgb(0, 150, 150));
  // 400 x 100 becomes 128 x 32 and fills rows 48 to 79, so row 10 lies in the background above it.
  EXPECT_EQ(PixelOf(*saved, 64, 10), FaceColour());
}

TEST_F(PreviewPageTest, OkWithoutAChangeRecordsNothing) {
  // What a save of a drawing whose picture is drawn leaves in the document.
  Model().SetPreviewKind(kPreviewKindAuto, false);
  // This plain picture need not match the one the page draws for itself; that difference alone
  // must not count as a change by the user.
  Model().SetPreviewPicture(SolidPicture(qRgb(250, 250, 250)), false);
  ASSERT_EQ(RunSheet(kDocPropPreviewIndex, [](CDocPropDlg&) {}), kIdOk);
  EXPECT_FALSE(Model().GetHistory().CanUndo());
  EXPECT_NE(Picture(), nullptr);
}

TEST_F(PreviewPageTest, CancelLeavesTheDocumentsPicture) {
  StartWithOwnPicture(qRgb(0, 0, 200));
  ChooseFile(WritePicture("other.png", 20, 20, qRgb(0, 200, 0)));
  QRgb shown = 0;
  ASSERT_EQ(RunSheet(
                kDocPropPreviewIndex,
                [&](CDocPropDlg& sheet) {
                  // The document already has the custom kind, so Browse can be used without
                  // pressing a radio button first.
                  Press(Page(sheet), kPreviewBrowseButton);
                  shown = Page(sheet).GetPicture().pixel(64, 64);
                },
                kIdCancel),
            kIdCancel);
  // Proves that the page had really taken the green picture, so Cancel had something to discard.
  // The 20 x 20 square is enlarged to the full 128 x 128, which covers the pixel read.
  EXPECT_EQ(shown, qRgb(0, 200, 0));
  ASSERT_NE(Picture(), nullptr);
  EXPECT_EQ(PixelOf(*Picture(), 64, 64), qRgb(0, 0, 200));
  EXPECT_EQ(Model().GetDocProps().GetPreviewKind(), kPreviewKindCustom);
}

TEST_F(PreviewPageTest, BrowsingThatGivesNoPictureKeepsTheCurrentOne) {
  const std::filesystem::path broken = Folder() / "broken.png";
  {
    // The inner block destroys the QFile, which flushes and closes it before Browse reads the
    // path.
    QFile file(QString::fromStdString(broken.string()));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not a picture at all");
  }
  // Only a path; no file of this name is ever written.
  const std::u16string missing = (Folder() / "missing.png").u16string();
  struct Case {
    const char* what;
    std::u16string chosen;  // empty: the user cancels the file dialog
    bool told;
  };
  const Case cases[] = {
      {"a cancelled file dialog", u"", false},
      {"a file that is no picture", broken.u16string(), true},
      {"a file that is not there", missing, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FreshDrawing();
    StartWithOwnPicture(qRgb(0, 0, 200));
    ChooseFile(c.chosen);
    QRgb shown = 0;
    ASSERT_EQ(RunSheet(kDocPropPreviewIndex,
                       [&](CDocPropDlg& sheet) {
                         Press(Page(sheet), kPreviewBrowseButton);
                         shown = Page(sheet).GetPicture().pixel(64, 64);
                       }),
              kIdOk);
    EXPECT_EQ(shown, qRgb(0, 0, 200));
    // The path is part of the expected message, so one reported for an earlier case does not count
    // for this one. For the cancelled dialog the message must be absent.
    EXPECT_EQ(messages.Told(FormatWithArgument(GetAppString(kAppStringErrorReading), c.chosen)), c.told);
    ASSERT_NE(Picture(), nullptr);
    EXPECT_EQ(PixelOf(*Picture(), 64, 64), qRgb(0, 0, 200));
    EXPECT_FALSE(Model().GetHistory().CanUndo()) << "nothing changed, yet a step was made";
  }
}

TEST_F(PreviewPageTest, SwitchingKindsKeepsTheDocumentsPictureUntilOk) {
  StartWithOwnPicture(qRgb(0, 0, 200));
  QImage drawn;
  ASSERT_EQ(RunSheet(kDocPropPreviewIndex,
                     [&](CDocPropDlg& sheet) {
                       CPreviewPage& page = Page(sheet);
                       // The drawn picture replaces the user's on the page, and going back to the
                       // custom kind does not fetch the old one again. Throughout this the
                       // document must still hold its blue picture.
                       Press(page, kPreviewAutoRadio);
                       drawn = page.GetPicture();
                       Press(page, kPreviewCustomRadio);
                       ASSERT_NE(Picture(), nullptr);
                       EXPECT_EQ(PixelOf(*Picture(), 64, 64), qRgb(0, 0, 200));
                     }),
            kIdOk);
  // The drawn picture is what the page showed last, and OK keeps it.
  ASSERT_FALSE(drawn.isNull());
  ASSERT_NE(Picture(), nullptr);
  EXPECT_EQ(PixelOf(*Picture(), 64, 64), drawn.pixel(64, 64));
  // Without this the check above could pass on an untouched document, if the drawn picture
  // happened to be the same blue at that pixel.
  EXPECT_NE(PixelOf(*Picture(), 64, 64), qRgb(0, 0, 200));
  ASSERT_TRUE(Model().Undo());
  ASSERT_NE(Picture(), nullptr);
  EXPECT_EQ(PixelOf(*Picture(), 64, 64), qRgb(0, 0, 200));
}

struct ReduceCase {
  const char* what;
  int width;
  int height;
  QRect drawn;  // where the picture's colour lands in the 128 x 128 result
};

// Calls the reduction directly, with no sheet or document, and compares all 128 x 128 pixels. The
// longer side is scaled to 128: for 400 x 100 the height becomes 32, with (128 - 32) / 2 = 48 rows
// of background above and below.
TEST(PreviewPictureReduction, KeepsProportionsAndCentres) {
  const ReduceCase cases[] = {
      {"tall", 100, 400, QRect(48, 0, 32, 128)},
      {"wide", 400, 100, QRect(0, 48, 128, 32)},
      {"small and square, enlarged", 16, 16, QRect(0, 0, 128, 128)},
      {"exactly the size", 128, 128, QRect(0, 0, 128, 128)},
  };
  for (const ReduceCase& c : cases) {
    SCOPED_TRACE(c.what);
    QImage source(c.width, c.height, QImage::Format_RGB32);
    source.fill(qRgb(10, 120, 30));
    const QImage reduced = ReducePreviewPicture(source);
    // Fatal, because the loops below read pixels up to 127, 127 and need an image of that size.
    ASSERT_EQ(reduced.size(), QSize(kPreviewDefaultSize, kPreviewDefaultSize));
    for (int y = 0; y < kPreviewDefaultSize; y += 1) {
      for (int x = 0; x < kPreviewDefaultSize; x += 1) {
        // A QRect contains its edge pixels: one starting at 48 and 32 wide covers columns 48 to
        // 79.
        const QRgb want = c.drawn.contains(x, y) ? qRgb(10, 120, 30) : FaceColour();
        // The mask leaves out the alpha byte, so only the colours are compared. The check stops at
        // the first wrong pixel instead of reporting thousands.
        ASSERT_EQ(reduced.pixel(x, y) & 0xFFFFFF, want & 0xFFFFFF) << x << ", " << y;
      }
    }
  }
  // A null picture stays null and does not turn into a plain square of background.
  EXPECT_TRUE(ReducePreviewPicture(QImage()).isNull());
}

}  // namespace
