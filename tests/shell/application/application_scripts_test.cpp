// The application's script operations cascade to the open documents, and documents' scripts run
// only as the trust rule lets them: never while scripts may not run automatically, at once from
// the templates and libraries folders, and otherwise after the user said yes (asked once per
// document path and scripts).
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "model/document/containers/containers.h"
#include "model/document/layer.h"
#include "model/document_storage/document_file.h"
#include "model/drawables/shapes/shape.h"
#include "platform/text_encoding.h"
#include "script/program.h"
#include "shell/app_context.h"
#include "shell/application.h"
#include "shell/script/script_trust.h"
#include "tests/app/support/app_test_support.h"

namespace {

// Gives each test a started application with one open document that has no path and no script yet.
// Tests that open a second document keep it on their own stack.
class ApplicationScriptsTest : public AppFixture {
 protected:
  void SetUp() override {
    AppFixture::SetUp();
    app = std::make_unique<KVTestApplication>();
    ASSERT_TRUE(app->StartUp());
    document = std::make_unique<KVTracingAppDocument>();
    document->InitNewDocument();
    app->documents.push_back(document.get());
  }
  void TearDown() override {
    document.reset();
    app.reset();
    AppFixture::TearDown();
  }
  // Works for any level that can hold a script: application, document or page. The level is
  // invalidated after the text is replaced, so that the next compile takes the new source and not
  // the earlier result; tests that change the source midway rely on this.
  static void SetSource(CKVScriptLevel& level, const std::string& source) {
    level.GetProgram()->MainModule().SetText(source.c_str(), static_cast<int32_t>(source.size()));
    level.InvalidateScript();
  }
  // Builds a path below the test's own folder. The file need not exist: most trust tests only set
  // a document's path and never write anything.
  std::u16string PathIn(const std::string& relative) const {
    return kvplatform::Utf8ToUtf16String((Folder() / relative).string());
  }

  std::unique_ptr<KVTestApplication> app;
  std::unique_ptr<KVTracingAppDocument> document;
};

TEST_F(ApplicationScriptsTest, CompileAndRunDoesNothingWhileScriptsMayNotRun) {
  SetSource(*app, "Trace \"app\"\n");
  SetSource(*document, "Trace \"doc\"\n");
  // The automatic running of scripts has not been switched on in this test, so even an explicit
  // permission must not get past that setting. Nothing is compiled either, and the user is not
  // asked.
  EXPECT_FALSE(app->CompileAndRun(nullptr, ScriptPermission::kAllowed));
  EXPECT_FALSE(app->GetProgram()->IsCompiled());
  EXPECT_FALSE(document->GetProgram()->IsCompiled());
  EXPECT_FALSE(app->CompileAndRunDocument(*document, nullptr));
  EXPECT_EQ(app->trace + document->trace, "");
  EXPECT_TRUE(boxes.asked.empty());
}

TEST_F(ApplicationScriptsTest, CompilingWithoutAnApplicationScriptStillCompilesTheDocuments) {
  SetSource(*document, "Trace thisApp.DOCSNUM()\n");
  // The result is kCompiled although the application itself has no source, because the cascade
  // reached a document that has some.
  EXPECT_EQ(app->CompileScript(nullptr), CBProgram::kCompiled);
  EXPECT_TRUE(app->GetProgram()->IsCompiled());
  EXPECT_TRUE(document->GetProgram()->IsCompiled());
}

TEST_F(ApplicationScriptsTest, CompilingStopsAtTheFirstDocumentThatFails) {
  // A local document, so its pointer has to be taken out of the application's list before the test
  // ends.
  KVTracingAppDocument second;
  second.InitNewDocument();
  app->documents.push_back(&second);
  // An opened parenthesis with nothing after it, so this document cannot compile. It comes first
  // in the list.
  SetSource(*document, "Trace (\n");
  SetSource(second, "Trace 1\n");
  std::vector<std::string> reported;
  const int result = app->CompileScript([&](const std::u16string& text, const CBErrItem*) {
    reported.push_back(kvplatform::Utf16ToUtf8String(text));
  });
  EXPECT_NE(result, CBProgram::kCompiled);
  // The failure must also be told apart from having nothing to compile, so both other results are
  // ruled out.
  EXPECT_NE(result, CBProgram::kNoSource);
  EXPECT_FALSE(reported.empty());
  // The second source is valid, so it stays uncompiled only because the cascade stopped before
  // reaching it.
  EXPECT_FALSE(second.GetProgram()->IsCompiled());
  app->documents.pop_back();
}

TEST_F(ApplicationScriptsTest, DocumentsRunTheirScriptsOnlyWhenTrusted) {
  struct TrustCase {
    const char* label;
    std::string path;  // below the test folder; empty for a document never saved
    int answer;
    bool asks;
    bool runs;
  };
  // The rows for the trusted folders answer No and still run, which proves that the answer was
  // never needed. A trusted folder covers its subfolders but not a neighbour whose name merely
  // begins the same way, and ".." is resolved before the comparison, so a path that steps out of
  // the libraries folder has to ask.
  const TrustCase cases[] = {
      {"templates folder", "templates/sub/a.kvd", kvplatform::kAnswerNo, false, true},
      {"libraries folder", "libraries/a.kvd", kvplatform::kAnswerNo, false, true},
      {"a folder that only starts like the templates folder", "templates-copy/a.kvd", kvplatform::kAnswerNo,
       true, false},
      {"a parent step out of the libraries folder", "libraries/../elsewhere/a.kvd", kvplatform::kAnswerYes,
       true, true},
      {"elsewhere, user says yes", "downloads/a.kvd", kvplatform::kAnswerYes, true, true},
      {"elsewhere, user says no", "downloads/b.kvd", kvplatform::kAnswerNo, true, false},
      {"never saved, user says no", "", kvplatform::kAnswerNo, true, false},
  };
  app->GetPreferences().m_autoRunScripts = 1;
  app->GetPreferences().m_templatesFolder = PathIn("templates");
  // This folder ends in a slash and the templates folder does not; the comparison has to work for
  // both.
  app->GetPreferences().m_librariesFolder = PathIn("libraries/");
  for (const TrustCase& c : cases) {
    SCOPED_TRACE(c.label);
    // Forgets the answers held in memory. Answers are kept in the settings store too, so the rows
    // that ask also need a different path each, or an earlier Yes could decide a later row.
    AppContext().scriptTrustAnswers.clear();
    boxes.asked.clear();
    boxes.answer = c.answer;
    document->trace.clear();
    document->SetPathName(c.path.empty() ? std::u16string() : PathIn(c.path));
    SetSource(*document, "Trace \"ran\"\n");
    EXPECT_EQ(app->CompileAndRunDocument(*document, nullptr), c.runs);
    EXPECT_EQ(boxes.asked.size(), c.asks ? 1u : 0u);
    EXPECT_EQ(document->trace, c.runs ? "ran\n" : "");
  }
}

TEST_F(ApplicationScriptsTest, TheAnswerIsRememberedForThePathAndTheScripts) {
  app->GetPreferences().m_autoRunScripts = 1;
  document->SetPathName(PathIn("downloads/a.kvd"));
  SetSource(*document, "Trace \"ran\"\n");
  boxes.answer = kvplatform::kAnswerYes;
  EXPECT_TRUE(app->CompileAndRunDocument(*document, nullptr));
  // The answer is switched to No, so a second success can come only from the remembered Yes.
  boxes.answer = kvplatform::kAnswerNo;
  EXPECT_TRUE(app->CompileAndRunDocument(*document, nullptr));  // not asked again
  EXPECT_EQ(boxes.asked.size(), 1u);
  EXPECT_EQ(document->trace, "ran\nran\n");
  EXPECT_NE(kvplatform::Utf16ToUtf8String(boxes.asked[0].text).find("downloads/a.kvd"), std::string::npos);

  // A changed script is a new question, and so is the same script under another path.
  SetSource(*document, "Trace \"changed\"\n");
  // Same path, new source: the remembered Yes no longer applies and the current No is used.
  EXPECT_FALSE(app->CompileAndRunDocument(*document, nullptr));
  EXPECT_EQ(boxes.asked.size(), 2u);
  SetSource(*document, "Trace \"ran\"\n");
  document->SetPathName(PathIn("downloads/copy.kvd"));
  EXPECT_FALSE(app->CompileAndRunDocument(*document, nullptr));
  EXPECT_EQ(boxes.asked.size(), 3u);
  // Still the output of the first two runs, so neither refused document executed anything.
  EXPECT_EQ(document->trace, "ran\nran\n");

  // A later session finds the answers in the settings store.
  AppContext().scriptTrustAnswers.clear();
  // The path and source are again those of the first Yes; the source was set back to "ran" above.
  // Clearing the answers in memory leaves the settings store as the only place that Yes can come
  // from.
  document->SetPathName(PathIn("downloads/a.kvd"));
  EXPECT_TRUE(app->CompileAndRunDocument(*document, nullptr));
  document->SetPathName(PathIn("downloads/A.kvd"));  // another file: case counts in paths
  EXPECT_FALSE(app->CompileAndRunDocument(*document, nullptr));
  // One question each for the first path, the changed script, the copy and the path with the
  // capital A.
  EXPECT_EQ(boxes.asked.size(), 4u);
}

// The trust rule judges the file that was read: a link switched to a templates document after
// the read does not make the untrusted document that was read trusted, and the reverse.
TEST_F(ApplicationScriptsTest, TrustFollowsTheFileThatWasReadNotTheNameLookedUpAgain) {
  std::filesystem::create_directories(Folder() / "templates");
  std::filesystem::create_directories(Folder() / "downloads");
  // One document is saved to both places, so the two files differ only in the folder they are in.
  CKVDocument saved;
  saved.InitNewDocument();
  const std::u16string trustedFile = PathIn("templates/real.kvd");
  const std::u16string untrustedFile = PathIn("downloads/u.kvd");
  ASSERT_TRUE(SaveNativeDocumentFile(saved, trustedFile));
  ASSERT_TRUE(SaveNativeDocumentFile(saved, untrustedFile));
  app->GetPreferences().m_templatesFolder = PathIn("templates");
  const std::filesystem::path link = Folder() / "downloads" / "switched.kvd";
  struct SwitchCase {
    const char* label;
    std::u16string readThrough;
    std::u16string switchedTo;
    ScriptPermission permission;
    bool asks;
  };
  const SwitchCase cases[] = {
      {"read untrusted, then switched to a template", untrustedFile, trustedFile, ScriptPermission::kRefused, true},
      {"read a template, then switched away", trustedFile, untrustedFile, ScriptPermission::kAllowed, false},
  };
  for (const SwitchCase& c : cases) {
    SCOPED_TRACE(c.label);
    AppContext().scriptTrustAnswers.clear();
    boxes.asked.clear();
    boxes.answer = kvplatform::kAnswerNo;
    // Removing a link that does not exist is no error, so the first pass needs no special case.
    std::filesystem::remove(link);
    std::filesystem::create_symlink(kvplatform::Utf16ToUtf8String(c.readThrough), link);
    // The document is read while the link still points to the first file; that file's place is
    // what the trust decision has to go by.
    std::unique_ptr<CKVDocument> read = LoadNativeDocumentFile(link.u16string());
    ASSERT_NE(read, nullptr);
    // A symbolic link cannot be created over an existing name, so the old one is removed before
    // the link is pointed elsewhere.
    std::filesystem::remove(link);
    std::filesystem::create_symlink(kvplatform::Utf16ToUtf8String(c.switchedTo), link);
    // The user would say No in both cases. Permission in the second one can therefore only come
    // from the templates folder the file was read from, and the refusal in the first shows that
    // the link's new target counted for nothing.
    EXPECT_EQ(AskDocumentScriptTrust(*read, app->GetPreferences()), c.permission);
    EXPECT_EQ(boxes.asked.size(), c.asks ? 1u : 0u);
  }
}

TEST_F(ApplicationScriptsTest, AShapeScriptChangesTheDocumentsHash) {
  const uint64_t before = DocumentScriptHash(*document);
  // The source is set on the first page and not on the document itself, so the hash has to include
  // scripts from the levels below the document. Otherwise a change there would keep an old answer
  // valid.
  SetSource(*document->GetPageAt(0), "Trace 1\n");
  EXPECT_NE(DocumentScriptHash(*document), before);
}

TEST_F(ApplicationScriptsTest, TheApplicationRunsItsScriptThenTheTrustedDocuments) {
  app->GetPreferences().m_autoRunScripts = 1;
  app->GetPreferences().m_templatesFolder = PathIn("templates");
  KVTracingAppDocument untrusted;
  untrusted.InitNewDocument();
  untrusted.SetPathName(PathIn("downloads/u.kvd"));
  app->documents.push_back(&untrusted);
  document->SetPathName(PathIn("templates/t.kvd"));
  SetSource(*app, "Trace \"app\"\n");
  SetSource(*document, "Trace \"trusted\"\n");
  SetSource(untrusted, "Trace \"untrusted\"\n");
  boxes.answer = kvplatform::kAnswerNo;
  // The result is true even though one document was refused: a missing permission for a document
  // does not make the whole run fail.
  EXPECT_TRUE(app->CompileAndRun(nullptr, ScriptPermission::kAllowed));
  EXPECT_EQ(app->trace, "app\n");
  EXPECT_EQ(document->trace, "trusted\n");
  EXPECT_EQ(untrusted.trace, "");
  // The one question is for the document in the downloads folder; the one below the templates
  // folder runs without asking.
  EXPECT_EQ(boxes.asked.size(), 1u);
  // The document is a local object that is gone before TearDown, so the list must not keep its
  // pointer.
  app->documents.pop_back();
}

}  // namespace

namespace {

TEST_F(ApplicationScriptsTest, TheModelFindsTheDocumentOfALayerAndTheActiveDocument) {
  KVTracingAppDocument second;
  second.InitNewDocument();
  app->documents.push_back(&second);
  ASSERT_NE(ModelContext().app, nullptr);
  // Both lookups use layer 0 of a freshly made document, so the owner has to be found by the layer
  // object and not by its index.
  EXPECT_EQ(ModelContext().app->FindLayerDocument(*second.GetLayer(0)), &second);
  EXPECT_EQ(ModelContext().app->FindLayerDocument(*document->GetLayer(0)), document.get());
  CKVLayer stray(99, u"stray", KV_COLOR(), 0);
  EXPECT_EQ(ModelContext().app->FindLayerDocument(stray), nullptr);
  EXPECT_EQ(ModelContext().app->GetCurrentDocument(), nullptr);  // the shell has no active view
  app->documents.pop_back();
}

}  // namespace

namespace {

TEST_F(ApplicationScriptsTest, TheDocumentHoldingAnObjectIsFound) {
  KVTracingAppDocument second;
  second.InitNewDocument();
  app->documents.push_back(&second);
  // Creates a shape on the document's first page, with an id drawn from that same document.
  // InsertPaint takes over the shape, so the returned pointer is only for looking it up and is
  // valid as long as the document lives.
  auto add = [](CKVDocument& owner) {
    CKVPage* page = owner.GetPageAt(0);
    auto shape = std::make_unique<CKVShape>(page);
    shape->SetId(owner.NewObjectId());
    return static_cast<CKVShape*>(owner.InsertPaint(std::move(shape), *page, -1, false));
  };
  CKVShape* inFirst = add(*document);
  CKVShape* inSecond = add(second);
  EXPECT_EQ(app->FindDocumentContaining(inFirst), document.get());
  EXPECT_EQ(app->FindDocumentContaining(inSecond), &second);
  // Created without a page and inserted nowhere, so no document holds it. A null pointer gets the
  // same answer as such a stray object.
  CKVShape stray(nullptr);
  EXPECT_EQ(app->FindDocumentContaining(&stray), nullptr);
  EXPECT_EQ(app->FindDocumentContaining(nullptr), nullptr);
  app->documents.pop_back();
}

}  // namespace
