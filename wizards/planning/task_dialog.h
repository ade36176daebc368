// "Task Properties": the task grid beside the buttons that insert, delete, move and shift tasks,
// and Create, which keeps the changes.
#pragma once

#include <memory>

#include "dialogs/base/dialog.h"
#include "wizards/planning/grid_interfaces.h"

namespace kvwiz {

class CPPGridCross;
class CPPGridCrossBuilder;
class CPPGridCrossInplaceEdit;
class CPPTaskPropDlgController;

inline constexpr int32_t kTaskDialogId = 153;
inline constexpr int32_t kTaskInsertId = 1201;
inline constexpr int32_t kTaskDeleteId = 1202;
inline constexpr int32_t kTaskUpId = 1203;
inline constexpr int32_t kTaskDownId = 1204;
inline constexpr int32_t kTaskShiftLeftId = 1205;
inline constexpr int32_t kTaskShiftRightId = 1206;
inline constexpr int32_t kTaskCreateId = 1207;
inline constexpr int32_t kTaskGridPlaceId = 1208;

class CPPTaskPropDlg : public CKVDialog, public CPPGridCrossEventsListener {
 public:
  explicit CPPTaskPropDlg(QWidget* parent = nullptr);
  ~CPPTaskPropDlg() override;

  void SetController(CPPTaskPropDlgController* controller) { m_controller = controller; }
  CPPGridCross* GetGrid() const { return m_grid; }

  bool OnInitDialog() override;
  void OnCommand(int32_t id) override;
  void UpdateButtons();

  void AfterCommit(CPPGridCross& grid, int row, int col) override;
  void FocusChanged(CPPGridCross& grid) override;
  bool OnKey(CPPGridCross& grid, int code, int mods) override;

 private:
  void BuildColumns();

  CPPTaskPropDlgController* m_controller = nullptr;
  std::unique_ptr<CPPGridCrossBuilder> m_builder;
  CPPGridCross* m_grid = nullptr;
  // Children of the grid's window, which deletes them.
  CPPGridCrossInplaceEdit* m_editors[5] = {};
};

}  // namespace kvwiz
