// A tool-bar button that stands for a whole bar of alternative commands and shows the one chosen
// last. A short click runs the current command; holding it for half a second drops down a small
// window with the other bar's buttons, and releasing over one makes it current and runs it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include <QPointer>
#include <QTimer>
#include <QWidget>

#include "toolkit/bars/tool_bar.h"

class CKVSDropDownFrame;
class CKVSDropDownToolBar;

inline constexpr int kDropDownHoldMs = 500;
inline constexpr uint32_t kDropDownBarId = 59431;

class CKVSDropDownToolbarButton : public CKVSToolbarButton {
 public:
  CKVSDropDownToolbarButton();
  CKVSDropDownToolbarButton(const std::u16string& name, CKVSToolBar* sourceBar);
  ~CKVSDropDownToolbarButton() override;

  std::string_view GetClassName() const override { return "CKVSDropDownToolbarButton"; }
  std::unique_ptr<CKVSToolbarButton> CreateEmpty() const override;
  void Store(CKVSRecordWriter& writer) const override;
  void Load(CKVSRecordReader& reader) override;
  void CopyFrom(const CKVSToolbarButton& source) override;
  SIZE CalcSize(CKVMetaDC& port, SIZE defaultSize, bool horizontal) override;
  bool OnClick(CKVSToolBar* bar, bool delayed) override;
  bool OnClickUp() override;
  void OnParentBarChanged(CKVSToolBar* bar) override;
  bool IsDroppedDown() const override { return m_openFrame != nullptr; }

  // Makes the command current: its index among the source bar's buttons, 0 when absent.
  void SetCommand(uint32_t command);
  bool OpenDropDown();
  void CloseDropDown();
  CKVSDropDownFrame* GetOpenFrame() const { return m_openFrame; }
  CKVSToolBar* GetSourceBar() const { return m_sourceBar; }
  const std::u16string& GetName() const { return m_name; }
  int CurrentIndex() const { return m_currentIndex; }
  bool IsHolding() const { return m_holdTimer.isActive(); }

 private:
  friend class CKVSDropDownFrame;
  // The source bar's buttons that are not separators.
  CKVSToolbarButton* SourceCommandButton(int index) const;
  void OnHoldElapsed();

  QPointer<CKVSToolBar> m_sourceBar;
  std::u16string m_name;
  QPointer<CKVSDropDownFrame> m_openFrame;
  QPointer<CKVSToolBar> m_parentBar;
  QTimer m_holdTimer;
  int m_currentIndex = 0;
};

// The locked bar inside the drop-down window: copies of the source bar's buttons.
class CKVSDropDownToolBar : public CKVSToolBar {
 public:
  CKVSDropDownToolBar(CKVSDropDownFrame* frame, QWidget* parent);
  bool OnSendCommand(CKVSToolbarButton& button) override;

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  QPointer<CKVSDropDownFrame> m_frame;
};

// The borderless window that drops down under the button; it never takes the focus.
class CKVSDropDownFrame : public QWidget {
 public:
  CKVSDropDownFrame(CKVSDropDownToolbarButton* button, QWidget* owner);
  ~CKVSDropDownFrame() override;
  // Shows the source bar's buttons with the top-left corner at the screen point; false without
  // a source bar.
  bool Create(int x, int y, CKVSToolBar* sourceBar);
  CKVSDropDownToolBar* Bar() const { return m_bar; }
  CKVSDropDownToolbarButton* Button() const { return m_button; }
  // Keeps the frame on the screen: left of or above the button when it would reach past an edge.
  static QPoint PlaceOnScreen(QPoint at, QSize size, const QRect& screen, const QRect& buttonOnScreen,
                              bool besideButton);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  CKVSDropDownToolbarButton* m_button;  // not owned; it forgets the frame when the frame goes
  CKVSDropDownToolBar* m_bar = nullptr;  // a child
};
