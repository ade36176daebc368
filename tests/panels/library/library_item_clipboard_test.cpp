// The library items on the clipboard in the running program: Cut and Copy put the selected item
// there (Cut then takes it out of its library, selecting its neighbour), and Paste makes a new
// item of the current library from whatever items or shapes the clipboard holds, at the end and
// selected, never moving an item of the same library; data marked for drawings only is refused.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include <memory>
#include <string>
#include <vector>

#include "model/document/containers/containers.h"
#include "model/document/containers/library.h"
#include "model/document/containers/object_set.h"
#include "model/document/document.h"
#include "model/drawables/shapes/shape.h"
#include "panels/library/lib_content_window.h"
#include "panels/library/lib_item_transfer.h"
#include "panels/library/library_bar.h"
#include "shell/clipboard/clipboard_formats.h"
#include "shell/clipboard/drag_info.h"
#include "tests/app/support/main_window_fixture.h"
#include "toolkit/commands/command_ids.h"

namespace {

// ClipboardMimeType hands back a string view, which need not end in a zero, so its length goes
// along to the QString.
QString ItemMime(std::string_view format) {
  const std::string_view mime = ClipboardMimeType(format);
  return QString::fromLatin1(mime.data(), static_cast<qsizetype>(mime.size()));
}

QByteArray ByteArrayOf(const std::vector<uint8_t>& bytes) {
  return QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size()));
}

// Takes the answer a command handler gives about its menu item. The -1 in enabled means that no
// handler called Enable, so a comparison with 0 or 1 tells a greyed command from one nobody
// answered for.
class ItemState : public CKVSCmdUI {
 public:
  using CKVSCmdUI::CKVSCmdUI;
  void Enable(bool on) override { enabled = on ? 1 : 0; }
  int enabled = -1;
};

class LibraryItemClipboardTest : public MainWindowTest {
 protected:
  // The clipboard is shared by the whole process, so it is emptied here and again in TearDown;
  // otherwise Paste could find what an earlier test left. If the program did not start, the ASSERT
  // ends SetUp and the test body is not run.
  void SetUp() override {
    MainWindowTest::SetUp();
    app = Start();
    ASSERT_TRUE(started);
    CSplashWnd::HideSplashScreen();
    Drain();
    m_document.InitNewDocument();
    QGuiApplication::clipboard()->clear();
  }
  void TearDown() override {
    QGuiApplication::clipboard()->clear();
    // app is null when SetUp failed before Start returned one, and TearDown still runs then.
    if (app) ShutDown(app);
    MainWindowTest::TearDown();
  }

  CKVShape* Box(KV_DRECT box) { return m_document.GetPageAt(0)->DrawRect({box.left, box.top}, {box.right, box.bottom}); }

  // Makes a new library in the running program with one item for each name, in that order. The
  // content of each item comes from a box 200 wide and 100 high, and the paste test looks for that
  // width again later.
  CKVLibrary* LibraryOf(std::initializer_list<const char16_t*> names) {
    CKVLibrary* library = app->NewLibrary();
    Drain();
    for (const char16_t* name : names) {
      auto made = std::make_unique<CKVMasterObject>();
      made->SetName(name);
      library->AddMaster(std::move(made))->MakeContentFrom(*Box({100.0, 100.0, 300.0, 200.0}));
    }
    FindLibraryBar(library)->ContentWindow().LayoutContent();
    return library;
  }

  static std::vector<std::u16string> Names(const CKVLibrary& library) {
    std::vector<std::u16string> names;
    for (int32_t i = 0; i < library.GetMasterCount(); ++i) names.push_back(library.GetMaster(i)->GetName());
    return names;
  }

  // Makes the library current in its bar with that item selected (none for null).
  static void Choose(CKVLibrary& library, CKVMasterObject* item) {
    // The library comes first because SetSelectedItem names none: the item has to belong to the
    // library the bar shows by then.
    CLibraryBar* bar = FindLibraryBar(&library);
    bar->SelectLibrary(&library, true);
    bar->SetSelectedItem(item);
  }

  // A null second argument makes OnCmdMsg run the command. Drain then lets pending events finish,
  // so the checks after it see the settled state.
  void Send(uint32_t id) {
    app->OnCmdMsg(id, nullptr);
    Drain();
  }
  // With a state object OnCmdMsg only asks how the command stands and does not run it. The result
  // is 1 for enabled, 0 for greyed and -1 if nothing answered.
  int Enabled(uint32_t id) {
    ItemState ui(id);
    EXPECT_TRUE(app->OnCmdMsg(id, &ui)) << id;
    return ui.enabled;
  }

  std::unique_ptr<CKalvenstromApp> app;
  CKVDocument m_document;
};

TEST_F(LibraryItemClipboardTest, CutCopyAndPasteCarryItemsBetweenLibraries) {
  CKVLibrary* network = LibraryOf({u"Router", u"Switch", u"Printer"});
  CKVLibrary* spare = LibraryOf({u"Cloud"});

  // Nothing selected: Cut and Copy are greyed.
  Choose(*network, nullptr);
  EXPECT_EQ(Enabled(kCommandLibraryObjectCut), 0);
  EXPECT_EQ(Enabled(kCommandLibraryObjectCopy), 0);

  // Cut takes the item out once it is on the clipboard; the item now at its place is selected.
  Choose(*network, network->GetMaster(1));
  EXPECT_EQ(Enabled(kCommandLibraryObjectCut), 1);
  // Switch is at index 1 of Router, Switch, Printer. With it gone, Printer moves from 2 to 1, so
  // the selection is expected at index 1 again.
  Send(kCommandLibraryObjectCut);
  EXPECT_EQ(Names(*network), (std::vector<std::u16string>{u"Router", u"Printer"}));
  EXPECT_EQ(GetSelectedLibraryItem(), network->GetMaster(1));
  const QMimeData* data = QGuiApplication::clipboard()->mimeData();
  ASSERT_TRUE(data != nullptr && data->hasFormat(ItemMime(kClipFormatObject)));

  // The cases run in order on the same libraries and clipboard, so each list of names includes
  // what earlier cases pasted. The cut Switch serves the first two; the third puts Router on the
  // clipboard in its place.
  const struct {
    const char* what;
    CKVLibrary* into;
    uint32_t before;  // a command run first: Copy of the selected item, or 0
    std::vector<std::u16string> names;
  } cases[] = {
      {"the cut item into another library", spare, 0, {u"Cloud", u"Switch"}},
      {"the same item again: each paste adds", spare, 0, {u"Cloud", u"Switch", u"Switch"}},
      {"a copied item into its own library: added, not moved", network, kCommandLibraryObjectCopy,
       {u"Router", u"Printer", u"Router"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Selecting the first item gives Copy its source in the third case. It also makes sure that
    // the selection has to change for the pasted item, at the end, to be the selected one.
    Choose(*c.into, c.into->GetMaster(0));
    if (c.before != 0) Send(c.before);
    ASSERT_EQ(Enabled(kCommandLibraryObjectPaste), 1);
    Send(kCommandLibraryObjectPaste);
    EXPECT_EQ(Names(*c.into), c.names);
    CKVMasterObject* pasted = c.into->GetMaster(c.into->GetMasterCount() - 1);
    EXPECT_EQ(GetSelectedLibraryItem(), pasted) << "the pasted item is selected";
    ASSERT_NE(pasted->GetContent(), nullptr);
    // The boxes run from 100 to 300, so a width of 200 shows that the drawing came along with the
    // name.
    EXPECT_NEAR(pasted->GetContent()->GetWidthCell().GetDouble(), 200.0, 0.01);
    EXPECT_TRUE(c.into->IsModified());
  }
}

TEST_F(LibraryItemClipboardTest, PasteTakesShapesAndRefusesDataMarkedForDrawingsOnly) {
  CKVLibrary* library = LibraryOf({u"Router"});
  Choose(*library, nullptr);
  // The same bytes serve both cases, so the mark alone decides whether Paste takes them. The box
  // is 50 wide and 80 high.
  const std::vector<uint8_t> shapes = StoreObjectSet(m_document, {Box({0.0, 0.0, 50.0, 80.0})});
  KVDragInfo marked;
  marked.flags = kDragFlagNotForLibraries;
  marked.name = u"Marked";
  const struct {
    const char* what;
    bool markedForDrawings;
    bool added;
  } cases[] = {
      {"shapes from a drawing", false, true},
      {"shapes marked for drawings only", true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The clipboard takes ownership of the data in setMimeData, so each case needs a new object
    // and nothing here deletes it.
    auto* data = new QMimeData;
    data->setData(ItemMime(kClipFormatObject), ByteArrayOf(shapes));
    if (c.markedForDrawings) data->setData(ItemMime(kClipFormatDragInfo), ByteArrayOf(EncodeDragInfo(marked)));
    QGuiApplication::clipboard()->setMimeData(data);
    const int32_t before = library->GetMasterCount();
    EXPECT_EQ(Enabled(kCommandLibraryObjectPaste), c.added ? 1 : 0);
    // Paste is sent even where it is greyed, since the command itself must add nothing either. The
    // first case takes the count from 1 to 2, and the second must leave it at 2.
    Send(kCommandLibraryObjectPaste);
    ASSERT_EQ(library->GetMasterCount(), before + (c.added ? 1 : 0));
    if (!c.added) continue;
    // Items are counted from 0, so the old count is the index of the one added at the end.
    CKVMasterObject* pasted = library->GetMaster(before);
    ASSERT_NE(pasted->GetContent(), nullptr);
    EXPECT_NEAR(pasted->GetContent()->GetHeightCell().GetDouble(), 80.0, 0.01);
  }
}

}  // namespace
