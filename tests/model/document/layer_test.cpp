/*
 * Tests a drawing layer from two sides: its own setters, which record the old value as a command
 * in the history they are given, and the script functions, which change the layer without undo and
 * notify the document instead. The script tests reach the document through the global model
 * context, where a fake application object answers which document owns a layer and which one is
 * current. A counting document then shows how often views and panels were refreshed. The context
 * is shared state, so the fixture resets it before and after each test.
 */
#include "model/document/layer.h"

#include <gtest/gtest.h>

#include <vector>

#include "model/cells/objects/commands/command.h"
#include "model/cells/objects/commands/command_history.h"
#include "model/document/document.h"
#include "model/document/scripts/layer_script.h"
#include "model/base/model_context.h"
#include "storage/bin_arch.h"

namespace {

TEST(Layer, SettersRecordTheOldValue) {
  CKVLayer layer(3, u"Walls", KV_COLOR(5), CKVLayer::kDefaultFlags);
  CKVCommandHistory history;
  // A group has to be open, since the recorded commands are read back from the recording group.
  history.BeginGroup();
  // The setters return the value now set, not whether it changed: switching a visible layer off
  // gives false.
  EXPECT_FALSE(layer.SetVisible(&history, false));
  EXPECT_TRUE(layer.SetVisible(&history, true));
  EXPECT_TRUE(layer.SetLocked(&history, true));
  EXPECT_TRUE(layer.SetColored(&history, true));
  EXPECT_FALSE(layer.SetPrintable(&history, false));
  layer.SetColor(&history, KV_COLOR(0x10FF0000));
  layer.SetName(&history, u"Doors");
  const auto& recorded = *history.GetRecordingGroup();
  ASSERT_EQ(recorded.size(), 7u);
  struct Expected {
    int32_t type;
    uint32_t value;
  };
  // Flag commands hold the old flag as its bit in the flag word, or 0. Visible was on at first
  // (0x01), then off (0) when it was switched on again, and printable was on (0x08). The last
  // entry is the old colour word, 5.
  const Expected expected[] = {{215, 0x01}, {215, 0}, {216, 0}, {213, 0}, {217, 0x08}, {214, 5}};
  for (size_t i = 0; i < 6; ++i) {
    EXPECT_EQ(recorded[i]->GetType(), expected[i].type) << i;
    EXPECT_EQ(recorded[i]->GetValue(), expected[i].value) << i;
    EXPECT_EQ(recorded[i]->GetTarget(), &layer);
  }
  // The old name does not fit the numeric value, so this command carries it in a text record.
  EXPECT_EQ(recorded[6]->GetType(), 218);
  EXPECT_EQ(recorded[6]->GetRecord<KVTextRecord>()->text, u"Walls");
  EXPECT_EQ(layer.GetFlags(), CKVLayer::kVisible | CKVLayer::kLocked | CKVLayer::kColored);
  EXPECT_EQ(layer.GetColor().GetWord(), 0x10FF0000u);
  EXPECT_EQ(layer.GetName(), u"Doors");
}

TEST(Layer, WithoutAHistoryNothingIsRecorded) {
  CKVLayer layer(1, u"", KV_COLOR(), 0);
  EXPECT_TRUE(layer.SetVisible(nullptr, true));
  layer.SetName(nullptr, u"x");
  EXPECT_TRUE(layer.IsVisible());
}

TEST(Layer, StoredForm) {
  CKVLayer layer(7, u"Cables", KV_COLOR(0x10030201), CKVLayer::kDefaultFlags | CKVLayer::kLocked);
  CKVBinArch store;
  ASSERT_TRUE(store.ConstructOnMemory(nullptr, 0, kArchiveStore, nullptr));
  layer.Serialize(store);
  const uint8_t* block = nullptr;
  int64_t size = 0;
  ASSERT_TRUE(store.GetMemoryBuffer(&block, &size));
  // The bytes are copied while the archive is still open, so nothing below relies on its buffer
  // after Close.
  std::vector<uint8_t> bytes(block, block + size);
  store.Close();
  EXPECT_EQ(bytes[0], 108);

  // The target starts with a different id, name, colour and flags, so the matches below can only
  // come from the stored bytes.
  CKVLayer loaded(0, u"", KV_COLOR(), 0);
  CKVBinArch load;
  ASSERT_TRUE(load.ConstructOnMemory(bytes.data(), size, kArchiveLoad, nullptr));
  loaded.Serialize(load);
  load.Close();
  EXPECT_EQ(loaded.GetId(), 7);
  EXPECT_EQ(loaded.GetName(), u"Cables");
  EXPECT_EQ(loaded.GetColor().GetWord(), 0x10030201u);
  EXPECT_EQ(loaded.GetFlags(), layer.GetFlags());
}

class CountingDocument : public CKVDocument {
 public:
  void RedrawViews() override { ++redraws; }
  void UpdateLayerPanels() override { ++panelUpdates; }
  int redraws = 0;
  int panelUpdates = 0;
};

// Finds a document only for a layer which that document holds, so a loose layer has none. The
// current document is a separate pointer, which lets a test make the owning document inactive.
class FakeApp : public KVAppServices {
 public:
  CKVDocument* FindLayerDocument(const CKVLayer& layer) override {
    return document && document->FindLayerIndex(&layer) >= 0 ? document : nullptr;
  }
  CKVDocument* GetCurrentDocument() override { return current; }
  CKVDocument* document = nullptr;
  CKVDocument* current = nullptr;
};

class LayerScriptTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ModelContext() = KVModelContext{};
    ModelContext().app = &app;
    app.document = &document;
    app.current = &document;
    document.Layers().push_back(
        std::make_unique<CKVLayer>(1, u"Base", KV_COLOR(), CKVLayer::kDefaultFlags));
    document.Layers().push_back(
        std::make_unique<CKVLayer>(2, u"Top", KV_COLOR(), CKVLayer::kDefaultFlags));
    // Layer 1 becomes the active one, which is why Current() returns the first layer and Other()
    // the second.
    document.SetActiveLayerId(1);
    // Opened so that a recorded command would have somewhere to go; the undo test relies on
    // finding this group empty.
    document.GetHistory().BeginGroup();
  }
  // Drops the pointers to this fixture's members before they are destroyed.
  void TearDown() override { ModelContext() = KVModelContext{}; }

  CKVLayer& Current() { return *document.Layers()[0]; }
  CKVLayer& Other() { return *document.Layers()[1]; }

  FakeApp app;
  CountingDocument document;
};

TEST_F(LayerScriptTest, TheCurrentLayerStaysVisibleAndUnlocked) {
  // Hiding or locking the active layer is refused without a redraw, while the same calls on the
  // other layer take effect.
  ScriptLayerSetVisible(Current(), 0);
  ScriptLayerSetLocked(Current(), 1);
  EXPECT_TRUE(Current().IsVisible());
  EXPECT_FALSE(Current().IsLocked());
  EXPECT_EQ(document.redraws, 0);
}

TEST_F(LayerScriptTest, WritesRedrawAndRefreshThePanelsWithoutUndo) {
  ScriptLayerSetVisible(Other(), 0);
  EXPECT_FALSE(ScriptLayerGetVisible(Other()));
  EXPECT_EQ(document.redraws, 1);
  EXPECT_EQ(document.panelUpdates, 1);
  ScriptLayerSetLocked(Other(), -7);  // any non-zero value is true
  EXPECT_TRUE(ScriptLayerGetLocked(Other()));
  ScriptLayerSetPrintable(Other(), 0);
  // The redraws so far come from visible and locked, one each; all three writes refreshed the
  // panels.
  EXPECT_EQ(document.redraws, 2);  // printable does not redraw
  EXPECT_EQ(document.panelUpdates, 3);
  ScriptLayerSetColored(Other(), 1);
  EXPECT_EQ(document.redraws, 3);
  ScriptLayerSetName(Other(), u"Renamed");
  EXPECT_EQ(ScriptLayerGetName(Other()), u"Renamed");
  EXPECT_EQ(document.panelUpdates, 5);
  // The getter returns the layer's own colour, not a copy, so writing to it changes the layer
  // directly.
  ScriptLayerGetColor(Other()).SetWord(0x100000FF);
  EXPECT_EQ(Other().GetColor().GetWord(), 0x100000FFu);
  EXPECT_EQ(ScriptLayerGetId(Other()), 2);
  EXPECT_TRUE(document.GetHistory().GetRecordingGroup()->empty());
}

TEST_F(LayerScriptTest, InactiveOrMissingDocuments) {
  app.current = nullptr;
  ScriptLayerSetVisible(Other(), 0);
  // The owning document redraws even when it is not current, but the panels are refreshed only for
  // the current one.
  EXPECT_EQ(document.redraws, 1);
  EXPECT_EQ(document.panelUpdates, 0);
  CKVLayer loose(9, u"", KV_COLOR(), CKVLayer::kDefaultFlags);
  ScriptLayerSetVisible(loose, 0);  // no document: the flag is still written
  EXPECT_FALSE(loose.IsVisible());
  // Without an application object no document can be looked up, and the flag is still written.
  ModelContext().app = nullptr;
  ScriptLayerSetColored(loose, 1);
  EXPECT_TRUE(loose.IsColored());
}

}  // namespace
