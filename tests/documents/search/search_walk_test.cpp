// Searches that leave the shown document: every document file of a folder (a damaged one among
// them), the pages and files hyperlinks reach (a link cycle and a link to nowhere among them),
// the walk backwards, and what a running search does when the request or the view changes.
#include <gtest/gtest.h>

#include <QApplication>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "documents/search/document_search.h"
#include "model/cells/hyperlink.h"
#include "model/document/containers/containers.h"
#include "model/document/document.h"
#include "model/document_storage/document_file.h"
#include "model/drawables/shapes/shape.h"
#include "model/text/text_block.h"
#include "storage/file_header.h"
#include "tests/support/document_bytes.h"

namespace {

namespace fs = std::filesystem;

// Qt allows one QApplication per process, so an instance another test has already made is reused.
void EnsureWalkQtApplication() {
  if (QApplication::instance() != nullptr) return;
  // QApplication keeps a reference to argc and the argv pointer for as long as it lives, so all
  // three are static; locals would dangle once this function returns.
  static int argc = 1;
  static char name[] = "search_walk_tests";
  static char* argv[] = {name, nullptr};
  static QApplication* application = new QApplication(argc, argv);  // lives for the whole run
  (void)application;
}

// One shape of a fixture page: its text and, when given, the link it carries.
struct WalkShape {
  // UTF-16, as the text block takes it; BuildWalkDocument passes the length in code units.
  std::u16string text;
  KVHyperlinkDesc link;  // kind none: no link
};
using WalkPages = std::vector<std::vector<WalkShape>>;

// The path is relative to the folder of the document that carries the link: "deeper/c.kvd" in
// plans/sub/b.kvd leads to plans/sub/deeper/c.kvd. A pageId of -1 names no page in the target.
KVHyperlinkDesc FileLink(const char16_t* path, int32_t pageId = -1) {
  return {.kind = kLinkFile, .text = path, .local = true, .pageId = pageId, .shapeId = -1};
}
// Until BuildWalkDocument translates it, pageId holds a zero-based page index, so PageLink(2)
// means the third page.
KVHyperlinkDesc PageLink(int32_t pageIndex) { return {.kind = kLinkPage, .pageId = pageIndex, .shapeId = -1}; }

// Page links name pages by index here; the document gives the page's id.
void BuildWalkDocument(CKVDocument& document, const WalkPages& pages) {
  // A new document already has its first page, which is why the loop below adds pages from index 1
  // on.
  document.InitNewDocument();
  for (size_t i = 1; i < pages.size(); ++i) {
    document.InsertPage(CKVPage::CreatePage(document.NewPageId(), &document), -1, false);
  }
  // Shapes are drawn after all pages exist, so a link on the first page can name the id of a later
  // one.
  for (size_t i = 0; i < pages.size(); ++i) {
    CKVPage* page = document.GetPageAt(static_cast<int32_t>(i));
    // Shapes stand side by side, 40 wide with a gap of 10: left edges at 10, 60, 110. They are
    // drawn in list order, the order a forward search is expected to find them in.
    double left = 10.0;
    for (const WalkShape& shape : pages[i]) {
      // Drawing, text and link of one shape go into a single user action.
      document.BeginUserAction(true);
      CKVShape* made = page->DrawRect({left, 10.0}, {left + 40.0, 30.0});
      made->GetTextBlock()->SetText(shape.text.data(), static_cast<int32_t>(shape.text.size()), nullptr);
      if (shape.link.kind != kLinkNone) {
        KVHyperlinkDesc link = shape.link;
        // Turns the index into the target page's id. An index outside the page list is not caught
        // here, so fixtures must name pages they define.
        if (link.kind == kLinkPage) link.pageId = document.GetPageAt(link.pageId)->GetId();
        // The cell holds the link's index in the document's hyperlink book, not the link itself.
        made->GetHyperlinkCell().SetInt(document.GetIndexDecoder().GetHyperlinkBook().AddLink(link));
      }
      document.EndUserAction(false);
      left += 50.0;
    }
  }
}

// The program's side as a search sees it: documents open by path, and windows opened on demand.
class WalkDocuments : public KVSearchDocuments {
 public:
  // Looks up by path only; a lookup by title finds nothing. Normalizing makes plans/sub/../a.kvd
  // hit the entry for plans/a.kvd, which is how b's link back to a is recognised as the document
  // already open.
  CKVDocument* FindOpen(const std::u16string& text, bool byTitle) override {
    if (byTitle) return nullptr;
    auto found = open.find(fs::path(text).lexically_normal().u16string());
    return found != open.end() ? found->second : nullptr;
  }
  std::u16string TitleOf(CKVDocument&) override { return u"Untitled"; }
  // Reads the file and registers it as open, so that a later FindOpen with the same path returns
  // this very document. A file that does not load gives null and leaves no trace in the three
  // lists.
  CKVDocument* OpenWithWindow(const std::u16string& path) override {
    std::unique_ptr<CKVDocument> document = Load(path);
    if (!document) return nullptr;
    // The path is what the show callback later reads to name the file of a match.
    document->SetPathName(path);
    opened.push_back(fs::path(path).filename().string());
    owned.push_back(std::move(document));
    // The key is normalized exactly as in FindOpen; a different form here would make an open file
    // look closed.
    open[fs::path(path).lexically_normal().u16string()] = owned.back().get();
    return owned.back().get();
  }

  // Normalized path to document. The pointers do not own: the shown document belongs to the
  // fixture, the rest to the owned list.
  std::map<std::u16string, CKVDocument*> open;
  std::vector<std::string> opened;  // file names, in the order windows opened
  // Grows for the whole test and never shrinks. The documents are held by pointer, so their
  // addresses in the open map stay good when the vector reallocates.
  std::vector<std::unique_ptr<CKVDocument>> owned;
};

// A shown match: the file, the page's index and the object's text.
struct WalkShown {
  // The bare file name is enough, as no two files of the fixture share one.
  std::string file;
  int32_t page = -1;
  std::u16string text;
  // Lets EXPECT_EQ compare whole vectors of matches, order included.
  bool operator==(const WalkShown&) const = default;
};

// Used by gtest to print a mismatch. Each UTF-16 unit is narrowed to one char, which suits the
// plain ASCII texts of the fixture.
std::ostream& operator<<(std::ostream& out, const WalkShown& shown) {
  return out << shown.file << " page " << shown.page << " " << std::string(shown.text.begin(), shown.text.end());
}

// plans/           a.kvd (three pages; links to sub/b.kvd, z.kvd and its own third page),
//                  broken.kvd (not a document), notes.txt, z.kvd
// plans/sub/       b.kvd (links back to ../a.kvd, to a file found nowhere, to deeper/c.kvd)
// plans/sub/deeper c.kvd
// empty/
class SearchWalkTest : public ::testing::Test {
 protected:
  void SetUp() override {
    EnsureWalkQtApplication();
    // As in the program, a file's name says its kind first: a damaged ".kvd" goes on to the
    // version-1 reader, which must not speak up either.
    SetDocumentFormatFinder([](int32_t, std::u16string_view path) {
      // The finder is global and goes by the name alone, so broken.kvd counts as a document until
      // its content is read, while notes.txt does not.
      return path.ends_with(u".kvd") ? kFileKindDocument : 0;
    });
    // The test's name in the folder keeps the tests of this fixture out of each other's files.
    root = fs::temp_directory_path() / ("kv-search-walk-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                        "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Clears what a run that ended before TearDown may have left behind.
    fs::remove_all(root);
    fs::create_directories(root / "plans" / "sub" / "deeper");
    fs::create_directories(root / "empty");
    Write("plans/a.kvd", {{{u"Router A0", FileLink(u"sub/b.kvd")}, {u"Router A0 right", FileLink(u"z.kvd")},
                           {u"see", PageLink(2)}},
                          {{u"Router A1", {}}},
                          {{u"Router A2", {}}}});
    Write("plans/z.kvd", {{{u"Router Z", {}}}});
    Write("plans/sub/b.kvd", {{{u"Router B", FileLink(u"../a.kvd")}, {u"gone", FileLink(u"nowhere/missing.kvd")},
                               {u"on", FileLink(u"deeper/c.kvd")}}});
    Write("plans/sub/deeper/c.kvd", {{{u"Router C", {}}}});
    // The word looked for is in the damaged file and in the text file too, so a search that read
    // either as plain text would give an extra match.
    std::ofstream(root / "plans" / "broken.kvd") << "this is no drawing, Router";
    std::ofstream(root / "plans" / "notes.txt") << "Router";

    // The shown document has the same content as plans/a.kvd on disk but is a separate object in
    // memory. Registering it under that path makes a search use it in place of the file, and the
    // show callback would fail the test if a second copy of a.kvd were shown without a window.
    BuildWalkDocument(shownDocument, {{{u"Router A0", FileLink(u"sub/b.kvd")}, {u"Router A0 right", FileLink(u"z.kvd")},
                                       {u"see", PageLink(2)}},
                                      {{u"Router A1", {}}},
                                      {{u"Router A2", {}}}});
    // The links on its pages are relative, so the document needs its path before a search follows
    // them.
    shownDocument.SetPathName(Path("plans/a.kvd"));
    documents.open[fs::path(Path("plans/a.kvd")).lexically_normal().u16string()] = &shownDocument;
    search.SetDocuments(&documents);
    // Stands in for the view. Besides recording the match it moves viewDocument and viewPage,
    // which FindAll hands to the next Execute, so the search goes on from where the last match was
    // shown.
    search.SetShowMatch([this](CKVDocument& document, CKVPage& page, CKVPaint& object, int32_t, int32_t) {
      if (&document != &shownDocument) {
        EXPECT_TRUE(std::any_of(documents.owned.begin(), documents.owned.end(),
                                [&](const auto& held) { return held.get() == &document; }))
            << "a match is shown in the window's document, not in a copy read without one";
      }
      // The view turns to the match, in the window of its document.
      viewDocument = &document;
      viewPage = &page;
      // The text is that of the whole object, not of the matched range: a find for "Router"
      // records "Router A0 right".
      shown.push_back({fs::path(document.GetPathName()).filename().string(), document.GetPageIndex(&page),
                       object.FindTextBlock()->GetText()});
    });
  }
  void TearDown() override {
    // The search is reset while the documents it may point to still exist.
    search.Reset();
    // The finder is global to the process, so it must not outlive this test.
    SetDocumentFormatFinder(nullptr);
    fs::remove_all(root);
  }

  std::u16string Path(const char* relative) const { return (root / relative).u16string(); }
  // Saves through a temporary document that is gone on return, so the file on disk is all that
  // remains. A failed save leaves only this function, but as a fatal failure during SetUp it keeps
  // gtest from running the test body.
  void Write(const char* relative, const WalkPages& pages) {
    CKVDocument document;
    BuildWalkDocument(document, pages);
    ASSERT_TRUE(SaveNativeDocumentFile(document, Path(relative)));
  }

  // Find Next until nothing more is found, from the shown document's page.
  std::vector<WalkShown> FindAll(const KVFindReplaceParams& params, int32_t startPage) {
    // Clears the matches of an earlier call, since the table tests call this once per case on the
    // same fixture.
    shown.clear();
    viewDocument = &shownDocument;
    viewPage = shownDocument.GetPageAt(startPage);
    bool first = true;
    // Only the first call passes true and starts a new search; the later ones continue it with the
    // view as the callback left it. A call that finds nothing ends the loop.
    while (search.Execute(params, viewDocument, viewPage, first)) {
      first = false;
      // Bounds the loop at 21 matches, so a search that circles through the links fails the
      // comparison and does not hang. The longest expected list has seven.
      if (shown.size() > 20) break;
    }
    return shown;
  }

  RecordingFileHost fileHost;
  fs::path root;
  // Declared before the search, as is the documents object, so both are destroyed after it.
  CKVDocument shownDocument;
  CKVDocument* viewDocument = nullptr;
  CKVPage* viewPage = nullptr;
  WalkDocuments documents;
  KVDocumentSearch search;
  std::vector<WalkShown> shown;
};

// Parameters for a Find Next with everything else at its default; each test sets the fields it is
// about on top.
KVFindReplaceParams WalkParams(const char16_t* find) {
  KVFindReplaceParams params;
  params.findText = find;
  params.action = kFindActionNext;
  return params;
}

// Files of a folder come in name order and before those of its subfolders: a, z, then sub's b,
// then deeper's c. The links between the files play no part, or b would come before z.
TEST_F(SearchWalkTest, AFolderSearchVisitsItsDocumentFilesInTheFindersOrder) {
  struct Case {
    const char* what;
    const char* folder;  // below the fixture's root; null: no folder given
    bool subFolders;
    std::vector<WalkShown> expected;
  };
  const Case cases[] = {
      {"the folder alone, the damaged file passed over", "plans", false,
       {{"a.kvd", 0, u"Router A0"}, {"a.kvd", 0, u"Router A0 right"}, {"a.kvd", 1, u"Router A1"},
        {"a.kvd", 2, u"Router A2"}, {"z.kvd", 0, u"Router Z"}}},
      {"with subfolders, each after its parent's files", "plans", true,
       {{"a.kvd", 0, u"Router A0"}, {"a.kvd", 0, u"Router A0 right"}, {"a.kvd", 1, u"Router A1"},
        {"a.kvd", 2, u"Router A2"}, {"z.kvd", 0, u"Router Z"}, {"b.kvd", 0, u"Router B"},
        {"c.kvd", 0, u"Router C"}}},
      {"a subfolder named with a trailing separator", "plans/sub/", false, {{"b.kvd", 0, u"Router B"}}},
      {"an empty folder", "empty", true, {}},
      {"a folder that is not there", "absent", true, {}},
      {"no folder given", nullptr, true, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    search.Reset();
    // Lower case on purpose: the fixture's texts say "Router", so the matches also show that case
    // is ignored unless asked for.
    KVFindReplaceParams params = WalkParams(u"router");
    params.inFolder = true;
    params.subFolders = c.subFolders;
    // Appending keeps the trailing separator of "plans/sub/". With a null folder the parameter
    // keeps its default.
    if (c.folder != nullptr) params.folder = (root / c.folder).u16string();
    EXPECT_EQ(FindAll(params, 0), c.expected);
    // Run out, the search holds none of the files it read: a large folder is read one at a time.
    std::vector<std::unique_ptr<CKVDocument>> held;
    // The list may hold a null slot for a file that was visited and let go, so the check is on the
    // slots and not on the size. An empty list passes as well.
    search.TakeLoadedDocuments(held);
    EXPECT_TRUE(std::all_of(held.begin(), held.end(), [](const auto& document) { return document == nullptr; }));
  }
  EXPECT_TRUE(fileHost.messages.empty()) << "a file the search cannot read is passed over without a word";
}

// Files are opened lazily: a window appears with the match that needs it, so after the first match
// only b.kvd is open and c.kvd follows with the second.
TEST_F(SearchWalkTest, AMatchInAFileNotOpenOpensItsWindowOnceAndTheSearchGoesOnThere) {
  KVFindReplaceParams params = WalkParams(u"Router");
  params.inFolder = true;
  params.subFolders = true;
  params.folder = Path("plans/sub");
  // The view shows another drawing: a folder search does not care.
  ASSERT_TRUE(search.Execute(params, nullptr, nullptr, true));
  EXPECT_EQ(documents.opened, (std::vector<std::string>{"b.kvd"}));
  // Passes a view that has nothing to do with the last match; the folder search must still
  // continue after b.kvd and not restart at the shown document.
  ASSERT_TRUE(search.Execute(params, &shownDocument, shownDocument.GetPageAt(1), false));
  EXPECT_EQ(documents.opened, (std::vector<std::string>{"b.kvd", "c.kvd"}));
  EXPECT_EQ(shown, (std::vector<WalkShown>{{"b.kvd", 0, u"Router B"}, {"c.kvd", 0, u"Router C"}}));
  // This call reports the end, and the one after it begins again although its last argument is
  // false too.
  EXPECT_FALSE(search.Execute(params, nullptr, nullptr, false));
  // Run out, the next press starts at the first file again, now open.
  ASSERT_TRUE(search.Execute(params, nullptr, nullptr, false));
  EXPECT_EQ(shown.back(), (WalkShown{"b.kvd", 0, u"Router B"}));
  EXPECT_EQ(documents.opened.size(), 2u) << "an open file is not opened again";
}

// One Execute covers the whole folder and opens both files it changes, b.kvd and c.kvd.
TEST_F(SearchWalkTest, ReplaceAllInAFolderChangesTheOpenedWindowsDocuments) {
  KVFindReplaceParams params = WalkParams(u"Router");
  params.action = kFindActionReplaceAll;
  params.replaceText = u"Switch";
  params.inFolder = true;
  params.subFolders = true;
  params.folder = Path("plans/sub");
  ASSERT_TRUE(search.Execute(params, nullptr, nullptr, true));
  ASSERT_EQ(documents.owned.size(), 2u);
  for (const auto& document : documents.owned) {
    // Both words have six letters, so the same prefix length serves before and after: "Router B"
    // becomes "Switch B" and one Undo brings "Router B" back.
    EXPECT_EQ(document->GetPageAt(0)->GetPaintAt(0)->FindTextBlock()->GetText().substr(0, 6), u"Switch");
    ASSERT_TRUE(document->Undo());
    EXPECT_EQ(document->GetPageAt(0)->GetPaintAt(0)->FindTextBlock()->GetText().substr(0, 6), u"Router")
        << "one undo step per document";
  }
}

// Without allPages a linked search visits just the pages links lead to, so from the first page
// "Router A1" is left out. Going backward from page 1 over all pages gives pages 1, 0 and then,
// wrapped round, 2. In the linked backward case the objects on a page turn round, but the pages
// and files keep the forward order.
TEST_F(SearchWalkTest, LinkedSearchesFollowPageAndFileLinksOnceEach) {
  struct Case {
    const char* what;
    bool linked;
    bool allPages;
    bool backward;
    int32_t startPage;
    std::vector<WalkShown> expected;
  };
  const Case cases[] = {
      {"the shown page only", false, false, false, 0, {{"a.kvd", 0, u"Router A0"}, {"a.kvd", 0, u"Router A0 right"}}},
      // The page link reaches the third page; the files follow the document they were linked
      // from, b's own links after b; the link back to a and the missing file are passed over.
      {"linked from the first page", true, false, false, 0,
       {{"a.kvd", 0, u"Router A0"}, {"a.kvd", 0, u"Router A0 right"}, {"a.kvd", 2, u"Router A2"},
        {"b.kvd", 0, u"Router B"}, {"c.kvd", 0, u"Router C"}, {"z.kvd", 0, u"Router Z"}}},
      {"linked over all pages in page order", true, true, false, 0,
       {{"a.kvd", 0, u"Router A0"}, {"a.kvd", 0, u"Router A0 right"}, {"a.kvd", 1, u"Router A1"},
        {"a.kvd", 2, u"Router A2"}, {"b.kvd", 0, u"Router B"}, {"c.kvd", 0, u"Router C"}, {"z.kvd", 0, u"Router Z"}}},
      {"linked from a page without links", true, false, false, 1, {{"a.kvd", 1, u"Router A1"}}},
      {"backwards over all pages, objects from the last", false, true, true, 1,
       {{"a.kvd", 1, u"Router A1"}, {"a.kvd", 0, u"Router A0 right"}, {"a.kvd", 0, u"Router A0"},
        {"a.kvd", 2, u"Router A2"}}},
      {"backwards, linked", true, false, true, 0,
       {{"a.kvd", 0, u"Router A0 right"}, {"a.kvd", 0, u"Router A0"}, {"a.kvd", 2, u"Router A2"},
        {"b.kvd", 0, u"Router B"}, {"c.kvd", 0, u"Router C"}, {"z.kvd", 0, u"Router Z"}}},
  };
  // The windows opened by one case stay open for the next, so the later linked cases meet b, c and
  // z as open documents and must give the same order.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    KVFindReplaceParams params = WalkParams(u"Router");
    params.linked = c.linked;
    params.allPages = c.allPages;
    params.backward = c.backward;
    EXPECT_EQ(FindAll(params, c.startPage), c.expected);
  }
}

// A page walk takes no find parameters: it yields every page of the start document, then the
// linked files depth first, so a's second page appears although no link leads there.
TEST_F(SearchWalkTest, ThePageWalkReachesLinkedFilesAndHandsOverWhatItRead) {
  std::vector<WalkShown> visited;
  for (CKVPage* page = search.StartPageWalk(shownDocument, shownDocument.GetPageAt(0)); page != nullptr;
       page = search.NextPage()) {
    // Must be asked anew for each page, as NextPage may have moved on to another file.
    CKVDocument* document = search.GetCurrentDocument();
    ASSERT_NE(document, nullptr);
    visited.push_back({fs::path(document->GetPathName()).filename().string(), document->GetPageIndex(page), {}});
    // The link from b back to a would make a walk without a memory of visited files endless; this
    // stops it after ten pages.
    ASSERT_LE(visited.size(), 10u);
  }
  EXPECT_EQ(visited, (std::vector<WalkShown>{{"a.kvd", 0, {}}, {"a.kvd", 1, {}}, {"a.kvd", 2, {}}, {"b.kvd", 0, {}},
                                             {"c.kvd", 0, {}}, {"z.kvd", 0, {}}}));
  EXPECT_TRUE(documents.opened.empty()) << "a walk opens no window";
  std::vector<std::unique_ptr<CKVDocument>> loaded;
  // One slot for each document visited, in visiting order: a, b, c, z. Ownership of the files the
  // walk read passes to the caller, and the slot of a document that was already open stays null.
  EXPECT_EQ(search.TakeLoadedDocuments(loaded), 4);
  ASSERT_EQ(loaded.size(), 4u);
  EXPECT_EQ(loaded[0], nullptr) << "the shown document was open";
  for (size_t i = 1; i < loaded.size(); ++i) EXPECT_NE(loaded[i], nullptr);
  EXPECT_EQ(fs::path(loaded[2]->GetPathName()).filename(), "c.kvd");
}

// Matching options, the direction and the range of pages may change in mid-search; the text looked
// for, linking and the folder settings may not.
TEST_F(SearchWalkTest, OnlyChangesOfWhatIsWalkedRestartASearch) {
  struct Case {
    const char* what;
    // A plain function pointer is enough, since none of the lambdas captures anything.
    void (*change)(KVFindReplaceParams&);
    bool differs;
  };
  // A change of letter case in the find text counts as a difference even though the search itself
  // ignores case by default.
  const Case cases[] = {
      {"nothing", [](KVFindReplaceParams&) {}, false},
      {"find text", [](KVFindReplaceParams& p) { p.findText = u"Switch"; }, true},
      {"find text's case", [](KVFindReplaceParams& p) { p.findText = u"ROUTER"; }, true},
      {"replace text", [](KVFindReplaceParams& p) { p.replaceText = u"Hub"; }, false},
      {"find next to replace", [](KVFindReplaceParams& p) { p.action = kFindActionReplace; }, false},
      {"to replace all", [](KVFindReplaceParams& p) { p.action = kFindActionReplaceAll; }, true},
      {"match case", [](KVFindReplaceParams& p) { p.matchCase = true; }, false},
      {"whole word", [](KVFindReplaceParams& p) { p.wholeWord = true; }, false},
      {"all pages", [](KVFindReplaceParams& p) { p.allPages = true; }, false},
      {"backward", [](KVFindReplaceParams& p) { p.backward = true; }, false},
      {"linked", [](KVFindReplaceParams& p) { p.linked = true; }, true},
      {"in folder", [](KVFindReplaceParams& p) { p.inFolder = true; }, true},
      {"subfolders", [](KVFindReplaceParams& p) { p.subFolders = true; }, true},
      {"folder", [](KVFindReplaceParams& p) { p.folder = u"/tmp"; }, true},
  };
  const KVFindReplaceParams before = WalkParams(u"Router");
  // ParamsDiffer compares with the parameters of the last Execute, so one has to run first. None
  // follows in the loop, so each case is measured against the same starting set.
  ASSERT_TRUE(search.Execute(before, &shownDocument, shownDocument.GetPageAt(0), true));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    KVFindReplaceParams after = before;
    c.change(after);
    EXPECT_EQ(search.ParamsDiffer(after), c.differs);
  }
}

// For a search in the shown document the position is the document and page of the last match. A
// folder search keeps its own place, so any view, even none, counts as the same position.
TEST_F(SearchWalkTest, TheSearchStandsWhereTheViewIsOrWhereTheFolderSearchLeftOff) {
  ASSERT_TRUE(search.Execute(WalkParams(u"Router"), &shownDocument, shownDocument.GetPageAt(0), true));
  CKVDocument other;
  other.InitNewDocument();
  EXPECT_TRUE(search.IsSamePosition(&shownDocument, shownDocument.GetPageAt(0)));
  EXPECT_FALSE(search.IsSamePosition(&shownDocument, shownDocument.GetPageAt(1))) << "another page";
  EXPECT_FALSE(search.IsSamePosition(&other, other.GetPageAt(0))) << "another document";
  EXPECT_FALSE(search.IsSamePosition(nullptr, nullptr)) << "no view";

  KVFindReplaceParams params = WalkParams(u"Router");
  params.inFolder = true;
  params.folder = Path("plans");
  // Starting the folder search replaces the earlier one, which turns the answers for no view and
  // for the other document from false to true.
  ASSERT_TRUE(search.Execute(params, nullptr, nullptr, true));
  EXPECT_TRUE(search.IsSamePosition(nullptr, nullptr));
  EXPECT_TRUE(search.IsSamePosition(&other, other.GetPageAt(0)));
}

// The direction is not part of what restarts a search. After "Router A0" and "Router A0 right",
// turning back gives "Router A0": the match the search stands on is not reported a second time.
TEST_F(SearchWalkTest, TurningTheDirectionGoesOnFromTheLastMatch) {
  KVFindReplaceParams params = WalkParams(u"Router");
  ASSERT_TRUE(search.Execute(params, &shownDocument, shownDocument.GetPageAt(0), true));
  ASSERT_TRUE(search.Execute(params, &shownDocument, shownDocument.GetPageAt(0), false));
  params.backward = true;
  ASSERT_TRUE(search.Execute(params, &shownDocument, shownDocument.GetPageAt(0), false));
  EXPECT_EQ(shown, (std::vector<WalkShown>{{"a.kvd", 0, u"Router A0"}, {"a.kvd", 0, u"Router A0 right"},
                                           {"a.kvd", 0, u"Router A0"}}));
}

}  // namespace
