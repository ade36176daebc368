// The "Click" panel: what a double-click on the selected objects does, and for "Perform action"
// which of the first selected object's actions runs. The radio buttons work as on the behaviour
// panel; the list shows "Action Loop" followed by the object's actions.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "panels/forms/button_panel_form.h"

class CKVComboBoxControl;
class CKVPaint;

// The list position sent and kept when no entry is selected.
inline constexpr uint8_t kNoActionEntry = 255;

// The action list's texts for an object: empty without actions, else "Action Loop" and then the
// name of each action in its order.
std::vector<std::u16string> DblClickActionEntries(const CKVPaint& object);

class CDockDblClickDlg : public CButtonPanelForm {
 public:
  CDockDblClickDlg(uint32_t id, QWidget* owner);
  ~CDockDblClickDlg() override;

  // The action list takes {object, its action entry}: a new object (or new action names) refills
  // the list, and a new entry selects its position; nothing else changes, so an update bringing
  // the same values leaves the list alone. Any other value empties a filled list.
  void SetControlValue(uint32_t id, const KVPanelValue& value) override;

  // The list position last sent or shown; kNoActionEntry when none.
  uint8_t GetChosenEntry() const { return m_chosenEntry; }

 protected:
  bool OnInitDialog() override;
  KVDialogTemplate PanelTemplate() const override;
  // "Perform action" sends the list's position with it; the other choices send 0.
  void OnButtonClicked(uint32_t id) override;

 private:
  void SetActionList(const CKVPaint* object);
  void RefillActionList();
  void OnActionChosen();
  // The list's selected position as sent: its low byte, kNoActionEntry for none.
  uint8_t SelectedPosition() const;

  const CKVPaint* m_actionObject = nullptr;  // not owned; compared, never read after the update
  std::vector<std::u16string> m_actionEntries;
  uint8_t m_chosenEntry = kNoActionEntry;
  std::unique_ptr<CKVComboBoxControl> m_actionList;
};
