#include "panels/holders/panel_containers.h"

#include <QGuiApplication>
#include <QPointer>
#include <QRect>
#include <QScreen>

#include "panels/dlg_form.h"
#include "panels/holders/drag_dlg.h"
#include "panels/holders/panel_dp_holder.h"
#include "shell/frame/active_window.h"
#include "toolkit/frames/toolkit_frame.h"

namespace {

constexpr int kPanelHeightAt96Dpi = 246;

}  // namespace

std::vector<CDragDlg*>& PanelContainerList() {
  static std::vector<CDragDlg*> list;
  return list;
}

uint8_t& NextContainerId() {
  static uint8_t id = 0;
  return id;
}

std::map<int, KVClosedForm>& ClosedFormsMap() {
  static std::map<int, KVClosedForm> closed;
  return closed;
}

int& LastHolderId() {
  static int id = 0;
  return id;
}

int PanelHeightForDpi(int dpi) { return dpi <= 96 ? kPanelHeightAt96Dpi : kPanelHeightAt96Dpi * dpi / 96; }

int GetPanelHeight() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  return PanelHeightForDpi(screen != nullptr ? static_cast<int>(screen->logicalDotsPerInchX()) : 96);
}

CDragDlg* CreatePanelContainer(const QRect* rect, QWidget* parent) {
  if (parent == nullptr) parent = GetMainWindow();
  auto* container = new CDragDlg(parent);
  const SIZE size = rect != nullptr ? SIZE{rect->width(), rect->height()} : SIZE{kPanelContainerWidth, GetPanelHeight()};
  const uint32_t id = kPanelContainerBaseId + static_cast<uint32_t>(PanelContainerList().size());
  container->hide();
  if (!container->Create(u"", parent, size, true, id, kPanelContainerStyle)) {
    delete container;
    return nullptr;
  }
  container->AddPanelHolder();
  container->EnableDocking(kDockAnySide);
  return container;
}

CDragDlg* GetFreePanelContainer(bool create, const QRect* rect, QWidget* parent) {
  for (CDragDlg* container : PanelContainerList())
    if (container->IsAllPanelsClosed()) return container;
  return create ? CreatePanelContainer(rect, parent) : nullptr;
}

CDragDlg* FindPanelContainer(int formId) {
  for (CDragDlg* container : PanelContainerList())
    if (container->FindHolderOfForm(formId) != nullptr) return container;
  return nullptr;
}

CDlgForm* FindPanelForm(int formId) {
  CDragDlg* container = FindPanelContainer(formId);
  return container != nullptr ? container->FindForm(formId) : nullptr;
}

CDragDlg* FindContainerById(uint8_t id) {
  for (CDragDlg* container : PanelContainerList())
    if (container->ContainerId() == id) return container;
  return nullptr;
}

bool IsAnyContainerHidden() {
  for (const CDragDlg* container : PanelContainerList())
    if (container->isHidden() && !container->IsAllPanelsClosed()) return true;
  return false;
}

void ToggleAllPanelContainers() {
  const bool showHidden = IsAnyContainerHidden();
  const std::vector<CDragDlg*> containers = PanelContainerList();
  for (CDragDlg* container : containers) {
    if (!showHidden && !container->isHidden())
      container->Hide();
    else if (showHidden && container->isHidden() && !container->IsAllPanelsClosed())
      container->Show();
  }
}

void ShowPanelForm(int formId, bool show) {
  CDragDlg* container = FindPanelContainer(formId);
  if (container != nullptr && show) {
    container->ActivateForm(formId);
    container->Show();
    return;
  }
  const auto closed = ClosedFormsMap().find(formId);
  if (closed != ClosedFormsMap().end()) container = FindContainerById(closed->second.containerId);
  if (container == nullptr) container = GetFreePanelContainer(true);
  if (container == nullptr) return;
  // A form that was never closed has no place to come back to: it goes to the container's end.
  if (show && closed == ClosedFormsMap().end() && container->FindHolderOfForm(formId) == nullptr)
    ClosedFormsMap()[formId] = {container->ContainerId(), static_cast<uint8_t>(container->GetHolderCount() - 1),
                                kNoPanelValue};
  container->SetFormOpen(formId, show);
  container->RemoveEmptyHolders();
  if (!show) return;
  if (CPanelDpHolder* holder = container->FindHolderOfForm(formId)) {
    holder->SelectForm(formId);
    holder->update();
  }
}

void RefreshPanelContainers() {
  // A form's update may close a container: walk a guarded copy.
  std::vector<QPointer<CDragDlg>> containers(PanelContainerList().begin(), PanelContainerList().end());
  for (const QPointer<CDragDlg>& container : containers)
    if (container) container->RefreshForms();
}

void DestroyPanelContainers() {
  while (!PanelContainerList().empty()) delete PanelContainerList().back();
  ClosedFormsMap().clear();
  NextContainerId() = 0;
  LastHolderId() = 0;
}
