// The lower part of a library bar: the masters of the bar's current library in a grid of cells.
#pragma once

#include <cstdint>

#include "app/panels/library/sys_lib_window.h"

class CLibraryBar;

// How the masters show: 0 icons, 1 icons and text, 2 text.
inline constexpr int32_t kContentModeIcons = 0;
inline constexpr int32_t kContentModeIconsAndText = 1;
inline constexpr int32_t kContentModeText = 2;
// The cell height of the icons-and-text mode, which the bar keeps room for.
inline constexpr int kContentIconsAndTextCellHeight = 84;

class CLibContentWindow : public CSysLibWindow {
 public:
  explicit CLibContentWindow(CLibraryBar* owner, QWidget* parent = nullptr);
  ~CLibContentWindow() override;

  CLibraryBar* GetOwnerBar() const { return m_owner; }
  int32_t GetMode() const { return m_mode; }
  void SetMode(int32_t mode);
  // Cells and scroll range for the bar's current library.
  void LayoutContent();

  void Draw(CKVMetaDC& port, const RECT& area) override;
  void OnContextMenuAt(POINT screenPoint) override;
  bool CanAcceptDrop(POINT point, const std::vector<uint8_t>* descriptor, const std::vector<uint8_t>* icon) override;
  void TrackDrop(POINT point) override;
  void EndDropFeedback() override;
  void AcceptDrop(POINT point, const KVDroppedObjects& dropped) override;

 private:
  CLibraryBar* m_owner;  // not owned
  int32_t m_mode = kContentModeIcons;
};
