// Finding and replacing over a drawing of three pages: the order matches are shown in, what the
// options leave out, Replace All as one undo step, and replacements that hold the find text.
#include <gtest/gtest.h>

#include <QApplication>
#include <memory>
#include <string>
#include <vector>

#include "documents/search/document_search.h"
#include "model/document/containers/containers.h"
#include "model/document/document.h"
#include "model/drawables/shapes/shape.h"
#include "model/text/text_block.h"

namespace {

// Creates the application only if none exists, so these tests can share a process with others that
// made their own.
void EnsureSearchQtApplication() {
  if (QApplication::instance() != nullptr) return;
  // QApplication keeps a reference to argc and uses argv for as long as it lives, so these have to
  // be static too; locals would dangle once this function returns.
  static int argc = 1;
  static char name[] = "search_tests";
  static char* argv[] = {name, nullptr};
  static QApplication* application = new QApplication(argc, argv);  // lives for the whole run
  (void)application;
}

// A shown match: the page's index, the object's text when shown, and the selected characters.
struct SearchShown {
  int32_t page = -1;
  std::u16string text;
  int32_t start = -1;
  int32_t length = 0;
  // Compares all fields, which lets whole lists of shown matches be checked with one EXPECT_EQ.
  bool operator==(const SearchShown&) const = default;
};

// Lets a failed comparison print readable matches. Each UTF-16 unit is cut to one char, which is
// enough for the ASCII texts used here.
std::ostream& operator<<(std::ostream& out, const SearchShown& shown) {
  return out << "page " << shown.page << " at " << shown.start << " of "
             << std::string(shown.text.begin(), shown.text.end());
}

using PageTexts = std::vector<std::vector<std::u16string>>;

// Outer index is the page, inner index the shape. The texts differ where the options matter: "Core
// router" in case, "routers" as part of a longer word, "Router uplink Router" with two matches in
// one object, and one shape with no text.
const PageTexts kNetworkTexts = {
    {u"Router", u"Core router"},
    {u"Router uplink Router", u"routers"},
    {u"Firewall", u"", u"Router"},
};

class DocumentSearchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    EnsureSearchQtApplication();
    document.InitNewDocument();
    for (size_t i = 0; i < kNetworkTexts.size(); ++i) {
      CKVPage* page = document.GetPageAt(0);
      // The new document already has its first page, so only the second and third are added; -1
      // puts each at the end, which keeps page indexes equal to the table's.
      if (i > 0) page = document.InsertPage(CKVPage::CreatePage(document.NewPageId(), &document), -1, false);
      double left = 10.0;
      for (const std::u16string& text : kNetworkTexts[i]) {
        document.BeginUserAction(true);
        CKVShape* shape = page->DrawRect({left, 10.0}, {left + 40.0, 30.0});
        // The shape with the empty text is left untouched, so the walk also meets an object that
        // was never given any text.
        if (!text.empty()) shape->GetTextBlock()->SetText(text.data(), static_cast<int32_t>(text.size()), nullptr);
        document.EndUserAction(false);
        left += 50.0;
      }
    }
    shownPage = document.GetPageAt(0);
    // Stands in for the view. The text is copied at the moment of showing, so a later replacement
    // doesn't alter what was recorded. Moving shownPage matters as well, since Run passes it to
    // the next search.
    search.SetShowMatch([this](CKVDocument& in, CKVPage& page, CKVPaint& object, int32_t start, int32_t length) {
      EXPECT_EQ(&in, &document);
      shown.push_back({document.GetPageIndex(&page), object.FindTextBlock()->GetText(), start, length});
      // The view turns to the page of the match.
      shownPage = &page;
    });
  }

  KVFindReplaceParams Params(const char16_t* find, int32_t action, bool allPages = true) const {
    KVFindReplaceParams params;
    params.findText = find;
    params.action = action;
    params.allPages = allPages;
    return params;
  }
  // The search object keeps its place between calls: newSearch starts the walk afresh, otherwise
  // the call goes on from the last match.
  bool Run(const KVFindReplaceParams& params, bool newSearch = false) {
    return search.Execute(params, &document, shownPage, newSearch);
  }
  // Reads the drawing back in the layout of kNetworkTexts. An object without a text block counts
  // as an empty string, so the two compare equal either way.
  PageTexts Texts() const {
    PageTexts texts;
    for (int32_t i = 0; i < document.GetPageCount(); ++i) {
      CKVPage* page = document.GetPageAt(i);
      std::vector<std::u16string> onPage;
      for (int32_t j = 0; j < page->GetPaintCount(); ++j) {
        CKVText* text = page->GetPaintAt(j)->FindTextBlock();
        onPage.push_back(text != nullptr ? text->GetText() : std::u16string());
      }
      texts.push_back(onPage);
    }
    return texts;
  }

  // Declared before the search, so it is destroyed after it; shownPage points into it and owns
  // nothing.
  CKVDocument document;
  KVDocumentSearch search;
  CKVPage* shownPage = nullptr;
  std::vector<SearchShown> shown;
};

// Find Next stops once per object, at its first match: "Router uplink Router" is shown at 0 and
// its second match at 14 is passed over. The walk starts on the shown page and goes round to the
// pages before it.
TEST_F(DocumentSearchTest, FindNextShowsEachObjectsFirstMatchInWalkOrder) {
  struct Case {
    const char* what;
    const char16_t* find;
    bool wholeWord;
    bool matchCase;
    bool allPages;
    int32_t startPage;
    std::vector<SearchShown> expected;
  };
  const Case cases[] = {
      {"a word in several shapes", u"router", false, false, true, 0,
       {{0, u"Router", 0, 6}, {0, u"Core router", 5, 6}, {1, u"Router uplink Router", 0, 6}, {1, u"routers", 0, 6},
        {2, u"Router", 0, 6}}},
      {"whole word", u"router", true, false, true, 0,
       {{0, u"Router", 0, 6}, {0, u"Core router", 5, 6}, {1, u"Router uplink Router", 0, 6}, {2, u"Router", 0, 6}}},
      {"match case", u"Router", false, true, true, 0,
       {{0, u"Router", 0, 6}, {1, u"Router uplink Router", 0, 6}, {2, u"Router", 0, 6}}},
      {"the shown page only", u"Router", false, false, false, 0,
       {{0, u"Router", 0, 6}, {0, u"Core router", 5, 6}}},
      {"round from a later page", u"Router", false, true, true, 1,
       {{1, u"Router uplink Router", 0, 6}, {2, u"Router", 0, 6}, {0, u"Router", 0, 6}}},
      {"no match", u"Gateway", false, false, true, 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    shown.clear();
    shownPage = document.GetPageAt(c.startPage);
    KVFindReplaceParams params = Params(c.find, kFindActionNext, c.allPages);
    params.wholeWord = c.wholeWord;
    params.matchCase = c.matchCase;
    bool first = true;
    // Only the first press asks for a new search; the rest continue until nothing is left. The
    // bound inside ends a walk that never stops: with three matches expected, a fourth fails the
    // test.
    while (Run(params, first)) {
      first = false;
      ASSERT_LE(shown.size(), c.expected.size()) << "the walk goes on past its last match";
    }
    EXPECT_EQ(shown, c.expected);
    // Having said "not found", the next press starts over from the page the view shows.
    shown.clear();
    // The walk has moved shownPage to the page of its last match, so it is set back; otherwise the
    // restart would begin there and its first match could be another.
    shownPage = document.GetPageAt(c.startPage);
    EXPECT_EQ(Run(params), !c.expected.empty());
    if (!c.expected.empty()) EXPECT_EQ(shown.front(), c.expected.front());
  }
}

// Unlike Find Next, this takes every match in an object. Scanning has to go on behind the inserted
// text: "routers" becomes "RouterRouters" once, whereas searching the replacement again would find
// "Router" without end.
TEST_F(DocumentSearchTest, ReplaceAllIsOneUndoStepAndNeverFindsItsOwnReplacement) {
  struct Case {
    const char* what;
    const char16_t* find;
    const char16_t* replace;
    bool wholeWord;
    bool found;
    PageTexts after;
  };
  const Case cases[] = {
      {"every page, whole words", u"Router", u"Switch", true, true,
       {{u"Switch", u"Core Switch"}, {u"Switch uplink Switch", u"routers"}, {u"Firewall", u"", u"Switch"}}},
      {"a replacement holding the find text", u"router", u"RouterRouter", false, true,
       {{u"RouterRouter", u"Core RouterRouter"},
        {u"RouterRouter uplink RouterRouter", u"RouterRouters"},
        {u"Firewall", u"", u"RouterRouter"}}},
      {"a replacement that empties a text", u"Firewall", u"", false, true,
       {{u"Router", u"Core router"}, {u"Router uplink Router", u"routers"}, {u"", u"", u"Router"}}},
      {"no match", u"Gateway", u"Hub", false, false, kNetworkTexts},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The rows share one drawing, so each relies on the undo of the row before having restored
    // every text.
    ASSERT_EQ(Texts(), kNetworkTexts);
    shownPage = document.GetPageAt(0);
    KVFindReplaceParams params = Params(c.find, kFindActionReplaceAll);
    params.replaceText = c.replace;
    params.wholeWord = c.wholeWord;
    EXPECT_EQ(Run(params, true), c.found);
    EXPECT_EQ(Texts(), c.after);
    // With nothing replaced there is no step to take back, and an Undo here would reach into the
    // drawing of the shapes instead.
    if (!c.found) continue;
    ASSERT_TRUE(document.Undo());
    EXPECT_EQ(Texts(), kNetworkTexts) << "one undo takes back every page";
  }
}

// Replace acts on the match already shown, so a Find Next has to come first. The first Replace
// changes "Router" and shows "Core router" at 5; the second changes that one and moves on to the
// next page.
TEST_F(DocumentSearchTest, ReplaceChangesTheShownMatchAndShowsTheNextOne) {
  KVFindReplaceParams params = Params(u"Router", kFindActionNext);
  params.replaceText = u"Switch";
  ASSERT_TRUE(Run(params, true));
  params.action = kFindActionReplace;
  ASSERT_TRUE(Run(params));
  ASSERT_TRUE(Run(params));
  EXPECT_EQ(Texts()[0], (std::vector<std::u16string>{u"Switch", u"Core Switch"}));
  EXPECT_EQ(shown.back(), (SearchShown{1, u"Router uplink Router", 0, 6}));
  // Each Replace is its own step.
  ASSERT_TRUE(document.Undo());
  EXPECT_EQ(Texts()[0], (std::vector<std::u16string>{u"Switch", u"Core router"}));
}

// A shown match is remembered by position, and the text can change before Replace is pressed. The
// object is then left alone, and the search still moves on and reports the next match.
TEST_F(DocumentSearchTest, AReplaceWhoseMatchMovedAwayIsNotDone) {
  KVFindReplaceParams params = Params(u"Router", kFindActionNext);
  params.replaceText = u"Switch";
  ASSERT_TRUE(Run(params, true));
  CKVText* first = document.GetPageAt(0)->GetPaintAt(0)->FindTextBlock();
  // "Router" now starts at 2, so the six characters at the remembered place read "A Rout" and no
  // longer match.
  first->SetText(u"A Router", 8, nullptr);
  params.action = kFindActionReplace;
  ASSERT_TRUE(Run(params));
  EXPECT_EQ(first->GetText(), u"A Router");
  EXPECT_EQ(shown.back(), (SearchShown{0, u"Core router", 5, 6}));
}

TEST_F(DocumentSearchTest, OptionsThatDoNotChangeTheWalkContinueTheSearch) {
  KVFindReplaceParams params = Params(u"router", kFindActionNext);
  ASSERT_TRUE(Run(params, true));
  EXPECT_EQ(shown.back(), (SearchShown{0, u"Router", 0, 6}));
  // Turned on in the middle of the walk: lower-case "router" still matches "Core router", so the
  // search goes on to it.
  params.matchCase = true;
  ASSERT_TRUE(Run(params));
  EXPECT_EQ(shown.back(), (SearchShown{0, u"Core router", 5, 6}));
  // A new find text starts again from the shown page.
  params.findText = u"Router";
  // Had the walk continued from "Core router", the next match would be the one on page 1; the
  // first shape of page 0 shows that it started over.
  ASSERT_TRUE(Run(params));
  EXPECT_EQ(shown.back(), (SearchShown{0, u"Router", 0, 6}));
}

// With no document the call reports false and never reaches the callback, whose record stays
// empty.
TEST_F(DocumentSearchTest, NoDrawingMeansNothingFound) {
  EXPECT_FALSE(search.Execute(Params(u"Router", kFindActionNext), nullptr, nullptr, true));
  EXPECT_TRUE(shown.empty());
}

// Starting from the middle page, the walk goes to the end, wraps to page 0 and then answers null.
// The bound of three, one for each page, stops a walk that would keep circling.
TEST_F(DocumentSearchTest, ThePageWalkVisitsEveryPageOnceFromTheStart) {
  std::vector<int32_t> visited;
  for (CKVPage* page = search.StartPageWalk(document, document.GetPageAt(1)); page != nullptr;
       page = search.NextPage()) {
    visited.push_back(document.GetPageIndex(page));
    ASSERT_LE(visited.size(), 3u);
  }
  EXPECT_EQ(visited, (std::vector<int32_t>{1, 2, 0}));
}

}  // namespace
