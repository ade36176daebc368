// The Advanced page's "run scripts automatically" box is what the application consults for the
// next document whose scripts would run: off by default, turned on and off again through the
// sheet, each OK taking effect for the document that comes next.
#include <QAbstractButton>
#include <QCheckBox>
#include <QTest>
#include <memory>
#include <string>

#include "app/preferences/app_prefs_sheet.h"
#include "app/preferences/page_advanced.h"
#include "dialogs/base/dialog_context.h"
#include "dialogs/base/dialog_ids.h"
#include "dialogs/base/dialog_runner.h"
#include "dialogs/base/dialog_template.h"
#include "platform/text_encoding.h"
#include "script/program.h"
#include "shell/app_context.h"
#include "tests/app/support/app_qt_application.h"
#include "tests/app/support/app_test_support.h"

namespace {

class ScriptAutorunTest : public AppFixture {
 protected:
  void SetUp() override {
    EnsureAppQtApplication();
    AppFixture::SetUp();
    app = std::make_unique<KVTestApplication>();
    ASSERT_TRUE(app->StartUp());
  }
  void TearDown() override {
    app.reset();
    ResetDialogContext();
    AppFixture::TearDown();
  }

  // Opens the sheet on the application's record at the Advanced page, sets the box and confirms.
  void SetAutorunThroughTheSheet(bool on) {
    CAppPrefsDlg sheet(&app->GetPreferences(), kPrefsAdvancedPage, nullptr);
    runner.Queue([on](CKVDialogWindow& shown) {
      auto& prefs = dynamic_cast<CAppPrefsDlg&>(shown);
      auto* box = qobject_cast<QCheckBox*>(FindDialogItem(prefs.GetAdvancedPage(), kAdvancedAutoRun));
      ASSERT_NE(box, nullptr);
      if (box->isChecked() != on) QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
      QTest::mouseClick(qobject_cast<QAbstractButton*>(prefs.GetDlgItem(kIdOk)), Qt::LeftButton);
    });
    ASSERT_EQ(sheet.DoModal(), kIdOk);
  }

  // A document from a folder that is not trusted, with a script; whether its script ran.
  bool NextDocumentRuns() {
    KVTracingAppDocument document;
    document.InitNewDocument();
    document.SetPathName(kvplatform::Utf8ToUtf16String((Folder() / "downloads" / "a.kvd").string()));
    const std::string source = "Trace \"ran\"\n";
    document.GetProgram()->MainModule().SetText(source.c_str(), static_cast<int32_t>(source.size()));
    AppContext().scriptTrustAnswers.clear();
    app->CompileAndRunDocument(document, nullptr);
    return document.trace == "ran\n";
  }

  std::unique_ptr<KVTestApplication> app;
  KVAnsweringDialogRunner runner;
  CKVSModalRunnerScope runnerScope{runner};
};

TEST_F(ScriptAutorunTest, EachOkTakesEffectForTheNextDocument) {
  boxes.answer = kvplatform::kAnswerYes;  // the user trusts the document when asked
  EXPECT_FALSE(NextDocumentRuns());
  EXPECT_TRUE(boxes.asked.empty());

  SetAutorunThroughTheSheet(true);
  EXPECT_EQ(app->GetPreferences().m_autoRunScripts, 1);
  EXPECT_TRUE(NextDocumentRuns());
  EXPECT_EQ(boxes.asked.size(), 1u);

  boxes.asked.clear();
  SetAutorunThroughTheSheet(false);
  EXPECT_EQ(app->GetPreferences().m_autoRunScripts, 0);
  EXPECT_FALSE(NextDocumentRuns());
  EXPECT_TRUE(boxes.asked.empty());
}

}  // namespace
