// The two pages of the colours dialog: "Standard", a honeycomb and a row of greys, and "Custom",
// a hue-by-saturation spectrum with a luminance bar and six numeric fields. Each pick goes to the
// dialog as its new colour and the other page follows.
#pragma once

#include <cstdint>

#include <QWidget>

#include "toolkit/colors/color_picker_ctrl.h"
#include "toolkit/command_window.h"
#include "toolkit/controls/property_sheet_ctrl.h"

class CKVSColorDialog;
class CKVSUpDownCtrl;
class QLineEdit;

// The custom page's value conversions between 0..1 and the fields' 0..255.
int Round255(double x);
double From255(int n);

class CColorPage1 : public QWidget, public CKVSCommandTarget, public CKVSSheetPageHooks {
 public:
  static constexpr uint32_t kHexagonsId = 16974;
  static constexpr uint32_t kGreysId = 16972;

  explicit CColorPage1(CKVSColorDialog* dialog);

  bool OnCommand(uint32_t id, uint32_t code) override;
  CKVSColorPickerCtrl& Hexagons() { return *m_hexagons; }
  CKVSColorPickerCtrl& Greys() { return *m_greys; }

 private:
  void OnHexagonPick();
  void OnGreyPick();

  CKVSColorDialog* m_dialog;  // not owned
  CKVSColorPickerCtrl* m_hexagons;
  CKVSColorPickerCtrl* m_greys;
};

class CColorPage2 : public QWidget, public CKVSCommandTarget, public CKVSSheetPageHooks {
 public:
  static constexpr uint32_t kSpectrumId = 16662;
  static constexpr uint32_t kLuminanceBarId = 16973;
  static constexpr uint32_t kRedId = 16964;
  static constexpr uint32_t kGreenId = 16965;
  static constexpr uint32_t kBlueId = 16966;
  static constexpr uint32_t kLuminanceId = 16967;
  static constexpr uint32_t kSaturationId = 16968;
  static constexpr uint32_t kHueId = 16969;

  explicit CColorPage2(CKVSColorDialog* dialog);

  // Moves both controls to the colour and keeps its values; the fields show them when the page
  // is next shown.
  void SetRgb(int red, int green, int blue);
  // false: a field's text was refused (and the user told why) or is still empty.
  bool UpdateData(bool saveAndValidate);

  bool OnCommand(uint32_t id, uint32_t code) override;
  bool OnSetActive() override;
  bool OnKillActive() override;

  CKVSColorPickerCtrl& Spectrum() { return *m_spectrum; }
  CKVSColorPickerCtrl& LuminanceBar() { return *m_luminanceBar; }
  // The edit field with the id, or null.
  QLineEdit* Field(uint32_t id) const;
  CKVSUpDownCtrl* UpDown(uint32_t fieldId) const;
  int Red() const { return m_red; }
  int Green() const { return m_green; }
  int Blue() const { return m_blue; }
  int Hue() const { return m_hue; }
  int Saturation() const { return m_saturation; }
  int Luminance() const { return m_lum; }

 private:
  struct FieldSlot {
    uint32_t id;
    int CColorPage2::*value;
    bool isUnsigned;
    QLineEdit* edit = nullptr;
    CKVSUpDownCtrl* upDown = nullptr;
  };
  enum class Read { kOk, kEmpty, kRefused };
  // A refused text is told to the user and replaced by the field's value.
  Read ReadField(FieldSlot& slot, bool emptyRefused);
  void WriteFields();
  void OnRgbEdited();
  void OnHslEdited();
  void OnLuminancePick();
  void OnSpectrumPick();
  // Both controls take the hue, luminance and saturation and repaint.
  void SetControlsHsl(double hue, double luminance, double saturation);
  FieldSlot* Slot(uint32_t id);

  CKVSColorDialog* m_dialog;  // not owned
  CKVSColorPickerCtrl* m_luminanceBar;
  CKVSColorPickerCtrl* m_spectrum;
  int m_red = 0;
  int m_blue = 0;
  int m_green = 0;
  int m_lum = 0;
  int m_hue = 0;
  int m_saturation = 0;
  bool m_initialised = false;
  // Writing the fields back reports their change again; this keeps that from being handled.
  bool m_guard = false;
  FieldSlot m_slots[6];
};
