// The exporter behind the model's hook: the library beside the program writes the file; a missing
// library or one lacking the writer's entry points is told to the user and nothing is written.
#include <filesystem>

#include <gtest/gtest.h>

#include "formats/dxf/export/dxf_exporter_install.h"
#include "formats/dxf/export/dxf_writer_library.h"
#include "model/base/file_failure.h"
#include "model/document/export/dxf_export.h"
#include "platform/library_binding.h"
#include "tests/formats/dxf/dxf_export_fixture.h"

namespace {

// Keeps each message in order instead of showing it, so a test can check both the wording and how
// many were told.
class ToldMessages : public KVMessageHost {
 public:
  void ShowMessage(const std::u16string& text) override { told.push_back(text); }
  std::vector<std::u16string> told;
};

// Installs the recording host before each test, and clears the host and the exporter afterwards.
// Both are global: TearDown runs while the messages member still exists, so no pointer to it is
// left behind, and an exporter installed by one test does not reach the next.
class DxfExporterInstallTest : public ::testing::Test {
 protected:
  void SetUp() override { SetMessageHost(&messages); }
  void TearDown() override {
    SetMessageHost(nullptr);
    SetDxfExporter(nullptr);
  }
  ToldMessages messages;
  DxfExportDrawing drawing;
};

TEST_F(DxfExporterInstallTest, TheInstalledExporterWritesThroughTheLibraryBesideTheProgram) {
  drawing.AddRectangle({0, 0}, 100, 100);
  InstallDxfExporter();
  ASSERT_NE(InstalledDxfExporter(), nullptr);
  // Goes through the document's own call and so through the installed hook, while the tests below
  // call ExportDxfWithLibrary directly with a library path of their choice.
  EXPECT_TRUE(drawing.document.ExportDxf(kvplatform::Utf8ToUtf16String(drawing.Target())));
  // A single filled rectangle is written as five entity records.
  EXPECT_EQ(WrittenSection(ReadWholeFile(drawing.Target()), "ENTITIES").size(), 5u);
  EXPECT_TRUE(messages.told.empty());
}

TEST_F(DxfExporterInstallTest, AMissingOrIncompleteLibraryIsToldAndWritesNothing) {
  drawing.AddRectangle({0, 0}, 100, 100);
  struct Case {
    std::u16string library;
    const char16_t* told;
  };
  // The first path lies in the new temporary folder, where no such file was put. The second names
  // a library that is there but lacks the writer's calls. Each has its own message.
  const Case cases[] = {
      {kvplatform::Utf8ToUtf16String((drawing.folder.path() / "dxfio.dll").string()), kDxfLibraryMissing},
      {kvplatform::Utf8ToUtf16String(KV_BINDING_TEST_LIBRARY), kDxfLibraryInvalid},
  };
  for (const Case& c : cases) {
    // Both cases share one host, so the list is emptied for the comparison below to mean exactly
    // one message per case.
    messages.told.clear();
    EXPECT_FALSE(ExportDxfWithLibrary(drawing.document, kvplatform::Utf8ToUtf16String(drawing.Target()), c.library));
    EXPECT_EQ(messages.told, std::vector<std::u16string>{c.told});
    EXPECT_FALSE(std::filesystem::exists(drawing.Target()));
  }
}

TEST_F(DxfExporterInstallTest, ADrawingThatCannotBeWrittenIsToldWithItsPath) {
  drawing.AddRectangle({0, 0}, 100, 100);
  // The folder "missing" is not created, so the library loads but the file cannot be opened for
  // writing.
  const std::string target = (drawing.folder.path() / "missing" / "page.dxf").string();
  EXPECT_FALSE(ExportDxfWithLibrary(drawing.document, kvplatform::Utf8ToUtf16String(target),
                                    kvplatform::LibraryBesideProgram(u"dxfio.dll")));
  // Has to hold before the first message is indexed below.
  ASSERT_EQ(messages.told.size(), 1u);
  EXPECT_NE(messages.told[0].find(u"Error writing file"), std::u16string::npos);
  EXPECT_NE(messages.told[0].find(kvplatform::Utf8ToUtf16String(target)), std::u16string::npos);
}

TEST_F(DxfExporterInstallTest, TheBuiltLibraryOffersAllSeventeenWriterCalls) {
  KVDxfWriterLibrary library;
  // Load is to report failure through its return value here, which the second half of the test
  // relies on.
  library.SetNoThrow(true);
  EXPECT_TRUE(library.Load(kvplatform::LibraryBesideProgram(u"dxfio.dll")));
  EXPECT_TRUE(library.Complete());
  KVDxfWriterLibrary lacking;
  lacking.SetNoThrow(true);
  EXPECT_FALSE(lacking.Load(kvplatform::Utf8ToUtf16String(KV_BINDING_TEST_LIBRARY)));
  // A refused library must not look usable afterwards, so Complete is checked as well as the
  // result of Load.
  EXPECT_FALSE(lacking.Complete());
}

}  // namespace
