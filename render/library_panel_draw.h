// Drawing of the library panels: a library's caption button and a master's item, into a painter
// the panel hands over.
#pragma once

#include <QRect>

class CKVLibrary;
class CKVMasterObject;
class QImage;
class QPainter;

// Where and how one caption or item of a panel is drawn.
struct KVLibraryPanelItem {
  QRect rect;
  bool pressed = false;  // the caption button is held down
  bool active = false;   // the library is the active one
};

// The item drawing modes of a master.
enum KVMasterItemMode : int {
  kMasterItemIcon = 0,
  kMasterItemIconAndName = 1,
  kMasterItemSmallIcon = 2,
};

// The caption button of a library: face, frame, bevel by the pressed state, the library icon
// and the title (blue for the active library).
void DrawCaption(QPainter& painter, CKVLibrary& library, const KVLibraryPanelItem& item);

// A master in a panel: its icon (modes 0 and 1), its name below (mode 1), or the small master
// icon with the name beside it (mode 2). Other modes draw nothing.
void DrawItem(QPainter& painter, const CKVMasterObject& master, const KVLibraryPanelItem& item,
              int mode);

// The shared 16 x 16 icons of libraries and masters.
const QImage& LibraryIcon();
const QImage& MasterIcon();
