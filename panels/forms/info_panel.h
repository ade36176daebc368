// The "Information" panel: the id and sub-id of the first selected object, which the user only
// reads, and its name, layer and description, which the user edits. Each edit goes to the active
// view as a value of its control; a name or description is sent once, when the user is done with
// it (Enter or leaving the field).
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "panels/dlg_form.h"

class CKVComboBoxControl;
class CKVDocument;
class CKVEditControl;

class CDockInfoDlg : public CDlgForm {
 public:
  CDockInfoDlg(uint32_t id, QWidget* owner);
  ~CDockInfoDlg() override;

  // The document (the panel's own id), the id and sub-id, the name, layer and description.
  void SetControlValue(uint32_t id, const KVPanelValue& value) override;
  void ForgetDocument(const CKVDocument* document) override;
  // The panel, then each of its controls, in a fixed order.
  void UpdateControls() override;
  // The focus goes back to the view, and the name or description is sent.
  void OnEnterKey(uint32_t id) override;
  // The name or description shows its stored text again, dropping what was typed.
  void OnEscapeKey(uint32_t id) override;

  // Sends what was typed into the name (description) field, when it was changed since the last
  // send.
  void SendName();
  void SendDescription();

 protected:
  bool OnInitDialog() override;
  // Leaving the name or description field sends it; Enter and Escape in the description field
  // act as in the other fields instead of breaking the line.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void FillLayerList();
  void SelectStoredLayer();
  void OnLayerChosen(int entry);
  void ShowText(uint32_t id, const std::u16string& text);
  std::u16string TypedText(uint32_t id) const;

  std::unique_ptr<CKVEditControl> m_idEdit;
  std::unique_ptr<CKVEditControl> m_subIdEdit;
  std::unique_ptr<CKVEditControl> m_nameEdit;
  std::unique_ptr<CKVComboBoxControl> m_layerList;
  std::unique_ptr<CKVEditControl> m_descriptionEdit;

  CKVDocument* m_document = nullptr;  // compared only; the layer list is filled from it
  int32_t m_id = -1;
  int32_t m_subId = -1;
  int32_t m_layerId = -1;
  std::u16string m_name;
  std::u16string m_description;
  bool m_nameChanged = false;
  bool m_descriptionChanged = false;
  bool m_showing = false;  // the panel itself is writing a field
};
