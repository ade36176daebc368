// What the View, Save and Advanced pages share: check boxes bound to flags of the preferences
// record, and whole-number edits with their up-down arrows, read back through the dialogs' one
// number reader so a bad value keeps the sheet on its page.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <vector>

class CKVPreferences;
class QWidget;

struct KVPrefCheckBox {
  int32_t id;
  uint8_t CKVPreferences::*flag;
};

// Checks each box whose flag is set.
void ShowPrefCheckBoxes(QWidget* page, std::span<const KVPrefCheckBox> boxes, const CKVPreferences& record);
// Sets each flag from its box: 1 checked, 0 not.
void ReadPrefCheckBoxes(QWidget* page, std::span<const KVPrefCheckBox> boxes, CKVPreferences& record);

struct KVPrefNumberField {
  int32_t editId;
  int32_t upDownId;  // its arrows step the number by one within minimum..maximum
  int32_t CKVPreferences::*value;
  int32_t minimum;
  int32_t maximum;
  const char16_t* message;  // shown when the typed text is refused
};

// Shows each value as a decimal number and ties the arrows to their edit.
void ShowPrefNumbers(QWidget* page, std::span<const KVPrefNumberField> fields, const CKVPreferences& record);
// Every enabled field read in order; at the first refused one the user is told, the field keeps
// the focus and nothing is answered. A disabled field keeps the record's value.
std::optional<std::vector<int32_t>> ReadPrefNumbers(QWidget* page, std::span<const KVPrefNumberField> fields,
                                                    const CKVPreferences& record);
// Enables or disables the items together.
void EnablePrefItems(QWidget* page, std::initializer_list<int32_t> ids, bool enable);
