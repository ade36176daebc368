// Placing a library master's objects by double-click: the same path as a paste of the program's
// objects, read from the master's transfer data instead of the clipboard.
#include <QMimeData>

#include "shell/clipboard/clipboard_formats.h"
#include "shell/clipboard/kv_clipboard.h"
#include "view/kalven_view.h"

bool CKalvenView::PlaceObjectsAtCentre(const QMimeData& data) {
  CKVClipboard clipboard;
  clipboard.SetReadSource(&data);
  if (!clipboard.IsFormatAvailable(kClipFormatObject)) return false;
  const KV_DPOINT centre = DeviceToModel({width() / 2, height() / 2});
  ClearSelection();
  PasteObjects(clipboard, &centre);
  return GetSelectionCount() > 0;
}
