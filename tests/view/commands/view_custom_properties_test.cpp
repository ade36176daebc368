// Custom properties in the drawing view: the Custom Properties command (asking first to define
// properties for a shape that has none, all of it one undo step) and the Verify values a placed
// copy asks for, whichever way it arrived.
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include "dialogs/base/dialog.h"
#include "dialogs/base/dialog_ids.h"
#include "dialogs/customprops/define_custom_prop_dialog.h"
#include "documents/server_item.h"
#include "model/cells/objects/custom_prop.h"
#include "model/document/containers/library.h"
#include "panels/library/lib_content_window.h"
#include "panels/library/library_bar.h"
#include "shell/clipboard/drag_info.h"
#include "tests/view/support/drop_events.h"
#include "tests/view/support/recorded_cmd_ui.h"
#include "tests/view/support/view_clipboard_fixture.h"
#include "toolkit/commands/command_ids.h"

namespace {

// What a queued answer met: which dialog, and for the values dialog which labels it showed.
// The values dialog by its template, and its row items wherever its panel holds them: its own
// header is not included beside the library window's, which names a scroll code alike.
constexpr int32_t kValuesDialogId = 501;
// Answer() walks the row labels upward from this id until one has no QLabel, so rows are only seen
// while their ids follow each other without a gap.
constexpr int32_t kFirstRowLabel = 1100;
constexpr int32_t kFirstRowEditor = 1500;

// findChildren searches the whole tree below the dialog, so an item is found however deeply its
// panel nests it. Null means that no widget carries the id, and the label walk in Answer() uses
// that as its end.
QWidget* RowItemOf(const QWidget& dialog, int32_t id) {
  for (QWidget* child : dialog.findChildren<QWidget*>()) {
    if (GetDialogItemId(child) == id) return child;
  }
  return nullptr;
}

struct MetDialog {
  std::string kind;  // "define", "values" or "other"
  // Filled for the values dialog only, in row order. It stays empty for the other kinds.
  std::vector<std::u16string> labels;
};

// A test queues its answers before it sends the command, one per dialog and in the order the
// dialogs should open. Each answer adds to m_met when its dialog opens, so m_met afterwards tells
// which dialogs came and in what order.
class ViewCustomPropertiesTest : public ClipboardViewTest {
 public:
  // Rows labelled by their verify flags: "A" (Verify), "B" (not) ...
  static void GiveProps(CKVPaint& paint, const std::vector<bool>& verify) {
    // Lettering starts again at "A" with each call, so a label gives the property's index: {false,
    // true} makes "A" at index 0 without Verify and "B" at index 1 with it.
    char16_t label = u'A';
    for (bool flag : verify) {
      auto prop = std::make_unique<CKVCustomProp>();
      prop->label.SetText(std::u16string(1, label++));
      prop->verify.SetBool(flag);
      paint.AppendCustomProp(std::move(prop));
    }
  }

  // Answers the next dialog: records it, types the text into the values dialog's first row, and
  // ends it with the button.
  void Answer(int button, const QString& typed = {}) {
    // The lambda runs after Answer() has returned, so button and typed are captured by value. It
    // also holds the fixture pointer, because it writes to m_met.
    runner.Queue([this, button, typed](CKVDialogWindow& open) {
      MetDialog met;
      if (auto* define = dynamic_cast<CKVDlgDefineCustomProp*>(&open)) {
        met.kind = "define";
        if (!typed.isEmpty()) {
          auto* label = qobject_cast<QLineEdit*>(FindDialogItem(define, kDefineCustomPropLabelId));
          if (label != nullptr) {
            // Selecting the whole content first makes the typed keys replace what the field offers
            // instead of adding to it.
            label->selectAll();
            QTest::keyClicks(label, typed);
          }
        }
      } else if (auto* values = dynamic_cast<CKVDialog*>(&open); values != nullptr && values->GetHelpId() == kValuesDialogId) {
        met.kind = "values";
        // The loop has no upper limit and stops at the first missing label. With two rows it reads
        // 1100 and 1101 and ends at 1102.
        for (int32_t r = 0;; ++r) {
          auto* label = qobject_cast<QLabel*>(RowItemOf(open, kFirstRowLabel + r));
          if (label == nullptr) break;
          met.labels.push_back(label->text().toStdU16String());
        }
        // The typed text goes into the first row the dialog shows, which need not be the shape's
        // first property. If only "B" is listed, the text ends up in property 1.
        auto* editor = qobject_cast<QLineEdit*>(RowItemOf(open, kFirstRowEditor));
        if (editor != nullptr && !typed.isEmpty()) {
          editor->setFocus();
          editor->selectAll();
          QTest::keyClicks(editor, typed);
        }
      } else {
        // An unexpected dialog is recorded too, so it shows up as a wrong entry when a test
        // compares MetKinds().
        met.kind = "other";
      }
      // Recorded before the click, because the click is what ends the dialog. The entry is
      // therefore there even if the button isn't found.
      m_met.push_back(met);
      if (QWidget* item = FindDialogItem(&open, button)) {
        if (auto* b = qobject_cast<QAbstractButton*>(item)) QTest::mouseClick(b, Qt::LeftButton);
      }
    });
  }

  // Comparing the list of kinds checks the number of dialogs and their order in one expectation.
  std::vector<std::string> MetKinds() const {
    std::vector<std::string> kinds;
    for (const MetDialog& met : m_met) kinds.push_back(met.kind);
    return kinds;
  }

  // Every transfer format of the objects, as a drag out of drawing 0 carries them.
  std::unique_ptr<QMimeData> TransferOf(const std::vector<CKVPaint*>& objects) {
    // The item is built on drawing 0, so the objects passed in have to belong to that drawing. The
    // caller owns the returned data and keeps it alive until the drop has been delivered.
    CKVSrvrItem item(*m_documents[0]);
    item.SetObjects(objects);
    KVDragInfo info;
    info.kind = kDragKindObjects;
    item.SetDragInfo(info);
    return item.FillDataSource();
  }

  // Grows over the whole test. Tests that loop over cases clear it at the start of each one, or
  // the dialogs of earlier cases would be counted again.
  std::vector<MetDialog> m_met;
};

TEST_F(ViewCustomPropertiesTest, TheCommandAsksToDefinePropertiesFirstAndIsOneUndoStep) {
  struct Case {
    const char* what;
    int question;  // how the question is answered
    bool defineOk;
    std::vector<std::string> dialogs;
    std::vector<std::u16string> labels;  // the shape's rows afterwards
  };
  const Case cases[] = {
      {"No to the question", kvplatform::kAnswerNo, false, {}, {}},
      {"Yes, then Cancel in the define dialog", kvplatform::kAnswerYes, false, {"define"}, {}},
      {"Yes, then OK in both dialogs", kvplatform::kAnswerYes, true, {"define", "values"}, {u"IP address"}},
  };
  // Each case works on a box of its own and removes it at the end, so no properties carry over
  // from one answer to the next.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    m_met.clear();
    messages.texts.clear();
    messages.answer = c.question;
    CKVShape* router = AddBox(0, {300, 300, 700, 600});
    CKalvenView& view = OpenView(0);
    view.Select(router);
    // Taken after the box was added, so the difference measured later is the command's own work.
    const int32_t steps = Model(0).GetHistory().GetPosition();
    // After No, no dialog should open, so no answer is queued for that case.
    if (c.question == kvplatform::kAnswerYes) {
      // The label is typed in the Cancel case as well. The shape must still end up without rows
      // there, which shows that Cancel discards a label already entered.
      Answer(c.defineOk ? kIdOk : kIdCancel, QStringLiteral("IP address"));
      if (c.defineOk) Answer(kIdOk, QStringLiteral("10.0.0.1"));
    }
    view.OnCmdMsg(kCommandCustomProperties, false);
    EXPECT_TRUE(messages.Told("No custom properties exist.\nWould you like to define custom properties now?"));
    EXPECT_EQ(MetKinds(), c.dialogs);
    std::vector<std::u16string> labels;
    // Read from the shape itself, not from the dialog, to see what the command really stored.
    for (int32_t i = 0; i < router->GetCustomPropCount(); ++i) {
      labels.push_back(router->GetCustomProp(i)->label.GetValue());
    }
    EXPECT_EQ(labels, c.labels);
    if (c.labels.empty()) {
      EXPECT_EQ(Model(0).GetHistory().GetPosition(), steps) << "nothing to undo";
    } else {
      EXPECT_EQ(router->GetCustomProp(0)->value.GetValue(), u"10.0.0.1");
      // Stops the test before m_met[1] is read if the second dialog never came.
      ASSERT_EQ(m_met.size(), 2u);
      EXPECT_EQ(m_met[1].labels, std::vector<std::u16string>{u"IP address"}) << "the new property is offered";
      EXPECT_EQ(Model(0).GetHistory().GetPosition(), steps + 1) << "one undo step";
      ASSERT_TRUE(Model(0).Undo());
      EXPECT_EQ(router->GetCustomPropCount(), 0) << "one Undo takes definitions and values back";
    }
    // The selection is dropped first, so that the view doesn't keep an entry for a shape that is
    // about to leave the page.
    view.ClearSelection();
    Model(0).BeginUserAction(true);
    Model(0).RemovePaint(*router, Page(0), false);
    Model(0).EndUserAction(false);
  }
}

TEST_F(ViewCustomPropertiesTest, AShapeWithPropertiesShowsTheValuesAtOnceAndTheCommandNeedsADrawable) {
  CKVShape* router = AddBox(0, {300, 300, 700, 600});
  GiveProps(*router, {false, true});
  // Hides "A", so the dialog is expected to list "B" alone.
  router->GetCustomProp(0)->invisible.SetBool(true);
  CKalvenView& view = OpenView(0);
  RecordedCmdUI item(kCommandCustomProperties);
  // The view answers for the command even when nothing is selected. The return value says that the
  // command was handled, and the enabled field says whether it can be used.
  ASSERT_TRUE(view.OnUpdateCommand(item));
  EXPECT_EQ(item.enabled, 0) << "nothing selected";
  // The command is sent although it is disabled: it has to check the selection itself and open
  // nothing. No answer is queued for it.
  view.OnCmdMsg(kCommandCustomProperties, false);
  EXPECT_TRUE(m_met.empty());

  view.Select(router);
  ASSERT_TRUE(view.OnUpdateCommand(item));
  EXPECT_EQ(item.enabled, 1);
  // Without a text the editor is left as it is and only OK is clicked.
  Answer(kIdOk);
  view.OnCmdMsg(kCommandCustomProperties, false);
  EXPECT_TRUE(messages.texts.empty()) << "no question for a shape with properties";
  ASSERT_EQ(MetKinds(), std::vector<std::string>{"values"});
  EXPECT_EQ(m_met[0].labels, std::vector<std::u16string>{u"B"}) << "every visible property, Verify or not";
}

// Runs four ways of placing against three sets of properties, twelve runs in all. The expectations
// are the same for each way: one more object, at most one dialog, and one undo step that holds
// both the copy and its values.
TEST_F(ViewCustomPropertiesTest, ACopyWithVerifyPropertiesAsksForTheirValuesOnceWhicheverWayItArrives) {
  struct Way {
    const char* what;
    // Gets the fixture as well because the drop needs TransferOf(). The other ways ignore it.
    std::function<void(ViewCustomPropertiesTest&, CKalvenView&, CKVShape&)> place;
  };
  const Way ways[] = {
      {"Duplicate",
       [](ViewCustomPropertiesTest&, CKalvenView& view, CKVShape& shape) {
         view.ClearSelection();
         view.Select(&shape);
         view.OnCmdMsg(kCommandDuplicate, false);
       }},
      {"Copy and Paste",
       [](ViewCustomPropertiesTest&, CKalvenView& view, CKVShape& shape) {
         view.ClearSelection();
         view.Select(&shape);
         view.OnCmdMsg(kCommandEditCopy, false);
         view.OnCmdMsg(kCommandEditPaste, false);
       }},
      {"a drop",
       [](ViewCustomPropertiesTest& test, CKalvenView& view, CKVShape& shape) {
         const std::unique_ptr<QMimeData> data = test.TransferOf({&shape});
         // Well away from the original, which ends at 700, 600.
         const POINT at = view.ModelToDevice({1500, 1000});
         DropOnto(view, *data, QPoint(at.x, at.y), Qt::ControlModifier);
       }},
      {"a drag released with Ctrl",
       [](ViewCustomPropertiesTest&, CKalvenView& view, CKVShape& shape) {
         view.ClearSelection();
         view.Select(&shape);
         // The middle of the box: 300 to 700 gives 500, and 300 to 600 gives 450.
         const POINT from = view.ModelToDevice({500, 450});
         const QPoint start(from.x, from.y);
         const QPoint to = start + QPoint(40, 30);
         QTest::mousePress(&view, Qt::LeftButton, Qt::NoModifier, start);
         QTest::mouseEvent(QTest::MouseMove, &view, Qt::NoButton, Qt::NoModifier, (start + to) / 2);
         // Ctrl joins only here, after a press and a first move without it. The state at the
         // release has to decide that the drag copies instead of moving.
         QTest::mouseEvent(QTest::MouseMove, &view, Qt::NoButton, Qt::ControlModifier, to);
         QTest::mouseRelease(&view, Qt::LeftButton, Qt::ControlModifier, to);
       }},
  };
  struct Props {
    const char* what;
    std::vector<bool> verify;
    std::vector<std::u16string> asked;  // the rows the dialog shows; empty: no dialog
  };
  const Props kinds[] = {
      {"one of two marked Verify", {false, true}, {u"B"}},
      {"none marked Verify", {false, false}, {}},
      {"no properties", {}, {}},
  };
  for (const Way& way : ways) {
    for (const Props& props : kinds) {
      SCOPED_TRACE(std::string(way.what) + ", " + props.what);
      m_met.clear();
      CKVShape* router = AddBox(0, {300, 300, 700, 600});
      GiveProps(*router, props.verify);
      CKalvenView& view = OpenView(0);
      // The count before placing is also the index of the copy, since a new object goes to the
      // end. With only the router on the page it is 1, and the copy is found at index 1.
      const int32_t paints = Page(0).GetPaintCount();
      const int32_t steps = Model(0).GetHistory().GetPosition();
      // An answer is queued only where a dialog is expected, so none is left over for the next
      // run.
      if (!props.asked.empty()) Answer(kIdOk, QStringLiteral("typed"));
      way.place(*this, view, *router);
      ASSERT_EQ(Page(0).GetPaintCount(), paints + 1);
      CKVPaint* copy = Page(0).GetPaintAt(paints);
      if (props.asked.empty()) {
        EXPECT_TRUE(m_met.empty()) << "nothing to ask";
      } else {
        ASSERT_EQ(MetKinds(), std::vector<std::string>{"values"}) << "asked once";
        EXPECT_EQ(m_met[0].labels, props.asked) << "only the Verify rows";
        // The dialog lists only "B", so its first row belongs to property 1, and the typed text
        // must be there on the copy alone.
        EXPECT_EQ(copy->GetCustomProp(1)->value.GetValue(), u"typed");
        EXPECT_EQ(router->GetCustomProp(1)->value.GetValue(), u"") << "the original keeps its value";
      }
      EXPECT_EQ(Model(0).GetHistory().GetPosition(), steps + 1) << "the values are part of the placing step";
      view.ClearSelection();
      ASSERT_TRUE(Model(0).Undo());
      EXPECT_EQ(Page(0).GetPaintCount(), paints) << "one Undo takes the copy and its values back";
      // Empties the page for the next run. Removing index 0 again and again works because the
      // objects behind it move down.
      Model(0).BeginUserAction(true);
      while (Page(0).GetPaintCount() > 0) Model(0).RemovePaint(*Page(0).GetPaintAt(0), Page(0), false);
      Model(0).EndUserAction(false);
    }
  }
}

// The library is declared before the bar and the window that use it. Locals are destroyed in
// reverse order, so it outlives both.
TEST_F(ViewCustomPropertiesTest, AMasterPlacedFromTheLibraryWindowAsksForItsVerifyValues) {
  CKVLibrary library;
  library.InitNewLibrary();
  CLibraryBar bar;
  bar.AppendLibrary(&library);
  bar.SelectLibrary(&library, true);
  CLibContentWindow window(&bar);
  window.resize(200, 150);
  window.show();
  // The double click is aimed at a position inside the window, so the window has to be on screen
  // first.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  auto made = std::make_unique<CKVMasterObject>();
  made->SetName(u"Router");
  CKVMasterObject* master = library.AddMaster(std::move(made));
  // The box is made in drawing 1 and serves only as the pattern for the master. Drawing 0 stays
  // empty, so the placed object is the only one there.
  CKVShape* box = AddBox(1, {0.0, 0.0, 200.0, 100.0});
  // The property has to be on the box before MakeContentFrom() reads it, or the master would have
  // nothing to ask for.
  GiveProps(*box, {true});
  master->MakeContentFrom(*box);
  CKalvenView& view = OpenView(0);
  // The placement view is static state of the window class, and the lambda refers to a local of
  // this test. It is reset straight after the double click, ahead of the first ASSERT that could
  // leave the test early, so no later test can reach a view that is gone.
  CLibContentWindow::SetPlacementView([&view]() -> CKVFrameView* { return &view; });
  Answer(kIdOk, QStringLiteral("10.0.0.7"));
  QTest::mouseDClick(&window, Qt::LeftButton, Qt::NoModifier, {3 + 19, 19});
  CLibContentWindow::SetPlacementView(nullptr);
  ASSERT_EQ(Page(0).GetPaintCount(), 1);
  ASSERT_EQ(MetKinds(), std::vector<std::string>{"values"});
  EXPECT_EQ(m_met[0].labels, std::vector<std::u16string>{u"A"});
  EXPECT_EQ(Page(0).GetPaintAt(0)->GetCustomProp(0)->value.GetValue(), u"10.0.0.7");
}

}  // namespace
