// The page's script level: compiled and run through the page, its members' scripts after it.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "model/document/containers/containers.h"
#include "model/drawables/shapes/shape.h"
#include "script/program.h"
#include "storage/bin_arch.h"
#include "tests/support/memory_archive.h"
#include "script_run_support.h"

namespace {

// Member output goes to the application; the member marks the page's name instead.
constexpr const char* kShapeMarksPage = "THISSHAPE.PAGE.NAME = THISSHAPE.PAGE.NAME & \"+shape\"\n";

// Replaces the source text without compiling it. The level must already have a program, since the
// pointer is used unchecked.
void SetSource(CKVScriptLevel& level, const std::string& source) {
  level.GetProgram()->MainModule().SetText(source.c_str(), static_cast<int32_t>(source.size()));
}

// Works on the first page of the document the base fixture prepares, and collects compile messages
// in a list that is not emptied between compiles.
class PageScriptLevelTest : public DocumentScriptRunTest {
 protected:
  void SetUp() override {
    DocumentScriptRunTest::SetUp();
    page = document.GetPageAt(0);
  }
  // A shape on the page whose script hangs under the page's program.
  CKVShape* AddScriptedShape(const std::string& source) {
    auto shape = std::make_unique<CKVShape>(page);
    shape->SetId(document.NewObjectId());
    CKVShape* added = shape.get();
    page->AppendPaint(std::move(shape));
    // The program has to exist before its source can be set, and its parent must be the page's
    // program, which ties it to the page's script.
    added->CreateProgram(page->GetProgram(), 4, 4);
    SetSource(*added, source);
    return added;
  }
  int Compile() {
    return page->CompileChildScripts(
        [this](const std::u16string& text, const CBErrItem*) { errors.push_back(text); });
  }

  CKVPage* page = nullptr;
  std::vector<std::u16string> errors;
};

TEST_F(PageScriptLevelTest, ThePageScriptRunsBeforeItsMembersAndSeesThePage) {
  // A page that belongs to a document has a program even before it has source, so programs form a
  // chain from document to page to shape.
  ASSERT_NE(page->GetProgram(), nullptr);
  EXPECT_EQ(page->GetProgram()->Parent(), document.GetProgram());
  // Overwrites the name, which makes the order visible. The page first gives Plan and then
  // Plan+shape; the member first would leave plain Plan.
  SetSource(*page, "THISPAGE.NAME = \"Plan\"\nTrace \"page \" & THISPAGE.NAME\n");
  CKVShape* shape = AddScriptedShape(kShapeMarksPage);

  EXPECT_EQ(Compile(), CBProgram::kCompiled);
  EXPECT_TRUE(errors.empty());
  page->RunChildScripts(ScriptPermission::kAllowed);
  EXPECT_EQ(document.trace, "page Plan\n");
  EXPECT_EQ(page->GetName(), u"Plan+shape");
  // Programs count as running after their top-level code has finished, until they are stopped.
  EXPECT_TRUE(page->GetProgram()->IsRunning());
  EXPECT_TRUE(shape->GetProgram()->IsRunning());

  page->StopChildScripts();
  EXPECT_FALSE(page->GetProgram()->IsRunning());
  EXPECT_FALSE(shape->GetProgram()->IsRunning());

  // Called after the stop: stopping ends the run, while this discards the compiled state of the
  // page and its members.
  page->InvalidateChildScripts();
  EXPECT_FALSE(page->GetProgram()->IsCompiled());
  EXPECT_FALSE(shape->GetProgram()->IsCompiled());
  // Nothing runs until compiled again.
  document.trace.clear();
  page->RunChildScripts(ScriptPermission::kAllowed);
  EXPECT_EQ(document.trace, "");
}

TEST_F(PageScriptLevelTest, APageWithoutSourceCountsAsCompiledAndRunsItsMembers) {
  AddScriptedShape(kShapeMarksPage);
  // An empty page source must not answer kNoSource here, or callers that test for kCompiled would
  // skip the members' scripts.
  EXPECT_EQ(Compile(), CBProgram::kCompiled);
  EXPECT_TRUE(page->GetProgram()->IsCompiled());
  page->RunChildScripts(ScriptPermission::kAllowed);
  // Page1 is the default name, so the suffix alone proves that the member ran.
  EXPECT_EQ(page->GetName(), u"Page1+shape");
  ASSERT_TRUE(page->GetProgram()->IsRunning());
  // Clearing stops the page's script before the members go.
  page->Clear(false);
  EXPECT_FALSE(page->GetProgram()->IsRunning());
  EXPECT_EQ(page->GetPaintCount(), 0);
}

TEST_F(PageScriptLevelTest, AFailedCompileStopsTheWalkAndNothingRuns) {
  // The shape's source is broken in both rows. Row one fails at the page, so the run traces
  // nothing; row two gets past the page and fails at the member, so the page's compiled script
  // still prints its line.
  struct Case {
    const char* pageSource;
    const char* trace;  // of the run that follows
  };
  const Case cases[] = {
      {"If Then\n", ""},                  // the page's own error ends the walk before the members
      {"Trace \"page\"\n", "page\n"},  // the member's error is answered; the page still runs
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pageSource);
    // The rows share one page. Its script is stopped and the previous row's shape destroyed, so
    // that each row starts with a single member.
    page->StopChildScripts();
    page->DestroyChildren(false);
    SetSource(*page, c.pageSource);
    CKVShape* shape = AddScriptedShape("Dim x As\n");
    errors.clear();
    const int result = Compile();
    EXPECT_NE(result, CBProgram::kCompiled);
    // Rules out the answer for having nothing to compile, so the result must be a real error.
    EXPECT_NE(result, CBProgram::kNoSource);
    EXPECT_FALSE(errors.empty());
    // True in both rows for different reasons: the walk did not reach the shape in the first, and
    // its own error stopped it in the second.
    EXPECT_FALSE(shape->GetProgram()->IsCompiled());
    document.trace.clear();
    page->RunChildScripts(ScriptPermission::kAllowed);
    EXPECT_EQ(document.trace, c.trace);
  }
}

TEST_F(PageScriptLevelTest, ClearingThePageScriptKeepsThePageVisibleAndInvalidatesMembers) {
  CKVShape* shape = AddScriptedShape(kShapeMarksPage);
  SetSource(*page, "Trace THISPAGE.ID\n");
  ASSERT_EQ(Compile(), CBProgram::kCompiled);
  page->ClearScript();
  EXPECT_FALSE(page->HasScript());
  // Clearing the page's source also costs the members their compiled state, so the page has to be
  // compiled again before they run.
  EXPECT_FALSE(shape->GetProgram()->IsCompiled());
  // The same source as before must compile again, which shows that clearing took the text away but
  // left THISPAGE known to the program.
  SetSource(*page, "Trace THISPAGE.ID\n");
  ASSERT_EQ(Compile(), CBProgram::kCompiled);
  page->RunChildScripts(ScriptPermission::kAllowed);
  EXPECT_EQ(document.trace, std::to_string(page->GetId()) + "\n");
  // A single suffix: the member was recompiled along with the page and ran once.
  EXPECT_EQ(page->GetName(), u"Page1+shape");
}

TEST_F(PageScriptLevelTest, TheStoredScriptIsReadIntoTheLoadedPage) {
  SetSource(*page, "Trace \"stored\"\n");
  const std::vector<uint8_t> bytes = StoreToBytes([this](CKVBinArch& a) { page->Serialize(a); });

  CKVPage loaded;
  // The document must be set before loading, because the page needs its program to receive the
  // stored script.
  loaded.SetDocument(&document);
  ASSERT_TRUE(LoadFromBytes(bytes, [&loaded](CKVBinArch& a) { loaded.Serialize(a); }));
  ASSERT_TRUE(loaded.HasScript());
  document.trace.clear();
  // The error callback is optional; null is accepted when the messages are not wanted.
  ASSERT_EQ(loaded.CompileChildScripts(nullptr), CBProgram::kCompiled);
  loaded.RunChildScripts(ScriptPermission::kAllowed);
  EXPECT_EQ(document.trace, "stored\n");

  // Without a document there is no program: the script is read past.
  CKVPage pageless;
  ASSERT_TRUE(LoadFromBytes(bytes, [&pageless](CKVBinArch& a) { pageless.Serialize(a); }));
  EXPECT_EQ(pageless.GetProgram(), nullptr);
  // The id still comes through, so passing over the script does not spoil the rest of the load.
  EXPECT_EQ(pageless.GetId(), page->GetId());
}

TEST_F(PageScriptLevelTest, AMovedShapeHangsItsScriptUnderItsNewPage) {
  CKVPage* second = document.InsertPage(nullptr, -1, false);
  ASSERT_NE(second, nullptr);
  CKVShape* shape = AddScriptedShape(kShapeMarksPage);
  ASSERT_EQ(Compile(), CBProgram::kCompiled);
  document.MovePaintToContainer(*shape, *second, 10.0, 10.0, -1, false);
  // The move hangs the program under the new page and drops its compiled state, since it was
  // compiled under the old parent. Without the new parent, deleting the old page would leave the
  // shape's program tied to a page that is gone.
  EXPECT_EQ(shape->GetProgram()->Parent(), second->GetProgram());
  EXPECT_FALSE(shape->GetProgram()->IsCompiled());
  // The page it left may go; its script compiles and runs under the new one.
  ASSERT_TRUE(document.DeletePage(0, false));
  ASSERT_EQ(second->CompileChildScripts(nullptr), CBProgram::kCompiled);
  second->RunChildScripts(ScriptPermission::kAllowed);
  // The script finds its page when it runs, so the mark lands on the new page's name.
  EXPECT_EQ(second->GetName(), u"Page2+shape");
}

TEST(PageScriptLevelPagelessTest, APageWithoutADocumentHasNoProgram) {
  std::unique_ptr<CKVPage> page = CKVPage::CreatePage(3, nullptr);
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->GetProgram(), nullptr);
  EXPECT_EQ(page->GetLevelKind(), CKVScriptLevel::kPage);
  // With no program there is nothing to compile and the answer is 0. The calls that follow must
  // likewise pass without effect, so callers need not check for a program first.
  EXPECT_EQ(page->CompileChildScripts(nullptr), 0);
  page->RunChildScripts(ScriptPermission::kAllowed);
  page->StopChildScripts();
  page->InvalidateChildScripts();
  EXPECT_FALSE(page->IsAnyChildScriptActive());
  // The title can be built without a document and still ends with the page's name.
  EXPECT_EQ(page->GetScriptTitle(), u"Page -  : Page3");
}

}  // namespace

namespace {

// A group walks its own script and then its members'; a group script that does not compile
// stops the walk before them.
TEST_F(PageScriptLevelTest, AGroupRunsItsOwnScriptBeforeItsMembers) {
  auto owned = std::make_unique<CKVGroup>(page, document.NewObjectId());
  CKVGroup* group = owned.get();
  page->AppendPaint(std::move(owned));
  group->CreateProgram(page->GetProgram(), 4, 4);
  SetSource(*group, "THISSHAPE.WIDTH = 10\n");
  // The group owns the shape, but the shape's program gets the page's program as its parent.
  // Ownership and script parentage therefore differ for members of groups.
  auto member = std::make_unique<CKVShape>(group->GetOwnerInterface());
  member->SetId(document.NewObjectId());
  CKVShape* shape = member.get();
  group->AppendPaint(std::move(member));
  shape->CreateProgram(page->GetProgram(), 4, 4);  // members of groups hang under the page
  // The widths differ so that each result can be traced to its script: 10 to the group's, 20 to
  // the member's.
  SetSource(*shape, "THISSHAPE.WIDTH = 20\n");

  const auto collect = [this](const std::u16string& text, const CBErrItem*) { errors.push_back(text); };
  EXPECT_EQ(group->CompileChildScripts(collect), CBProgram::kCompiled);
  // The message is evaluated only when the check fails, so errors[0] is not touched while the list
  // is empty.
  ASSERT_TRUE(errors.empty()) << std::string(errors[0].begin(), errors[0].end());
  group->RunChildScripts(ScriptPermission::kAllowed);
  EXPECT_EQ(group->GetWidthCell().GetDouble(), 10.0);
  EXPECT_EQ(shape->GetWidthCell().GetDouble(), 20.0);
  EXPECT_TRUE(shape->GetProgram()->IsRunning());
  group->StopChildScripts();
  EXPECT_FALSE(group->GetProgram()->IsRunning());
  EXPECT_FALSE(shape->GetProgram()->IsRunning());

  // Needed before the failing compile below: the member starts out uncompiled, and as its source
  // is valid, staying so proves that the walk did not reach it.
  group->InvalidateChildScripts();
  EXPECT_FALSE(group->GetProgram()->IsCompiled());
  EXPECT_FALSE(shape->GetProgram()->IsCompiled());
  SetSource(*group, "If Then\n");
  EXPECT_NE(group->CompileChildScripts(collect), CBProgram::kCompiled);
  EXPECT_FALSE(shape->GetProgram()->IsCompiled());  // the walk ended at the group
}

}  // namespace
