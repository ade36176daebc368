// The one call by which a document reads a native XML file. Everything the document does around
// the read (new drawing, title, messages) is on its side; the reading itself is the XML reader's.
#pragma once

#include <filesystem>
#include <string>

class CKVDocument;

struct KVXmlOpenResult {
  bool read = false;
  std::u16string errorText;  // why the file was not read, with its cause
  std::u16string warnings;   // what the read had to change or leave out; empty when nothing
};

// Reads the file into the (new, empty) model.
KVXmlOpenResult ReadXmlDocumentFile(CKVDocument& model, const std::filesystem::path& path);
