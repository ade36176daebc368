// The toolkit's process-wide state in one object that tests can reset: shared colours and
// fonts, bitmaps, the glyph strip, command images and usage, the tool bars' shared data and the
// menu state.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <QComboBox>
#include <QImage>
#include <QPointer>

#include "toolkit/bars/button_images.h"
#include "toolkit/bars/command_images.h"
#include "toolkit/bars/command_usage.h"
#include "toolkit/menus/menu_state_store.h"
#include "toolkit/menus/popup_menu.h"
#include "toolkit/bars/tool_bar_shared.h"

class CKVMetaDC;
class CKVSContextMenuManager;
class CKVSDocumentMenuSource;
class CKVSGlobalData;
class CKVSRecentFileSource;
class CKVSKeyboardManager;
class CKVSPopupMenu;
class CKVSSizingControlBar;
class CKVSToolbarComboBoxButton;
class QObject;

struct KVSToolkitContext {
  KVSToolkitContext();
  ~KVSToolkitContext();

  std::unique_ptr<CKVSGlobalData> globalData;
  std::map<uint32_t, QImage> bitmaps;
  CKVSButtonImages glyphs;
  CKVSCommandImages commandImages;
  CKVSCommandUsage commandUsage;
  KVSToolBarShared bars;
  // Milliseconds before a sub-menu opens or closes; -1 until the first pop-up bar reads it.
  int menuShowDelay = -1;
  // A collapsed menu was expanded: every row shows until the menu chain closes.
  bool menusExpanded = false;
  CKVSKeyboardManager* keyboardManager = nullptr;  // not owned; set by the manager itself
  CKVSContextMenuManager* contextMenuManager = nullptr;  // not owned; set by the manager itself
  // The customised buttons of every menu shown so far.
  CKVSMenuStateStore menuStates;
  // The application's document kinds and recent files; not owned, null until it sets them.
  CKVSDocumentMenuSource* documentMenus = nullptr;
  CKVSRecentFileSource* recentFiles = nullptr;
  // The title of the toolkit's own message boxes, set by the program; Qt's application name while
  // empty.
  std::u16string messageCaption;
  // The last command chosen in a menu and its row's text as shown, for whoever answers it.
  uint32_t chosenMenuCommand = 0;
  std::u16string chosenMenuText;
  // The colour last chosen for each command on a colour menu button.
  std::map<uint32_t, COLORREF> colorByCommand;
  // The pop-up menu that has the keyboard, null when no menu is open.
  QPointer<CKVSPopupMenu> activePopup;
  // A port without a window that layouts measure text on, made on first use.
  std::unique_ptr<CKVMetaDC> measurePort;
  // Watches the application for palette and font changes; owned by the application object.
  QPointer<QObject> changeWatcher;
  // The sizing bars alive, in creation order, and how many of them drag an edge now.
  std::vector<CKVSSizingControlBar*> sizingBars;
  int edgeDrags = 0;
  // The box that has the keyboard focus, when it is a tool-bar combo's.
  QPointer<QComboBox> focusedCombo;
  // The button whose box sent its command last; cleared when that button goes. Not owned.
  CKVSToolbarComboBoxButton* lastComboSender = nullptr;
};

KVSToolkitContext& ToolkitContext();
// Starts over with fresh state (tests); live bars must be gone.
void ResetToolkitContext();
// The shared colours and fonts, read on first use.
CKVSGlobalData& ToolkitGlobalData();
// Empties the shared images, glyphs, command maps, usage counts and kept menu states at exit.
void CleanupCommandBarToolkit();
// The measuring port with the regular menu font selected.
CKVMetaDC& ToolkitMeasurePort();
