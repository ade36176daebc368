/*
 * Lists the frame's toolbars with check boxes that show or hide them, and creates, renames,
 * deletes and resets bars. Each row carries a pointer to its bar, and the selected row's bar is
 * kept in m_selected, on which the buttons act. Control runs both ways: a changed check goes to
 * the dock site, and an event filter on the bars brings shows and hides made elsewhere back to the
 * checks. Code that only mirrors a bar's state into the rows blocks the list's signals, or the
 * change would be taken for a click.
 */
#include "toolkit/customize/toolbars_page.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include "platform/ui_host.h"
#include "toolkit/bars/tool_bar.h"
#include "toolkit/buttons/drop_down_button.h"
#include "toolkit/command_window.h"
#include "toolkit/docking/dock_site.h"
#include "toolkit/frame_bar_manager.h"
#include "toolkit/frames/toolkit_frame.h"
#include "toolkit/menus/menu_bar.h"
#include "toolkit/menus/popup_menu_bar.h"
#include "toolkit/modal_runner.h"
#include "toolkit/toolkit_context.h"

namespace {

// Per-row data: the bar's pointer, and whether its check may be changed. The second is kept apart
// from Qt's own enabled flag so that a refused row can still be selected.
constexpr int kBarRole = Qt::UserRole + 1;
constexpr int kEnabledRole = Qt::UserRole + 2;
// The check box's width from the row's left edge, plus the margin a click may miss by.
constexpr int kCheckBoxWidth = 20;

void RefuseWithBeep() { kvplatform::GetUiHost().Beep(); }

// Any answer other than Yes, such as a dismissed message, counts as No.
bool AskToolbarsYesNo(const std::u16string& text) {
  return kvplatform::GetUiHost().ShowAppMessage(text, kvplatform::kMessageYesNo | kvplatform::kMessageIconQuestion,
                                                u"") == kvplatform::kAnswerYes;
}

QString ListedBarName(const CKVSToolBar& bar) {
  return bar.windowTitle().isEmpty() ? QStringLiteral("<Untitled>") : bar.windowTitle();
}

// Null for a frame that is not a toolkit frame. User-defined bars need the toolkit frame's bar
// manager, so the callers test for it.
CKVSToolkitFrame* ToolkitFrameOfPage(QWidget* frame) { return dynamic_cast<CKVSToolkitFrame*>(frame); }

}  // namespace

// Drop-down and popup bars are toolbars by class but are menus on screen, so they are left out
// first.
bool IsListedForCustomizing(const CKVSToolBar& bar, const QWidget* frame) {
  if (dynamic_cast<const CKVSDropDownToolBar*>(&bar) != nullptr ||
      dynamic_cast<const CKVSPopupMenuBar*>(&bar) != nullptr)
    return false;
  // Only the bars the frame docks: not those of another frame, not the hidden palettes it opens.
  CKVSDockSite* site = CKVSDockSite::ForWidget(const_cast<QWidget*>(frame));
  return site != nullptr && site->ControlBarId(&bar) != 0;
}

// The menu bar is the one kind that may not be hidden; its row refuses to be unchecked.
bool IsClosable(const CKVSToolBar& bar) { return dynamic_cast<const CKVSMenuBar*>(&bar) == nullptr; }

CKVSCheckListBox::CKVSCheckListBox(QWidget* parent) : QListWidget(parent) {
  setSortingEnabled(true);
  setSelectionMode(QAbstractItemView::SingleSelection);
}

CKVSToolBar* CKVSCheckListBox::BarOf(const QListWidgetItem* item) {
  // The cast must mirror AddRow, which stores a CKVSToolBar pointer converted to void*.
  return item != nullptr ? static_cast<CKVSToolBar*>(item->data(kBarRole).value<void*>()) : nullptr;
}

// Returns the row's real position, which sorting decides: adding "Standard" to "File" and "View"
// gives 1, not 2. The bar and the check are set before the item joins the list and raise no
// signal, but SetItemEnabled works on a listed item and raises itemChanged. Callers therefore
// block the list's signals.
int CKVSCheckListBox::AddRow(const QString& text, CKVSToolBar* bar, bool checked, bool enabled) {
  auto* row = new QListWidgetItem(text);
  row->setData(kBarRole, QVariant::fromValue(static_cast<void*>(bar)));
  row->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
  addItem(row);
  const int index = this->row(row);
  SetItemEnabled(index, enabled);
  return index;
}

void CKVSCheckListBox::SetItemEnabled(int index, bool enabled) {
  QListWidgetItem* row = item(index);
  if (row == nullptr) return;
  row->setData(kEnabledRole, enabled);
  // A refused row keeps the look of the others but its check does not follow clicks.
  row->setFlags(enabled ? row->flags() | Qt::ItemIsUserCheckable : row->flags() & ~Qt::ItemIsUserCheckable);
}

// An index outside the list counts as not enabled.
bool CKVSCheckListBox::IsItemEnabled(int index) const {
  const QListWidgetItem* row = item(index);
  return row != nullptr && row->data(kEnabledRole).toBool();
}

bool CKVSCheckListBox::OnCheckBox(const QListWidgetItem* row, QPoint point) const {
  // Measured from the row's own left edge, which moves when the list scrolls sideways. With the
  // edge at 0, x values up to 21 hit the box and 22 misses it.
  return row != nullptr && point.x() - visualItemRect(row).left() < kCheckBoxWidth + 2;
}

void CKVSCheckListBox::mousePressEvent(QMouseEvent* event) {
  setFocus();
  QListWidgetItem* row = itemAt(event->position().toPoint());
  // Only the check box area is refused. A click on the text goes on to the base class, so the row
  // can be selected and its bar reset. A refused press does not select the row.
  if (row != nullptr && !IsItemEnabled(this->row(row)) && OnCheckBox(row, event->position().toPoint())) {
    RefuseWithBeep();
    return;
  }
  QListWidget::mousePressEvent(event);
}

void CKVSCheckListBox::mouseDoubleClickEvent(QMouseEvent* event) {
  QListWidgetItem* row = itemAt(event->position().toPoint());
  // Stopping here keeps itemDoubleClicked from being sent, so OnDblClkToolbar does not beep as
  // well.
  if (row != nullptr && !IsItemEnabled(this->row(row)) && OnCheckBox(row, event->position().toPoint())) {
    RefuseWithBeep();
    return;
  }
  QListWidget::mouseDoubleClickEvent(event);
}

void CKVSCheckListBox::keyPressEvent(QKeyEvent* event) {
  // Space would toggle the check from the keyboard, so it gets the same refusal as the mouse;
  // other keys pass through.
  if (event->key() == Qt::Key_Space && currentItem() != nullptr && !IsItemEnabled(currentRow())) {
    RefuseWithBeep();
    return;
  }
  QListWidget::keyPressEvent(event);
}

CKVSToolbarNameDlg::CKVSToolbarNameDlg(QWidget* parent, const QString& name) : QDialog(parent) {
  setWindowTitle(QStringLiteral("Toolbar Name"));
  auto* layout = new QVBoxLayout(this);
  auto* label = new QLabel(QStringLiteral("&Toolbar Name:"), this);
  m_name = new QLineEdit(name, this);
  label->setBuddy(m_name);
  layout->addWidget(label);
  layout->addWidget(m_name);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  m_ok = buttons->button(QDialogButtonBox::Ok);
  // Sets the starting state by hand, since textChanged is not sent for the text given to the
  // constructor.
  m_ok->setEnabled(!name.isEmpty());
  layout->addWidget(buttons);
  connect(m_name, &QLineEdit::textChanged, this, [this](const QString& text) { m_ok->setEnabled(!text.isEmpty()); });
  connect(buttons, &QDialogButtonBox::accepted, this, [this] {
    // Finishes with the toolkit's own result codes, because OnNew and OnRename compare the
    // runner's result with kKVSIdOk.
    if (!Name().isEmpty()) done(kKVSIdOk);
  });
  connect(buttons, &QDialogButtonBox::rejected, this, [this] { done(kKVSIdCancel); });
}

QString CKVSToolbarNameDlg::Name() const { return m_name->text(); }

// Only builds the controls; the list stays empty until OnInitDialog. Buttons that need a selected
// bar start disabled.
CKVSToolbarsPage::CKVSToolbarsPage(QWidget* frame, QWidget* parent) : CKVSCustomizeSheetPage(parent), m_frame(frame) {
  setWindowTitle(QStringLiteral("Toolbars"));
  auto* grid = new QGridLayout(this);
  auto* label = new QLabel(QStringLiteral("&Toolbars:"), this);
  m_list = new CKVSCheckListBox(this);
  label->setBuddy(m_list);
  grid->addWidget(label, 0, 0);
  grid->addWidget(m_list, 1, 0, 8, 1);
  m_reset = new QPushButton(QStringLiteral("&Reset"), this);
  m_reset->setEnabled(false);
  m_resetAll = new QPushButton(QStringLiteral("Reset &All"), this);
  m_resetAllToDefault = new QPushButton(QStringLiteral("Reset All To Default"), this);
  m_new = new QPushButton(QStringLiteral("&New..."), this);
  m_rename = new QPushButton(QStringLiteral("Rena&me..."), this);
  m_rename->setEnabled(false);
  m_delete = new QPushButton(QStringLiteral("&Delete"), this);
  m_delete->setEnabled(false);
  m_textLabels = new QCheckBox(QStringLiteral("&Show text labels"), this);
  m_textLabels->setEnabled(false);
  int row = 1;
  for (QWidget* control : std::initializer_list<QWidget*>{m_reset, m_resetAll, m_resetAllToDefault, m_new, m_rename,
                                                          m_delete, m_textLabels})
    grid->addWidget(control, row++, 1);
  // The seven controls fill rows 1 to 7, so the stretch falls on row 8, the last one the list
  // spans, and keeps the buttons together at the top.
  grid->setRowStretch(row, 1);
  connect(m_list, &QListWidget::currentRowChanged, this, [this] { OnSelChangeToolbar(); });
  connect(m_list, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) { OnCheckChanged(item); });
  connect(m_list, &QListWidget::itemDoubleClicked, this, [this] { OnDblClkToolbar(); });
  connect(m_reset, &QPushButton::clicked, this, [this] { OnReset(); });
  connect(m_resetAll, &QPushButton::clicked, this, [this] { OnResetAll(); });
  connect(m_resetAllToDefault, &QPushButton::clicked, this, [this] { OnResetAllToDefault(); });
  connect(m_new, &QPushButton::clicked, this, [this] { OnNew(); });
  connect(m_rename, &QPushButton::clicked, this, [this] { OnRename(); });
  connect(m_delete, &QPushButton::clicked, this, [this] { OnDelete(); });
  // clicked is sent for user actions only, so the setChecked call in OnSelChangeToolbar does not
  // write the value back to the bar.
  connect(m_textLabels, &QCheckBox::clicked, this, [this] { OnShowTextLabels(); });
}

// Also called again by OnResetAllToDefault to rebuild the list, so it has to work on a page that
// is already filled.
void CKVSToolbarsPage::OnInitDialog() {
  if (!m_userBarsAllowed) {
    m_new->setEnabled(false);
    m_new->hide();
    m_delete->hide();
    m_rename->hide();
  }
  {
    const QSignalBlocker quiet(m_list);
    m_list->clear();
    for (CKVSToolBar* bar : ToolkitContext().bars.allBars) {
      if (!IsListedForCustomizing(*bar, m_frame)) continue;
      // isVisibleTo asks whether the bar would show if the frame did, so a hidden frame does not
      // clear the checks.
      m_list->AddRow(ListedBarName(*bar), bar, bar->isVisibleTo(m_frame), IsClosable(*bar));
      // Installing the same filter twice is harmless: Qt moves the existing entry instead of
      // adding a second.
      bar->installEventFilter(this);
    }
  }
  CKVSToolbarCustomize* sheet = Sheet();
  // The default options, 31, contain the bit 0x2, so the box stays; with 29 it would be hidden. A
  // page outside a sheet keeps it too.
  if (sheet != nullptr && (sheet->Options() & kCustomizeTextLabels) == 0) m_textLabels->hide();
  // The list was refilled with its signals blocked, so m_selected and the buttons must be brought
  // up to date here.
  OnSelChangeToolbar();
}

// A null bar or a frame without a bar manager gives false, which keeps Rename and Delete disabled.
bool CKVSToolbarsPage::IsUserDefined(const CKVSToolBar* bar) const {
  CKVSToolkitFrame* frame = ToolkitFrameOfPage(m_frame);
  return bar != nullptr && frame != nullptr && frame->BarManager().IsUserBarId(bar);
}

int CKVSToolbarsPage::RowOf(const CKVSToolBar* bar) const {
  for (int i = 0; i < m_list->count(); ++i) {
    if (CKVSCheckListBox::BarOf(m_list->item(i)) == bar) return i;
  }
  return -1;
}

void CKVSToolbarsPage::SelectRow(int row) {
  m_list->setCurrentRow(row);
  if (QListWidgetItem* item = m_list->item(row)) m_list->scrollToItem(item, QAbstractItemView::PositionAtTop);
  // Called explicitly because currentRowChanged is not sent when the row number stays the same,
  // for example when row 0 is deleted and the next bar moves into its place. A row outside the
  // list leaves no selection.
  OnSelChangeToolbar();
}

// Keeps m_selected in step with the list; the button handlers read it instead of asking the list
// again.
void CKVSToolbarsPage::OnSelChangeToolbar() {
  m_selected = CKVSCheckListBox::BarOf(m_list->currentItem());
  CKVSToolBar* bar = m_selected;
  m_reset->setEnabled(bar != nullptr && bar->IsResettable());
  m_delete->setEnabled(IsUserDefined(bar));
  m_rename->setEnabled(IsUserDefined(bar));
  m_textLabels->setEnabled(bar != nullptr && !bar->m_locked);
  m_textLabels->setChecked(bar != nullptr && bar->m_textLabels);
}

void CKVSToolbarsPage::OnDblClkToolbar() {
  QListWidgetItem* item = m_list->currentItem();
  CKVSToolBar* bar = CKVSCheckListBox::BarOf(item);
  if (bar == nullptr) return;
  if (IsClosable(*bar)) {
    // The signals are left on deliberately: the new check state raises itemChanged, and
    // OnCheckChanged then shows or hides the bar.
    item->setCheckState(item->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
  } else {
    RefuseWithBeep();
  }
  OnSelChangeToolbar();
}

void CKVSToolbarsPage::OnCheckChanged(QListWidgetItem* item) {
  CKVSToolBar* bar = CKVSCheckListBox::BarOf(item);
  if (bar == nullptr) return;
  const bool checked = item->checkState() == Qt::Checked;
  if (!IsClosable(*bar)) {
    if (!checked) {
      // Blocked so that putting the check back does not call this method again.
      const QSignalBlocker quiet(m_list);
      item->setCheckState(Qt::Checked);
      RefuseWithBeep();
    }
    return;
  }
  CKVSDockSite* site = CKVSDockSite::ForWidget(bar);
  // The bar's own dock site is preferred, then the frame's; with neither, the bar is shown or
  // hidden directly.
  if (site == nullptr) site = CKVSDockSite::ForWidget(m_frame);
  if (site != nullptr) {
    // The bar's show or hide event comes back through eventFilter, which sets the same check with
    // signals blocked, so the round trip ends there.
    site->ShowControlBar(bar, checked);
  } else {
    bar->setVisible(checked);
  }
}

// False means either that the user declined or that the restore failed; only the failure shows a
// second message.
bool CKVSToolbarsPage::OnReset() {
  CKVSToolBar* bar = m_selected;
  if (bar == nullptr) return false;
  const std::u16string name = bar->windowTitle().toStdU16String();
  if (!AskToolbarsYesNo(u"All your changes will be lost! Do you really want to reset the toolbar '" + name + u"'?"))
    return false;
  if (bar->RestoreFromResource()) return true;
  kvplatform::GetUiHost().ShowAppMessage(u"The toolbar '" + name + u"' could not be reset.",
                                         kvplatform::kMessageIconExclamation, u"");
  return false;
}

bool CKVSToolbarsPage::OnResetAll() {
  if (!AskToolbarsYesNo(u"All your changes will be lost! Do you really want to reset all toolbars and menus?")) return false;
  KVSToolkitContext& context = ToolkitContext();
  // User images go; each command shows its image from the bars' resources again.
  context.commandImages.ClearAll();
  for (const auto& [command, image] : context.bars.defaultCommandImages)
    context.commandImages.SetCommandImage(command, image, false);
  std::u16string failed;
  for (int i = 0; i < m_list->count(); ++i) {
    CKVSToolBar* bar = CKVSCheckListBox::BarOf(m_list->item(i));
    // Bars that cannot be reset are passed over and are not reported as failures.
    if (bar == nullptr || !bar->IsResettable()) continue;
    // Names are gathered one per line, as in "\nStandard\nFormat", so a single message covers them
    // all. One failure does not stop the remaining bars.
    if (!bar->RestoreFromResource()) failed += u"\n" + bar->windowTitle().toStdU16String();
  }
  if (!failed.empty())
    kvplatform::GetUiHost().ShowAppMessage(u"These toolbars could not be reset:" + failed,
                                           kvplatform::kMessageIconExclamation, u"");
  OnSelChangeToolbar();
  // True means the user agreed, even when some bars could not be restored.
  return true;
}

void CKVSToolbarsPage::OnResetAllToDefault() {
  CKVSFrameWnd* frame = FindToolkitFrame(m_frame);
  if (frame == nullptr || !frame->OnResetAllToDefault()) {
    RefuseWithBeep();
    return;
  }
  // The user's bars may be gone and the others shown again.
  OnInitDialog();
}

bool CKVSToolbarsPage::OnNew() {
  CKVSToolbarNameDlg dialog(this);
  if (ToolkitModalRunner().Run(dialog) != kKVSIdOk) return false;
  CKVSToolkitFrame* frame = ToolkitFrameOfPage(m_frame);
  if (frame == nullptr) {
    RefuseWithBeep();
    return false;
  }
  const QString name = dialog.Name();
  // The manager says so itself when every id of the user's bars is taken.
  CKVSToolBar* bar = frame->BarManager().CreateUserBar(name.toStdU16String());
  if (bar == nullptr) return false;
  bar->installEventFilter(this);
  int row = 0;
  {
    // AddRow raises itemChanged, which would make OnCheckChanged show the new bar through the dock
    // site.
    const QSignalBlocker quiet(m_list);
    row = m_list->AddRow(name, bar, true, true);
  }
  SelectRow(row);
  return true;
}

bool CKVSToolbarsPage::OnRename() {
  CKVSToolBar* bar = m_selected;
  if (bar == nullptr) return false;
  CKVSToolbarNameDlg dialog(this, bar->windowTitle());
  if (ToolkitModalRunner().Run(dialog) != kKVSIdOk) return false;
  const QString name = dialog.Name();
  bar->setWindowTitle(name);
  // A floating bar's frame shows the bar's name as its caption.
  if (QWidget* floating = bar->window(); floating != bar && floating != m_frame->window())
    floating->setWindowTitle(name);
  int row = 0;
  {
    const QSignalBlocker quiet(m_list);
    // takeItem hands over ownership, so the old row has to be deleted. The new one is added at the
    // place the new name sorts to.
    delete m_list->takeItem(RowOf(bar));
    row = m_list->AddRow(name, bar, bar->isVisibleTo(m_frame), IsClosable(*bar));
  }
  SelectRow(row);
  return true;
}

bool CKVSToolbarsPage::OnDelete() {
  CKVSToolBar* bar = m_selected;
  CKVSToolkitFrame* frame = ToolkitFrameOfPage(m_frame);
  if (bar == nullptr || frame == nullptr) {
    RefuseWithBeep();
    return false;
  }
  if (!AskToolbarsYesNo(u"Do you really want to delete the toolbar '" + bar->windowTitle().toStdU16String() + u"'?"))
    return false;
  const int row = RowOf(bar);
  // Removed first so that the hide events of a bar being deleted do not reach this page. A failed
  // deletion puts the filter back.
  bar->removeEventFilter(this);
  if (!frame->BarManager().DeleteUserBar(bar)) {
    bar->installEventFilter(this);
    RefuseWithBeep();
    return false;
  }
  {
    // Taking the row out moves the current row, and the blocked signal keeps OnSelChangeToolbar
    // from running halfway. SelectRow then replaces m_selected, which still refers to the deleted
    // bar.
    const QSignalBlocker quiet(m_list);
    delete m_list->takeItem(row);
  }
  SelectRow(0);
  return true;
}

void CKVSToolbarsPage::OnShowTextLabels() {
  if (CKVSToolBar* bar = m_selected) bar->SetShowTextLabels(m_textLabels->isChecked());
}

// Mirrors a bar's visibility into its check. The block keeps OnCheckChanged from showing or hiding
// the bar a second time, and a bar that is not listed is ignored.
void CKVSToolbarsPage::ShowToolbarCheck(CKVSToolBar* bar, bool show) {
  const int row = RowOf(bar);
  if (row < 0) return;
  const QSignalBlocker quiet(m_list);
  m_list->item(row)->setCheckState(show ? Qt::Checked : Qt::Unchecked);
}

bool CKVSToolbarsPage::eventFilter(QObject* watched, QEvent* event) {
  // Hiding a bar by its close box while the sheet is open clears its check here.
  if (event->type() == QEvent::ShowToParent || event->type() == QEvent::HideToParent) {
    if (auto* bar = dynamic_cast<CKVSToolBar*>(watched)) ShowToolbarCheck(bar, event->type() == QEvent::ShowToParent);
  }
  // The event is passed on, so the bar still handles it.
  return CKVSCustomizeSheetPage::eventFilter(watched, event);
}
