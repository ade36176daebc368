// The thin window layer the bars need: command ids posted to a command target, the command-state
// update asked of a target, the hooks a toolkit frame answers, and the idle pass that updates
// command states once the event queue has drained.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <QEvent>
#include <QObject>
#include <QPointer>

#include "model/base/draw/device_types.h"

class CKVMetaDC;
class CKVSPopupMenu;
class CKVSToolBar;
class CKVSToolbarButton;
class CKVSToolbarMenuButton;
class QTimer;
class QWidget;

// One command's state as a target reports it during the update.
class CKVSCmdUI {
 public:
  explicit CKVSCmdUI(uint32_t id) : m_id(id) {}
  virtual ~CKVSCmdUI() = default;
  uint32_t GetID() const { return m_id; }
  virtual void Enable(bool on) { (void)on; }
  // 0 clear, 1 checked, 2 indeterminate.
  virtual void SetCheck(int state) { (void)state; }
  virtual void SetRadio(bool on) { SetCheck(on ? 1 : 0); }
  virtual void SetText(const std::u16string& text) { (void)text; }

 private:
  uint32_t m_id;
};

// A window that handles commands: the posted command, and whether a command has a handler
// (answering its state) for the update at idle.
class CKVSCommandTarget {
 public:
  virtual ~CKVSCommandTarget() = default;
  // True when handled. `code` is the notification of a child control, 0 for menus and buttons.
  virtual bool OnCommand(uint32_t id, uint32_t code) = 0;
  // True when a handler exists for the id; it sets the state through `ui`.
  virtual bool OnUpdateCommand(CKVSCmdUI& ui) {
    (void)ui;
    return false;
  }
};

// A posted command: delivered to the target's event() after the current event, as the posted
// WM_COMMAND was.
class CKVSCommandEvent : public QEvent {
 public:
  CKVSCommandEvent(uint32_t id, uint32_t code);
  static QEvent::Type EventType();
  uint32_t Id() const { return m_id; }
  uint32_t Code() const { return m_code; }

 private:
  uint32_t m_id;
  uint32_t m_code;
};

// Posts the command to the object; an object that is a CKVSCommandTarget receives it through
// OnCommand (see DeliverCommandEvent). False without a target.
bool PostCommand(QObject* target, uint32_t id, uint32_t code = 0);
// A command sent, not posted: a command target runs it at once (it may destroy the sender), any
// other object gets it posted.
void SendCommandTo(QObject* target, uint32_t id);
// For targets' event(): runs OnCommand for a command event; false for other events.
bool DeliverCommandEvent(CKVSCommandTarget& target, QEvent* event);

// What a toolkit frame (the MDI, single-document and in-place frames) answers the toolkit: the
// requests the old registered "KVSTOOLBAR_" messages carried, and the frame's notifications.
class CKVSFrameWnd {
 public:
  virtual ~CKVSFrameWnd() = default;
  // "KVSTOOLBAR_POPUPMENU": a right click on a bar outside customisation mode.
  virtual void OnToolbarContextMenu(CKVSToolBar* bar, int screenX, int screenY) {
    (void)bar, (void)screenX, (void)screenY;
  }
  // "KVSTOOLBAR_RESETTOOLBAR" after a bar got its buttons from a resource.
  virtual void OnResetToolbar(uint32_t resourceId) { (void)resourceId; }
  // "KVSTOOLBAR_RESETMENU": a menu was rebuilt from its resource; non-zero when taken.
  virtual int OnResetMenu(uint32_t menuId) {
    (void)menuId;
    return 0;
  }
  // "KVSTOOLBAR_DRAWMENUITEM": the frame may draw a menu row itself (non-zero: drawn).
  virtual int OnDrawMenuItem(CKVMetaDC& port, CKVSToolbarMenuButton& button) {
    (void)port, (void)button;
    return 0;
  }
  // A menu row without an image of its own: the frame may draw one.
  virtual bool OnDrawMenuImage(CKVMetaDC& port, CKVSToolbarMenuButton& button, const struct RECT& box) {
    (void)port, (void)button, (void)box;
    return false;
  }
  // A pop-up menu becomes the active menu (false refuses it, which closes it) or closes (null).
  virtual bool OnShowPopupMenu(CKVSPopupMenu* popup) {
    (void)popup;
    return true;
  }
  // A menu is being torn off into the bar; false refuses (the bar is dropped).
  virtual bool OnTearOffMenu(CKVSPopupMenu* popup, CKVSToolBar* bar) {
    (void)popup, (void)bar;
    return true;
  }
  virtual int OnMenuButtonNotify(CKVSToolbarButton* button, int flag) {
    (void)button, (void)flag;
    return 0;
  }
  virtual bool GetToolbarButtonTip(CKVSToolbarButton* button, std::u16string* text) {
    (void)button, (void)text;
    return false;
  }
  // "KVSTOOLBAR__GETDOCUMENTCOLORS": the document's colours for a colour button's pop-up, added
  // to `colors`. No frame of this program answers it, so the list stays empty.
  virtual void OnGetDocumentColors(uint32_t command, std::vector<COLORREF>* colors) {
    (void)command, (void)colors;
  }
  // "KVSTOOLBAR_CUSTOMIZE": the customisation sheet put the bars into (true) or out of (false)
  // customisation mode.
  virtual void OnToolbarCustomize(bool on) { (void)on; }
  // "KVSTOOLBAR_RESETKEYBAORD": the keyboard tables went back to the program's own.
  virtual void OnResetKeyboard() {}
  // "KVSTOOLBAR_RESETALLTODEFAULT": the frame asks and puts every bar and menu back to the
  // shipped layout; false when it does not do that.
  virtual bool OnResetAllToDefault() { return false; }
  // The status-bar prompt of a command; 0xE001 is the idle prompt.
  virtual void SetMessageString(uint32_t id) { (void)id; }
  // The text of a command's string resource ("prompt\ntip"), empty when it has none.
  virtual std::u16string LoadCommandString(uint32_t id) {
    (void)id;
    return {};
  }
};

inline constexpr uint32_t kIdleMessage = 0xE001;

// The toolkit frame of a widget: the first window up its parent chain (the widget included)
// that is a CKVSFrameWnd; null when none.
CKVSFrameWnd* FindToolkitFrame(QObject* widget);

// Runs the command-state update of every live bar once the event queue has drained: a zero-time
// timer started by any input event or request, so states follow each command.
class CKVSIdleUpdate : public QObject {
 public:
  explicit CKVSIdleUpdate(QObject* parent = nullptr);
  ~CKVSIdleUpdate() override;
  // Asks for one pass after the queue drains.
  void Request();
  // Runs the pass at once (tests and the script host's idle call).
  void RunNow();
  bool eventFilter(QObject* watched, QEvent* event) override;

  // Runs after the bars in every pass (the application's windows that follow the state too).
  std::function<void()> afterBars;

 private:
  QTimer* m_timer;  // owned through the QObject tree
};
