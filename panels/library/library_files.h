// The application's libraries of masters: opening a library file (the file-open path hands
// library files here too), making a new library, saving it in the native or version-1 form,
// closing it (offering to save a changed one), and the Library menu's commands. The open
// libraries are owned here and listed, in the order they opened, in the application context's
// open-library list; the bars that show them plug in through KVLibraryBars.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "panels/library/library_bars.h"
#include "panels/library/library_host.h"

class CKVBinArch;
class CKVLibrary;
class CKVSCmdUI;
class QPoint;

// The format flags a library is saved as: the native kind and the version-1 kind.
inline constexpr int32_t kLibraryFormatNative = 0x4;
inline constexpr int32_t kLibraryFormatVersion1 = 0x40;

class CKVLibraryFiles {
 public:
  CKVLibraryFiles();
  // The libraries still open are closed without asking.
  ~CKVLibraryFiles();
  CKVLibraryFiles(const CKVLibraryFiles&) = delete;
  CKVLibraryFiles& operator=(const CKVLibraryFiles&) = delete;

  // Makes this the model's library host (saving, repainting, icons) until it goes.
  void InstallLibraryHost();
  // The bars that show the libraries (not owned); null puts the windowless stand-in back.
  void SetBars(KVLibraryBars* bars);
  KVLibraryBars& Bars() const { return *m_bars; }

  // An open library of that path or file name is shown instead of read again. A file that
  // cannot be opened or read is reported (with `reportErrors`) and opens nothing.
  CKVLibrary* OpenLibrary(const std::u16string& path, bool reportErrors, bool addToBar);
  // Reads the library from the archive at the file's start; a failure (reported with
  // `reportErrors`) leaves the library unusable. On success its path is the file's and it counts
  // as unchanged.
  bool LoadLibraryFile(CKVLibrary& library, CKVBinArch& archive, const std::u16string& path, bool reportErrors);
  bool AddLibraryToBar(CKVLibrary& library, bool newBar, const QPoint* position);
  // An empty library titled "Untitled <n>", shown in a bar; null when no bar takes it.
  CKVLibrary* NewLibrary();
  // `format` 0 keeps the library's own; a missing path or `saveAs` asks for one. With `askFirst`
  // the user may answer No (nothing saved, true) or Cancel (false).
  bool SaveLibrary(CKVLibrary& library, const std::u16string& path, bool askFirst, int32_t format, bool saveAs,
                   bool reportErrors);
  // `redrawList` repaints the bar's list; with `askToSave` a changed library is offered for
  // saving first, and Cancel keeps it open (false).
  bool CloseLibrary(CKVLibrary& library, bool redrawList, bool askToSave, bool keepCurrent);
  // Last to first; false at the first library that stays open.
  bool CloseAllLibraries(bool askToSave, bool keepCurrent);
  // The first open library whose path, or whose file name, is exactly the text.
  CKVLibrary* FindOpenLibrary(const std::u16string& text) const;
  CKVLibrary* GetCurrentLibrary() const { return m_bars->GetCurrentLibrary(); }
  // Whether the library was opened or made here and is still open.
  bool Owns(const CKVLibrary* library) const;
  // The open libraries, oldest first.
  std::vector<CKVLibrary*> OpenLibraries() const {
    std::vector<CKVLibrary*> libraries;
    for (const auto& library : m_libraries) libraries.push_back(library.get());
    return libraries;
  }

  // ---- the Library menu ----
  // Whether the command is taken here. Without bars only the commands whose effect the user
  // sees are (Open, and the file commands on a library the command line opened); the rest are
  // left to the program's answer that they are not available yet.
  bool HandlesCommand(uint32_t id) const;
  void OnCommand(uint32_t id);
  void OnUpdateCommand(uint32_t id, CKVSCmdUI& ui) const;

 private:
  void OpenLibraryWithDialog();
  void ShowLibraryProperties();
  void ShowItemProperties();
  void RemoveSelectedItem();
  // The clipboard's objects become a new master of the current library unless the clipboard says
  // they must not go into a library.
  void PasteItem();
  bool CanPasteItem() const;
  // The selected item's icon from a picture file the user chooses.
  void ChangeItemIcon();
  // Closes the library's file and frees it.
  void Forget(CKVLibrary& library);
  // Asks for the path and format to save as; false on Cancel.
  bool AskSavePath(CKVLibrary& library, std::u16string& path, int32_t& format);

  KVAppLibraryHost m_host{*this};
  KVWindowlessLibraryBars m_windowless;
  KVLibraryBars* m_bars = &m_windowless;  // not owned
  std::vector<std::unique_ptr<CKVLibrary>> m_libraries;
  // Where Open Library starts; the libraries folder at first.
  std::u16string m_lastLibraryFolder;
};
