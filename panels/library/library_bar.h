// A dockable, resizable bar showing one or more open libraries: their list at the top and the
// masters of the bar's current library below. Any number of bars exist; at most one library of
// the whole program is the current library, and the master selected in the bar holding it is the
// one the library-item commands and the drawing view use. The bar answers the script WINDOW
// interface as a library window.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "model/document/containers/library.h"
#include "panels/holders/drag_bar.h"
#include "shell/script/script_window.h"

class CLibContentWindow;
class CLibListWindow;
class CKVMasterObject;

inline constexpr SIZE kLibraryBarDefaultSize{200, 200};
inline constexpr SIZE kLibraryBarModeMinimum{150, 150};
// A docked bar on the left side with a gripper.
inline constexpr uint32_t kLibraryBarStyle = 0x40001400;
// The list takes at most this many rows.
inline constexpr int kLibraryListMaxRows = 12;

class CLibraryBar : public CDragBar, public CKVWindow {
 public:
  explicit CLibraryBar(QWidget* parent = nullptr);
  ~CLibraryBar() override;

  CLibListWindow& ListWindow() { return *m_list; }
  CLibContentWindow& ContentWindow() { return *m_content; }
  const CKVLibList& Libraries() const { return m_libraries; }
  bool HoldsLibrary(const CKVLibrary* library) const { return m_libraries.IndexOf(library) >= 0; }
  CKVLibrary* GetCurLibrary() const { return m_current; }
  CKVMasterObject* GetSelectedItem() const { return m_selected; }

  void AppendLibrary(CKVLibrary* library);
  // Right after `after`, at the end when it is null or not in the bar; shows the bar.
  void InsertLibrary(CKVLibrary* library, const CKVLibrary* after);
  // False when the bar does not hold it. An emptied docked bar hides.
  bool RemoveLibrary(CKVLibrary* library);
  void SelectLibrary(CKVLibrary* library, bool makeCurrent);
  // Appends the master to the current library; null when the bar has none.
  CKVMasterObject* AddMaster(std::unique_ptr<CKVMasterObject> master);
  void SetSelectedItem(CKVMasterObject* master);
  void RedrawList();
  void RedrawContent();
  // 0 icons, 1 icons and text, 2 text.
  void SetContentViewMode(int32_t mode);
  int32_t GetContentViewMode() const;

  // The list's height for a client height and a number of libraries: half the height in whole
  // rows, at most twelve, no more than the libraries, leaving the masters a cell's height.
  static int ListHeightFor(int clientHeight, int libraryCount);
  // Places the list and the content window in the client area.
  void RecalcLayout();
  void OnClientSizeChanged() override;
  // The caption's close button closes the bar's libraries (which may ask to save); the emptied
  // bar goes at the next idle pass, so the button itself never hides it.
  bool CanHide() const override;
  // Closes the bar's libraries first to last; false at the first that stays open.
  bool CloseLibraries();

  // ---- the script WINDOW interface ----
  int32_t GetId() override;
  int16_t GetType() override { return kWindowKindLibraryPanel; }
  int32_t GetState() override;
  int32_t GetLeft() override;
  int32_t GetTop() override;
  int32_t GetWidth() override;
  int32_t GetHeight() override;
  CKVPaint* GetShape() override;
  CKVLibrary* GetLibrary() override { return m_current; }
  int32_t GetLibraryCount() override { return m_libraries.GetCount(); }
  CKVLibrary* GetLibraryAt(int32_t index) override;
  CKVLibrary* GetLibraryByName(const std::u16string& name) override;
  int32_t FindLibrary(CKVLibrary* library) override;
  bool SelectById(int32_t id) override;
  bool DeselectById(int32_t id) override;
  bool DeselectAll() override;
  int32_t GetSelectionCount() override { return m_selected != nullptr ? 1 : 0; }
  void SetWindowRect(int32_t left, int32_t top, int32_t width, int32_t height) override;
  void Minimize() override;
  void Maximize() override;
  void Restore() override;

 protected:
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  // Hides the bar once the events queued now have run.
  void HideLater();

  CLibListWindow* m_list;        // owned through the widget tree
  CLibContentWindow* m_content;  // owned through the widget tree
  CKVLibList m_libraries;
  CKVLibrary* m_current = nullptr;
  CKVMasterObject* m_selected = nullptr;
};

// Every live library bar, oldest first.
std::vector<CLibraryBar*>& LibraryBarList();
// The program's current library; null when none. Changed through SetCurrentLibrary only.
CKVLibrary*& CurrentLibrary();
// The bar whose libraries hold the library; null when none or for a null library.
CLibraryBar* FindLibraryBar(const CKVLibrary* library);
// The master selected in the bar of the current library; null when none.
CKVMasterObject* GetSelectedLibraryItem();
// Makes a library a bar holds the program's current one and repaints the lists concerned.
void SetCurrentLibrary(CKVLibrary* library);
bool IsWindowShown(const CLibraryBar* bar);
// The open library with that transfer id (LibraryTransferId); null when none.
CKVLibrary* FindOpenLibraryById(int32_t id);
// The idle pass: bars that hold no library go.
void DestroyEmptyLibraryBars();
