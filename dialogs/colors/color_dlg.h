// The program's colour chooser: one colour word of the document's colour model (a palette index,
// RGB or CMYK, each with the no-colour bit) and a transparency percentage. The user picks from
// the document's palette, the hue strip, RGB or CMYK sliders and numbers or the system chooser,
// or goes back to the colour the dialog started with.
#pragma once

#include <QAbstractButton>  // the base dialog's help-button pointer needs the complete class
#include <QPointer>
#include <array>
#include <optional>

#include "dialogs/base/dialog.h"
#include "dialogs/colors/color_static.h"
#include "toolkit/colors/color_word.h"

class CKVDocument;

inline constexpr int32_t kColorDialogId = 499;
inline constexpr int32_t kColorPaletteGrid = 1250;
inline constexpr int32_t kColorCurrentWell = 1251;
inline constexpr int32_t kColorOldWell = 1252;
inline constexpr int32_t kColorIndexEdit = 1253;
inline constexpr int32_t kColorCustomButton = 1254;
inline constexpr int32_t kColorHueStrip = 1256;
inline constexpr int32_t kColorFirstLetter = 1257;  // four in a row, as the sliders, edits and units
inline constexpr int32_t kColorFirstSlider = 1261;
inline constexpr int32_t kColorFirstEdit = 1265;
inline constexpr int32_t kColorFirstUnit = 1269;
inline constexpr int32_t kColorTransparencySlider = 1273;
inline constexpr int32_t kColorSchemeCombo = 1274;
inline constexpr int32_t kColorSystemButton = 1275;
inline constexpr int32_t kColorCurrentPlace = 1411;
inline constexpr int32_t kColorOldPlace = 1412;
inline constexpr int32_t kColorStripPlace = 1413;
inline constexpr int32_t kColorPalettePlace = 1414;
inline constexpr int32_t kColorTransparencyEdit = 1417;
inline constexpr int32_t kColorTransparencyLabel = 1418;

class CKVColorDlg : public CKVDialog, public KVColorPickerOwner {
 public:
  // The document is the active one; its colour table resolves palette indices. Without one the
  // default palette stands in. A plain colour starts at transparency 0.
  explicit CKVColorDlg(const KV_COLOR& colour, QWidget* parent = nullptr);
  explicit CKVColorDlg(const KV_COLOR_WA& colour, QWidget* parent = nullptr);
  ~CKVColorDlg() override;

  // The chosen colour word with the transparency in its first extra byte.
  KV_COLOR_WA GetColor() const;
  // The starting colour resolved to RGB.
  COLORREF GetOldRGB() const;
  // Asks the system chooser, starting at the colour's screen colour.
  KV_COLOR ChooseSystemColor(const KV_COLOR& colour);

  bool OnInitDialog() override;
  void OnOK() override;
  void OnCommand(int32_t id) override;

  // KVColorPickerOwner
  CKVDocument* GetPickerDocument() const override { return m_document; }
  const KVColorTable* GetPickerColorTable() const override;
  const KV_COLOR_WA& GetCurrentColor() const override { return m_current; }
  const KV_COLOR_WA& GetOldColor() const override { return m_old; }
  void PickColor(const KV_COLOR_WA& colour) override;
  // The starting colour and its transparency.
  void RestoreOldColor() override;

  CPaletteStatic* GetPaletteGrid() const { return m_palette; }
  CColorStatic* GetCurrentWell() const { return m_currentWell; }
  CColorStaticOLD* GetOldWell() const { return m_oldWell; }
  CGammaStatic* GetHueStrip() const { return m_strip; }

 private:
  CKVColorDlg(const KV_COLOR_WA& colour, uint8_t transparency, QWidget* parent);

  void CreatePickers();
  void ConnectItems();
  void ApplyCustomSection(bool resize);
  void SelectScheme();
  void FillChannelControls();
  void UpdateIndexEdit();
  KVColorScheme ShownScheme() const;
  void RefreshCurrent();

  void OnToggleCustom();
  void OnSchemeChanged(int index);
  void OnSliderMoved();
  void OnValueTyped(int channel);
  void OnTransparencyMoved(int position);
  void OnTransparencyTyped();
  void OnSystemColor();
  // Refuses a field whose text is no value in its range: its message, its old value again.
  bool CheckField(int32_t id);
  std::optional<int> FieldValue(int32_t id) const;
  void RestoreField(int32_t id);
  // Remembered at a field's first keystroke, so a refusal brings back what it held before.
  void KeepFieldStart(int32_t id);
  void BackToFieldStart(int32_t id);
  // Each handler does its work only while no other runs, so the updates a handler makes to the
  // items do not come back as changes of their own.
  template <typename Work>
  void Guarded(Work work);

  KV_COLOR_WA m_old;
  KV_COLOR_WA m_current;
  uint8_t m_transparency = 0;
  bool m_idle = true;
  bool m_justRefused = false;
  struct FieldStart {
    int32_t id = -1;
    KV_COLOR_WA colour;
    uint8_t transparency = 0;
    std::array<int, 4> sliders{};
  };
  std::optional<FieldStart> m_fieldStart;  // while a field's typed text is not yet accepted  // a field was refused in the event that may also press OK
  CKVDocument* m_document = nullptr;  // not owned
  std::unique_ptr<KVColorTable> m_defaultPalette;  // stands in without a document

  QPointer<CPaletteStatic> m_palette;  // children of the dialog
  QPointer<CColorStatic> m_currentWell;
  QPointer<CColorStaticOLD> m_oldWell;
  QPointer<CGammaStatic> m_strip;
};

// Whether the custom section shows: kept for the next opening in the same run.
bool ColorDialogCustomShown();
void SetColorDialogCustomShown(bool shown);
