// The print setup's backgrounds flag in the native file: it travels with the document, files
// written before it read as off, and a reader that stops at the layout flag still finds what
// follows the print setup.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "model/document/doc_props.h"
#include "model/document/document.h"
#include "storage/bin_arch.h"
#include "tests/support/document_bytes.h"

namespace {

// EarlierPrintSetup writes this tag by hand, so it has to equal the one CKVDocProps uses for its
// print setup.
constexpr uint8_t kPrintSetupTag = 131;
// Lies outside 130 to 132, the tags the property sections use here, so a reader that finds it has
// got past them.
constexpr uint8_t kFollowingTag = 200;
constexpr int32_t kFollowingValue = 4711;

// Copies the bytes out before Close, so the result does not hang on the archive's own buffer. The
// checks are EXPECT ones because a gtest ASSERT can only stand in a function that returns void.
std::vector<uint8_t> TakeBytes(CKVBinArch& store) {
  const uint8_t* block = nullptr;
  int64_t size = 0;
  EXPECT_TRUE(store.GetMemoryBuffer(&block, &size));
  std::vector<uint8_t> bytes(block, block + size);
  EXPECT_TRUE(store.Close());
  return bytes;
}

void WriteFollowingSection(CKVBinArch& store) {
  store.BeginSection(kFollowingTag);
  store.WriteInt32(kFollowingValue);
  store.EndSection();
}

// The print setup as files stored it before the flag: up to the layout flag.
std::vector<uint8_t> EarlierPrintSetup() {
  CKVBinArch store;
  EXPECT_TRUE(store.ConstructOnMemory(nullptr, 0, kArchiveStore, nullptr));
  store.BeginSection(kPrintSetupTag);
  store.WriteUInt8(1);
  store.WriteInt32(0);
  store.WriteInt32(1);
  // The zoom of 80.0 here and the 4 two writes further on are the values the load test looks for,
  // as zoom and justification.
  store.WriteDouble(80.0);
  store.WriteInt32(1);
  store.WriteInt32(4);
  store.WriteInt32(1);
  store.WriteInt32(2100);
  store.WriteInt32(2970);
  // The layout flag is the last byte: the section closes with nothing stored where the backgrounds
  // flag would follow.
  store.WriteUInt8(0);
  store.EndSection();
  WriteFollowingSection(store);
  return TakeBytes(store);
}

std::vector<uint8_t> StoredProps(CKVDocProps& props) {
  CKVBinArch store;
  EXPECT_TRUE(store.ConstructOnMemory(nullptr, 0, kArchiveStore, nullptr));
  props.Serialize(store);
  WriteFollowingSection(store);
  return TakeBytes(store);
}

}  // namespace

TEST(PrintSetupStorage, TheBackgroundsFlagTravelsWithTheDocument) {
  for (const bool separately : {true, false}) {
    SCOPED_TRACE(separately);
    CKVDocument document;
    document.InitNewDocument();
    document.GetDocProps().GetPrintLayout().backgroundsSeparately = separately ? 1 : 0;
    document.GetDocProps().GetPrintLayout().zoom = 80.0;
    CKVDocument loaded;
    // Starts from the opposite value, so the check fails if loading leaves the field alone.
    loaded.GetDocProps().GetPrintLayout().backgroundsSeparately = separately ? 0 : 1;
    ASSERT_TRUE(LoadDocumentFromBytes(SaveDocumentToBytes(document), loaded));
    EXPECT_EQ(loaded.GetDocProps().GetPrintLayout().backgroundsSeparately, separately ? 1 : 0);
    EXPECT_EQ(loaded.GetDocProps().GetPrintLayout().zoom, 80.0);
  }
}

TEST(PrintSetupStorage, AnEarlierFileReadsTheFlagAsOffAndKeepsItsOtherValues) {
  const std::vector<uint8_t> bytes = EarlierPrintSetup();
  CKVDocProps props;
  // Set beforehand, so the 0 expected below has to come from the load resetting it.
  props.GetPrintLayout().backgroundsSeparately = 1;
  CKVBinArch load;
  ASSERT_TRUE(load.ConstructOnMemory(bytes.data(), static_cast<int64_t>(bytes.size()), kArchiveLoad, nullptr));
  props.Serialize(load);
  EXPECT_EQ(props.GetPrintLayout().backgroundsSeparately, 0);
  EXPECT_EQ(props.GetPrintLayout().zoom, 80.0);
  EXPECT_EQ(props.GetPrintLayout().justification, 4);
  ASSERT_TRUE(load.BeginSection(kFollowingTag));
  int32_t following = 0;
  load.ReadInt32(following);
  EXPECT_EQ(following, kFollowingValue);
  load.EndSection();
  EXPECT_EQ(load.GetErrorFlags(), 0);
}

TEST(PrintSetupStorage, AReaderThatStopsAtTheLayoutFlagSkipsTheNewField) {
  CKVDocProps props;
  props.GetPrintLayout().backgroundsSeparately = 1;
  // Non-zero, because the local layoutFlag below starts at 0 and would otherwise pass without
  // being read.
  props.GetPrintLayout().layoutFlag = 1;
  const std::vector<uint8_t> bytes = StoredProps(props);
  CKVBinArch load;
  ASSERT_TRUE(load.ConstructOnMemory(bytes.data(), static_cast<int64_t>(bytes.size()), kArchiveLoad, nullptr));
  // The two sections before are passed over whole, as a reader may.
  for (const uint8_t tag : {uint8_t{130}, uint8_t{132}}) {
    ASSERT_TRUE(load.BeginSection(tag));
    load.EndSection();
  }
  ASSERT_TRUE(load.BeginSection(kPrintSetupTag));
  uint8_t usePlacing = 0;
  load.ReadUInt8(usePlacing);
  int32_t whole = 0;
  // The integers share one variable because only the position counts: one byte, two integers, a
  // double and five integers lead to the layout flag.
  for (int i = 0; i < 2; ++i) load.ReadInt32(whole);
  double zoom = 0.0;
  load.ReadDouble(zoom);
  for (int i = 0; i < 5; ++i) load.ReadInt32(whole);
  uint8_t layoutFlag = 0;
  load.ReadUInt8(layoutFlag);
  EXPECT_EQ(layoutFlag, 1);
  // The backgrounds flag is still unread here; ending the section has to step over it for the next
  // BeginSection to succeed.
  load.EndSection();
  ASSERT_TRUE(load.BeginSection(kFollowingTag));
  int32_t following = 0;
  load.ReadInt32(following);
  EXPECT_EQ(following, kFollowingValue);
  load.EndSection();
  EXPECT_EQ(load.GetErrorFlags(), 0);
}
