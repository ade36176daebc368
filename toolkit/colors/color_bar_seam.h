// Where the colour menu button and its pop-up meet the colour bar and the colours dialog, which
// are separate pieces: the settings a pop-up's bar is built from, what the button asks of any bar
// that picks colours for a command, and the hooks those pieces install.
// NOTE: once the colour bar lands, it implements KVSColorPickingBar and installs the bar makers;
// once the colours dialog lands, it installs the dialog opener.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "model/base/draw/device_types.h"
#include "toolkit/colors/color_model.h"

class CColorPopup;
class CKVSPopupMenuBar;
class CKVSToolBar;
class QWidget;

// What a colour pop-up's bar shows; an empty text means no such button or section.
struct KVSColorBarSettings {
  std::vector<COLORREF> palette;
  COLORREF current = kKVSAutomaticColor;
  std::u16string automaticText;
  std::u16string otherText;
  std::u16string documentCaption;
  std::vector<COLORREF> documentColors;
  int columns = -1;
  int rowsDockedHorizontally = -1;
  int columnsDockedVertically = -1;
  COLORREF automaticColor = 0;
  uint32_t commandId = 0;
};

// A bar that picks colours for one command: inside a pop-up, or torn off as a bar of its own.
class KVSColorPickingBar {
 public:
  virtual ~KVSColorPickingBar() = default;
  virtual uint32_t PickedCommandId() const = 0;
  // Makes the colour current on the bar (no command is sent).
  virtual void SetPickedColor(COLORREF color) = 0;
};

struct KVSColorBarHooks {
  // The bar filling a colour pop-up, a child of the pop-up; null fails the pop-up.
  std::function<CKVSPopupMenuBar*(CColorPopup& popup, const KVSColorBarSettings& settings)> makePopupBar;
  // A bar of its own built from a pop-up's bar, under `frame`; null when that fails.
  std::function<std::unique_ptr<CKVSToolBar>(CKVSPopupMenuBar& source, uint32_t commandId, QWidget* frame,
                                             uint32_t barId)>
      makeTearOffBar;
  // The toolkit's colours dialog: true with the chosen colour on OK.
  std::function<bool(COLORREF initial, COLORREF* chosen)> openColorsDialog;
  // The common colour dialog, for buttons that ask for it.
  std::function<bool(COLORREF initial, COLORREF* chosen)> openSystemColorDialog;
};

// The hooks in use; empty ones leave the pop-up unable to open, or the dialog unopened.
KVSColorBarHooks& ColorBarHooks();

// The 20 colours of the system's default palette, in entry order.
const std::vector<COLORREF>& DefaultPaletteColors();
