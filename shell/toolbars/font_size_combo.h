// The font tool bar's editable font-size combo: the standard sizes, or any typed size, which the
// view reads and applies.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "shell/toolbars/common_combo_button.h"

inline constexpr uint32_t kFontSizeComboStyle = 0x2;  // editable
inline constexpr int kFontSizeComboWidth = 60;
inline constexpr std::array<int32_t, 17> kStandardFontSizes = {6,  8,  9,  10, 11, 12, 14, 16, 18,
                                                               20, 22, 24, 26, 28, 36, 48, 72};

class CFontSizeComboBoxButton : public CCommonComboBoxButton {
 public:
  CFontSizeComboBoxButton() : CCommonComboBoxButton(kCommandFontSizeCombo, kFontSizeComboStyle, kFontSizeComboWidth) {}

  std::string_view GetClassName() const override { return "CFontSizeComboBoxButton"; }
  std::unique_ptr<CKVSToolbarButton> CreateEmpty() const override;
  // The list is the size table: only the width and the style are kept.
  void Store(CKVSRecordWriter& writer) const override;
  void Load(CKVSRecordReader& reader) override;
  QComboBox* CreateControl(QWidget* bar, const RECT& rect) override;
  // A choice and a cancelled list always reach the view.
  bool NotifyCommand(uint32_t code) override;

  // The standard sizes; `size` is selected, or shown in the edit field when it is none of them.
  // -1 shows nothing.
  void FillFontSizeList(int32_t size);
};
