// The "Options" page: the bars' screen tips, shortcut keys in tips, large icons, the Look 2000
// style and the personalised menus' options, each applied at once; and clearing the record of
// used commands. The values are saved with the other bar options.
#pragma once

#include <cstdint>

#include "toolkit/customize/toolbar_customize.h"

class QCheckBox;
class QLabel;
class QPushButton;

class CKVSOptionsPage : public CKVSCustomizeSheetPage {
 public:
  // `hasMenuBar`: the sheet's frame has a toolkit menu bar (personalised menus need one).
  explicit CKVSOptionsPage(bool hasMenuBar, uint32_t sheetOptions = kCustomizeAppOptions, QWidget* parent = nullptr);

  void OnInitDialog() override;
  // Asks first; true when the counts were dropped.
  bool OnResetUsageData();

  QCheckBox* ScreenTips() const { return m_screenTips; }
  QCheckBox* ShortcutKeys() const { return m_shortcutKeys; }
  QCheckBox* LargeIcons() const { return m_largeIcons; }
  QCheckBox* Look2000() const { return m_look2000; }
  QCheckBox* RecentlyUsedMenus() const { return m_recentlyUsed; }
  QCheckBox* FullMenusAfterDelay() const { return m_fullMenus; }
  QPushButton* ResetUsageButton() const { return m_resetUsage; }
  QLabel* PersonalizedTitle() const { return m_personalized; }

 private:
  bool m_hasMenuBar;
  uint32_t m_sheetOptions;
  QCheckBox* m_screenTips;  // owned through the QObject tree
  QCheckBox* m_shortcutKeys;
  QCheckBox* m_largeIcons;
  QCheckBox* m_look2000;
  QLabel* m_personalized;
  QWidget* m_personalizedLine;
  QCheckBox* m_recentlyUsed;
  QCheckBox* m_fullMenus;
  QPushButton* m_resetUsage;
};
