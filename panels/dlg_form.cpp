/*
 * Builds panel pages by dialog id from a registry and runs their life in a holder: created,
 * activated, moved to another owner, updated and put away. An update goes from the page through a
 * command object to the main window, whose handler sets state and value back on the page. The
 * application's focus signal drives three things: the remembered previous focus, the buttons' Alt
 * keys and scrolling the focused control into view.
 */
#include "panels/dlg_form.h"

#include <QAbstractButton>
#include <QApplication>
#include <QGroupBox>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMouseEvent>
#include <QResizeEvent>
#include <QScrollBar>
#include <QStyle>
#include <QWheelEvent>
#include <algorithm>
#include <map>
#include <vector>

#include "dialogs/base/dialog_template.h"
#include "panels/dlg_from_cmd_ui.h"
#include "shell/frame/active_window.h"
#include "shell/frame/frame_view.h"
#include "shell/panelvalues/panel_values.h"
#include "shell/resource_strings.h"
#include "toolkit/command_window.h"

namespace {

// Every panel that exists, wherever it is hosted.
std::vector<CDlgForm*>& LivePanels() {
  static std::vector<CDlgForm*> panels;
  return panels;
}

std::map<uint32_t, KVPanelFormFactory>& PanelFormRegistry() {
  // Panel files register from static initialisers, whose order across files is not fixed; a static
  // local is sure to exist by the first call.
  static std::map<uint32_t, KVPanelFormFactory> registry;
  return registry;
}

// The walk starts at the widget itself, so a page is inside itself, while null is inside nothing.
// It also crosses window borders, so a pop-up owned by a control of the page counts as inside.
bool IsInside(const QWidget* widget, const QWidget* ancestor) {
  for (; widget != nullptr; widget = widget->parentWidget()) {
    if (widget == ancestor) return true;
  }
  return false;
}

// The control id of the widget a key went to: its own, or that of the control it is part of (the
// edit field of a combo box); 0 for the page itself.
uint32_t ControlIdOf(const QWidget* widget, const QWidget* page) {
  for (; widget != nullptr && widget != page; widget = widget->parentWidget()) {
    const int32_t id = GetDialogItemId(widget);
    if (id > 0) return static_cast<uint32_t>(id);
  }
  return 0;
}

}  // namespace

CDlgForm::CDlgForm(uint32_t dialogId, QWidget* owner)
    : QWidget(owner), m_dialogId(dialogId), m_owner(owner) {
  connect(qApp, &QApplication::focusChanged, this, &CDlgForm::OnFocusChanged);
  LivePanels().push_back(this);
}

CDlgForm::~CDlgForm() {
  // The focus leaves the page's controls while the widget base destroys them; by then this is no
  // longer a form to tell.
  disconnect(qApp, &QApplication::focusChanged, this, nullptr);
  std::erase(LivePanels(), this);
}

bool CDlgForm::Create(QWidget* parent, uint32_t id) {
  m_dialogId = id;
  // setParent hides the widget, so it is skipped when the parent stays the same.
  if (parent != parentWidget()) setParent(parent);
  m_owner = parent;
  const std::u16string& caption = LoadResourceString(static_cast<int32_t>(id));
  m_caption = caption.empty() ? std::u16string(u"No Caption") : caption;
  setWindowTitle(QString::fromStdU16String(m_caption));
  const bool made = OnInitDialog();
  // This must follow OnInitDialog, which makes the buttons whose keys are set here; the scroll bar
  // fitting needs the finished controls too.
  ArmMnemonics(IsInside(QApplication::focusWidget(), this));
  if (!LaysOutToFit()) {
    // The page takes the size its holder gives it; what reaches further scrolls.
    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
  }
  FitPageScrollBar();
  return made;
}

CDlgForm* CDlgForm::Clone(QWidget* parent) {
  CDlgForm* clone = CreatePanelForm(m_dialogId, parent);
  if (clone != nullptr) clone->Create(parent, m_dialogId);
  return clone;
}

void CDlgForm::Hide() { setVisible(false); }

void CDlgForm::SetControlValue(uint32_t id, const KVPanelValue& value) { (void)id, (void)value; }

void CDlgForm::UpdateControls() {
  if (!m_active) return;
  for (QObject* child : children()) {
    const auto* widget = qobject_cast<QWidget*>(child);
    if (widget == nullptr) continue;
    const int32_t id = GetDialogItemId(widget);
    if (id > 0) UpdateControl(static_cast<uint32_t>(id));
  }
}

void CDlgForm::OnEnterKey(uint32_t id) { (void)id; }

void CDlgForm::OnEscapeKey(uint32_t id) { (void)id; }

void CDlgForm::ReturnFocusToView() {
  QWidget* view = GetActiveFrameView();
  const auto* frameView = dynamic_cast<CKVFrameView*>(view);
  if (view == nullptr || frameView == nullptr || !frameView->IsDrawingView()) return;
  view->activateWindow();
  view->setFocus(Qt::OtherFocusReason);
}

void CDlgForm::ForgetDocument(const CKVDocument* document) { (void)document; }

void ForgetDocumentInPanels(const CKVDocument* document) {
  if (document == nullptr) return;
  // The copy keeps the loop valid when a panel's ForgetDocument adds or removes panels. A panel
  // destroyed midway would still be in the copy, so an override must not delete another panel.
  for (CDlgForm* panel : std::vector<CDlgForm*>(LivePanels())) panel->ForgetDocument(document);
}

void CDlgForm::SetOwner(QWidget* owner) {
  if (owner == m_owner.data()) return;
  // Read before setParent changes it. isHidden tells the page's own state, so a shown page in a
  // hidden holder still counts as shown.
  const bool shown = !isHidden();
  setParent(owner);
  // A new parent hides a page; a shown page stays shown.
  if (shown) show();
  m_owner = owner;
}

void CDlgForm::Activate() {
  // Set before show, so code run by the show event already finds the page active.
  m_active = true;
  show();
}

void CDlgForm::Deactivate() {
  m_active = false;
  Hide();
}

void CDlgForm::MoveTo(int x, int y) { move(x, y); }

bool CDlgForm::UpdateControl(uint32_t id) {
  CDlgFromCmdUI ui(id, *this);
  auto* target = dynamic_cast<CKVSCommandTarget*>(GetMainWindow());
  // The handler answers through ui, which enables or disables the control at once but passes a
  // value on only while the page is visible.
  const bool handled = target != nullptr && target->OnUpdateCommand(ui);
  if (!handled) ui.Enable(false);
  return handled;
}

bool CDlgForm::RestorePreviousFocus() {
  if (m_previousFocus.isNull()) return false;
  m_previousFocus->setFocus(Qt::OtherFocusReason);
  return true;
}

void CDlgForm::keyPressEvent(QKeyEvent* event) {
  const int key = event->key();
  if (key != Qt::Key_Return && key != Qt::Key_Enter && key != Qt::Key_Escape) {
    QWidget::keyPressEvent(event);
    return;
  }
  QWidget* focus = QApplication::focusWidget();
  if (!IsInside(focus, this)) focus = this;
  const uint32_t id = ControlIdOf(focus, this);
  // Id 0 means the page or a child without an id; the key then counts only if that widget is
  // enabled. It is consumed either way.
  if (id != 0 || focus->isEnabled()) {
    if (key == Qt::Key_Escape) {
      OnEscapeKey(id);
    } else {
      OnEnterKey(id);
    }
  }
  event->accept();
}

void CDlgForm::mousePressEvent(QMouseEvent* event) {
  QWidget* owner = m_owner.data();
  if (owner == nullptr || event->button() != Qt::LeftButton) {
    QWidget::mousePressEvent(event);
    return;
  }
  // mapTo needs an ancestor, which the owner is because Create and SetOwner set parent and owner
  // together. For a page at (4, 30), a press at (10, 5) reaches the owner as (14, 35).
  const QPointF at = mapTo(owner, event->position().toPoint());
  QMouseEvent forwarded(QEvent::MouseButtonPress, at, event->globalPosition(), event->button(),
                        event->buttons(), event->modifiers());
  QApplication::sendEvent(owner, &forwarded);
  event->accept();
}

QScrollBar* CDlgForm::GetPageScrollBar() const { return m_scrollBar.data(); }

void CDlgForm::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  FitPageScrollBar();
}

void CDlgForm::wheelEvent(QWheelEvent* event) {
  if (m_scrollBar != nullptr && m_scrollBar->isVisible()) {
    QApplication::sendEvent(m_scrollBar, event);
    return;
  }
  QWidget::wheelEvent(event);
}

void CDlgForm::FitPageScrollBar() {
  if (LaysOutToFit()) return;
  // What a user must reach: the controls, not the frames drawn around groups of them, whose
  // foot may be cut by a few pixels without hiding anything.
  int bottom = 0;
  for (QObject* child : children()) {
    const auto* control = qobject_cast<QWidget*>(child);
    if (control == nullptr || control == m_scrollBar || control->isWindow() || qobject_cast<const QGroupBox*>(control)) continue;
    // Measured as if unscrolled: a control 20 high, placed at 180 and moved up by 30, has its
    // bottom at 169, and 169 + 1 + 30 gives 200.
    bottom = std::max(bottom, control->geometry().bottom() + 1 + m_scrolled);
  }
  constexpr int kBottomMargin = 2;
  // A control whose foot alone is cut is still seen and reached; a bar over the controls' right
  // ends would hide more (the lists' arrows) than it brings into view.
  constexpr int kCutFootTolerated = 8;
  // With controls down to 200, a page 150 high gives 52 and gets a bar; one 196 high gives 6 and
  // does without.
  const int reach = bottom + kBottomMargin - height();
  if (reach <= kCutFootTolerated || height() <= 0) {
    if (m_scrollBar != nullptr) {
      // The controls return to their places before the bar goes, or they would stay shifted with
      // no bar to bring them back.
      ScrollControlsTo(0);
      m_scrollBar->hide();
    }
    return;
  }
  if (m_scrollBar == nullptr) {
    m_scrollBar = new QScrollBar(Qt::Vertical, this);
    m_scrollBar->setFocusPolicy(Qt::NoFocus);
    connect(m_scrollBar, &QScrollBar::valueChanged, this, [this](int value) { ScrollControlsTo(value); });
  }
  const int extent = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, m_scrollBar);
  m_scrollBar->setGeometry(width() - extent, 0, extent, height());
  m_scrollBar->setRange(0, reach);
  m_scrollBar->setPageStep(height());
  m_scrollBar->setSingleStep(std::max(1, height() / 10));
  if (m_scrolled > reach) ScrollControlsTo(reach);
  m_scrollBar->show();
  m_scrollBar->raise();
}

void CDlgForm::ScrollControlsTo(int offset) {
  // Moves are relative, so m_scrolled must match the real shift. Going from 30 to 52 moves the
  // controls up by 22, group frames included.
  const int delta = m_scrolled - offset;
  if (delta == 0) return;
  for (QObject* child : children()) {
    auto* control = qobject_cast<QWidget*>(child);
    if (control == nullptr || control == m_scrollBar || control->isWindow()) continue;
    control->move(control->x(), control->y() + delta);
  }
  // Stored before setValue, whose valueChanged signal calls this method again; the difference is
  // then 0 and the recursion ends.
  m_scrolled = offset;
  if (m_scrollBar != nullptr && m_scrollBar->value() != offset) m_scrollBar->setValue(offset);
}

void CDlgForm::OnFocusChanged(QWidget* old, QWidget* now) {
  const bool inside = IsInside(now, this);
  // A control the keyboard reaches below or above the page scrolls into view.
  // (A combo's drop-down list is a window of its own and moves nothing.)
  if (inside && now != this && now->window() == window() && m_scrollBar != nullptr && m_scrollBar->isVisible()) {
    const QRect shown = QRect(now->mapTo(this, QPoint(0, 0)), now->size());
    // On an unscrolled page 150 high, a control with its bottom at 169 asks for an offset of 20.
    if (shown.bottom() >= height()) ScrollControlsTo(std::min(m_scrollBar->maximum(), m_scrolled + shown.bottom() + 1 - height()));
    if (shown.top() < 0) ScrollControlsTo(std::max(0, m_scrolled + shown.top()));
  }
  // Moves within the page keep the remembered widget, and so does an entry that reports no earlier
  // focus.
  if (inside && !IsInside(old, this) && old != nullptr) m_previousFocus = old;
  if (inside != IsInside(old, this)) ArmMnemonics(inside);
}

void CDlgForm::ArmMnemonics(bool armed) {
  for (QAbstractButton* button : findChildren<QAbstractButton*>()) {
    // The text "&Apply" gives Alt+A, and a text without a mnemonic gives an empty sequence. A
    // shortcut set on the button by other means is overwritten.
    button->setShortcut(armed ? QKeySequence::mnemonic(button->text()) : QKeySequence());
  }
}

bool IsPanelFormRegistered(uint32_t id) {
  const auto& registry = PanelFormRegistry();
  const auto found = registry.find(id);
  // An id registered with an empty function counts as unregistered, as it does in CreatePanelForm.
  return found != registry.end() && found->second;
}

CDlgForm* CreatePanelForm(uint32_t id, QWidget* owner) {
  const auto& registry = PanelFormRegistry();
  const auto found = registry.find(id);
  if (found == registry.end() || !found->second) return nullptr;
  return found->second(id, owner);
}

bool RegisterPanelForm(uint32_t id, KVPanelFormFactory factory) {
  PanelFormRegistry()[id] = std::move(factory);
  return true;
}

void UnregisterPanelForm(uint32_t id) { PanelFormRegistry().erase(id); }
