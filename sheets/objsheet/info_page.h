// The "Information" page of the shape property sheet: the object's id, sub id, kind, size and
// angle for reading, and its name, layer and description for editing. What the user changed goes
// to the active view as one information record.
#pragma once

#include <QPointer>
#include <cstdint>
#include <memory>
#include <string>

#include "dialogs/base/property_sheet.h"
#include "sheets/objsheet/info_layer_combo_box.h"

class CKVDocument;
class CKVEditControl;
class CKVPlaceObject;

class CKVInfoPage : public CKVPropertyPage {
 public:
  CKVInfoPage();
  ~CKVInfoPage() override;

  // The document and the object whose values the page shows; the object may be null.
  void SetSource(CKVDocument* document, CKVPlaceObject* object) {
    m_document = document;
    m_object = object;
  }
  // Sends the changed values to the active view; nothing when nothing changed.
  void Apply();
  int32_t GetChangeMask() const { return m_changeMask; }

  bool OnInitDialog() override;
  // Takes what was typed last, so a name typed just before OK or a tab change still counts.
  bool OnKillActive() override;

  CInfoLayerComboBox* GetLayerList() const { return m_layerList.data(); }

 private:
  void LoadValues();
  void ShowValues();
  void ReadTexts();
  void OnLayerChosen(int entry);

  CKVDocument* m_document = nullptr;  // not owned
  CKVPlaceObject* m_object = nullptr;  // not owned
  int32_t m_changeMask = 0;

  int32_t m_id = 0;
  int32_t m_subId = 0;
  int32_t m_layer = -1;
  std::u16string m_name;
  std::u16string m_description;
  std::u16string m_type;
  double m_width = 0.0;
  double m_height = 0.0;
  double m_angle = 0.0;
  bool m_hasAttributes = false;
  bool m_hasIdentity = false;
  bool m_showing = false;  // the page itself is writing the edits

  QPointer<CInfoLayerComboBox> m_layerList;  // an item of the page
  std::unique_ptr<CKVEditControl> m_idEdit;
  std::unique_ptr<CKVEditControl> m_subIdEdit;
  std::unique_ptr<CKVEditControl> m_nameEdit;
  std::unique_ptr<CKVEditControl> m_typeEdit;
  std::unique_ptr<CKVEditControl> m_widthEdit;
  std::unique_ptr<CKVEditControl> m_heightEdit;
  std::unique_ptr<CKVEditControl> m_angleEdit;
  std::unique_ptr<CKVEditControl> m_descriptionEdit;
};

// The angle as the page shows it: degrees with one decimal, a blank and "deg".
std::u16string FormatInfoAngle(double radians);
