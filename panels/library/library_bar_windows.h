// The library bars as the application's library operations see them: each library shows in a
// bar on the frame, a new bar docked at the left or floated where asked.
#pragma once

#include <QPointer>

#include "panels/library/library_bars.h"

class CLibraryBar;

class KVLibraryBarWindows : public KVLibraryBars {
 public:
  // Bars are made on the frame and docked through its dock site; installs itself for the list
  // windows, which open new bars for libraries dragged away.
  explicit KVLibraryBarWindows(QWidget* frame);
  ~KVLibraryBarWindows() override;

  bool AddLibrary(CKVLibrary& library, bool newBar, const QPoint* position) override;
  bool HoldsLibrary(const CKVLibrary& library) const override;
  void RemoveLibrary(CKVLibrary& library, bool keepCurrent) override;
  CKVLibrary* GetCurrentLibrary() const override;
  void ShowLibrary(CKVLibrary& library) override;
  CKVMasterObject* GetSelectedItem() const override;
  void SetSelectedItem(CKVMasterObject* master) override;
  void RedrawList(CKVLibrary& library) override;
  void RedrawContent(CKVLibrary& library) override;
  int32_t GetContentViewMode(const CKVLibrary& library) const override;
  void SetContentViewMode(CKVLibrary& library, int32_t mode) override;
  bool HasBars() const override;
  void ToggleBarsShown() override;
  QWidget* GetBarWindow(CKVLibrary& library) override;
  bool AddMasterFromTransfer(CKVLibrary& library, const KVDroppedObjects& blocks) override;

  // A new, empty bar, docked at the left or floated at the position.
  CLibraryBar* CreateBar(const QPoint* position);

 private:
  QPointer<QWidget> m_frame;
};

// The bars the application installed; null when none.
KVLibraryBarWindows* InstalledLibraryBarWindows();
