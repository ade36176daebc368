/*
 * Lets the user edit a project's start date, finish date and time scale in a modal dialog. The
 * constructor copies the given values, OnInitDialog shows that copy in two date pickers and a drop
 * list, and OnOK writes the controls back to it after checking the period. Dates are held as whole
 * serial days and converted to QDate and back at the edge of the controls. A caller reads Values
 * after the dialog ends, and finds them as passed in unless OK succeeded.
 */
#include "wizards/planning/calendar_dialog.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLocale>
#include <cmath>

#include "toolkit/modal_runner.h"
#include "wizards/planning/planning_dates.h"

namespace kvwiz {

namespace {

KVDialogTemplate CalendarPropertiesTemplate() {
  KVDialogTemplate t;
  t.id = kCalendarDialogId;
  t.caption = u"Calendar Properties";
  t.cx = 186;
  t.cy = 108;
  // The two empty statics only mark position and id for the date pickers, which
  // PlanningDatePickerAt puts in their place.
  t.items = {
      {KVItemKind::kDefPushButton, kIdOk, u"OK", 75, 87, 50, 14},
      {KVItemKind::kPushButton, kIdCancel, u"Cancel", 129, 87, 50, 14},
      {KVItemKind::kStatic, kCalendarStartId, u"", 69, 19, 100, 15},
      {KVItemKind::kStatic, kCalendarFinishId, u"", 69, 41, 100, 15},
      {KVItemKind::kStatic, -1, u"Start Date", 26, 22, 33, 8},
      {KVItemKind::kStatic, -1, u"Finish Date", 23, 45, 36, 8},
      {KVItemKind::kStatic, -1, u"Time Scale", 23, 66, 36, 8},
      {KVItemKind::kDropList, kCalendarScaleId, u"", 69, 64, 100, 14},
  };
  return t;
}

// The picker is a child of the dialog, so Qt deletes it with the dialog.
QDateEdit* PlanningDatePickerAt(int32_t id, QWidget& dialog) {
  auto* picker = new QDateEdit(&dialog);
  picker->setDisplayFormat(QLocale().dateFormat(QLocale::LongFormat));
  picker->setCalendarPopup(true);
  picker->setMinimumDate(QDate(100, 1, 1));
  picker->setMaximumDate(QDate(9999, 12, 31));
  // If the item cannot be replaced, the picker still takes over the id.
  if (!ReplaceDialogItem(*picker, id, dialog)) SetDialogItemId(*picker, id);
  return picker;
}

}  // namespace

// The time is set to midnight and the serial floored, so two picks of the same day compare equal
// in OnOK.
double PlanningSerialOfDate(const QDate& date) {
  PPDateTime day;
  day.year = date.year();
  day.month = date.month();
  day.day = date.day();
  day.hour = day.minute = day.second = 0;
  return std::floor(day.ToSerial());
}

QDate PlanningDateOfSerial(double serial) {
  const PPDateTime day = PPDateTime::FromSerial(serial);
  return QDate(day.year, day.month, day.day);
}

CPPCalendarPropDlg::CPPCalendarPropDlg(const PPCalendarValues& values, QWidget* parent)
    : CKVDialog(CalendarPropertiesTemplate(), parent), m_values(values) {}

bool CPPCalendarPropDlg::OnInitDialog() {
  CKVDialog::OnInitDialog();
  // The pickers are created once; a second initialisation reuses them and only refreshes their
  // contents.
  if (m_start == nullptr) {
    m_start = PlanningDatePickerAt(kCalendarStartId, *this);
    m_finish = PlanningDatePickerAt(kCalendarFinishId, *this);
    m_scale = qobject_cast<QComboBox*>(GetDlgItem(kCalendarScaleId));
  }
  if (m_scale != nullptr) {
    // Cleared first so that a repeated initialisation does not double the entries. Their order
    // must match timeScale, since the list index is stored as the value: "Month" is 2. Anything
    // outside 0 to 4 shows no choice.
    m_scale->clear();
    for (const char* name : {"Day", "Week", "Month", "Quarter", "Year"}) m_scale->addItem(QString::fromLatin1(name));
    m_scale->setCurrentIndex(m_values.timeScale >= 0 && m_values.timeScale <= 4 ? m_values.timeScale : -1);
  }
  m_start->setDate(PlanningDateOfSerial(m_values.start));
  m_finish->setDate(PlanningDateOfSerial(m_values.finish));
  return true;
}

void CPPCalendarPropDlg::OnOK() {
  const double start = PlanningSerialOfDate(m_start->date());
  const double finish = PlanningSerialOfDate(m_finish->date());
  // Equal dates pass, so a period of one day is valid. On a reversed period the dialog stays open
  // and m_values is untouched.
  if (start > finish) {
    // Through the toolkit's runner: the library's callers share no message host with it.
    KVSMessageBox(this, kCalendarInvalidPeriod);
    return;
  }
  m_values.start = start;
  m_values.finish = finish;
  m_values.timeScale = m_scale != nullptr ? m_scale->currentIndex() : -1;
  EndDialog(kIdOk);
}

}  // namespace kvwiz
