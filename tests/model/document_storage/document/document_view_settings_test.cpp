// The view record, the rulers flag, the rulers' redraw and the DXF export entry of a document.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "model/document/document.h"
#include "model/document/export/dxf_export.h"
#include "model/document_storage/document_file.h"
#include "model/document_storage/document_file_state.h"

namespace {

// Stands in for a document with a window: the redraw hook just counts, so a test can tell a change
// that reached the rulers from one that didn't.
class RulerCountingDocument : public CKVDocument {
 public:
  void RedrawRulers() override { ++rulerRedraws; }
  int rulerRedraws = 0;
};

class ViewSettingsTest : public ::testing::Test {
 protected:
  void SetUp() override { document.InitNewDocument(); }
  const std::array<int32_t, 4>& ViewRecord() { return document.GetFileState().viewRecord; }
  // Sets the four numbers inside one user action and passes the history, which makes them a single
  // undo step.
  void SetRecordInAction(int32_t a, int32_t b, int32_t c, int32_t d) {
    document.BeginUserAction(true);
    document.SetViewRecord(&document.GetHistory(), a, b, c, d);
    document.EndUserAction(false);
  }

  RulerCountingDocument document;
};

TEST_F(ViewSettingsTest, TheViewRecordUndoesAndRedoesAsOneStep) {
  SetRecordInAction(1, 2, 3, 4);
  SetRecordInAction(5, 6, 7, 8);
  EXPECT_EQ(ViewRecord(), (std::array<int32_t, 4>{5, 6, 7, 8}));
  ASSERT_TRUE(document.Undo());
  EXPECT_EQ(ViewRecord(), (std::array<int32_t, 4>{1, 2, 3, 4}));
  ASSERT_TRUE(document.Undo());
  // The second undo reaches the zeros a new document starts with.
  EXPECT_EQ(ViewRecord(), (std::array<int32_t, 4>{0, 0, 0, 0}));
  ASSERT_TRUE(document.Redo());
  ASSERT_TRUE(document.Redo());
  EXPECT_EQ(ViewRecord(), (std::array<int32_t, 4>{5, 6, 7, 8}));

  // The same numbers record nothing; without a history nothing is recorded either.
  document.GetHistory().Clear();
  // With the history just cleared, CanUndo below answers for these two calls alone. A user action
  // in which nothing changes leaves no step behind.
  SetRecordInAction(5, 6, 7, 8);
  // A null history skips the recording but still applies the values.
  document.SetViewRecord(nullptr, 9, 9, 9, 9);
  EXPECT_FALSE(document.GetHistory().CanUndo());
  EXPECT_EQ(ViewRecord(), (std::array<int32_t, 4>{9, 9, 9, 9}));
}

TEST_F(ViewSettingsTest, TheRulersFlagChangesOneBitWithoutUndo) {
  EXPECT_EQ(document.GetViewFlags(), 71);  // grid, guides, connection points and rulers
  document.BeginUserAction(true);
  document.SetRulersVisible(false);
  document.EndUserAction(false);
  // 71 is 64 + 4 + 2 + 1; clearing the rulers bit must leave the other three set.
  EXPECT_EQ(document.GetViewFlags(), 71 & ~kViewRulersShown);
  // Even inside a user action the flag leaves nothing to undo.
  EXPECT_FALSE(document.GetHistory().CanUndo());
  document.SetRulersVisible(true);
  EXPECT_EQ(document.GetViewFlags(), 71);
}

TEST_F(ViewSettingsTest, ScaleAndUnitChangesRedrawTheRulers) {
  document.SetUnit(4, false);
  // A count of 1 also shows that InitNewDocument in SetUp had not called the hook.
  EXPECT_EQ(document.rulerRedraws, 1);
  document.SetUnit(4, false);  // unchanged
  EXPECT_EQ(document.rulerRedraws, 1);
  ASSERT_TRUE(document.SetDrawingScale(4.0));
  EXPECT_EQ(document.rulerRedraws, 2);
}

class MessageCollectingHost : public KVDocumentFileHost {
 public:
  void ShowMessage(const std::u16string& text) override { messages.push_back(text); }
  std::vector<std::u16string> messages;
};

// Notes what it was asked to export and returns answer, so a test can play a failing exporter.
class RecordingDxfExporter : public KVDxfExporter {
 public:
  bool Export(CKVDocument& document, const std::u16string& path) override {
    exported = &document;
    exportedPath = path;
    return answer;
  }
  CKVDocument* exported = nullptr;
  std::u16string exportedPath;
  bool answer = true;
};

TEST_F(ViewSettingsTest, DxfExportGoesThroughTheInstalledExporterAndFailsClearlyWithoutOne) {
  MessageCollectingHost host;
  SetDocumentFileHost(&host);
  EXPECT_FALSE(document.ExportDxf(u"/tmp/plan.dxf"));
  // Without an exporter the document itself reports the failure through the host.
  EXPECT_EQ(host.messages, std::vector<std::u16string>{u"Unable to load DXF library."});

  RecordingDxfExporter exporter;
  SetDxfExporter(&exporter);
  EXPECT_TRUE(document.ExportDxf(u"/tmp/plan.dxf"));
  EXPECT_EQ(exporter.exported, &document);
  EXPECT_EQ(exporter.exportedPath, u"/tmp/plan.dxf");
  exporter.answer = false;
  EXPECT_FALSE(document.ExportDxf(u"/tmp/plan.dxf"));
  EXPECT_EQ(host.messages.size(), 1u);  // the exporter reports its own failures
  // Both setters keep pointers to objects local to this test, so they are cleared before those go
  // out of scope.
  SetDxfExporter(nullptr);
  SetDocumentFileHost(nullptr);
}

}  // namespace
