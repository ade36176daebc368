// Copy and paste of drawing objects through the system clipboard: a copy writes every format,
// each format pastes back into another drawing, a damaged object block pastes nothing and says
// so, pasted scripts run unasked only for copies from the same trusted drawing while scripts run
// automatically, a yes to objects from elsewhere runs them even then, and only this program's
// own drop target can make a drag delete its source.
#include <QBuffer>
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>

#include "documents/clipboard/clipboard_paste.h"
#include "documents/server_item.h"
#include "model/document/containers/containers.h"
#include "model/document/document.h"
#include "model/drawables/shapes/shape.h"
#include "model/pictures/picture/picture.h"
#include "model/text/text_block.h"
#include "render/raster_lib_qt.h"
#include "script/program.h"
#include "shell/app_context.h"
#include "shell/clipboard/clipboard_formats.h"
#include "shell/clipboard/drag_info.h"
#include "shell/clipboard/kv_clipboard.h"
#include "shell/script/script_trust.h"
#include "tests/documents/documents_test_support.h"

namespace {

// Copies drawing objects to Qt's clipboard and pastes them back, checking both the bytes offered
// and the objects they become. Copy fills the clipboard; ClipboardSubset takes out the MIME types
// a case names, the case may alter them, and PasteData hands the result to the paste code as its
// read source. One real copy can so stand for many kinds of sender. The script cases also rest on
// shared state, the autorun preference, the stored trust answers and the prepared box answer,
// which has to be set before the paste. The drop rule is checked last, on bare effect values.
QString TransferMimeName(std::string_view mime) { return QString::fromLatin1(mime.data(), mime.size()); }

// Goes through uint8_t first, because a plain char of 0x80 or more could be negative and would
// fill the upper bits. The bytes B8 0B 00 00 give 0x0BB8 = 3000. The caller must have checked that
// offset + 3 lies inside the array.
int32_t LittleEndianAt(const QByteArray& bytes, int offset) {
  uint32_t value = 0;
  for (int i = 0; i < 4; ++i) value |= static_cast<uint32_t>(static_cast<uint8_t>(bytes[offset + i])) << (8 * i);
  return static_cast<int32_t>(value);
}

// A null object or one without a text block gives an empty string, so a failed paste shows up as a
// text mismatch and not as a crash.
std::u16string TextOf(CKVPaint* paint) {
  CKVText* text = paint != nullptr ? paint->FindTextBlock() : nullptr;
  return text != nullptr ? text->GetText() : std::u16string();
}

class ClipboardTransferTest : public DocumentsTest {
 protected:
  void SetUp() override {
    DocumentsTest::SetUp();
    // The program installs the picture decoder at start.
    InstallRasterLib();
    // The clipboard outlives a single test, so what an earlier one copied is dropped here.
    QGuiApplication::clipboard()->clear();
  }

  // Falls back to the first page when none is active, so the document must have at least one page.
  static CKVPage& PageOf(CKalvenDoc& document) {
    CKVDocument& model = document.Model();
    return model.GetActivePage() != nullptr ? *model.GetActivePage() : *model.GetPageAt(0);
  }

  // A box of the size (model units, 0.1 mm) centred on the point, with the text.
  static CKVShape* AddBox(CKalvenDoc& document, KV_DPOINT pin, double width, double height,
                          const std::u16string& text) {
    CKVDocument& model = document.Model();
    CKVPage& page = PageOf(document);
    std::unique_ptr<CKVShape> shape =
        CKVShape::CreateShapeWithGeometry(&page, model.NewObjectId(), pin, width, height);
    if (!text.empty()) shape->GetTextBlock()->SetText(text.data(), static_cast<int32_t>(text.size()), nullptr);
    // The page side takes over ownership here; the returned pointer is for the test's use and does
    // not own the shape. The cast relies on getting back the shape that was handed in.
    return static_cast<CKVShape*>(model.InsertPaint(std::move(shape), page, -1, false));
  }

  // The shape needs a program of its own under the document's program before it has a main module
  // to put the text in. ASSERT_TRUE needs a void function, hence no result.
  static void GiveScript(CKVShape& shape, CKalvenDoc& document, const std::string& source) {
    ASSERT_TRUE(shape.CreateProgram(document.Model().GetProgram(), 4, 4));
    shape.GetProgram()->MainModule().SetText(source.c_str(), static_cast<int32_t>(source.size()));
  }

  // Sets just the kind in the descriptor. The instance and source document that the format test
  // reads back are filled in by the copy itself.
  static bool Copy(CKalvenDoc& document, const std::vector<CKVPaint*>& objects) {
    CKVSrvrItem item(document);
    KVDragInfo info;
    info.kind = kDragKindObjects;
    return item.CopyToClipboard(objects, info, nullptr);
  }

  // Only the named MIME types of what is on the system clipboard.
  static std::unique_ptr<QMimeData> ClipboardSubset(const std::vector<std::string_view>& mimes) {
    // The bytes are put into a new object the caller owns and may change without touching the
    // clipboard. A type the clipboard lacks is skipped, and with no clipboard data the result is
    // empty, so a case that depends on a format notices it by its paste result.
    const QMimeData* system = QGuiApplication::clipboard()->mimeData();
    auto subset = std::make_unique<QMimeData>();
    if (system == nullptr) return subset;
    for (std::string_view mime : mimes) {
      if (system->hasFormat(TransferMimeName(mime))) {
        subset->setData(TransferMimeName(mime), system->data(TransferMimeName(mime)));
      }
    }
    return subset;
  }

  // The data is passed on by address, so it must live until the paste returns; the caller's
  // reference sees to that.
  static KVPasteOutcome PasteData(CKalvenDoc& document, const QMimeData& data) {
    CKVClipboard clipboard;
    clipboard.SetReadSource(&data);
    return PasteClipboardContent(document, clipboard, nullptr, nullptr);
  }
};

TEST_F(ClipboardTransferTest, ACopyWritesEveryFormat) {
  CKalvenDoc* document = NewDrawing();
  ASSERT_NE(document, nullptr);
  // Joint bounds 30 x 20 mm.
  CKVShape* first = AddBox(*document, {400.0, 400.0}, 200.0, 100.0, u"Pumpe");
  // The first box covers 300 to 500 by 350 to 450 and this one 400 to 600 by 450 to 550. Together
  // they span 300 by 200 units of 0.1 mm.
  CKVShape* second = AddBox(*document, {500.0, 500.0}, 200.0, 100.0, u"Ventil");
  ASSERT_TRUE(Copy(*document, {first, second}));

  const QMimeData* system = QGuiApplication::clipboard()->mimeData();
  ASSERT_NE(system, nullptr);
  for (std::string_view mime : {kMimeObject, kMimeObjectIcon, kMimeDragInfo, kMimeEnhMetafile, kMimePng,
                                kMimeRichText, kMimeUtf8Text}) {
    EXPECT_FALSE(system->data(TransferMimeName(mime)).isEmpty()) << mime;
  }

  KVDragInfo info;
  const QByteArray descriptor = system->data(TransferMimeName(kMimeDragInfo));
  ASSERT_TRUE(DecodeDragInfo(reinterpret_cast<const uint8_t*>(descriptor.constData()),
                             static_cast<size_t>(descriptor.size()), info));
  EXPECT_EQ(info.instance, ApplicationInstanceStamp());
  EXPECT_EQ(info.sourceDocument, document->GetTransferId());

  // The metafile's frame is the objects' joint extent in 0.01 mm.
  const QByteArray emf = system->data(TransferMimeName(kMimeEnhMetafile));
  // The checks below read up to byte 43, so 44 bytes have to be there first.
  ASSERT_GE(emf.size(), 44);
  EXPECT_EQ(LittleEndianAt(emf, 0), 1);
  EXPECT_EQ(emf.mid(40, 4), QByteArray(" EMF"));
  // Left and right of the frame are at offsets 24 and 32, top and bottom at 28 and 36. 30 mm in
  // steps of 0.01 mm is 3000. The differences are compared because the position of the frame does
  // not matter.
  EXPECT_EQ(LittleEndianAt(emf, 32) - LittleEndianAt(emf, 24), 3000);
  EXPECT_EQ(LittleEndianAt(emf, 36) - LittleEndianAt(emf, 28), 2000);

  // The PNG shows the same area at 96 dots per inch.
  QImage png;
  ASSERT_TRUE(png.loadFromData(system->data(TransferMimeName(kMimePng)), "PNG"));
  // 30 mm comes to about 113.4 pixels and 20 mm to about 75.6; the tolerance of one pixel leaves
  // the rounding direction open.
  EXPECT_NEAR(png.width(), 30.0 / 25.4 * 96.0, 1.0);
  EXPECT_NEAR(png.height(), 20.0 / 25.4 * 96.0, 1.0);

  const QByteArray icon = system->data(TransferMimeName(kMimeObjectIcon));
  // A 12-byte header stands before the 4096 bytes, which is 32 rows of the 128 bytes found at
  // offset 8.
  ASSERT_EQ(icon.size(), 12 + 4096);
  EXPECT_EQ(LittleEndianAt(icon, 0), 32);
  EXPECT_EQ(LittleEndianAt(icon, 8), 128);

  EXPECT_TRUE(system->data(TransferMimeName(kMimeRichText)).startsWith("{\\rtf"));
  // The texts are joined by a line feed in the order the objects were given to Copy.
  EXPECT_EQ(QString::fromUtf8(system->data(TransferMimeName(kMimeUtf8Text))), QStringLiteral("Pumpe\nVentil"));
}

struct PasteFormatCase {
  const char* label;
  std::vector<std::string_view> mimes;  // what the clipboard offers
  std::string_view pastedFormat;
};

TEST_F(ClipboardTransferTest, EachFormatPastesBackIntoAnotherDrawing) {
  CKalvenDoc* source = NewDrawing();
  ASSERT_NE(source, nullptr);
  CKVShape* box = AddBox(*source, {300.0, 200.0}, 240.0, 120.0, u"Kessel 2");
  ASSERT_TRUE(Copy(*source, {box}));

  const PasteFormatCase cases[] = {
      {"native objects", {kMimeDragInfo, kMimeObject}, kClipFormatObject},
      {"picture", {kMimePng}, kClipFormatPng},
      {"rich text", {kMimeRichText}, kClipFormatRichText},
      {"plain text", {kMimeUtf8Text}, kClipFormatUnicodeText},
  };
  for (const PasteFormatCase& c : cases) {
    SCOPED_TRACE(c.label);
    // A new drawing for each format starts with an empty page, so a count of 1 after the paste and
    // 0 after the undo can come from this paste alone.
    CKalvenDoc* target = NewDrawing();
    ASSERT_NE(target, nullptr);
    const std::unique_ptr<QMimeData> data = ClipboardSubset(c.mimes);
    const KVPasteOutcome outcome = PasteData(*target, *data);
    ASSERT_EQ(outcome.result, KVPasteResult::kPasted);
    EXPECT_EQ(outcome.format, c.pastedFormat);
    ASSERT_EQ(outcome.placed.size(), 1u);
    CKVPage& page = PageOf(*target);
    ASSERT_EQ(page.GetPaintCount(), 1);
    CKVPaint* pasted = page.GetPaintAt(0);
    EXPECT_EQ(pasted, outcome.placed[0]);
    // Native objects keep size and text, a picture is checked by its type because its text is now
    // just pixels, and for the two text formats the text is all that can be compared.
    if (c.pastedFormat == kClipFormatObject) {
      EXPECT_DOUBLE_EQ(pasted->GetWidthCell().GetDouble(), 240.0);
      EXPECT_DOUBLE_EQ(pasted->GetHeightCell().GetDouble(), 120.0);
      EXPECT_EQ(TextOf(pasted), u"Kessel 2");
    } else if (c.pastedFormat == kClipFormatPng) {
      EXPECT_NE(dynamic_cast<CKVRasterPicture*>(pasted), nullptr);
    } else {
      EXPECT_EQ(TextOf(pasted), u"Kessel 2");
    }
    // One undo step takes the paste away again.
    ASSERT_TRUE(target->Model().Undo());
    EXPECT_EQ(page.GetPaintCount(), 0);
    target->OnCloseDocument();
  }
}

TEST_F(ClipboardTransferTest, TextFromOtherProgramsBecomesATextBox) {
  struct OutsideTextCase {
    const char* mime;
    QByteArray bytes;
    std::u16string expected;
  };
  // In code page 437 the byte 0x81 is "ü", so the second case fails if the charset in the MIME
  // type is ignored; it also expects CR LF to become a single line feed. Some literals are split
  // because a hex escape takes in every hex digit that follows: "\x9f" joined to "e" would be read
  // as one longer escape.
  const OutsideTextCase cases[] = {
      {"text/plain", QByteArray("Stra\xc3\x9f" "e \xe2\x86\x92 Br\xc3\xbc" "cke"), u"Straße → Brücke"},
      {"text/plain;charset=ibm437", QByteArray("K\x81hler\r\nL\x81" "fter"), u"Kühler\nLüfter"},
  };
  for (const OutsideTextCase& c : cases) {
    SCOPED_TRACE(c.mime);
    CKalvenDoc* target = NewDrawing();
    ASSERT_NE(target, nullptr);
    QMimeData data;
    data.setData(QString::fromLatin1(c.mime), c.bytes);
    const KVPasteOutcome outcome = PasteData(*target, data);
    ASSERT_EQ(outcome.result, KVPasteResult::kPasted);
    ASSERT_EQ(outcome.placed.size(), 1u);
    EXPECT_EQ(TextOf(outcome.placed[0]), c.expected);
    target->OnCloseDocument();
  }
}

TEST_F(ClipboardTransferTest, ADamagedObjectBlockPastesNothingAndSaysSo) {
  CKalvenDoc* source = NewDrawing();
  ASSERT_NE(source, nullptr);
  CKVShape* box = AddBox(*source, {300.0, 200.0}, 240.0, 120.0, u"Kessel");
  ASSERT_TRUE(Copy(*source, {box}));
  const QByteArray good = QGuiApplication::clipboard()->mimeData()->data(TransferMimeName(kMimeObject));
  // The header case garbles the first 16 bytes, so the block must be longer than that for an
  // intact remainder to follow them.
  ASSERT_GT(good.size(), 16);

  struct DamagedBlockCase {
    const char* label;
    QByteArray bytes;
  };
  QByteArray flipped = good;
  // Inverting the bits changes each of these bytes whatever its value, which overwriting with a
  // constant would not ensure.
  for (int i = 0; i < 16 && i < flipped.size(); ++i) flipped[i] = static_cast<char>(~flipped[i]);
  const DamagedBlockCase cases[] = {
      {"empty block", QByteArray()},
      {"cut short", good.left(good.size() / 2)},
      {"header garbled", flipped},
      {"huge counts", QByteArray(64, '\xff')},
  };
  for (const DamagedBlockCase& c : cases) {
    SCOPED_TRACE(c.label);
    CKalvenDoc* target = NewDrawing();
    ASSERT_NE(target, nullptr);
    // The box texts are cleared for each case; otherwise the message of an earlier case would
    // satisfy the check for "damaged".
    boxes.texts.clear();
    QMimeData data;
    data.setData(TransferMimeName(kMimeObject), c.bytes);
    // A picture beside the damaged block is not taken in its place.
    data.setData(TransferMimeName(kMimePng), QGuiApplication::clipboard()->mimeData()->data(TransferMimeName(kMimePng)));
    const KVPasteOutcome outcome = PasteData(*target, data);
    EXPECT_EQ(outcome.result, KVPasteResult::kDamaged);
    EXPECT_TRUE(outcome.placed.empty());
    EXPECT_EQ(PageOf(*target).GetPaintCount(), 0);
    EXPECT_TRUE(boxes.Told("damaged"));
    target->OnCloseDocument();
  }
}

// The first flags describe where the objects come from, the next two the user's settings, and
// answer is what the box gives if it is shown. asks and runs are the expected results.
struct PastedScriptCase {
  const char* label;
  bool sameDocument;
  bool foreignInstance;  // the descriptor names another running instance
  bool foreignObjects;   // this drawing's descriptor beside objects this instance never copied
  bool autorun;          // scripts run automatically
  bool trusted;          // the user let the source drawing's own scripts run
  int answer;
  bool asks;
  bool runs;
};

TEST_F(ClipboardTransferTest, APastedObjectsScriptRunsOnlyWhenTrusted) {
  StartApplication();
  // Within one drawing nothing is asked and the script runs if autorun and trust are both on. The
  // prepared answer there is the opposite of the expected result, so a question asked by mistake
  // would also change what runs. For objects from elsewhere the answer alone decides, even with
  // autorun off.
  const PastedScriptCase cases[] = {
      {"copy within a trusted drawing", true, false, false, true, true, kvplatform::kAnswerNo, false, true},
      {"copy within a drawing whose scripts were refused", true, false, false, true, false, kvplatform::kAnswerYes,
       false, false},
      {"copy within a trusted drawing, no automatic runs", true, false, false, false, true, kvplatform::kAnswerYes,
       false, false},
      {"another drawing, user says no", false, false, false, true, true, kvplatform::kAnswerNo, true, false},
      {"another drawing, user says yes", false, false, false, true, true, kvplatform::kAnswerYes, true, true},
      {"another drawing, yes without automatic runs", false, false, false, false, false, kvplatform::kAnswerYes,
       true, true},
      {"same drawing number from another instance", true, true, false, true, true, kvplatform::kAnswerNo, true,
       false},
      {"our descriptor beside someone else's objects", true, false, true, true, true, kvplatform::kAnswerNo, true,
       false},
  };
  for (const PastedScriptCase& c : cases) {
    SCOPED_TRACE(c.label);
    app->GetPreferences().m_autoRunScripts = c.autorun ? 1 : 0;
    // Trust is stored under the path and the script hash. The rounds use the same script text, so
    // an answer left from an earlier round could be found again for a new drawing.
    AppContext().scriptTrustAnswers.clear();
    CKalvenDoc* source = NewDrawing();
    ASSERT_NE(source, nullptr);
    CKVShape* box = AddBox(*source, {300.0, 200.0}, 100.0, 100.0, u"");
    GiveScript(*box, *source, "Trace \"pasted\"\n");
    // Has to come after GiveScript, because the key contains a hash of the scripts the document
    // holds at this moment.
    AppContext().scriptTrustAnswers[{source->Model().GetPathName(), DocumentScriptHash(source->Model())}] =
        c.trusted;
    ASSERT_TRUE(Copy(*source, {box}));
    std::unique_ptr<QMimeData> data = ClipboardSubset({kMimeDragInfo, kMimeObject});
    if (c.foreignInstance) {
      KVDragInfo info;
      const QByteArray descriptor = data->data(TransferMimeName(kMimeDragInfo));
      ASSERT_TRUE(DecodeDragInfo(reinterpret_cast<const uint8_t*>(descriptor.constData()),
                                 static_cast<size_t>(descriptor.size()), info));
      // XOR with a value other than zero is sure to give a different instance. The source document
      // number stays as it was, so the case shows that a matching number alone earns no trust.
      info.instance ^= 0x5a5a5a5a;
      const std::vector<uint8_t> bytes = EncodeDragInfo(info);
      data->setData(TransferMimeName(kMimeDragInfo),
                    QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size())));
    }
    if (c.foreignObjects) {
      // The same objects stored by hand: equal in content, but not a block this instance put out.
      QByteArray block = data->data(TransferMimeName(kMimeObject));
      // One extra byte at the end makes the block differ from what was copied, yet it still
      // pastes, as the result check below expects.
      block.append('\0');
      data->setData(TransferMimeName(kMimeObject), block);
    }
    CKalvenDoc* target = c.sameDocument ? source : NewDrawing();
    ASSERT_NE(target, nullptr);
    // Cleared right before the paste, so that the trace holds just what the pasted script wrote.
    app->trace.clear();
    boxes.texts.clear();
    boxes.answer = c.answer;
    const KVPasteOutcome outcome = PasteData(*target, *data);
    ASSERT_EQ(outcome.result, KVPasteResult::kPasted);
    EXPECT_EQ(boxes.Told("contain scripts"), c.asks);
    EXPECT_EQ(app->trace, c.runs ? "pasted\n" : "");
    // When source and target are one drawing it must be closed once, not twice.
    if (target != source) target->OnCloseDocument();
    source->OnCloseDocument();
  }
}

struct DropDeleteCase {
  const char* label;
  int effect;
  bool targetHere;
  bool deletes;
};

// The effect is a set of bits. Deleting needs three things together: the move bit, the bit for
// copies taken, and a target in this program; four of the rows lack at least one of them, and the
// answer turns to false.
TEST(ClipboardDropRuleTest, OnlyThisProgramsMoveIntoAnotherDocumentDeletesTheSource) {
  const DropDeleteCase cases[] = {
      {"our target took copies on a move", kDropEffectMove | kDropEffectTookCopies, true, true},
      {"another program reports the same", kDropEffectMove | kDropEffectTookCopies, false, false},
      {"a plain move inside the drawing", kDropEffectMove, true, false},
      {"copies taken on a copy", 1 | kDropEffectTookCopies, true, false},
      {"nothing dropped", 0, true, false},
  };
  for (const DropDeleteCase& c : cases) {
    EXPECT_EQ(DropDeletesSource(c.effect, c.targetHere), c.deletes) << c.label;
  }
  // This test has no fixture to set up Qt, so it does so itself before using QMimeData.
  EnsureDocumentsQtApplication();
  QMimeData data;
  // The mark travels in the QMimeData object, so fresh data has none until the target sets it.
  EXPECT_FALSE(DropTookCopies(data));
  MarkDropTookCopies(data);
  EXPECT_TRUE(DropTookCopies(data));
}

}  // namespace
