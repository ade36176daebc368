// The colour list of the panels and dialogs: palette entries 0 to 15, then 240 to 255, then an
// entry that opens the colour dialog for any other colour. It keeps the current colour with its
// transparency and a change mask that tells the view which of the two the user changed.
#pragma once

#include <cstdint>

#include "dialogs/styles/style_combo_box.h"
#include "model/base/color/color.h"

inline constexpr int32_t kColorListMoreColors = 32;

// The list position showing a colour: the palette entry's own position, or the more-colours
// entry for any other colour.
int32_t ColorListPositionOf(const KV_COLOR& color);
// The palette index of a position below kColorListMoreColors.
int32_t PaletteIndexOfColorListPosition(int32_t position);

class CCommonColorComboBox : public CStyleComboBox {
 public:
  explicit CCommonColorComboBox(QWidget* parent = nullptr);

  // Takes colour word and transparency, notes in the mask what differs from the value held until
  // now, and selects the colour's position.
  void SetColor(const KV_COLOR_WA& color);
  // Colour word, transparency and change mask.
  void GetColor(KV_COLOR_WA& color) const;
  uint8_t GetChangeMask() const { return m_color.changes; }

  // A user's choice of a position: a palette entry, or the colour dialog for position 32
  // (Cancel keeps everything). Runs before the owner's own handler of the choice.
  void OnSelectionChange(int32_t position);

 private:
  // Stores colour and transparency and recomputes the mask against the previous ones.
  void Store(uint32_t word, uint8_t transparency);

  KV_COLOR_WA m_color;
};
