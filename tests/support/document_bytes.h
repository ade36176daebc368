// Whole native documents written to and read from memory, and a file host that records what a
// load or save would show the user.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "model/document/document.h"
#include "model/document_storage/document_file.h"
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

// Empty when the two byte strings are equal; otherwise where they first differ, with the bytes
// around that place, so that a failing comparison says which field moved.
inline std::string DescribeByteDifference(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
  size_t at = 0;
  while (at < a.size() && at < b.size() && a[at] == b[at]) ++at;
  if (at == a.size() && at == b.size()) return std::string();
  std::string text = "sizes " + std::to_string(a.size()) + " and " + std::to_string(b.size()) +
                     ", first difference at " + std::to_string(at) + ":";
  const size_t from = at > 24 ? at - 24 : 0;
  for (const auto* bytes : {&a, &b}) {
    text += "\n ";
    for (size_t i = from; i < at + 24 && i < bytes->size(); ++i) {
      char hex[4];
      std::snprintf(hex, sizeof hex, "%02x", (*bytes)[i]);
      text += (i == at ? "[" : " ") + std::string(hex);
    }
  }
  return text;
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
