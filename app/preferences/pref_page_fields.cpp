/*
 * Moves flags and whole numbers between a page's items and the preferences record, driven by the
 * tables the pages pass in. Showing and reading use the same rows, so an item and its member
 * cannot drift apart. Numbers are returned to the caller and not written, which lets a page hold
 * them until its OnOK.
 */
#include "app/preferences/pref_page_fields.h"

#include <QString>
#include <QWidget>

#include "dialogs/base/controls.h"
#include "dialogs/base/dialog_template.h"
#include "dialogs/base/length_fields.h"
#include "model/base/preferences.h"

void ShowPrefCheckBoxes(QWidget* page, std::span<const KVPrefCheckBox> boxes, const CKVPreferences& record) {
  for (const KVPrefCheckBox& box : boxes) CKVControl(page, box.id).SetCheck(record.*box.flag != 0 ? 1 : 0);
}

void ReadPrefCheckBoxes(QWidget* page, std::span<const KVPrefCheckBox> boxes, CKVPreferences& record) {
  // Any check state other than 0 is stored as 1.
  for (const KVPrefCheckBox& box : boxes) record.*box.flag = CKVControl(page, box.id).GetCheck() != 0 ? 1 : 0;
}

void ShowPrefNumbers(QWidget* page, std::span<const KVPrefNumberField> fields, const CKVPreferences& record) {
  for (const KVPrefNumberField& field : fields) {
    const int32_t value = record.*field.value;
    CKVControl(page, field.editId).SetText(QString::number(value).toStdU16String());
    CKVSpinButtonControl arrows(page, field.upDownId);
    arrows.SetBuddy(FindDialogItem(page, field.editId));
    // The limits are set before the position, so the value is placed within the field's own range.
    arrows.SetRange(field.minimum, field.maximum);
    arrows.SetPos(value);
  }
}

std::optional<std::vector<int32_t>> ReadPrefNumbers(QWidget* page, std::span<const KVPrefNumberField> fields,
                                                    const CKVPreferences& record) {
  std::vector<int32_t> values;
  for (const KVPrefNumberField& field : fields) {
    QWidget* edit = FindDialogItem(page, field.editId);
    // A disabled edit is not parsed, so unusable text in it cannot block the page. Pushing the
    // record's value keeps the results aligned with the rows.
    if (edit != nullptr && !edit->isEnabled()) {
      values.push_back(record.*field.value);
      continue;
    }
    const std::optional<int32_t> read =
        ReadTypedInteger(page, field.editId, field.minimum, field.maximum, field.message);
    // Values already read are discarded, so a caller gets all of them or none.
    if (!read) return std::nullopt;
    values.push_back(*read);
  }
  return values;
}

void EnablePrefItems(QWidget* page, std::initializer_list<int32_t> ids, bool enable) {
  for (int32_t id : ids) CKVControl(page, id).SetEnabled(enable);
}
