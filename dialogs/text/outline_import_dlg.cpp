/*
 * Runs the outline import settings dialog, whose values travel by two routes. The direction and
 * the connector kind go through DoDataExchange, while the two distances are shown by OnInitDialog
 * and read back by OnOK, because they are typed lengths that may not parse. Both routes end in
 * m_options, which AskOutlineImportOptions stores and returns after OK.
 */
#include "dialogs/text/outline_import_dlg.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "dialogs/base/controls.h"
#include "dialogs/base/data_exchange.h"
#include "dialogs/base/dialog_ids.h"
#include "dialogs/base/length_fields.h"

namespace {

KVDialogTemplate OutlineImportTemplate() {
  return {.id = kOutlineImportDialogId,
          .caption = u"Outline Import Settings",
          .cx = 190,
          .cy = 118,
          .items = {
              {KVItemKind::kStatic, -1, u"Arrange:", 7, 9, 40, 8},
              {KVItemKind::kDropList, kOutlineDirectionCombo, u"", 60, 7, 122, 60},
              {KVItemKind::kGroupBox, -1, u"Distance Between Objects", 7, 24, 176, 40},
              {KVItemKind::kStatic, -1, u"Horizontal:", 14, 36, 50, 8},
              {KVItemKind::kEdit, kOutlineHorizontalEdit, u"", 70, 34, 60, 12},
              {KVItemKind::kStatic, -1, u"Vertical:", 14, 50, 50, 8},
              {KVItemKind::kEdit, kOutlineVerticalEdit, u"", 70, 48, 60, 12},
              {KVItemKind::kGroupBox, -1, u" Connection Type ", 7, 66, 176, 30},
              {KVItemKind::kRadioButton, kOutlineSmartRadio, u"Smart connector", 14, 78, 70, 10},
              {KVItemKind::kRadioButton, kOutlineDirectRadio, u"Direct connector", 96, 78, 70, 10},
              {KVItemKind::kHelpButton, kIdHelpButton, u"", 7, 100, 14, 14},
              {KVItemKind::kDefPushButton, kIdOk, u"OK", 78, 100, 50, 14},
              {KVItemKind::kPushButton, kIdCancel, u"Cancel", 133, 100, 50, 14},
          }};
}

// The position in this array is the stored direction: 0 is rightwards, 2 is downwards. Reordering
// the names would change what saved settings mean.
constexpr const char16_t* kOutlineDirectionNames[] = {u"Rightwards", u"Leftwards", u"Downwards", u"Upwards"};

// Whole model units, within what the setting holds.
int32_t OutlineDistanceUnits(double value) {
  // Drops the fraction, then limits the value before the cast, since converting a double too large
  // for int32_t is undefined: 12.9 gives 12 and 3e9 gives 2147483647.
  return static_cast<int32_t>(std::min(std::trunc(value), double{std::numeric_limits<int32_t>::max()}));
}

}  // namespace

// The unit is kept because showing and reading the distances must use the same one.
CImportTextDlg::CImportTextDlg(const KVOutlineImportOptions& options, int unit, QWidget* parent)
    : CKVDialog(OutlineImportTemplate(), parent), m_options(options), m_unit(unit) {}

bool CImportTextDlg::OnInitDialog() {
  CKVComboBoxControl combo(nullptr, -1);
  if (!combo.Attach(this, kOutlineDirectionCombo)) return false;
  // Added before the base initialisation, so that the direction's index has an entry to select.
  for (const char16_t* name : kOutlineDirectionNames) combo.AddString(name);
  if (!CKVDialog::OnInitDialog()) return false;
  ShowLength(this, kOutlineHorizontalEdit, m_options.horizontalDistance, m_unit);
  ShowLength(this, kOutlineVerticalEdit, m_options.verticalDistance, m_unit);
  return true;
}

void CImportTextDlg::DoDataExchange(KVDataExchange& exchange) {
  CKVDialog::DoDataExchange(exchange);
  // Smart connector is the first radio, hence index 0 for true.
  int32_t connector = m_options.smartConnect ? 0 : 1;
  exchange.Radio(kOutlineSmartRadio, connector);
  // The direction is exchanged in place, so saving writes straight into m_options; the connector
  // needs the conversion below.
  exchange.ComboIndex(kOutlineDirectionCombo, m_options.direction);
  if (exchange.IsSaving()) m_options.smartConnect = connector == 0;
}

void CImportTextDlg::OnOK() {
  // Both fields are read into locals before either is stored: if the second does not parse, the
  // first leaves no trace in m_options. Returning without the base OnOK keeps the dialog open.
  const std::optional<double> horizontal = ReadTypedField(this, kOutlineHorizontalEdit, m_unit, 0);
  if (!horizontal) return;
  const std::optional<double> vertical = ReadTypedField(this, kOutlineVerticalEdit, m_unit, 0);
  if (!vertical) return;
  m_options.horizontalDistance = OutlineDistanceUnits(*horizontal);
  m_options.verticalDistance = OutlineDistanceUnits(*vertical);
  CKVDialog::OnOK();
}

std::optional<KVOutlineImportOptions> AskOutlineImportOptions(kvplatform::SettingsStore& store, int unit,
                                                              QWidget* parent) {
  CImportTextDlg dialog(LoadOutlineImportOptions(store), unit, parent);
  // Distances typed before a cancel are dropped with the dialog, as storing happens after OK
  // alone.
  if (dialog.DoModal() != kIdOk) return std::nullopt;
  StoreOutlineImportOptions(store, dialog.GetOptions());
  return dialog.GetOptions();
}
