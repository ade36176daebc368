// What the document classes keep once per process: the folders the last document and the last
// template were saved in, the format detected before an open, the document being read, the Save
// As question and the file host the program installs.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "documents/files/save_as_prompt.h"

class CKalvenDoc;
class CKalvenFileHost;
class CKVPrinterSettings;

struct KVDocumentsContext {
  KVDocumentsContext();
  ~KVDocumentsContext();

  std::filesystem::path lastSaveFolder;
  std::filesystem::path lastTemplateFolder;
  // A format flag detected before the manager was asked to open the file; 0 for none.
  int32_t pendingOpenFormat = 0;
  // The document whose file is being read (the login asks it); not owned.
  CKalvenDoc* openingDocument = nullptr;
  // Empty: Qt's own save dialog.
  KVSaveAsPrompt saveAsPrompt;
  std::unique_ptr<CKalvenFileHost> fileHost;
  bool formatFinderInstalled = false;
  // Where the document pane of the status bar gets its text while a file is written; the
  // program installs it with its main window.
  std::function<void(const std::u16string&)> showDocumentStatus;
  // The extension the Graphic File export proposes: the last chosen graphic format's.
  std::string graphicExportExtension = "jpeg";
  // The printer new layouts take (`GetCurrentPrinterSettings`); not owned, null for none.
  CKVPrinterSettings* currentPrinter = nullptr;
  // The transfer number the last document took; each new document takes the next.
  int32_t lastTransferId = 0;
  // How a text file is read and a text export written: outline (1) or flow data (2), as the
  // last Text Data command chose (kTextImportOutline, kTextImportFlowData).
  int32_t textFormatMode = 1;
  // Whether a text import asks for its options; clear while a script imports without dialogs.
  bool showImportDialogs = true;
};

KVDocumentsContext& DocumentsContext();
// A fresh context; a file host installed from the old one is taken out first.
void ResetDocumentsContext();
