// The panel containers' layout in the settings under "Floating Dialogs Settings": every
// container with its holders and tabs, and where each closed form was. Saved when the main frame
// closes, restored when it is made; with nothing usable stored, the default container appears.
#pragma once

#include <array>
#include <string>

class CDragDlg;
class QWidget;

// The forms of the default container, in tab order.
inline constexpr std::array<int, 9> kDefaultPanelForms{2626, 2633, 2561, 2563, 2581, 2660, 2665, 480, 2675};
// Containers and closed forms a stored layout may name; far beyond what a user makes.
inline constexpr uint32_t kMaxStoredContainers = 64;
inline constexpr uint32_t kMaxStoredClosedForms = 256;

std::u16string FloatingDialogsKey();
// Answers whether everything was written.
bool SaveFloatingDialogs();
void LoadFloatingDialogs(QWidget* frame);
// One container docked at the right with the nine forms, shown, the first tab selected.
void CreateDefaultPanels(QWidget* frame);
// Widens the container until the widest of its forms shows whole.
void FitContainerToForms(CDragDlg& container);
// The stored layout, or the default container when it gives none that shows or remembers a form.
void RestoreFloatingDialogs(QWidget* frame);
