// What shows the open libraries to the user: the library bars, which live above the application's
// library operations and plug in here. Until bars are installed a windowless stand-in holds the
// libraries as one bar would, so libraries open, save and close all the same.
#pragma once

#include <cstdint>
#include <vector>

class CKVLibrary;
class CKVMasterObject;
class QPoint;
class QWidget;
struct KVDroppedObjects;

class KVLibraryBars {
 public:
  virtual ~KVLibraryBars() = default;
  // Shows the library in a bar (a new one when wanted, floated at the screen position when
  // given) and makes it the current library. False when no bar could be made for it.
  virtual bool AddLibrary(CKVLibrary& library, bool newBar, const QPoint* position) = 0;
  virtual bool HoldsLibrary(const CKVLibrary& library) const = 0;
  // Takes the library out of its bar; unless `keepCurrent`, another shown library becomes the
  // current one when the removed one was.
  virtual void RemoveLibrary(CKVLibrary& library, bool keepCurrent) = 0;
  virtual CKVLibrary* GetCurrentLibrary() const = 0;
  // Selects the library in its bar and shows the bar when it is hidden.
  virtual void ShowLibrary(CKVLibrary& library) = 0;
  // The master selected in the bar of the current library; null when none.
  virtual CKVMasterObject* GetSelectedItem() const = 0;
  virtual void SetSelectedItem(CKVMasterObject* master) = 0;
  virtual void RedrawList(CKVLibrary& library) = 0;
  virtual void RedrawContent(CKVLibrary& library) = 0;
  // 0 icons, 1 icons and text, 2 text: how the bar holding the library shows its masters.
  virtual int32_t GetContentViewMode(const CKVLibrary& library) const = 0;
  virtual void SetContentViewMode(CKVLibrary& library, int32_t mode) = 0;
  // Whether any bar was made; the Show Libraries command toggles their visibility.
  virtual bool HasBars() const = 0;
  virtual void ToggleBarsShown() = 0;
  // The window a dialog about the library opens over; null for the main window.
  virtual QWidget* GetBarWindow(CKVLibrary& library) = 0;
  // The transfer blocks (from the clipboard) become a new master at the end of the library, as
  // a drop with the copy key held makes one, and it is selected; false when no bar holds the
  // library.
  virtual bool AddMasterFromTransfer(CKVLibrary& library, const KVDroppedObjects& blocks) = 0;
};

// One bar without a window: libraries in the order they came, the current one and its selection.
class KVWindowlessLibraryBars : public KVLibraryBars {
 public:
  bool AddLibrary(CKVLibrary& library, bool newBar, const QPoint* position) override;
  bool HoldsLibrary(const CKVLibrary& library) const override;
  void RemoveLibrary(CKVLibrary& library, bool keepCurrent) override;
  CKVLibrary* GetCurrentLibrary() const override { return m_current; }
  void ShowLibrary(CKVLibrary& library) override;
  CKVMasterObject* GetSelectedItem() const override { return m_current != nullptr ? m_selected : nullptr; }
  void SetSelectedItem(CKVMasterObject* master) override { m_selected = master; }
  void RedrawList(CKVLibrary&) override {}
  void RedrawContent(CKVLibrary&) override {}
  int32_t GetContentViewMode(const CKVLibrary&) const override { return m_viewMode; }
  void SetContentViewMode(CKVLibrary&, int32_t mode) override { m_viewMode = mode; }
  bool HasBars() const override { return false; }
  void ToggleBarsShown() override {}
  QWidget* GetBarWindow(CKVLibrary&) override { return nullptr; }
  // Nothing to paste into without a window.
  bool AddMasterFromTransfer(CKVLibrary&, const KVDroppedObjects&) override { return false; }

 private:
  std::vector<CKVLibrary*> m_libraries;  // not owned
  CKVLibrary* m_current = nullptr;
  CKVLibrary* m_barCurrent = nullptr;  // the bar's own current library
  CKVMasterObject* m_selected = nullptr;
  int32_t m_viewMode = 0;
};
