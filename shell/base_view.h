// The view every document window's view derives from: it answers the keyboard state the program's
// commands read, and, for scripts, the window operations of its frame (state, normal-position
// rectangle, moving, minimising, maximising and restoring).
#pragma once

#include <cstdint>

#include <QWidget>

#include "shell/frame/frame_view.h"
#include "shell/script/script_window.h"
#include "toolkit/command_window.h"

// Bits of GetModifierFlags: Shift sets two bits, as the program's commands always read it.
inline constexpr int kModifierShift = 3;
inline constexpr int kModifierCtrl = 4;
inline constexpr int kModifierAlt = 8;

// Frame show states as scripts and saved placements number them.
inline constexpr int32_t kFrameStateNormal = 0;
inline constexpr int32_t kFrameStateMaximized = 1;
inline constexpr int32_t kFrameStateMinimized = 2;

int ModifierFlagsOf(Qt::KeyboardModifiers modifiers);

class CBaseDocument;

class CBaseView : public QWidget, public CKVWindow, public CKVFrameView, public CKVSCommandTarget {
 public:
  explicit CBaseView(QWidget* parent = nullptr);
  ~CBaseView() override;

  // The document the view shows; null before it is attached and after the document went.
  CBaseDocument* GetBaseDocument() const { return m_document; }
  // Joins the document's views (leaving the previous document's).
  void AttachToDocument(CBaseDocument* document);
  // Leaves the document's views.
  void DetachFromDocument();
  // The document is ready and the frame about to be shown.
  virtual void OnInitialUpdate() {}
  // Another view (or the document itself, with a null sender) changed the document.
  virtual void OnUpdate(CBaseView* sender, int64_t hint) {
    (void)sender;
    (void)hint;
    update();
  }

  // A frame titles itself after the document unless the view knows better.
  std::u16string GetFrameTitle(int viewKind) override;

  // The keyboard state at the moment of the call.
  virtual int GetModifierFlags() const;
  // Whether the view's window is the active one; for a null view, whether no window is active.
  static bool IsActiveWindow(const CBaseView* view);
  // A hook for subclasses.
  virtual void OnViewHook() {}

  // Routes a command (or its update query, when update is set) to the view and its document;
  // refuses everything while a script runs, so that neither changes under a running script.
  bool OnCmdMsg(uint32_t command, bool update);
  // The same for the idle update of a menu item or button: the handler sets the state in `ui`.
  bool OnCmdUpdate(CKVSCmdUI& ui);
  // Whether the view's own handlers answer while a script runs (the script editor, whose Run
  // stops the script and whose edits ask first); its document still refuses.
  virtual bool HandlesCommandsWhileScriptRuns() const { return false; }

  // What the frame sends the active view: the view first, then its document when the document
  // handles commands itself.
  bool OnCommand(uint32_t id, uint32_t code) override;
  bool OnUpdateCommand(CKVSCmdUI& ui) override;

  // The frame the view sits in: its nearest window or sub-window above it; null without a parent.
  QWidget* GetParentFrame() const;

  // The window's own number, which scripts find it by.
  int32_t GetId() override { return m_windowId; }
  int32_t GetState() override;
  int32_t GetLeft() override;
  int32_t GetTop() override;
  int32_t GetWidth() override;
  int32_t GetHeight() override;
  void SetWindowRect(int32_t left, int32_t top, int32_t width, int32_t height) override;
  void Minimize() override;
  void Maximize() override;
  void Restore() override;

 protected:
  // A command posted to the view (its context menu's): the view and its document first, then the
  // frame, which answers for the commands nobody here handles.
  bool event(QEvent* event) override;

  // What the view and its document handle; true when one of them did.
  virtual bool OnViewCommand(uint32_t command, bool update) {
    (void)command;
    (void)update;
    return false;
  }
  // The update of one command; by default only whether OnViewCommand has a handler for it, with
  // the item's state left as it is.
  virtual bool OnViewUpdate(CKVSCmdUI& ui) { return OnViewCommand(ui.GetID(), true); }

 private:
  QRect FrameNormalRect() const;
  void SetFrameState(int32_t state);

  CBaseDocument* m_document = nullptr;
  int32_t m_windowId = 0;
};
