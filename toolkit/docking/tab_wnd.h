// A strip of tabs over page windows, one page showing at a time; meant for a sizing bar's client
// area. Flat tabs sit along the bottom; three-dimensional tabs on top or at the bottom. The owner
// hears about a change of the active tab through a callback.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <QPointer>
#include <QWidget>

#include "model/base/draw/device_types.h"

class CKVMetaDC;

struct KVSTab {
  std::u16string label;
  std::u16string shownLabel;  // shortened with "..." when the tab is narrow
  int image = -1;
  RECT rect{};
  QPointer<QWidget> page;
  int fullWidth = 0;
};

// Tabs a strip holds; beyond that a page is refused.
inline constexpr int kMaxTabs = 256;

class CKVSTabWnd : public QWidget {
 public:
  explicit CKVSTabWnd(QWidget* parent = nullptr);
  ~CKVSTabWnd() override;

  // Style 0: three-dimensional tabs, 1: flat, 2: flat with a scroll bar. Flat strips keep their
  // tabs at the bottom; location 1 puts three-dimensional tabs on top.
  bool Create(int style, int location);
  // Three-dimensional tabs that do not fit one row go on in more rows, each tab at its whole
  // width, the way a property sheet stacks them; otherwise they shrink to share one row.
  void SetStacked(bool stacked);
  int TabRows() const { return m_rows; }
  // How much taller than one row of tabs the strip is.
  int ExtraRowsHeight() const { return (m_rows - 1) * RowPitch(); }
  bool AddTab(QWidget* page, const std::u16string& label, int image);
  // Takes the page out again (its window is the caller's now); null for a bad index.
  QWidget* RemoveTab(int index);
  bool SetActiveTab(int index);
  int GetActiveTab() const { return m_active; }
  QWidget* GetActiveWnd() const;
  int TabCount() const { return static_cast<int>(m_tabs.size()); }
  const KVSTab& Tab(int index) const { return *m_tabs[static_cast<size_t>(index)]; }
  int TabAt(QPoint point) const;
  RECT TabsArea() const { return m_tabsArea; }
  RECT PageArea() const { return m_pageArea; }

  // Called with the new active index after the user or the program changed it.
  std::function<void(int)> onActiveTabChanged;

  void RecalcLayout();
  void DoPaint(CKVMetaDC& port);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  int TextWidth(const std::u16string& text) const;
  std::u16string ShortenLabel(const std::u16string& label, int room) const;
  int RowPitch() const { return m_tabsHeight - 2; }

  bool m_flat = false;
  bool m_scrollBar = false;
  bool m_stacked = false;
  int m_rows = 1;
  int m_location = 0;
  int m_active = -1;
  int m_tabsHeight = 18;
  int m_border = 3;
  RECT m_tabsArea{};
  RECT m_pageArea{};
  std::vector<std::unique_ptr<KVSTab>> m_tabs;
};
