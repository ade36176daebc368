// The "Behavior && Protection" page of the shape property sheet: the first selected object's
// interaction style, selection display, resize and group behaviour, locks, text visibility and
// printing. Only the fields the user clicked travel in its record.
#pragma once

#include <cstdint>

#include "dialogs/base/property_sheet.h"
#include "shell/panelvalues/panel_values.h"

class CKVPlaceObject;

class CKVBihaviorPage : public CKVPropertyPage {
 public:
  CKVBihaviorPage();

  // The object whose values the page shows; null (or an object without drawing attributes)
  // leaves every control disabled.
  void SetSource(CKVPlaceObject* object) { m_object = object; }

  bool OnInitDialog() override;
  // The size locks are read back from their boxes, as the user left them.
  bool OnKillActive() override;
  void OnCommand(int32_t id) override;
  // Sends the record to the active view when something changed; afterwards the page counts as
  // unchanged.
  void Apply();

  // The record the page would send now.
  const KVBehaviorValues& GetValues() const { return m_values; }
  uint32_t GetChangeMask() const { return m_values.changeMask; }

 private:
  void LoadFrom(CKVPlaceObject* object);
  void ShowValues();
  void MarkChanged(uint32_t bit);

  CKVPlaceObject* m_object = nullptr;  // not owned
  KVBehaviorValues m_values;
  bool m_isGroup = false;
};
