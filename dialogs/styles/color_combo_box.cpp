#include "dialogs/styles/color_combo_box.h"

#include "dialogs/base/dialog_ids.h"
#include "dialogs/colors/color_dlg.h"
#include "dialogs/styles/style_sample.h"

namespace {

// Positions 16 to 31 show the last sixteen palette entries.
constexpr int32_t kFirstHighPosition = 16;
constexpr int32_t kHighPaletteOffset = 224;
constexpr uint32_t kIndexMask = 0x0FFFFFFF;

}  // namespace

int32_t ColorListPositionOf(const KV_COLOR& color) {
  const uint32_t word = color.GetWord();
  if ((word & KV_COLOR::kKindMask) != 0) return kColorListMoreColors;
  const uint32_t index = word & kIndexMask;
  if (index >= 240) return static_cast<int32_t>(index) - kHighPaletteOffset;
  if (index >= 16) return kColorListMoreColors;
  return static_cast<int32_t>(index);
}

int32_t PaletteIndexOfColorListPosition(int32_t position) {
  return position >= kFirstHighPosition ? position + kHighPaletteOffset : position;
}

CCommonColorComboBox::CCommonColorComboBox(QWidget* parent)
    : CStyleComboBox(kColorListEntries, parent) {
  // Connected first, so the colour is current before any owner's handler of the choice runs.
  QObject::connect(this, &QComboBox::activated, this,
                   [this](int position) { OnSelectionChange(position); });
}

void CCommonColorComboBox::Store(uint32_t word, uint8_t transparency) {
  uint8_t changes = 0;
  if (word != m_color.GetWord()) changes |= KV_COLOR_WA::kColorChanged;
  if (transparency != m_color.transparency) changes |= KV_COLOR_WA::kTransparencyChanged;
  m_color.SetWord(word);
  m_color.transparency = transparency;
  m_color.changes = changes;
}

void CCommonColorComboBox::SetColor(const KV_COLOR_WA& color) {
  Store(color.GetWord(), color.transparency);
  setCurrentIndex(ColorListPositionOf(color));
}

void CCommonColorComboBox::GetColor(KV_COLOR_WA& color) const {
  color.SetWord(m_color.GetWord());
  color.transparency = m_color.transparency;
  color.changes = m_color.changes;
}

void CCommonColorComboBox::OnSelectionChange(int32_t position) {
  if (position < 0 || position >= kColorListEntries) return;
  if (position != kColorListMoreColors) {
    Store(static_cast<uint32_t>(PaletteIndexOfColorListPosition(position)), m_color.transparency);
    return;
  }
  CKVColorDlg dialog(m_color, window());
  if (dialog.DoModal() == kIdOk) {
    const KV_COLOR_WA chosen = dialog.GetColor();
    Store(chosen.GetWord(), chosen.transparency);
  }
  // The list shows the colour held, whichever way the dialog ended.
  setCurrentIndex(ColorListPositionOf(m_color));
}
