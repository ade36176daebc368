// The page switcher at the left end of a drawing window's bottom scroller strip: a left/right
// spin next to a drop-down list of the drawing's pages. It shows the page of the window's view
// and turns the view to another page with one click; the list also offers the page commands on
// a right click.
#pragma once

#include <cstdint>
#include <functional>

#include <QComboBox>
#include <QPointer>
#include <QWidget>

#include "shell/frame/page_switcher_document.h"

class CBaseView;
class QToolButton;

// Child ids of the switcher's two windows.
inline constexpr uint32_t kPageSpinId = 103;
inline constexpr uint32_t kPageComboId = 1;
// The spin's width; the switcher's whole width (spin and list) in the strip.
inline constexpr int kPageSpinWidth = 36;
inline constexpr int kPageSwitcherWidth = 200;

// The spin: two arrow buttons; a click asks for the position one step away and leaves it to
// the owner whether the position moves.
class CPageSpin : public QWidget {
 public:
  explicit CPageSpin(QWidget* parent);

  void SetRange(int lower, int upper);
  int Lower() const { return m_lower; }
  int Upper() const { return m_upper; }
  void SetPos(int position) { m_position = position; }
  int GetPos() const { return m_position; }
  QToolButton* BackButton() const { return m_back; }
  QToolButton* ForwardButton() const { return m_forward; }
  // The position asked for: the current one plus the delta (-1 left, +1 right).
  std::function<void(int)> onDeltaPos;

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  QToolButton* m_back;
  QToolButton* m_forward;
  int m_lower = 0;
  int m_upper = 0;
  int m_position = 0;
};

// The list of the pages; entry data: the page id.
class CPageCombo : public QComboBox {
 public:
  explicit CPageCombo(QWidget* parent);

  // The one font of every page list: "MS Shell Dlg", 8 points on screens of up to 96 pixels per
  // inch, else 6.
  static const QFont& SharedFont();
  static int FontPointSizeFor(int dotsPerInch);

  // Selects the entry and shows its page in the view of the list's frame.
  void SelectPage(int index);
  // The selected entry's page, shown in the frame's active view inside one user action;
  // nothing without a selected entry.
  void OnSelEndOk();

  KVPageSwitcherDocument* GetDocument() const { return m_document; }
  void SetDocument(KVPageSwitcherDocument* document) { m_document = document; }
  // The page id an entry carries.
  uint32_t EntryPageId(int index) const;

  // The page commands' menu, at a point of the list.
  void ShowPageMenu(const QPoint& at);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  KVPageSwitcherDocument* m_document = nullptr;  // not owned
};

// The spin and the list, both children of the strip; destroying the switcher destroys both.
class PageSwitcher {
 public:
  PageSwitcher() = default;
  ~PageSwitcher();
  PageSwitcher(const PageSwitcher&) = delete;
  PageSwitcher& operator=(const PageSwitcher&) = delete;

  bool Create(QWidget* parent);
  // The spin takes the first 36 pixels, the list the rest of the width.
  void Move(int x, int y, int width, int height);
  // Brings the list in line with the pages of the view's document, the view's page selected.
  void Fill(CBaseView* view);
  // Turns to the page at the index; an index outside the list is ignored.
  void OnSpin(int index);

  CPageSpin* GetSpin() const { return m_spin; }
  CPageCombo* GetCombo() const { return m_combo; }

 private:
  QPointer<CPageSpin> m_spin;
  QPointer<CPageCombo> m_combo;
};
