// "Calendar Properties": a project's start and finish dates and its time scale.
#pragma once

#include "dialogs/base/dialog.h"
#include "wizards/planning/calendar_text.h"

class QComboBox;
class QDateEdit;

namespace kvwiz {

inline constexpr int32_t kCalendarDialogId = 154;
inline constexpr int32_t kCalendarStartId = 1221;
inline constexpr int32_t kCalendarFinishId = 1222;
inline constexpr int32_t kCalendarScaleId = 1223;
inline constexpr char16_t kCalendarInvalidPeriod[] = u"Invalid period of date";

class CPPCalendarPropDlg : public CKVDialog {
 public:
  explicit CPPCalendarPropDlg(const PPCalendarValues& values, QWidget* parent = nullptr);
  const PPCalendarValues& Values() const { return m_values; }

  bool OnInitDialog() override;
  void OnOK() override;

  QDateEdit* StartPicker() const { return m_start; }
  QDateEdit* FinishPicker() const { return m_finish; }
  QComboBox* ScaleCombo() const { return m_scale; }

 private:
  PPCalendarValues m_values;
  QDateEdit* m_start = nullptr;   // items of the dialog
  QDateEdit* m_finish = nullptr;
  QComboBox* m_scale = nullptr;
};

// The serial day of a picked date, and the date of a serial.
double PlanningSerialOfDate(const QDate& date);
QDate PlanningDateOfSerial(double serial);

}  // namespace kvwiz
