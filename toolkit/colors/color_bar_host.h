// The one seam between the colour bar and the world around it: the colour menu button whose
// pop-up holds the bar, and whoever opens the colour dialogs. The bar knows only these, so the
// button, its pop-up and the dialogs can live where they belong.
#pragma once

#include <cstdint>
#include <functional>

#include "model/base/draw/device_types.h"

class QWidget;

// A colour menu button, as the bar sees it. The button is a CKVSToolbarMenuButton too: the bar
// finds it as the parent button of its pop-up, and among a command's buttons.
class CKVSColorBarHost {
 public:
  virtual ~CKVSColorBarHost() = default;
  // Shows the colour on the button; `notify` tells the button's owner as well.
  virtual void SetColor(COLORREF color, bool notify) = 0;
  // The button's own choice of another colour; false when cancelled.
  virtual bool OpenColorDialog(COLORREF initial, COLORREF* chosen) = 0;
};

// Opens the toolkit's colours dialog, or the system's own when `systemDialog`, starting at
// `initial`; false when cancelled. Set by whoever provides the dialogs.
using KVSColorDialogOpener =
    std::function<bool(QWidget* parent, COLORREF initial, bool systemDialog, COLORREF* chosen)>;
void SetColorDialogOpener(KVSColorDialogOpener opener);
const KVSColorDialogOpener& ColorDialogOpener();

// Runs the installed opener; without one the system dialog is Qt's own and the toolkit's dialog
// stays shut. The dialog's loop may destroy the caller: nothing of it is touched afterwards.
bool RunColorDialog(QWidget* parent, COLORREF initial, bool systemDialog, COLORREF* chosen);
// Qt's colour dialog, standing for the system's own.
bool RunSystemColorDialog(QWidget* parent, COLORREF initial, COLORREF* chosen);
