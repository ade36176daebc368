// The program's panel containers as a whole: the list of every container, where each closed
// form was, and the operations the rest of the program uses to show, find and toggle forms.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

class CDlgForm;
class CDragDlg;
class QRect;
class QWidget;

// A byte of a closed-form record that holds no value.
inline constexpr uint8_t kNoPanelValue = 255;

// Where a closed form was: its container, holder and tab.
struct KVClosedForm {
  uint8_t containerId = kNoPanelValue;
  uint8_t panelIndex = kNoPanelValue;
  uint8_t tabIndex = kNoPanelValue;
  friend bool operator==(const KVClosedForm&, const KVClosedForm&) = default;
};

// Every container in creation order.
std::vector<CDragDlg*>& PanelContainerList();
// The id the next container takes; wraps after 255.
uint8_t& NextContainerId();
std::map<int, KVClosedForm>& ClosedFormsMap();
// The last window id given to a holder.
int& LastHolderId();
// The height of one holder: 246 pixels at 96 dots per inch, more on denser screens.
int GetPanelHeight();
int PanelHeightForDpi(int dpi);

// A container of the rectangle's size (the default size without one), with one holder, docking
// enabled everywhere, neither docked nor floated yet; the parent defaults to the main window.
CDragDlg* CreatePanelContainer(const QRect* rect, QWidget* parent = nullptr);
// The first container whose forms are all closed; else a new one when `create` is set.
CDragDlg* GetFreePanelContainer(bool create, const QRect* rect = nullptr, QWidget* parent = nullptr);
CDragDlg* FindPanelContainer(int formId);
CDlgForm* FindPanelForm(int formId);
CDragDlg* FindContainerById(uint8_t id);
// Some container that has an open form is hidden.
bool IsAnyContainerHidden();
// Hides every shown container, or, when one with forms is hidden, shows those.
void ToggleAllPanelContainers();
// Shows the form (its container made or reused when needed), or closes it.
void ShowPanelForm(int formId, bool show);
// The idle pass: each container's holders refresh their active forms.
void RefreshPanelContainers();
// Takes every container down and forgets the closed forms and the counters (frame destruction,
// tests).
void DestroyPanelContainers();
