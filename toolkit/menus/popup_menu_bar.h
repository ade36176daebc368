// The bar inside a pop-up menu window: menu rows laid out in columns, imported from a menu and
// exported back, hiding rarely used commands, with keyboard and delayed sub-menu handling, and
// running the chosen command.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include <QPointer>

#include "toolkit/bars/tool_bar.h"

class CKVSMenu;
class CKVSPopupMenu;
class QTimer;

class CKVSPopupMenuBar : public CKVSToolBar {
 public:
  explicit CKVSPopupMenuBar(CKVSPopupMenu* popup);
  ~CKVSPopupMenuBar() override;

  bool LoadFromMenuHandle(const CKVSMenu* menu, bool showAll);
  std::unique_ptr<CKVSMenu> MakeMenuHandle() const;
  // Closes the whole menu chain and runs the command (0: none).
  void ExecuteCommand(uint32_t command);
  void OpenItemAfterDelay(CKVSToolbarMenuButton* button);
  void SetExecuting(bool on);
  CKVSPopupMenu* GetPopup() const { return m_popup; }
  bool BelongsToMenuBar() const;

  SIZE CalcSize(bool verticalDocking) override;
  void PlaceButtons() override;
  void DrawSeparator(CKVMetaDC& port, const RECT& rect, bool horizontal) override;
  void SetHotButton(int index) override;
  bool OnKey(int key) override;
  QObject* GetCommandTarget() const override;
  bool TranslateMnemonic(char16_t key) override;
  // Runs the row's command, unless it is disabled, opens a sub-menu or has its pop-up open.
  bool InvokeRow(CKVSToolbarButton& row);
  void OnIdleUpdateCmdUI() override;

  uint32_t m_defaultCommand = 0;
  CKVSToolbarMenuButton* m_pendingOpenItem = nullptr;   // not owned; a row of this bar
  CKVSToolbarMenuButton* m_pendingCloseItem = nullptr;  // not owned; a row of this bar
  int m_firstVisibleRow = 0;
  int m_separatorIndent = 0;
  int m_separatorRightInset = 9;
  bool m_allItemsShown = true;
  std::vector<uint32_t> m_columnEnds;
  std::map<char16_t, uint32_t> m_hiddenMnemonics;
  bool m_executing = false;

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  void MoveHot(int step, bool fromEnd);
  void CloseItemAfterDelay(CKVSToolbarMenuButton* button);

  CKVSPopupMenu* m_popup;  // not owned: the window this bar fills
  QTimer* m_openTimer;     // owned through the QObject tree
  QTimer* m_closeTimer;    // owned through the QObject tree
  bool m_laidOut = false;
  bool m_keyboardMove = false;
};

// The delay before a sub-menu opens or closes: 500 ms unless the setting says otherwise, at
// most 5000; read once.
int MenuShowDelay();
// Where the delay is kept: "<settings root>\Settings\Menus", value "MenuShowDelay".
inline constexpr char16_t kMenuSettingsKey[] = u"Software\\Brennoch\\Kalvenstrom Wirelattice\\Settings\\Menus";
