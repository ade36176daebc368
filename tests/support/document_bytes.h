// Whole native documents written to and read from memory, and a file host that records what a
// load or save would show the user.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "model/document.h"
#include "model/document_file.h"
#include "storage/bin_arch.h"

// The bytes of the document saved as a native file.
inline std::vector<uint8_t> SaveDocumentToBytes(CKVDocument& document) {
  CKVBinArch archive;
  EXPECT_TRUE(archive.ConstructOnMemory(nullptr, 0, kArchiveStore, &document));
  EXPECT_TRUE(WriteNativeDocument(archive, document));
  const uint8_t* block = nullptr;
  int64_t size = 0;
  EXPECT_TRUE(archive.GetMemoryBuffer(&block, &size));
  std::vector<uint8_t> bytes(block, block + size);
  archive.Close();
  return bytes;
}

// Reads the bytes into the document as the main document's read does.
inline bool LoadDocumentFromBytes(const std::vector<uint8_t>& bytes, CKVDocument& document) {
  CKVBinArch archive;
  EXPECT_TRUE(archive.ConstructOnMemory(bytes.data(), static_cast<int64_t>(bytes.size()),
                                        kArchiveLoad, &document));
  return ReadNativeDocument(archive, document);
}

class RecordingFileHost : public KVDocumentFileHost {
 public:
  RecordingFileHost() { SetDocumentFileHost(this); }
  ~RecordingFileHost() override { SetDocumentFileHost(nullptr); }
  RecordingFileHost(const RecordingFileHost&) = delete;
  RecordingFileHost& operator=(const RecordingFileHost&) = delete;

  void ShowMessage(const std::u16string& text) override { messages.push_back(text); }
  bool GetSaveViewsSetting() override { return saveViews; }
  std::vector<KVViewState> CollectViewStates(CKVDocument&) override { return views; }
  void ApplyViewStates(CKVDocument&, const std::vector<KVViewState>& states) override {
    applied = states;
  }
  bool LoginToProtectedDocument(const CKVSAModule&) override { return acceptLogin; }

  std::vector<std::u16string> messages;
  bool saveViews = false;
  bool acceptLogin = false;
  std::vector<KVViewState> views;
  std::vector<KVViewState> applied;
};
