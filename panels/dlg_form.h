// The base of every inspector panel: a page the panel holders show in their tabs. A panel never
// changes the model itself; it asks the command route of the main window for each control's
// state and value (UpdateControl) and sends the user's values to the active drawing view
// (panel_channels.h).
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include <QPointer>
#include <QWidget>

class QScrollBar;

class CKVDocument;
class KVPanelValue;

class CDlgForm : public QWidget {
 public:
  // The page is a child of `owner` (owned through the widget tree); it is built by Create.
  CDlgForm(uint32_t dialogId, QWidget* owner);
  ~CDlgForm() override;

  // ---- the operations every panel may replace, in this order ----
  // Remembers the id, makes the page a child of `parent`, loads the caption (the string of the
  // id, "No Caption" without one) and lets the panel build its controls (OnInitDialog).
  virtual bool Create(QWidget* parent, uint32_t id);
  // A fresh panel of the same class and dialog id, created with `parent` as owner: by default the
  // class registered for the id.
  virtual CDlgForm* Clone(QWidget* parent);
  // Hidden without a show event, as the holders expect of a page put away.
  virtual void Hide();
  // The value an update handler gave for control `id`; none when no handler answered.
  virtual void SetControlValue(uint32_t id, const KVPanelValue& value);
  // While active, one update for every direct child that has a control id; panels replace this
  // with their own fixed id list.
  virtual void UpdateControls();
  // Enter and Escape pressed in the control `id` (0 for the page itself).
  virtual void OnEnterKey(uint32_t id);
  virtual void OnEscapeKey(uint32_t id);
  // Gives the focus to the active drawing view and activates its window.
  virtual void ReturnFocusToView();
  // The document is closing: a panel that shows it lets go now, not at its next update, which
  // comes only after the repaints already waiting.
  virtual void ForgetDocument(const CKVDocument* document);

  // ---- life in a holder ----
  void SetOwner(QWidget* owner);
  QWidget* GetOwner() const { return m_owner.data(); }
  void Activate();
  void Deactivate();
  bool IsActive() const { return m_active; }
  // Moves the page without resizing it.
  void MoveTo(int x, int y);

  // Asks the main window's command route for the state and value of control `id`; true when a
  // handler answered. Without one the control (for the dialog id, the whole panel) is disabled.
  bool UpdateControl(uint32_t id);

  // Gives the focus back to the window that had it before the page took it (the panels' command
  // 8); false when that window is gone.
  bool RestorePreviousFocus();
  QWidget* GetPreviousFocus() const { return m_previousFocus.data(); }

  uint32_t GetDialogId() const { return m_dialogId; }
  // The bar the page scrolls its controls with; null while they always fitted.
  QScrollBar* GetPageScrollBar() const;
  const std::u16string& GetCaption() const { return m_caption; }

 protected:
  // Builds the panel's controls; called once by Create.
  virtual bool OnInitDialog() { return true; }

  // Enter and Escape that the control left go to OnEnterKey/OnEscapeKey and stop at the page,
  // so no window around it turns them into a default button or a close.
  void keyPressEvent(QKeyEvent* event) override;
  // A press on the page's empty surface acts on its container.
  void mousePressEvent(QMouseEvent* event) override;
  // Controls that reach below the page scroll under a bar of their own, so none is out of reach.
  void resizeEvent(QResizeEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  // Panels that fit their controls to the page themselves need no such bar.
  virtual bool LaysOutToFit() const { return false; }
  // Shows the scroll bar when the controls reach below the page, hides it otherwise.
  void FitPageScrollBar();

 private:
  void OnFocusChanged(QWidget* old, QWidget* now);
  // The controls' Alt+letter keys work only while the keyboard is in the page: a docked page is
  // part of the main window, whose menu bar owns those keys otherwise.
  void ArmMnemonics(bool armed);

  uint32_t m_dialogId;
  std::u16string m_caption;
  bool m_active = false;
  QPointer<QWidget> m_owner;
  QPointer<QWidget> m_previousFocus;
  QPointer<QScrollBar> m_scrollBar;
  int m_scrolled = 0;  // pixels the controls are moved up

  void ScrollControlsTo(int offset);
};

// Every panel lets go of a document that is closing (ForgetDocument).
void ForgetDocumentInPanels(const CKVDocument* document);

// Builds a panel for its dialog id with the given owner; the page is not created yet (the holder
// calls Create). Null for an id no panel class registered.
CDlgForm* CreatePanelForm(uint32_t id, QWidget* owner);
// Whether some panel class builds the dialog id.
bool IsPanelFormRegistered(uint32_t id);

// What a panel class registers: how to build one of its panels.
using KVPanelFormFactory = std::function<CDlgForm*(uint32_t id, QWidget* owner)>;
// Adds (or replaces) the panel class of a dialog id; answers true so it can seed a static.
bool RegisterPanelForm(uint32_t id, KVPanelFormFactory factory);
// Removes it again (tests).
void UnregisterPanelForm(uint32_t id);

// A panel file registers its class with one line at namespace scope:
//   KV_REGISTER_PANEL_FORM(kFillPanelId, CDockFillStyle);
// The class takes (uint32_t id, QWidget* owner) in its constructor.
#define KV_REGISTER_PANEL_FORM(id, FormClass)                                                   \
  [[maybe_unused]] static const bool kvPanelFormRegistered_##FormClass = RegisterPanelForm( \
      (id), [](uint32_t formId, QWidget* owner) -> CDlgForm* { return new FormClass(formId, owner); })
