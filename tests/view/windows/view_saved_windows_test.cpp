// A saved drawing opens again with its windows as they were left: each window's page and zoom
// come back, a second window opens again, a window on a page deleted since is left out, and a
// damaged count of windows refuses the file with its message.
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "documents/files/document_file_host.h"
#include "model/document/document.h"
#include "tests/view/support/drawing_windows_fixture.h"

namespace {

// The program's file host; with stale records set, a save stores them instead of the windows'.
class StaleViewsFileHost : public CKalvenFileHost {
 public:
  std::vector<KVViewState> CollectViewStates(CKVDocument& model) override {
    // Returns a copy and leaves stale set, so each save stores the same records until the test
    // resets it.
    return stale ? *stale : CKalvenFileHost::CollectViewStates(model);
  }
  // No value means the records of the open windows; a set but empty vector would store no windows
  // at all.
  std::optional<std::vector<KVViewState>> stale;
};

struct SavedWindow {
  int32_t page;  // 0-based
  double zoom;
  // Compares zooms exactly. The zooms used here, such as 0.5 and 1.5, have exact binary forms, so
  // a round trip through the file must not change them.
  bool operator==(const SavedWindow&) const = default;
};

class SavedWindowsTest : public DrawingWindowsTest {
 protected:
  void SetUp() override {
    DrawingWindowsTest::SetUp();
    // The host is a member of this fixture, so TearDown has to take it out again before the
    // fixture is destroyed.
    SetDocumentFileHost(&m_host);
    // The test's name in the path keeps the two tests of this fixture from writing to the same
    // file.
    m_path = std::filesystem::temp_directory_path() /
             ("kv-saved-windows-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
              ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".kvd");
  }
  void TearDown() override {
    SetDocumentFileHost(nullptr);
    // A missing file only makes remove return false, so a test that stopped before its save gets
    // through here too.
    std::filesystem::remove(m_path);
    DrawingWindowsTest::TearDown();
  }

  // The drawing with one window per setting, in order.
  CKalvenDoc* DrawingWithWindows(const std::vector<SavedWindow>& windows) {
    CKalvenDoc* document = OpenDrawing();
    if (document == nullptr) return nullptr;
    // OpenDrawing already comes with one window, so the loop starts at 1: two settings open one
    // more.
    for (size_t i = 1; i < windows.size(); ++i) EXPECT_NE(document->OpenPageWindow(nullptr), nullptr);
    const std::vector<CKalvenView*> views = ViewsOf(*document);
    EXPECT_EQ(views.size(), windows.size());
    // Bounded by both sizes, because a wrong number of windows is only recorded by the EXPECT
    // above and does not stop the helper.
    for (size_t i = 0; i < views.size() && i < windows.size(); ++i) {
      document->SwitchViewToPage(views[i], document->Model().GetPageAt(windows[i].page));
      EXPECT_TRUE(views[i]->ZoomTo(windows[i].zoom));
    }
    QCoreApplication::processEvents();
    return document;
  }
  CKalvenDoc* Reopen() {
    // A dynamic_cast of a null pointer gives null, so a refused file comes back as nullptr, which
    // the test of damaged counts relies on.
    auto* document = dynamic_cast<CKalvenDoc*>(m_template->OpenDocumentFile(&m_path, true));
    QCoreApplication::processEvents();
    return document;
  }
  static std::vector<SavedWindow> PagesAndZooms(CKalvenDoc& document) {
    std::vector<SavedWindow> shown;
    // Keeps page and zoom alone; anything else in WsShown is not compared by these tests.
    for (const WsShown& window : ShownBy(document)) shown.push_back({window.page, window.zoom});
    return shown;
  }

  StaleViewsFileHost m_host;
  std::filesystem::path m_path;
};

std::ostream& operator<<(std::ostream& out, const SavedWindow& window) {
  return out << "page " << window.page << " at " << window.zoom;
}

TEST_F(SavedWindowsTest, EachWindowComesBackOnItsPageAtItsZoom) {
  const struct {
    const char* name;
    std::vector<SavedWindow> windows;
    int32_t deletedPage;  // deleted after the windows were taken, before the save; -1 none
    std::vector<SavedWindow> reopened;
  } cases[] = {
      {"one window on the second page at 50 %", {{1, 0.5}}, -1, {{1, 0.5}}},
      {"two windows on different pages and zooms", {{1, 1.5}, {2, 3.0}}, -1, {{1, 1.5}, {2, 3.0}}},
      {"the window on a deleted page is left out", {{1, 2.0}, {2, 0.5}}, 2, {{1, 2.0}}},
      {"a first window on a deleted page leaves the default window", {{2, 0.5}}, 2, {{0, 1.0}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CKalvenDoc* saved = DrawingWithWindows(c.windows);
    ASSERT_NE(saved, nullptr);
    // Proves the windows were right before the save, so a later difference comes from saving or
    // reopening.
    ASSERT_EQ(PagesAndZooms(*saved), c.windows);
    // The override answers from stale while it is set, so it must be empty for the collection
    // below to read this case's windows and not the previous case's records.
    m_host.stale.reset();
    if (c.deletedPage >= 0) {
      // The records are taken while a window still shows the page to be deleted. All windows then
      // move to page 0, so that no open window is on the page when it goes. The saved file thus
      // holds a record for page 2 but no such page; as it is the last page, the other page numbers
      // do not shift.
      m_host.stale = m_host.CollectViewStates(saved->Model());
      for (CKalvenView* view : ViewsOf(*saved)) saved->SwitchViewToPage(view, saved->Model().GetPageAt(0));
      ASSERT_TRUE(saved->Model().DeletePage(c.deletedPage, false));
    }
    ASSERT_TRUE(saved->OnSaveDocument(m_path));
    Close(saved);

    CKalvenDoc* reopened = Reopen();
    ASSERT_NE(reopened, nullptr);
    EXPECT_EQ(PagesAndZooms(*reopened), c.reopened);
    // A window that is left out gives no message; the file still opens normally.
    EXPECT_TRUE(m_messages.shown.empty());
    Close(reopened);
  }
}

TEST_F(SavedWindowsTest, ADamagedCountOfWindowsRefusesTheFile) {
  CKalvenDoc* saved = DrawingWithWindows({{1, 0.5}});
  ASSERT_NE(saved, nullptr);
  ASSERT_TRUE(saved->OnSaveDocument(m_path));
  Close(saved);
  std::string bytes;
  {
    std::ifstream in(m_path, std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), {});
  }
  // The file ends with the count and the one record of the windows.
  const size_t countAt = bytes.size() - static_cast<size_t>(kStoredViewStateSize) - 4;
  int32_t count = 0;
  std::memcpy(&count, bytes.data() + countAt, 4);
  // Confirms that the computed offset really is that of the count before anything is overwritten
  // there.
  ASSERT_EQ(count, 1);

  // The file holds one record, so 2 asks for just one more than there is, the two large values for
  // far more, and -1 tries a negative count.
  for (const int32_t damaged : {2, 1000000, 0x7fffffff, -1}) {
    SCOPED_TRACE(damaged);
    std::string broken = bytes;
    std::memcpy(broken.data() + countAt, &damaged, 4);
    {
      // The inner block closes the stream, which writes out its buffer before Reopen reads the
      // file.
      std::ofstream out(m_path, std::ios::binary | std::ios::trunc);
      out.write(broken.data(), static_cast<std::streamsize>(broken.size()));
    }
    m_messages.shown.clear();
    EXPECT_EQ(Reopen(), nullptr);
    ASSERT_EQ(m_messages.shown.size(), 1u);
    EXPECT_NE(m_messages.shown[0].find(u"Error reading file"), std::u16string::npos);
    // A refused file must not leave a half-opened document in the template's list.
    EXPECT_TRUE(m_template->GetDocuments().empty());
  }
}

}  // namespace
