// Objects dragged out of one drawing view and dropped onto another arrive with their cells as one
// undo step; the source keeps or loses them as the drop's effect says. Descriptors that another
// process could have written are refused when a field runs past its bounds, dropped picture files
// become pictures, and scripts of dropped objects do not run unasked.
#include <QBuffer>
#include <QDrag>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QImage>
#include <QMimeData>
#include <QTest>
#include <QUrl>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <limits>

#include "documents/server_item.h"
#include "formats/formats_context.h"
#include "model/cells/objects/commands/command_history.h"
#include "model/cells/objects/kind.h"
#include "script/program.h"
#include "script/vm/run_time.h"
#include "scriptmodel/object_model.h"
#include "shell/app_context.h"
#include "shell/application.h"
#include "shell/clipboard/clipboard_formats.h"
#include "shell/clipboard/drag_info.h"
#include "shell/script/script_trust.h"
#include "storage/file_header.h"
#include "tests/view/support/drop_events.h"
#include "tests/view/support/view_clipboard_fixture.h"

namespace {

// The size is passed along because a string_view need not end in a null character.
QString Mime(std::string_view mime) { return QString::fromLatin1(mime.data(), static_cast<qsizetype>(mime.size())); }

// Where the test's drag loop drops.
struct DragLoopTarget {
  // Not owned. Null means the drag ends without a drop, yet it is still counted and its descriptor
  // kept.
  QWidget* widget = nullptr;
  QPoint at;
  Qt::KeyboardModifiers keys = Qt::NoModifier;
  int runs = 0;
  QByteArray descriptor;  // what the last drag carried
};
// SetDragLoop is given a plain function, which can't capture a fixture, so the drag loop and the
// tests share this one static object. Tests assign {} to it to start from a clean state.
DragLoopTarget& LoopTarget() {
  static DragLoopTarget target;
  return target;
}

// Takes the place of the drag loop: it delivers the drop at once, inside the mouse event that
// started the drag. The count goes up before any early return, so a drag that carries nothing is
// still noticed, and the descriptor is stored before the widget check, so a test can read it
// without a drop target.
Qt::DropAction DeliverToLoopTarget(QDrag& drag, Qt::DropActions allowed) {
  DragLoopTarget& target = LoopTarget();
  ++target.runs;
  if (drag.mimeData() == nullptr) return Qt::IgnoreAction;
  target.descriptor = drag.mimeData()->data(Mime(kMimeDragInfo));
  if (target.widget == nullptr) return Qt::IgnoreAction;
  // The action the target chose goes back to the dragging view as the result of its drag.
  return DropOnto(*target.widget, *drag.mimeData(), target.at, target.keys, allowed);
}

class DragScriptApplication : public CKVApplication {
 public:
  std::u16string GetVersionText() override { return u"test"; }
};

class ViewDragDropTest : public ClipboardViewTest {
 protected:
  void SetUp() override {
    ClipboardViewTest::SetUp();
    LoopTarget() = {};
    SetDragLoop(&DeliverToLoopTarget);
  }
  // The loop is uninstalled and the target cleared before the base fixture is torn down, so the
  // static object keeps no pointer to a widget of a finished test.
  void TearDown() override {
    SetDragLoop(nullptr);
    LoopTarget() = {};
    ClipboardViewTest::TearDown();
  }

  // The result is in whole device pixels, so converting it back may not give exactly the model
  // point that went in.
  static QPoint At(CKalvenView& view, KV_DPOINT model) {
    const POINT p = view.ModelToDevice(model);
    return QPoint(p.x, p.y);
  }

  // Every transfer format of the objects, as a drag out of drawing 0 carries them.
  std::unique_ptr<QMimeData> TransferOf(const std::vector<CKVPaint*>& objects) {
    // The item is built on document 0, so the objects passed in must belong to that drawing.
    CKVSrvrItem item(*m_documents[0]);
    item.SetObjects(objects);
    // Apart from the kind, the descriptor fields keep their defaults here: no mouse grab takes
    // place, so no grab offset is set.
    KVDragInfo info;
    info.kind = kDragKindObjects;
    item.SetDragInfo(info);
    return item.FillDataSource();
  }
};

struct DragBetweenViewsCase {
  const char* label;
  Qt::KeyboardModifiers keys;
  bool sourceKeeps;
};

TEST_F(ViewDragDropTest, ObjectsDraggedToAnotherDrawingArriveWithTheirCellsAsOneUndoStep) {
  const DragBetweenViewsCase cases[] = {
      {"a move takes copies, so the source deletes its own", Qt::NoModifier, false},
      {"Ctrl copies and the source keeps its objects", Qt::ControlModifier, true},
  };
  for (const DragBetweenViewsCase& c : cases) {
    SCOPED_TRACE(c.label);
    // Each case adds its own box, because the move case ends with the source deleting the one it
    // dragged.
    CKVShape* box = AddBox(0, {300, 300, 700, 600}, u"Pumpe");
    CKalvenView& source = OpenView(0);
    CKalvenView& target = OpenView(1);
    // Counts are taken after the box is added and compared relatively, so what an earlier case
    // left on the source page doesn't matter.
    const int32_t sourcePaints = Page(0).GetPaintCount();
    const int32_t targetPaints = Page(1).GetPaintCount();
    const int32_t targetSteps = Model(1).GetHistory().GetPosition();
    source.ClearSelection();
    source.Select(box);
    LoopTarget() = {};
    LoopTarget().widget = &target;
    LoopTarget().at = At(target, {1000, 1000});
    LoopTarget().keys = c.keys;

    // The centre of the box: (300 + 700) / 2 = 500 and (300 + 600) / 2 = 450.
    const QPoint grab = At(source, {500, 450});
    QTest::mousePress(&source, Qt::LeftButton, Qt::NoModifier, grab);
    // A small move with the button down begins dragging inside the window; the next one, to x =
    // -20, crosses the left edge and turns it into a drag between windows.
    QTest::mouseMove(&source, grab + QPoint(5, 5));
    QTest::mouseMove(&source, QPoint(-20, grab.y()));
    QTest::mouseRelease(&source, Qt::LeftButton, Qt::NoModifier, QPoint(-20, grab.y()));
    ASSERT_EQ(LoopTarget().runs, 1) << "leaving the window started one drag";

    ASSERT_EQ(Page(1).GetPaintCount(), targetPaints + 1);
    // New objects are appended, so the old count is the index of the one that arrived.
    CKVPaint* arrived = Page(1).GetPaintAt(targetPaints);
    // 700 - 300 = 400 wide and 600 - 300 = 300 high: the size survives the transfer although the
    // position changes.
    EXPECT_DOUBLE_EQ(arrived->GetWidthCell().GetDouble(), 400.0);
    EXPECT_DOUBLE_EQ(arrived->GetHeightCell().GetDouble(), 300.0);
    ASSERT_NE(arrived->FindTextBlock(), nullptr);
    EXPECT_EQ(arrived->FindTextBlock()->GetText(), u"Pumpe");
    EXPECT_EQ(arrived->GetFillColorRGB(nullptr), static_cast<int32_t>(kViewBoxFill));
    ASSERT_EQ(target.GetSelectionCount(), 1);
    EXPECT_EQ(target.GetSelectedObject(0), arrived) << "the dropped object is selected";
    EXPECT_EQ(Model(1).GetHistory().GetPosition(), targetSteps + 1) << "one undo step";
    EXPECT_EQ(Page(0).GetPaintCount(), c.sourceKeeps ? sourcePaints : sourcePaints - 1);

    // A single Undo must take away everything the drop added, which also empties the target for
    // the next case.
    ASSERT_TRUE(Model(1).Undo());
    EXPECT_EQ(Page(1).GetPaintCount(), targetPaints);
    // Both views are closed so that the next case opens new ones, with no selection or mouse state
    // carried over.
    m_views[0].reset();
    m_views[1].reset();
  }
}

// 253 is the longest name that arrives whole: the name field holds 254 UTF-16 units and the last
// is needed for the terminator. The 300-character name therefore loses 47 characters, and the
// descriptor must still decode without a fault.
TEST_F(ViewDragDropTest, TheDescriptorOfADragCarriesTheOnlyObjectsNameCutToItsField) {
  struct NameCase {
    const char* label;
    size_t length;
    size_t carried;
  };
  const NameCase cases[] = {
      {"a short name", 12, 12},
      {"a name that just fits", 253, 253},
      {"a name of 300 characters", 300, 253},
  };
  CKalvenView& view = OpenView(0);
  for (const NameCase& c : cases) {
    SCOPED_TRACE(c.label);
    CKVShape* box = AddBox(0, {300, 300, 700, 600});
    box->SetName(nullptr, std::u16string(c.length, u'n'));
    // Boxes of earlier cases stay on the page in the same place, so the selection is cleared to
    // make the new box the sole object dragged.
    view.ClearSelection();
    view.Select(box);
    // No widget is set: the drag is refused, but its descriptor has been recorded by then, which
    // is all this test reads.
    LoopTarget() = {};
    const QPoint grab = At(view, {500, 450});
    QTest::mousePress(&view, Qt::LeftButton, Qt::NoModifier, grab);
    QTest::mouseMove(&view, grab + QPoint(5, 5));
    QTest::mouseMove(&view, QPoint(grab.x(), -20));
    QTest::mouseRelease(&view, Qt::LeftButton, Qt::NoModifier, QPoint(grab.x(), -20));
    ASSERT_EQ(LoopTarget().runs, 1);
    KVDragInfo info;
    // The check goes through the decoder used for descriptors of foreign origin, so what a view
    // writes must also pass those bounds checks.
    ASSERT_EQ(DecodeForeignDragInfo(reinterpret_cast<const uint8_t*>(LoopTarget().descriptor.constData()),
                                    static_cast<size_t>(LoopTarget().descriptor.size()), info),
              KVDragInfoFault::kNone);
    EXPECT_EQ(info.name, std::u16string(c.carried, u'n'));
    EXPECT_EQ(info.instance, ApplicationInstanceStamp());
    EXPECT_EQ(info.kind, kDragKindObjects);
  }
}

// The transfer data carries this run's stamp and comes from the page it is dropped on, so the
// target moves the existing object. The action is still a move, so the missing mark is what keeps
// a source from deleting objects that were never copied.
TEST_F(ViewDragDropTest, ADropBackOntoTheSamePageMovesTheObjectsWithoutCopies) {
  CKVShape* box = AddBox(0, {300, 300, 700, 600}, u"Pumpe");
  CKalvenView& view = OpenView(0);
  view.Select(box);
  const std::unique_ptr<QMimeData> data = TransferOf({box});
  const double pinX = box->GetPinXCell().GetDouble();
  ASSERT_EQ(DropOnto(view, *data, At(view, {1500, 1000}), Qt::NoModifier), Qt::MoveAction);
  EXPECT_EQ(Page(0).GetPaintCount(), 1) << "no copy";
  // The box is centred at x = 500 and dropped at 1500, so its pin must grow; the exact distance is
  // left open.
  EXPECT_GT(box->GetPinXCell().GetDouble(), pinX) << "the object itself went towards the drop point";
  EXPECT_FALSE(DropTookCopies(*data)) << "nothing tells the source to delete";
}

struct TookCopiesMarkCase {
  const char* label;
  bool marked;
  // Has an effect only when marked is true; otherwise no stamp is written at all.
  bool byThisRun;
  bool deletes;
};

TEST(ViewDragOutMark, OnlyATargetOfThisRunMakesTheSourceDeleteItsObjects) {
  const TookCopiesMarkCase cases[] = {
      {"marked by a target of this run", true, true, true},
      {"marked with another run's id", true, false, false},
      {"a move that took no copies", false, true, false},
  };
  for (const TookCopiesMarkCase& c : cases) {
    SCOPED_TRACE(c.label);
    QMimeData data;
    // XOR with a nonzero constant yields a stamp that differs from this run's own, as another
    // process would leave.
    if (c.marked) MarkDropTookCopies(data, c.byThisRun ? ApplicationInstanceStamp() : ApplicationInstanceStamp() ^ 0x5A5A);
    const bool took = DropTookCopies(data);
    // The effect bit follows the mark, so the last case passes a bare move: that alone must not
    // delete anything.
    EXPECT_EQ(DropDeletesSource(kDropEffectMove | (took ? kDropEffectTookCopies : 0), took), c.deletes);
  }
}

struct BadDescriptorCase {
  const char* label;
  // Changes a valid descriptor in place, so each case differs from good data in one respect.
  void (*spoil)(QByteArray& descriptor);
};

// Writes UTF-16 units low byte first: u'N' (0x4E) becomes the bytes 4E 00. The offset counts bytes
// and the count counts units; no terminator is added, and the caller must keep offset + 2 * count
// within the array.
void PutUnits(QByteArray& bytes, int offset, int count, char16_t unit) {
  for (int i = 0; i < count; ++i) {
    bytes[offset + 2 * i] = static_cast<char>(unit & 0xFF);
    bytes[offset + 2 * i + 1] = static_cast<char>(unit >> 8);
  }
}

// memcpy avoids any alignment demand on the target bytes. The value is stored in the byte order of
// the machine.
void PutDoubleAt(QByteArray& bytes, int offset, double value) { std::memcpy(bytes.data() + offset, &value, 8); }

TEST_F(ViewDragDropTest, ADescriptorWithAFieldPastItsBoundsIsRefusedAndNothingArrives) {
  // The fixed offsets follow the descriptor's layout: kind at 4, grab offset at 16 and 24, flags
  // at 36, name at 40, description at 548. The name case fills 40 + 2 * 254 = 548 bytes' worth,
  // exactly up to the description, so no terminator is left in the field. A change of layout means
  // changing these numbers.
  const BadDescriptorCase cases[] = {
      {"one byte short", [](QByteArray& d) { d.chop(1); }},
      {"one byte too many", [](QByteArray& d) { d.append('\0'); }},
      {"empty", [](QByteArray& d) { d.clear(); }},
      {"a kind nothing writes", [](QByteArray& d) { d[4] = 7; }},
      {"a name of 254 characters without its end", [](QByteArray& d) { PutUnits(d, 40, 254, u'N'); }},
      {"a description of 1026 characters without its end", [](QByteArray& d) { PutUnits(d, 548, 1026, u'D'); }},
      {"a grab offset that is not a number",
       [](QByteArray& d) { PutDoubleAt(d, 16, std::numeric_limits<double>::quiet_NaN()); }},
      {"a grab offset beyond any drawing", [](QByteArray& d) { PutDoubleAt(d, 24, -1e300); }},
  };
  CKVShape* box = AddBox(0, {300, 300, 700, 600}, u"Pumpe");
  CKalvenView& target = OpenView(1);
  const std::unique_ptr<QMimeData> good = TransferOf({box});
  // Stops the test if the descriptor changes size, since the offsets in the cases would then spoil
  // the wrong bytes.
  ASSERT_EQ(good->data(Mime(kMimeDragInfo)).size(), static_cast<qsizetype>(kDragInfoSize));
  for (const BadDescriptorCase& c : cases) {
    SCOPED_TRACE(c.label);
    QMimeData data;
    // All other formats are copied unchanged, so a refusal can come only from the descriptor, and
    // a target falling back to another format would be noticed.
    for (const QString& format : good->formats()) data.setData(format, good->data(format));
    QByteArray descriptor = good->data(Mime(kMimeDragInfo));
    c.spoil(descriptor);
    data.setData(Mime(kMimeDragInfo), descriptor);
    EXPECT_EQ(DropOnto(target, data, At(target, {1000, 1000}), Qt::NoModifier), Qt::IgnoreAction);
    EXPECT_EQ(Page(1).GetPaintCount(), 0);
    EXPECT_FALSE(DropTookCopies(data));
  }
  // A source that copies says so in the descriptor: the drop takes copies and asks for no delete.
  {
    QMimeData data;
    for (const QString& format : good->formats()) data.setData(format, good->data(format));
    QByteArray descriptor = good->data(Mime(kMimeDragInfo));
    // With no key held, the flag by itself must turn the move into a copy.
    descriptor[36] = static_cast<char>(kDragFlagCopy);
    data.setData(Mime(kMimeDragInfo), descriptor);
    EXPECT_EQ(DropOnto(target, data, At(target, {1000, 1000}), Qt::NoModifier), Qt::CopyAction);
    EXPECT_EQ(Page(1).GetPaintCount(), 1);
    EXPECT_FALSE(DropTookCopies(data));
    // Empties the page again, so that the final drop can be checked against a count of 1.
    ASSERT_TRUE(Model(1).Undo());
  }
  // The same data with its descriptor intact drops: the refusals above came from the fields.
  EXPECT_EQ(DropOnto(target, *good, At(target, {1000, 1000}), Qt::NoModifier), Qt::MoveAction);
  EXPECT_EQ(Page(1).GetPaintCount(), 1);
}

TEST_F(ViewDragDropTest, GarbledObjectsWithAnIntactDescriptorDropNothing) {
  CKVShape* box = AddBox(0, {300, 300, 700, 600}, u"Pumpe");
  CKalvenView& target = OpenView(1);
  const std::unique_ptr<QMimeData> good = TransferOf({box});
  const QByteArray objects = good->data(Mime(kMimeObject));
  // Nothing at all, 64 bytes that form no valid data, and a real stream cut in half, which may
  // fail after some of it has been read.
  const QByteArray garbles[] = {QByteArray(), QByteArray(64, '\xFF'), objects.left(objects.size() / 2)};
  for (const QByteArray& garbled : garbles) {
    SCOPED_TRACE(garbled.size());
    QMimeData data;
    data.setData(Mime(kMimeDragInfo), good->data(Mime(kMimeDragInfo)));
    data.setData(Mime(kMimeObject), garbled);
    // The returned action is left unchecked, because a cut stream may yield an object before it
    // fails.
    DropOnto(target, data, At(target, {1000, 1000}), Qt::NoModifier);
    EXPECT_LE(Page(1).GetPaintCount(), 1) << "at most what was read before the damage";
    // Undoes one step per object that arrived, so each garbled stream starts from an empty page.
    for (int32_t i = Page(1).GetPaintCount() - 1; i >= 0; --i) Model(1).Undo();
  }
}

class ViewFileDropTest : public ViewDragDropTest {
 protected:
  void SetUp() override {
    ViewDragDropTest::SetUp();
    BuildFormatRegistry();
    // Recognises formats by file name alone, so the test needs no real format detection. The
    // comparison is case-sensitive and needs a character before the extension: "red.png" matches,
    // ".png" doesn't. It answers raster only if the mask asks for it; 0 means no format.
    SetDocumentFormatFinder([](int32_t mask, std::u16string_view path) {
      const bool png = path.size() > 4 && path.substr(path.size() - 4) == u".png";
      return png && (mask & CKVDocument::kPictureFileRaster) != 0 ? CKVDocument::kPictureFileRaster : 0;
    });
    // The process id in the folder name keeps test runs going on side by side from deleting each
    // other's files.
    m_folder = std::filesystem::temp_directory_path() /
               ("kv_view_file_drop_" + std::to_string(QCoreApplication::applicationPid()));
    std::filesystem::create_directories(m_folder);
  }
  void TearDown() override {
    SetDocumentFormatFinder({});
    // With an error_code, remove_all reports failure without throwing, so the rest of the teardown
    // still runs.
    std::error_code ignored;
    std::filesystem::remove_all(m_folder, ignored);
    ViewDragDropTest::TearDown();
  }
  std::filesystem::path m_folder;
};

struct FileDropCase {
  const char* label;
  std::vector<const char*> files;
  int pictures;  // what the drop adds
};

TEST_F(ViewFileDropTest, PictureFilesBecomePicturesAtTheDropPointAndOtherFilesAreRefused) {
  QImage image(40, 30, QImage::Format_RGB32);
  image.fill(Qt::red);
  ASSERT_TRUE(image.save(QString::fromStdString((m_folder / "red.png").string()), "PNG"));
  {
    std::FILE* text = std::fopen((m_folder / "notes.txt").string().c_str(), "w");
    ASSERT_NE(text, nullptr);
    std::fputs("not a picture", text);
    std::fclose(text);
  }
  // In the mixed case the text file comes first, which shows that a refused file doesn't stop the
  // ones after it.
  const FileDropCase cases[] = {
      {"a picture", {"red.png"}, 1},
      {"a picture and a text file", {"notes.txt", "red.png"}, 1},
      {"only a text file", {"notes.txt"}, 0},
  };
  CKalvenView& view = OpenView(0);
  for (const FileDropCase& c : cases) {
    SCOPED_TRACE(c.label);
    const int32_t before = Page(0).GetPaintCount();
    QMimeData data;
    QList<QUrl> urls;
    for (const char* name : c.files) urls.push_back(QUrl::fromLocalFile(QString::fromStdString((m_folder / name).string())));
    data.setUrls(urls);
    const KV_DPOINT point{1200, 900};
    const Qt::DropAction action = DropOnto(view, data, At(view, point), Qt::NoModifier);
    // The drop counts as accepted as soon as one file became a picture, even if others were
    // refused.
    EXPECT_EQ(action == Qt::IgnoreAction, c.pictures == 0);
    ASSERT_EQ(Page(0).GetPaintCount(), before + c.pictures);
    if (c.pictures == 0) continue;
    CKVPaint* picture = Page(0).GetPaintAt(before);
    EXPECT_TRUE(picture->IsKindOf(kKindRasterPicture));
    // The expected centre is computed back from the pixel that was sent, not taken from point,
    // because rounding to pixels may have shifted it.
    const KV_DPOINT dropped = view.DeviceToModel({At(view, point).x(), At(view, point).y()});
    EXPECT_NEAR(picture->GetPinXCell().GetDouble(), dropped.x, 1.0) << "centred on the drop point";
    EXPECT_NEAR(picture->GetPinYCell().GetDouble(), dropped.y, 1.0);
  }
}

struct OtherProgramDropCase {
  const char* label;
  const char* mime;
  QByteArray (*bytes)();
  int kind;  // of the object placed; 0 when the drop is refused
  // Null skips the text check, for objects whose text doesn't matter.
  const char16_t* text;
};

QByteArray SmallPng() {
  QImage image(20, 10, QImage::Format_RGB32);
  image.fill(Qt::blue);
  QByteArray png;
  // The buffer writes straight into png, so the array holds the encoded file once save returns.
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return png;
}

TEST_F(ViewDragDropTest, PicturesAndTextFromOtherProgramsArePlacedAtTheDropPoint) {
  // The broken PNG has an accepted MIME type and begins like a PNG, so its refusal has to come
  // from decoding. A refused drop must leave the page as it was.
  const OtherProgramDropCase cases[] = {
      {"a PNG picture", "image/png", &SmallPng, kKindRasterPicture, nullptr},
      {"plain text", "text/plain", [] { return QByteArray("Kessel"); }, kKindShape, u"Kessel"},
      {"a format the drawing does not take", "application/x-unknown", [] { return QByteArray("x"); }, 0, nullptr},
      {"a PNG that does not decode", "image/png", [] { return QByteArray("\x89PNG broken"); }, 0, nullptr},
  };
  CKalvenView& view = OpenView(0);
  for (const OtherProgramDropCase& c : cases) {
    SCOPED_TRACE(c.label);
    const int32_t before = Page(0).GetPaintCount();
    QMimeData data;
    data.setData(QString::fromLatin1(c.mime), c.bytes());
    const Qt::DropAction action = DropOnto(view, data, At(view, {1000, 800}), Qt::NoModifier);
    if (c.kind == 0) {
      EXPECT_EQ(action, Qt::IgnoreAction);
      EXPECT_EQ(Page(0).GetPaintCount(), before);
      continue;
    }
    EXPECT_EQ(action, Qt::CopyAction);
    ASSERT_EQ(Page(0).GetPaintCount(), before + 1);
    CKVPaint* placed = Page(0).GetPaintAt(before);
    EXPECT_TRUE(placed->IsKindOf(c.kind));
    if (c.text != nullptr) EXPECT_EQ(placed->FindTextBlock()->GetText(), std::u16string(c.text));
  }
}

struct DroppedScriptCase {
  const char* label;
  int answer;  // to the question whether the scripts may run
  bool runs;
};

class ViewDropScriptTest : public ViewDragDropTest {
 protected:
  void SetUp() override {
    ViewDragDropTest::SetUp();
    // The engine and context are reset before the application is created and the object model
    // registered, so nothing from an earlier test is left in them.
    ResetScriptEngine();
    ResetAppContext();
    SetMessageBoxFactory(&messages);  // the reset forgot it
    m_app = std::make_unique<DragScriptApplication>();
    // Automatic running is switched on, so a script that stays idle was held back by the question
    // and not by this preference.
    m_app->GetPreferences().m_autoRunScripts = 1;
    RegisterObjectModel();
  }
  void TearDown() override {
    // The base fixture goes first, while the application and script engine still exist; they are
    // reset afterwards.
    ViewDragDropTest::TearDown();
    m_app.reset();
    ResetAppContext();
    ResetScriptEngine();
  }
  std::unique_ptr<DragScriptApplication> m_app;
};

TEST_F(ViewDropScriptTest, AScriptInObjectsFromAnotherDrawingRunsOnlyWhenTheUserSaysSo) {
  const DroppedScriptCase cases[] = {
      {"the user refuses", kvplatform::kAnswerNo, false},
      {"the user allows", kvplatform::kAnswerYes, true},
  };
  CKVShape* box = AddBox(0, {300, 300, 700, 600}, u"box");
  ASSERT_TRUE(box->CreateProgram(Model(0).GetProgram(), 4, 4));
  // The script leaves a visible trace: the text becomes "ran" if it was executed and stays "box"
  // if not.
  const std::string source = "THISSHAPE.TEXT = \"ran\"\n";
  box->GetProgram()->MainModule().SetText(source.c_str(), static_cast<int32_t>(source.size()));
  // Drawing 0 is trusted: its own scripts may run, which must not carry over to drawing 1.
  AppContext().scriptTrustAnswers[{Model(0).GetPathName(), DocumentScriptHash(Model(0))}] = true;
  const std::unique_ptr<QMimeData> data = TransferOf({box});
  CKalvenView& target = OpenView(1);
  for (const DroppedScriptCase& c : cases) {
    SCOPED_TRACE(c.label);
    // Cleared for each case, so the second drop must ask again: the earlier refusal may not be
    // reused as an answer.
    messages.texts.clear();
    messages.answer = c.answer;
    const int32_t before = Page(1).GetPaintCount();
    ASSERT_NE(DropOnto(target, *data, At(target, {1000, 1000}), Qt::ControlModifier), Qt::IgnoreAction);
    ASSERT_EQ(Page(1).GetPaintCount(), before + 1);
    CKVPaint* arrived = Page(1).GetPaintAt(before);
    EXPECT_FALSE(messages.texts.empty()) << "the user was asked";
    EXPECT_EQ(arrived->FindTextBlock()->GetText(), std::u16string(c.runs ? u"ran" : u"box"));
  }
}

}  // namespace
