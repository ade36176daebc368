#include "panels/holders/panel_dp_holder.h"

#include <algorithm>
#include <array>
#include <string>
#include <utility>
#include <vector>

#include <QApplication>
#include <QResizeEvent>

#include "panels/dlg_form.h"
#include "panels/holders/drag_dlg.h"
#include "panels/holders/drag_tabs_control.h"
#include "panels/holders/panel_containers.h"
#include "panels/holders/panel_settings_names.h"
#include "platform/settings_store.h"
#include "toolkit/docking/tab_wnd.h"

using kvpanels::NumberedName;
using kvpanels::ReadDword;

namespace {

// Form id and its image in the panels' tab images.
constexpr std::array<std::pair<int, int>, 9> kFormImages{{
    {2626, 0}, {2633, 1}, {2561, 2}, {2563, 3}, {2581, 4}, {2660, 5}, {2665, 6}, {480, 7}, {2675, 8}}};

// Three-dimensional tabs along the top of the sheet.
constexpr int kSheetTabStyle = 0;
constexpr int kSheetTabsOnTop = 1;

std::u16string PanelKey(const std::u16string& containerKey, int panelIndex) {
  return containerKey + u"\\" + NumberedName(u"Panel ", panelIndex);
}

// A page about to go gives up the focus first, so the focus change reaches a whole form.
void DeletePage(QWidget* page) {
  if (page == nullptr) return;
  QWidget* focus = QApplication::focusWidget();
  if (focus != nullptr && (focus == page || page->isAncestorOf(focus))) focus->clearFocus();
  delete page;
}

}  // namespace

int PanelFormImage(int formId) {
  for (const auto& [id, image] : kFormImages)
    if (id == formId) return image;
  return -1;
}

CPanelDpHolder::CPanelDpHolder(CDragDlg* container, QWidget* parent)
    : CDpHolderWindow(parent), m_container(container), m_tabStrip(std::make_unique<CDragTabsControl>()) {
  m_tabStrip->SetOwnerHolder(this);
}

CPanelDpHolder::~CPanelDpHolder() {
  m_tabStrip->Unsubclass();
  if (m_sheet) {
    while (m_sheet->TabCount() > 0) DeletePage(m_sheet->RemoveTab(m_sheet->TabCount() - 1));
  }
}

void CPanelDpHolder::EnsureSheet() {
  if (m_sheet) return;
  auto* sheet = new CKVSTabWnd(this);
  sheet->Create(kSheetTabStyle, kSheetTabsOnTop);
  sheet->SetStacked(true);
  sheet->setGeometry(0, 0, width(), height());
  sheet->onActiveTabChanged = [this](int index) { OnActiveTabChanged(index); };
  sheet->show();
  m_sheet = sheet;
  m_tabStrip->Subclass(sheet);
}

CDlgForm* CPanelDpHolder::AddForm(int formId, CDlgForm* form, int tabIndex) {
  (void)tabIndex;
  EnsureSheet();
  if (form == nullptr) {
    form = CreatePanelForm(static_cast<uint32_t>(formId), this);
    if (form == nullptr) return nullptr;
    if (!form->Create(m_sheet, static_cast<uint32_t>(formId))) {
      delete form;
      return nullptr;
    }
  }
  // The first page the sheet gets becomes its active one, and the form hears it.
  if (!m_sheet->AddTab(form, form->GetCaption(), PanelFormImage(formId))) {
    delete form;
    return nullptr;
  }
  FitTabRows();
  return form;
}

int CPanelDpHolder::WantedHeight() const { return GetPanelHeight() + (m_sheet ? m_sheet->ExtraRowsHeight() : 0); }

void CPanelDpHolder::FitTabRows() {
  if (m_container != nullptr && height() != WantedHeight()) m_container->LayoutHolders();
}

int CPanelDpHolder::GetFormCount() const { return m_sheet ? m_sheet->TabCount() : 0; }

int CPanelDpHolder::GetActiveTab() const { return m_sheet ? m_sheet->GetActiveTab() : -1; }

void CPanelDpHolder::SetActiveTab(int index) {
  const int count = GetFormCount();
  if (index < 0 || index > count || count == 0) return;
  m_sheet->SetActiveTab(std::min(index, count - 1));
}

void CPanelDpHolder::RemoveForm(int index) {
  if (index < 0 || index >= GetFormCount()) return;
  DeletePage(m_sheet->RemoveTab(index));
  FitTabRows();
}

CDlgForm* CPanelDpHolder::GetFormAt(int index) const {
  if (index < 0 || index >= GetFormCount()) return nullptr;
  return dynamic_cast<CDlgForm*>(m_sheet->Tab(index).page.data());
}

CDlgForm* CPanelDpHolder::GetActiveForm() const { return GetFormAt(GetActiveTab()); }

int CPanelDpHolder::FindFormTab(int formId) const {
  for (int i = 0; i < GetFormCount(); ++i) {
    const CDlgForm* form = GetFormAt(i);
    if (form != nullptr && static_cast<int>(form->GetDialogId()) == formId) return i;
  }
  return -1;
}

CDlgForm* CPanelDpHolder::FindForm(int formId) const { return GetFormAt(FindFormTab(formId)); }

bool CPanelDpHolder::SelectForm(int formId) {
  const int tab = FindFormTab(formId);
  if (tab >= 0 && tab == GetActiveTab()) return false;
  if (tab >= 0) SetActiveTab(tab);
  return true;
}

void CPanelDpHolder::RefreshActiveForm() {
  if (CDlgForm* form = GetActiveForm()) form->UpdateControls();
}

void CPanelDpHolder::OnActiveTabChanged(int index) {
  for (int i = 0; i < GetFormCount(); ++i) {
    CDlgForm* form = GetFormAt(i);
    if (form == nullptr) continue;
    if (i == index)
      form->Activate();
    else
      form->Deactivate();
  }
}

void CPanelDpHolder::MoveFormTo(CPanelDpHolder* target, int index) {
  if (target == nullptr || GetActiveForm() == nullptr) return;
  const int moved = GetActiveTab();
  const int targetCount = target->GetFormCount();
  if (index < 0 || index > targetCount || (index == targetCount && target == this)) index = targetCount - 1;
  if (target == this && moved < index) ++index;
  // The forms are made afresh in their new order: the moved one, then those it pushes back.
  const int movedId = static_cast<int>(GetActiveForm()->GetDialogId());
  std::vector<int> ids{movedId};
  while (index >= 0 && index < target->GetFormCount()) {
    if (const CDlgForm* form = target->GetFormAt(index)) ids.push_back(static_cast<int>(form->GetDialogId()));
    target->RemoveForm(index);
  }
  RemoveForm(moved);
  for (size_t i = 0; i < ids.size(); ++i) {
    if (i > 0 && ids[i] == movedId) continue;
    target->AddForm(ids[i]);
  }
}

int CPanelDpHolder::HitTest(QPoint screenPoint, int* tabIndex) const {
  if (tabIndex != nullptr) *tabIndex = -1;
  if (!isVisible() || !m_sheet) return kTabHitNowhere;
  if (!rect().contains(mapFromGlobal(screenPoint))) return kTabHitNowhere;
  const QPoint point = m_sheet->mapFromGlobal(screenPoint);
  const int tab = m_sheet->TabAt(point);
  if (tabIndex != nullptr) *tabIndex = tab;
  if (tab >= 0) return kTabHitItem;
  const int active = m_sheet->GetActiveTab();
  if (active < 0) return kTabHitNowhere;
  const RECT& item = m_sheet->Tab(active).rect;
  if (point.y() > item.top && point.y() < item.bottom) {
    if (tabIndex != nullptr) *tabIndex = m_sheet->TabCount();
    return kTabHitItem;
  }
  return kTabHitNowhere;
}

bool CPanelDpHolder::GetPressPoint(QPoint* point) const {
  if (!m_tabStrip) return false;
  if (point != nullptr) *point = m_tabStrip->PressPoint();
  return true;
}

bool CPanelDpHolder::SavePanelLayout(const std::u16string& containerKey, int panelIndex) const {
  kvplatform::SettingsStore& store = kvplatform::CurrentUserSettings();
  const std::u16string key = PanelKey(containerKey, panelIndex);
  if (!store.CreateKey(key)) return false;
  const int count = GetFormCount();
  bool written = store.SetValue(key, u"Tab Count", kvplatform::SettingValue::Dword(static_cast<uint32_t>(count)));
  const int active = count > 0 ? std::max(GetActiveTab(), 0) : 0;
  written = store.SetValue(key, u"Active Tab", kvplatform::SettingValue::Dword(static_cast<uint32_t>(active))) && written;
  for (int i = 0; i < count; ++i) {
    const CDlgForm* form = GetFormAt(i);
    const uint32_t id = form != nullptr ? form->GetDialogId() : 0;
    written = store.SetValue(key, NumberedName(u"Form ", i), kvplatform::SettingValue::Dword(id)) && written;
  }
  return written;
}

void CPanelDpHolder::LoadPanelLayout(const std::u16string& containerKey, int panelIndex) {
  const std::u16string key = PanelKey(containerKey, panelIndex);
  if (!kvplatform::CurrentUserSettings().KeyExists(key)) return;
  // A stored count past the forms a holder can show is damage: read no further than that.
  const uint32_t count = std::min<uint32_t>(ReadDword(key, u"Tab Count").value_or(0), kMaxTabs);
  const uint32_t active = ReadDword(key, u"Active Tab").value_or(0);
  for (uint32_t i = 0; i < count; ++i) {
    const std::optional<uint32_t> id = ReadDword(key, NumberedName(u"Form ", static_cast<int>(i)));
    // A form is open in one place only; a layout naming it twice keeps the first.
    if (!id || m_container == nullptr || FindPanelContainer(static_cast<int>(*id)) != nullptr) continue;
    m_container->AddFormToHolder(nullptr, static_cast<int>(*id), -1, this, -1);
  }
  SetActiveTab(static_cast<int>(std::min<uint32_t>(active, kMaxTabs)));
}

bool CPanelDpHolder::event(QEvent* event) {
  if (event->type() == KVEndMoveTabEvent::EventType()) {
    const auto* end = static_cast<KVEndMoveTabEvent*>(event);
    if (m_container != nullptr) m_container->OnEndMoveTab(end->ScreenPoint(), this);
    return true;
  }
  return CDpHolderWindow::event(event);
}

void CPanelDpHolder::resizeEvent(QResizeEvent* event) {
  CDpHolderWindow::resizeEvent(event);
  if (m_sheet) m_sheet->setGeometry(0, 0, width(), height());
}
