// A wrapping, vertically scrolled grid of tool-bar buttons, one of which the user selects: the
// Button Appearance dialog shows the user-defined images in it. The buttons stay their owner's.
#pragma once

#include <functional>
#include <vector>

#include <QWidget>

#include "model/base/draw/device_types.h"

class CKVSButtonImages;
class CKVSToolbarButton;
class QScrollBar;

class CKVSButtonListCtrl : public QWidget {
 public:
  explicit CKVSButtonListCtrl(QWidget* parent = nullptr);

  // The images the buttons draw from (not owned); removes every button.
  void SetImages(CKVSButtonImages* images);
  void AddButton(CKVSToolbarButton* button);
  void RemoveAllButtons();
  // Selects the button (none for null), scrolls it into view and notifies when it changed.
  void SelectButton(CKVSToolbarButton* button);
  // The first button showing the image; -1 selects none. False when no button shows it.
  bool SelectByImage(int image);
  CKVSToolbarButton* SelectedButton() const { return m_selected; }
  const std::vector<CKVSToolbarButton*>& Buttons() const { return m_buttons; }
  // The scroll bar, null until the buttons overflow the control.
  QScrollBar* ScrollBar() const { return m_scrollBar; }
  int ScrollOffset() const { return m_scrollOffset; }
  int ScrollRange() const { return m_scrollRange; }
  int RowPitch() const { return m_buttonSize.cy + 5; }
  // The scroll bar asks for a position (a drag of its thumb snaps to whole rows).
  void ScrollTo(int offset);
  void ScrollByThumb(int position);
  // After a change of the selection (the dialog's BN_CLICKED).
  void SetOnSelectionChanged(std::function<void()> callback) { m_onSelectionChanged = std::move(callback); }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void Layout();
  QRect Scrolled(const CKVSToolbarButton& button) const;

  std::vector<CKVSToolbarButton*> m_buttons;  // not owned
  CKVSButtonImages* m_images = nullptr;       // not owned
  SIZE m_buttonSize{23, 22};
  CKVSToolbarButton* m_selected = nullptr;
  int m_scrollOffset = 0;
  int m_scrollRange = 0;
  int m_pageRows = 0;
  QScrollBar* m_scrollBar = nullptr;  // owned through the QObject tree
  bool m_laidOut = false;
  bool m_settingScrollBar = false;
  std::function<void()> m_onSelectionChanged;
};
