// The "Line" panel: colour, pattern, weight and corner rounding of the line of the selected
// objects, and its two line ends with their size. It shows what the updates hand it and sends
// each change to the active view at once. A corner rounding typed without a number is refused
// with a message and the value stays.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "model/base/color/color.h"
#include "panels/dlg_form.h"

class CCommonColorComboBox;
class CKVEditControl;
class CKVSpinButtonControl;
class CLineBeginComboBox;
class CLineEndComboBox;
class CLinePatternComboBox;
class CLineSizeComboBox;
class CLineWidthComboBox;
class CStyleComboBox;
class KVUpDownWidget;
class QLineEdit;

class CDockLineStyle : public CDlgForm {
 public:
  CDockLineStyle(uint32_t id, QWidget* owner);
  ~CDockLineStyle() override;

  void SetControlValue(uint32_t id, const KVPanelValue& value) override;
  void ForgetDocument(const CKVDocument* document) override;
  // The panel, its lists, then the corner rounding unless it is being typed into, then its spin.
  void UpdateControls() override;
  // Enter in the corner rounding applies what was typed.
  void OnEnterKey(uint32_t id) override;
  // Escape in the corner rounding takes back what was typed.
  void OnEscapeKey(uint32_t id) override;

  CStyleComboBox* GetList(uint32_t id) const;
  QLineEdit* GetCornerRoundingEdit() const;
  KVUpDownWidget* GetCornerRoundingSpin() const;
  // A move of the spin as it reports it (-1 a step up, +1 a step down): the rounding loses the
  // view's length step per step, never going below 0.
  void OnSpinDelta(int delta);

 protected:
  bool OnInitDialog() override;

 private:
  // The six lists, and the value held for a list whose positions are the values.
  std::array<CStyleComboBox*, 6> Lists() const;
  int32_t& StoredIndex(uint32_t id);
  void OnIndexChosen(uint32_t id);
  void OnWeightChosen(int position);
  void ApplyCornerRounding(double rounding);
  void ShowCornerRounding();

  // Never a list position, so the first update always shows its value.
  static constexpr int32_t kNotShownYet = 3840;

  KV_COLOR m_color{256};
  int32_t m_pattern = kNotShownYet;
  int32_t m_weight = kNotShownYet;
  int32_t m_beginArrow = kNotShownYet;
  int32_t m_endArrow = kNotShownYet;
  int32_t m_arrowSize = kNotShownYet;
  double m_cornerRounding = -1.0;  // model units

  CCommonColorComboBox* m_colorList;
  CLinePatternComboBox* m_patternList;
  CLineWidthComboBox* m_weightList;
  CLineBeginComboBox* m_beginList;
  CLineEndComboBox* m_endList;
  CLineSizeComboBox* m_sizeList;
  std::unique_ptr<CKVEditControl> m_roundingEdit;  // made with the panel's items
  std::unique_ptr<CKVSpinButtonControl> m_roundingSpin;
};
