// The one call by which a document reads a native XML file. Everything the document does around
// the read (new drawing, title, messages) is on its side; the reading itself is the XML reader's.
#pragma once

#include <filesystem>
#include <string>

class CKVDocument;

struct KVXmlOpenResult {
  bool read = false;
  std::u16string errorText;  // why the file was not read, with its cause
  std::u16string warnings;   // what the read met, one a line with its place; empty when nothing
  bool showWarnings = false; // the user wants the messages dialog and there is something in it
};

// Reads the file into the (new, empty) model with the application's XML preferences; every
// warning and a failure also go to the program's log.
KVXmlOpenResult ReadXmlDocumentFile(CKVDocument& model, const std::filesystem::path& path);
