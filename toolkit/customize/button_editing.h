// Changing one button of a bar while customising: the commands of its context menu (back to its
// default image, copy its image, delete, image only, text only, both, start a group), which of
// them apply to the button, and the menu itself.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <QPoint>

class CKVSToolBar;

inline constexpr uint32_t kButtonEditResetToDefault = 16910;
inline constexpr uint32_t kButtonEditCopyImage = 16911;
inline constexpr uint32_t kButtonEditDelete = 16912;
inline constexpr uint32_t kButtonEditAppearance = 16913;
inline constexpr uint32_t kButtonEditImage = 16914;
inline constexpr uint32_t kButtonEditText = 16915;
inline constexpr uint32_t kButtonEditImageAndText = 16916;
inline constexpr uint32_t kButtonEditStartGroup = 16917;

struct KVSButtonEditItem {
  uint32_t command = 0;  // 0: a separator
  std::u16string text;
  bool enabled = true;
  bool checked = false;
};

// The menu's rows for the button at `index`, greyed and checked as they apply to it.
std::vector<KVSButtonEditItem> ButtonEditItems(const CKVSToolBar& bar, int index);
// Runs the command on the button; false when it did not apply (it beeps where a user would
// expect a change).
bool RunButtonEdit(CKVSToolBar& bar, int index, uint32_t command);
// How the menu is shown: the platform's menu unless replaced (tests choose a row). Answers the
// chosen command, 0 for none.
using KVSButtonEditMenuRunner = std::function<uint32_t(const std::vector<KVSButtonEditItem>& items, QPoint global)>;
void SetButtonEditMenuRunner(KVSButtonEditMenuRunner runner);
// The right click on a bar while customising: selects the button under the point and opens its
// menu; a locked bar beeps.
void OnCustomizeContextMenu(CKVSToolBar& bar, QPoint local, QPoint global);
