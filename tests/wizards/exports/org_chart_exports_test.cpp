// The organisation-chart wizard's entry points as a script calls them: the library runs the pages
// through the table the program lends it (here the test program lends it as the editor does), and
// its answers stay for the getters.
#include <gtest/gtest.h>

#include <QComboBox>

#include <fstream>

#include "dialogs/base/dialog_ids.h"
#include "platform/dynamic_library.h"
#include "platform/library_binding.h"
#include "platform/text_encoding.h"
#include "tests/dialogs/dialog_test_items.h"
#include "tests/dialogs/dialog_test_support.h"
#include "tests/support/temp_folder.h"
#include "wizards/dialogs/wizard_runs.h"
#include "wizards/exports/wizard_exports.h"
#include "wizards/exports/wizard_host.h"
#include "wizards/orgchart/org_chart_wizard.h"

namespace {

// Calls the organisation-chart wizard by entry point name in the loaded library, while its pages
// open in this test program. SetUp loads the library and lends it the host table, which has to
// happen before DBRunOrgChartWizard can show a page. A run reports only whether it was finished;
// its answers are fetched one by one through the getters and last until another run is completed.
// Number and Text wrap the lookup and the call.
class OrgChartExportsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_library = kvplatform::LoadLibraryByPath(kvplatform::LibraryBesideProgram(kWizardsLibraryFile));
    ASSERT_NE(m_library, nullptr);
    m_attach = reinterpret_cast<KVWizardsAttachHostFunction>(
        kvplatform::GetProcAddressByWideName(m_library, u"KVWizardsAttachHost"));
    ASSERT_NE(m_attach, nullptr);
    m_attach(kvwiz::WizardsHostTable(m_context));
  }
  // GoogleTest calls this even when SetUp stopped at a failed assertion, hence the check. The
  // table is taken back while the library is still loaded, and before m_context is destroyed.
  void TearDown() override {
    if (m_attach) m_attach(nullptr);
    kvplatform::FreeLibraryHandle(m_library);
  }
  // Uses EXPECT because ASSERT can't be used in a function that returns a value. A missing entry
  // point gives -1, which none of the tests expects as an answer.
  int32_t Number(const char16_t* name) {
    auto* entry = reinterpret_cast<int32_t (*)()>(kvplatform::GetProcAddressByWideName(m_library, name));
    EXPECT_NE(entry, nullptr) << kvplatform::Utf16ToUtf8String(name);
    return entry != nullptr ? entry() : -1;
  }
  // Copies the text at once, so the result doesn't depend on how long the library keeps its own.
  // "?" marks a missing entry point, as an empty text is a valid answer.
  std::u16string Text(const char16_t* name) {
    auto* entry = reinterpret_cast<const char16_t* (*)()>(kvplatform::GetProcAddressByWideName(m_library, name));
    EXPECT_NE(entry, nullptr) << kvplatform::Utf16ToUtf8String(name);
    return entry != nullptr ? std::u16string(entry()) : u"?";
  }
  DialogTestScope scope;
  kvplatform::LibraryHandle m_library = nullptr;
  KVWizardsAttachHostFunction m_attach = nullptr;
  kvwiz::WizardRunContext m_context;
};

TEST_F(OrgChartExportsTest, ARunThroughTheProgramLeavesItsAnswersForTheGetters) {
  // Before any run: an ODBC source on one page, nothing chosen.
  EXPECT_EQ(Number(u"DBIsODBCSource"), 1);
  EXPECT_EQ(Number(u"DBGetMultiPageSupport"), 0);
  for (const char16_t* name : {u"DBGetSource", u"DBGetQuery", u"DBGetOrderField", u"DBGetNameField",
                               u"DBGetTitleField", u"DBGetMailField", u"DBGetCustomFields"}) {
    EXPECT_EQ(Text(name), u"") << kvplatform::Utf16ToUtf8String(name);
  }
  TempFolder folder;
  const std::string path = (folder.path() / "staff.txt").string();
  // The stream is a temporary, closed at the end of this statement, so the header line is on disk
  // before the wizard opens the file. There are no data rows: the columns are enough for the run.
  std::ofstream(path) << "Name\tJob Title\tBoss\tMail\n";
  // One callback serves one wizard page, in page order: source, fields, a page accepted as it
  // stands, and the page layout.
  scope.runner.Queue([&](CKVDialogWindow& page) {
    Click(page, kOrgChartFileId);
    TypeInto(page, kOrgChartSourceEditId, QString::fromStdString(path));
    Click(page, kIdOk);
  });
  scope.runner.Queue([&](CKVDialogWindow& page) {
    // Only this field is chosen by hand. The name, title and mail fields checked below are the
    // ones the wizard picked itself from the column headings.
    qobject_cast<QComboBox*>(ItemOf(page, kOrgChartReportsToListId))->setCurrentText("Boss");
    Click(page, kIdOk);
  });
  scope.runner.Queue([&](CKVDialogWindow& page) { Click(page, kIdOk); });
  scope.runner.Queue([&](CKVDialogWindow& page) {
    Click(page, kOrgChartFewPagesId);
    Click(page, kIdOk);
  });
  EXPECT_EQ(Number(u"DBRunOrgChartWizard"), 1);
  EXPECT_EQ(Number(u"DBIsODBCSource"), 0);
  EXPECT_EQ(Number(u"DBGetMultiPageSupport"), 1);
  EXPECT_EQ(Text(u"DBGetSource"), QString::fromStdString(path).toStdU16String());
  EXPECT_EQ(Text(u"DBGetNameField"), u"Name");
  EXPECT_EQ(Text(u"DBGetTitleField"), u"Job Title");
  EXPECT_EQ(Text(u"DBGetOrderField"), u"Boss");
  EXPECT_EQ(Text(u"DBGetMailField"), u"Mail");
  // A text file is read without a query, so this answer stays empty after a completed run.
  EXPECT_EQ(Text(u"DBGetQuery"), u"");
  // A second run starts from the first one's answers; cancelled, it keeps them.
  QString shown;
  scope.runner.Queue([&](CKVDialogWindow& page) {
    shown = EditText(page, kOrgChartSourceEditId);
    Click(page, kIdCancel);
  });
  // 0 stands for a cancelled run. The getter below still gives "Boss", so cancelling doesn't clear
  // the earlier answers.
  EXPECT_EQ(Number(u"DBRunOrgChartWizard"), 0);
  EXPECT_EQ(shown.toStdString(), path);
  EXPECT_EQ(Text(u"DBGetOrderField"), u"Boss");
}

}  // namespace
