// What a document search needs of the program around it: the documents open in windows, and
// opening a file in a window when a match in it is to be shown. Reading a file without a window
// needs nothing of the program.
#pragma once

#include <memory>
#include <string>

class CKVDocument;

class KVSearchDocuments {
 public:
  virtual ~KVSearchDocuments() = default;

  // The open document whose title (`byTitle`) or whose path is the text; null when none is.
  virtual CKVDocument* FindOpen(const std::u16string& text, bool byTitle) = 0;
  // The title a document without a file is known by.
  virtual std::u16string TitleOf(CKVDocument& document) = 0;
  // Opens the file in a window of its own; null when it did not open.
  virtual CKVDocument* OpenWithWindow(const std::u16string& path) = 0;
  // The file read without a window, native or version-1; null when it cannot be read. No message
  // is shown: a search skips what it cannot read.
  virtual std::unique_ptr<CKVDocument> Load(const std::u16string& path);
};

// A search outside the program's windows: nothing is open, nothing opens.
class KVDetachedSearchDocuments : public KVSearchDocuments {
 public:
  CKVDocument* FindOpen(const std::u16string&, bool) override { return nullptr; }
  std::u16string TitleOf(CKVDocument&) override { return {}; }
  CKVDocument* OpenWithWindow(const std::u16string&) override { return nullptr; }
};

// The running program's documents: its document manager's open documents and its opener.
class KVAppSearchDocuments : public KVSearchDocuments {
 public:
  CKVDocument* FindOpen(const std::u16string& text, bool byTitle) override;
  std::u16string TitleOf(CKVDocument& document) override;
  CKVDocument* OpenWithWindow(const std::u16string& path) override;
};
