// The "Geometry" panel: size, position, end points and angle of the first selected object, and
// the smoothness of the spline being drawn. The update hands it the object itself; it reads the
// cells and sends each edit to the active view as a geometry value. Lengths show and are read in
// the unit of the object's document; a text that is not a length (or angle) is refused and the
// shown value stays.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "panels/dlg_form.h"
#include "panels/forms/geometry_fields.h"

class CKVComboBoxControl;
class CKVEditControl;
class CKVPaint;
class CKVSliderControl;
class CKVSpinButtonControl;
class CKVStaticTextControl;

// The panel's control ids.
inline constexpr uint32_t kGeometryModeListId = 2676;
inline constexpr uint32_t kGeometryRow1LabelId = 2677;
inline constexpr uint32_t kGeometryRow1Column1Id = 2678;
inline constexpr uint32_t kGeometryRow2LabelId = 2679;
inline constexpr uint32_t kGeometryRow2Column1Id = 2680;
inline constexpr uint32_t kGeometryColumn1HeaderId = 2681;
inline constexpr uint32_t kGeometryRow1Column2Id = 2682;
inline constexpr uint32_t kGeometryColumn2HeaderId = 2683;
inline constexpr uint32_t kGeometryRow2Column2Id = 2684;
inline constexpr uint32_t kGeometryPercent1Id = 2685;
inline constexpr uint32_t kGeometryPercent2Id = 2686;
inline constexpr uint32_t kGeometryAngleId = 2688;
inline constexpr uint32_t kGeometrySmoothnessLabelId = 2690;
inline constexpr uint32_t kGeometrySmoothnessSliderId = 2691;
inline constexpr uint32_t kGeometryAngleSpinId = 2692;

class CDockGeometryDlg : public CDlgForm {
 public:
  CDockGeometryDlg(uint32_t id, QWidget* owner);
  ~CDockGeometryDlg() override;

  // The panel as a whole takes the first selected object; other ids are ignored.
  void SetControlValue(uint32_t id, const KVPanelValue& value) override;
  // One update, of the panel's own id.
  void UpdateControls() override;
  // In one of the five fields: reads and sends its value (or refuses the text); the focus goes
  // back to the view.
  void OnEnterKey(uint32_t id) override;
  // Shows the values again, dropping what was typed.
  void OnEscapeKey(uint32_t id) override;
  // The smoothness slider moved (`scrollBar` names the slider that did); sends its position.
  virtual void OnHScroll(uint32_t scrollBar, int position);

  KVGeometryMode GetMode() const { return m_mode; }
  // Chooses a mode as the mode list does, and shows its values.
  void SelectMode(KVGeometryMode mode);

 protected:
  bool OnInitDialog() override;

 private:
  // The value of every field of every mode, as last read from the object (model units,
  // radians): kept only to be shown again.
  struct Values {
    std::array<double, 10> cells{};  // by geometry kind, Width to EndY
    double angle = 0.0;
  };

  void ReadObject(CKVPaint& object);
  void UpdateEndPointsEntry(bool oneDimensional);
  void UpdateSmoothness(CKVPaint& object);
  void UpdateEnableStates(CKVPaint& object);
  // Shows the labels of the mode.
  void ShowModeTexts();
  // Writes each field whose text differs from what the panel showed last; `force` writes all.
  void ShowValues(bool force);
  std::u16string FieldText(KVGeometryField field) const;
  CKVEditControl* FieldControl(KVGeometryField field) const;
  std::optional<KVGeometryField> FieldOf(uint32_t id) const;
  // Reads the field's text; false (after telling the user) when it is refused.
  bool SendField(KVGeometryField field);
  void RefuseField(KVGeometryField field, const std::u16string& message);
  void OnSpin(int steps);

  std::unique_ptr<CKVComboBoxControl> m_modeList;
  std::array<std::unique_ptr<CKVEditControl>, 5> m_fields;  // by KVGeometryField
  std::unique_ptr<CKVSpinButtonControl> m_angleSpin;
  std::unique_ptr<CKVStaticTextControl> m_rowLabels[2];
  std::unique_ptr<CKVStaticTextControl> m_columnHeaders[2];
  std::unique_ptr<CKVStaticTextControl> m_percentSigns[2];
  std::unique_ptr<CKVStaticTextControl> m_smoothnessLabel;
  std::unique_ptr<CKVSliderControl> m_smoothnessSlider;

  KVGeometryMode m_mode = KVGeometryMode::kNone;
  bool m_hasEndPointsEntry = false;
  Values m_values;
  bool m_objectGiven = false;  // whether the last update handed the panel an object
  std::array<std::u16string, 5> m_shown;  // the text each field was last given
  int32_t m_smoothness = 0;
  int32_t m_unit = 0;
  bool m_showing = false;  // the panel itself is moving the slider
};
