// The base of every document window: an MDI child of the main frame that knows which kind of view
// it shows, carries the menu bar shown while it is active, and titles itself from its view.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include <QPointer>

#include "toolkit/frames/toolkit_frame.h"

class CBaseView;
class CKVFrameView;
class CKVSMenu;

// What a frame's GetViewKind answers.
inline constexpr int kViewKindOther = 0;
inline constexpr int kViewKindDrawing = 1;
inline constexpr int kViewKindGroupEditing = 2;
inline constexpr int kViewKindObjectTable = 3;
inline constexpr int kViewKindScriptEditor = 4;

// Longest title a document window takes before its window number is added.
inline constexpr int kMaxFrameTitle = 515;

class CBaseFrame : public CKVSMDIChildWnd {
 public:
  explicit CBaseFrame(CKVSMDIFrameWnd* frame);

  virtual int GetViewKind() const { return kViewKindOther; }

  // Puts the view in the frame as its content and makes it the active view.
  virtual void SetView(QWidget* view);
  // The view commands and titles come from: the one last made active, else the frame's content.
  QWidget* GetActiveView() const;
  void SetActiveView(QWidget* view);
  // The active view's answers for the frame; null when it gives none.
  CKVFrameView* GetActiveFrameView() const;

  // The menu bar shown while the frame is active; templates share one menu among their frames.
  void SetSharedMenu(std::shared_ptr<const CKVSMenu> menu) { m_sharedMenu = std::move(menu); }
  const std::shared_ptr<const CKVSMenu>& GetSharedMenu() const { return m_sharedMenu; }

  // The number after the title when a document has several windows (0: none shown).
  int GetWindowNumber() const { return m_windowNumber; }
  void SetWindowNumber(int number) { m_windowNumber = number; }

  // Titles the frame, then lets the main frame title itself after the active document.
  virtual void OnUpdateFrameTitle(bool addToTitle);
  // The view's title for this frame's kind, cut to its limit, with ":N" for window number N.
  void UpdateTitle();

  // Where the window goes when it is neither minimised nor maximised (the MDI client keeps no
  // such rectangle for its windows).
  QRect NormalGeometry() const;

 protected:
  void moveEvent(QMoveEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  // The document decides whether its window may close (its last one asks to save).
  void closeEvent(QCloseEvent* event) override;

 private:
  QPointer<QWidget> m_activeView;
  std::shared_ptr<const CKVSMenu> m_sharedMenu;
  int m_windowNumber = 0;
  QRect m_normalGeometry;
};

// The frame of the script editor.
class CBasicFrame : public CBaseFrame {
 public:
  using CBaseFrame::CBaseFrame;
  int GetViewKind() const override { return kViewKindScriptEditor; }
};

// Shows the first pop-up of the menu resource at a screen point, for the top-level window of
// `window`. False when there is no such menu or window.
bool ShowContextMenu(int32_t menuId, int x, int y, QWidget* window);

// Brings the view's window to the front and makes the view the one its frame works with; false
// when the view has no window.
bool ActivateViewWindow(CBaseView& view);
