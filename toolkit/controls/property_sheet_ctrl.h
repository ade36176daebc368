// A tabbed property sheet that lives as a child control inside another dialog: its tab strip
// fills the sheet and its pages follow the sheet's size whenever it is resized or another tab is
// chosen. Keys of its own accelerator table, pressed anywhere inside it, become its commands.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <QPointer>
#include <QWidget>

#include "toolkit/command_window.h"
#include "toolkit/keyboard_manager.h"

class QTabBar;

// What a page may answer as the sheet switches pages; a page without it is simply shown.
class CKVSSheetPageHooks {
 public:
  virtual ~CKVSSheetPageHooks() = default;
  // The page becomes the shown one.
  virtual bool OnSetActive() { return true; }
  // The page is left; false keeps it shown.
  virtual bool OnKillActive() { return true; }
};

// Room the sheet keeps free beside and below its pages.
inline constexpr int kSheetEdge = 2;

class CPropertySheetCtrl : public QWidget, public CKVSCommandTarget {
 public:
  CPropertySheetCtrl(std::u16string caption, QWidget* parent, int firstPage = 0);
  ~CPropertySheetCtrl() override;

  // Adds a page under its tab text; the sheet owns it from then on. Null is refused.
  bool AddPage(QWidget* page, const std::u16string& tabText);
  // Makes the tab strip and shows the first page (or page 0 when there is no such page).
  bool Create();
  int GetPageCount() const { return static_cast<int>(m_pages.size()); }
  QWidget* GetPage(int index) const;
  int GetActiveIndex() const { return m_active; }
  // Leaves the shown page for another; false for a bad index or when the shown page refuses.
  bool SetActivePage(int index);
  QWidget* GetTabControl() const { return m_tabControl; }
  QTabBar* GetTabBar() const { return m_tabBar; }
  const std::u16string& GetCaption() const { return m_caption; }

  // The keys the sheet answers before its pages; an empty table answers none.
  void SetAccelerators(std::vector<KVSAccel> table);
  // Commands of the accelerator table reach the sheet's parent when it handles commands.
  bool OnCommand(uint32_t id, uint32_t code) override;
  // With auto-delete set, the sheet deletes itself once its window is gone.
  void SetAutoDelete(bool autoDelete) { m_autoDelete = autoDelete; }
  // Takes the sheet's window down: hidden, pages and tabs gone.
  void DestroyWindow();

 protected:
  virtual bool OnInitDialog();
  // Lays the tab strip over the whole sheet and sizes every page to the sheet.
  void Resize();
  virtual void PostNcDestroy();
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  bool event(QEvent* event) override;

 private:
  struct Page {
    QPointer<QWidget> widget;
    std::u16string tabText;
  };
  void OnTabChanged(int index);
  void ShowPage(int index);
  bool LeaveActivePage();

  std::u16string m_caption;
  int m_firstPage = 0;
  std::vector<Page> m_pages;
  int m_active = -1;
  bool m_created = false;
  bool m_revertingTab = false;
  bool m_autoDelete = false;
  std::vector<KVSAccel> m_accelerators;
  QWidget* m_tabControl = nullptr;  // owned through the QObject tree
  QTabBar* m_tabBar = nullptr;      // a child of the tab control
};
