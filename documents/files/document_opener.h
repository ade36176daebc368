// The application's way of getting documents in: every open (File Open, the recent files, the
// command line, other programs' requests, scripts, imports) finds the file, detects its format
// from its content and hands it to the template of that format; New starts from the default
// template when the preferences say so.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "app/startup/document_opening.h"

class CKVApplication;
class CKVDocManager;

// The native drawing an import of the file becomes: its name with the extension after the last
// dot replaced, or one appended ("plan.text" gives "plan.kvd", "README" "README.kvd").
std::filesystem::path NativePathOfImport(const std::filesystem::path& source);

// The formats an open of a named file admits: every registered kind except the all-native
// filter row, scripts and palettes.
inline constexpr uint32_t kOpenableFormats = 0xB7FCFF;
// File Open's rows: the native kinds but scripts, pictures, DXF, XML, text, PowerPoint, Visio
// XML and "All Supported Files"; it opens on the all-native row.
inline constexpr uint32_t kFileOpenRows = 0x40873DFF;
inline constexpr uint32_t kGraphicImportRows = 0x40003C00;
// How the next text import reads its file.
inline constexpr int32_t kTextImportOutline = 1;
inline constexpr int32_t kTextImportFlowData = 2;
// Told when the file that opened is not the one asked for (a stored path that moved); the first
// %s is the path asked for, the second the file opened.
inline constexpr char16_t kOpenedInsteadMessage[] = u"%s was not found.\nThe file %s was opened in its place.";

// What an open produced: the detected format flag and the document (null for a library or a
// workspace, and when nothing opened).
struct KVOpenResult {
  int32_t format = 0;
  CBaseDocument* document = nullptr;
};

class CKalvenDocOpener : public CKVDocumentOpening {
 public:
  CKalvenDocOpener(CKVDocManager& manager, CKVApplication& application);

  CBaseDocument* OpenDocumentFile(const std::u16string& path, bool reportFailure) override;
  bool OnCommand(uint32_t id) override;
  bool HandlesCommand(uint32_t id) const override;
  CKVDocument* ImportFile(const std::u16string& path, int32_t typeId, bool ask) override;

  // Opens the file when its format is among the mask: libraries and workspaces in their own
  // windows, anything else through the document templates. A file of another kind (an import)
  // becomes an unsaved native document named after it. False when nothing opened.
  bool OpenFileByFormat(const std::filesystem::path& path, uint32_t mask, KVOpenResult& result);

  // File New: a blank drawing, or a new untitled drawing from the default template when the
  // preferences ask for one. A template that is not found is reported once, with the path it was
  // looked for at; later New commands give a blank drawing without asking again.
  CBaseDocument* NewDocument();
  // File Open: the open dialog over the native rows, every chosen file opened in turn.
  void FileOpen();
  // An import dialog over the rows of the mask; every chosen file opened in turn.
  void ImportWithDialog(uint32_t mask, uint32_t preferredFlag);
  // The text import in the mode: only files whose name ends exactly in ".txt" are opened.
  void ImportText(int32_t mode);

  const std::u16string& GetLastOpenFolder() const { return m_lastOpenFolder; }
  int32_t GetTextImportMode() const;
  // The default template file, found through the application's folders with the templates
  // folder first; empty when there is none.
  std::u16string FindDefaultTemplate() const;
  // Where the default template is looked for first: the templates folder and the file's name.
  std::u16string DefaultTemplatePath() const;

 private:
  // Whether a template reads files of the format (kinds not built yet have none).
  bool HasTemplateFor(int32_t format) const;

  CKVDocManager& m_manager;
  CKVApplication& m_application;
  // The format the next open reads the file in; 0 detects it from the content.
  int32_t m_pendingFormat = 0;
  bool m_detectFormat = true;
  std::u16string m_lastOpenFolder;
  // Whether the last open reached a document reader (which reports its own failures).
  bool m_readerTried = false;
  // The missing template last reported, so that it is reported only once.
  std::u16string m_reportedMissingTemplate;
};
