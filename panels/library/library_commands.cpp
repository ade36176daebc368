// The Library menu: new, open, close, save, properties, the content's view modes, the selected
// item's properties and removal, and showing the bars.
#include <array>

#include "dialogs/base/dialog_ids.h"
#include "dialogs/base/file_dialog_window.h"
#include "dialogs/library/library_properties_dialog.h"
#include "formats/formats_context.h"
#include "model/base/path_helpers.h"
#include "model/document/containers/library.h"
#include "panels/holders/dp_holder_window.h"
#include "panels/library/lib_content_window.h"
#include "panels/library/lib_item_transfer.h"
#include "panels/library/library_files.h"
#include "panels/library/library_item_icon.h"
#include "shell/app_context.h"
#include "shell/application.h"
#include "shell/clipboard/clipboard_formats.h"
#include "shell/clipboard/kv_clipboard.h"
#include "shell/files/file_dialog_filters.h"
#include "shell/files/import_file_dialog.h"
#include "toolkit/command_window.h"
#include "toolkit/commands/command_ids.h"

namespace {

// The item clipboard commands and the item icon go through the bars' content windows.
constexpr std::array<uint32_t, 17> kLibraryCommands = {
    kCommandLibraryNew,        kCommandLibraryOpen,         kCommandLibraryClose,
    kCommandLibraryCloseAll,   kCommandLibrarySave,         kCommandLibrarySaveAs,
    kCommandLibraryProperties, kCommandLibraryViewIcons,    kCommandLibraryViewIconsAndText,
    kCommandLibraryViewText,   kCommandLibraryObjectRemove, kCommandLibraryObjectProperties,
    kCommandShowLibraryWindow, kCommandLibraryObjectChangeIcon, kCommandLibraryObjectCopy,
    kCommandLibraryObjectCut,  kCommandLibraryObjectPaste,
};

// The picture kinds an item's icon is read from, and the combined entry the dialog opens on.
constexpr uint32_t kItemIconRows = kFormatRaster | kFormatMetafile | kFormatPict | kFormatEps | kFileDialogAllSupported;

// The content view mode each view command sets.
int32_t ViewModeOf(uint32_t id) {
  switch (id) {
    case kCommandLibraryViewIconsAndText:
      return 1;
    case kCommandLibraryViewText:
      return 2;
    // Callers pass only the three view commands, so this case stands for the icons.
    default:
      return 0;
  }
}

// Empty when there is no application or the preference gives nothing; the open dialog then gets no
// starting folder from here.
std::u16string LibrariesFolder() {
  std::u16string folder;
  if (CKVApplication* application = AppContext().application) {
    CKVApplication::MakeAbsolutePath(folder, application->GetPreferences().m_librariesFolder);
  }
  return folder;
}

}  // namespace

bool CKVLibraryFiles::HandlesCommand(uint32_t id) const {
  bool listed = false;
  for (uint32_t command : kLibraryCommands) listed = listed || command == id;
  if (!listed) return false;
  if (m_bars != &m_windowless) return true;
  switch (id) {
    case kCommandLibraryOpen:
      return true;
    case kCommandLibraryClose:
    case kCommandLibraryCloseAll:
    case kCommandLibrarySave:
    case kCommandLibrarySaveAs:
    case kCommandLibraryProperties:
      return GetCurrentLibrary() != nullptr;
    default:
      // A new library, the content's view and its items need a bar to be seen in.
      return false;
  }
}

void CKVLibraryFiles::OnUpdateCommand(uint32_t id, CKVSCmdUI& ui) const {
  CKVLibrary* current = GetCurrentLibrary();
  switch (id) {
    case kCommandLibraryNew:
    case kCommandLibraryOpen:
    case kCommandLibrarySaveAs:
      ui.Enable(true);
      return;
    case kCommandLibraryClose:
    case kCommandLibraryCloseAll:
    case kCommandLibraryProperties:
      ui.Enable(current != nullptr);
      return;
    case kCommandLibrarySave:
      ui.Enable(current != nullptr && current->IsModified());
      return;
    case kCommandLibraryViewIcons:
    case kCommandLibraryViewIconsAndText:
    case kCommandLibraryViewText:
      ui.Enable(current != nullptr);
      // The conditional operator binds last, so the check is set only when there is a current
      // library and its mode matches; a null library is not dereferenced.
      ui.SetCheck(current != nullptr && m_bars->GetContentViewMode(*current) == ViewModeOf(id) ? 1 : 0);
      return;
    case kCommandLibraryObjectRemove:
    case kCommandLibraryObjectProperties:
    case kCommandLibraryObjectChangeIcon:
    case kCommandLibraryObjectCopy:
    case kCommandLibraryObjectCut:
      ui.Enable(m_bars->GetSelectedItem() != nullptr);
      return;
    case kCommandLibraryObjectPaste:
      // The clipboard is opened only when there is a library to paste into.
      ui.Enable(current != nullptr && CanPasteItem());
      return;
    case kCommandShowLibraryWindow:
      ui.Enable(m_bars->HasBars());
      return;
    default:
      return;
  }
}

void CKVLibraryFiles::OnCommand(uint32_t id) {
  // May be null. The cases below test it again or call methods that do, so they do not rely on the
  // menu having been updated first.
  CKVLibrary* current = GetCurrentLibrary();
  switch (id) {
    case kCommandLibraryNew:
      NewLibrary();
      return;
    case kCommandLibraryOpen:
      OpenLibraryWithDialog();
      return;
    case kCommandLibraryClose:
      if (current != nullptr) CloseLibrary(*current, true, true, false);
      return;
    case kCommandLibraryCloseAll:
      if (current != nullptr) CloseAllLibraries(true, false);
      return;
    case kCommandLibrarySave:
    case kCommandLibrarySaveAs:
      // Both commands start from the library's present path; only the fifth argument tells them
      // apart.
      if (current != nullptr) SaveLibrary(*current, current->GetPathName(), false, 0, id == kCommandLibrarySaveAs, true);
      return;
    case kCommandLibraryProperties:
      ShowLibraryProperties();
      return;
    case kCommandLibraryViewIcons:
    case kCommandLibraryViewIconsAndText:
    case kCommandLibraryViewText:
      // Choosing the view already in use leaves the bar untouched.
      if (current != nullptr && m_bars->GetContentViewMode(*current) != ViewModeOf(id))
        m_bars->SetContentViewMode(*current, ViewModeOf(id));
      return;
    case kCommandLibraryObjectRemove:
      RemoveSelectedItem();
      return;
    case kCommandLibraryObjectProperties:
      ShowItemProperties();
      return;
    case kCommandLibraryObjectChangeIcon:
      ChangeItemIcon();
      return;
    case kCommandLibraryObjectCopy:
      CLibContentWindow::TransferLibraryItem(current, m_bars->GetSelectedItem(), false);
      return;
    case kCommandLibraryObjectCut:
      // The item goes only once it is on the clipboard.
      if (CLibContentWindow::TransferLibraryItem(current, m_bars->GetSelectedItem(), false)) RemoveSelectedItem();
      return;
    case kCommandLibraryObjectPaste:
      PasteItem();
      return;
    case kCommandShowLibraryWindow:
      m_bars->ToggleBarsShown();
      return;
    default:
      return;
  }
}

void CKVLibraryFiles::OpenLibraryWithDialog() {
  // The preferences folder serves only until a folder is remembered. After that the dialog opens
  // where the last choice was made.
  if (m_lastLibraryFolder.empty()) m_lastLibraryFolder = LibrariesFolder();
  // The registry has to be filled before the dialog is constructed from it.
  BuildFormatRegistry();
  CImportFileDialog dialog(FormatsContext().registry, kLibraryFormatNative, kLibraryFormatNative, true,
                           u"Open Library", false, "kvl");
  if (!m_lastLibraryFolder.empty()) SetFileDialogInitialDir(dialog, m_lastLibraryFolder);
  if (dialog.DoModal() != kIdOk) return;
  const std::vector<std::u16string> paths = dialog.GetPathNames();
  CKVApplication* application = AppContext().application;
  for (size_t i = 0; i < paths.size(); ++i) {
    // The file-open path decides what the file is, as for a file named on the command line.
    if (application != nullptr) {
      application->OpenDocument(paths[i]);
    } else {
      OpenLibrary(paths[i], true, true);
    }
    // With several files chosen, the first one's folder is remembered, whether or not the file
    // could be opened.
    if (i == 0) m_lastLibraryFolder = GetPathFolder(paths[i]);
  }
}

void CKVLibraryFiles::ShowLibraryProperties() {
  CKVLibrary* current = GetCurrentLibrary();
  if (current == nullptr) return;
  CKVLibPropDlg dialog(current, m_bars->GetBarWindow(*current));
  // OK marks the library modified even when no field was changed, and repaints the list. The
  // masters are repainted after Cancel as well.
  if (dialog.DoModal() == kIdOk) {
    m_bars->RedrawList(*current);
    current->SetModified(true);
  }
  m_bars->RedrawContent(*current);
}

void CKVLibraryFiles::ShowItemProperties() {
  CKVLibrary* current = GetCurrentLibrary();
  CKVMasterObject* master = m_bars->GetSelectedItem();
  if (current == nullptr || master == nullptr) return;
  CKVLibItemDlg dialog(master, m_bars->GetBarWindow(*current));
  // Unlike the library's properties, Cancel here repaints nothing.
  if (dialog.DoModal() == kIdOk) {
    current->SetModified(true);
    m_bars->RedrawContent(*current);
  }
}

void CKVLibraryFiles::RemoveSelectedItem() {
  CKVLibrary* current = GetCurrentLibrary();
  CKVMasterObject* master = m_bars->GetSelectedItem();
  if (current == nullptr || master == nullptr) return;
  // Taken before the removal, since the place is needed afterwards to choose the next selection. A
  // negative index means the selected master is not in the current library, and nothing is
  // removed.
  const int32_t index = current->IndexOfMaster(master);
  if (index < 0) return;
  // Cleared before the master is removed, so the bar does not keep a pointer to a master that has
  // left the library.
  m_bars->SetSelectedItem(nullptr);
  current->RemoveMaster(master);
  current->SetModified(true);
  // The master now at its place is selected, the one before when it was the last.
  const int32_t count = current->GetMasterCount();
  // Of four masters, removing index 1 leaves three and selects the new index 1; removing index 3
  // fails the test against the count of 3 and selects index 2. Removing the only one leaves
  // nothing selected.
  m_bars->SetSelectedItem(count == 0 ? nullptr : current->GetMaster(index < count ? index : count - 1));
  m_bars->RedrawContent(*current);
}

namespace {

// The clipboard's transfer blocks; false when the clipboard cannot be opened.
bool ReadClipboardBlocks(KVDroppedObjects& blocks) {
  CKVClipboard clipboard;
  if (!clipboard.Open()) return false;
  // The results of the three reads are not looked at, so true means only that the clipboard was
  // opened; a block may still be empty.
  clipboard.GetBytes(kClipFormatDragInfo, blocks.descriptor);
  clipboard.GetBytes(kClipFormatObject, blocks.objects);
  clipboard.GetBytes(kClipFormatObjectIcon, blocks.icon);
  // Closed as soon as the bytes are copied, since other programs cannot use the clipboard while it
  // is held open.
  clipboard.Close();
  return true;
}

// A descriptor that says its data must not go into a library.
bool NotForLibraries(const std::vector<uint8_t>& descriptor) {
  KVDragInfo info;
  int32_t flags = 0;
  // The flag counts only when the descriptor could be read. One that is missing or unreadable
  // forbids nothing, so the paste is let through to the bar.
  return ReadDroppedDragInfo(descriptor, info, flags) && (flags & kDragFlagNotForLibraries) != 0;
}

}  // namespace

// Runs whenever the Paste command is updated, so it fetches just the descriptor and not the
// objects or the icon. True therefore does not promise that a master can be made from the
// contents.
bool CKVLibraryFiles::CanPasteItem() const {
  CKVClipboard clipboard;
  if (!clipboard.Open()) return false;
  std::vector<uint8_t> descriptor;
  clipboard.GetBytes(kClipFormatDragInfo, descriptor);
  clipboard.Close();
  return !NotForLibraries(descriptor);
}

void CKVLibraryFiles::PasteItem() {
  CKVLibrary* current = GetCurrentLibrary();
  KVDroppedObjects blocks;
  // The descriptor is checked again because the clipboard may have changed since the menu was
  // updated. The order matters: the blocks are read only when there is a library, and the flag is
  // tested only once they are read.
  if (current == nullptr || !ReadClipboardBlocks(blocks) || NotForLibraries(blocks.descriptor)) return;
  m_bars->AddMasterFromTransfer(*current, blocks);
}

void CKVLibraryFiles::ChangeItemIcon() {
  CKVLibrary* current = GetCurrentLibrary();
  CKVMasterObject* master = m_bars->GetSelectedItem();
  if (current == nullptr || master == nullptr) return;
  BuildFormatRegistry();
  // Opens on the combined entry for all the picture kinds. A single path is taken from it, where
  // opening libraries accepts several.
  CImportFileDialog dialog(FormatsContext().registry, kItemIconRows, kFileDialogAllSupported, false, u"Item Icon", true,
                           "");
  if (dialog.DoModal() != kIdOk) return;
  // A file without pixels changes nothing.
  if (!SetMasterIconFromPicture(*master, dialog.GetPathName())) return;
  // Reached only after the icon was really replaced, so Cancel or an unusable picture leaves the
  // library unmodified.
  current->SetModified(true);
  m_bars->RedrawContent(*current);
}
