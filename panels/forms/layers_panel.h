// The "Layers" panel: the active document's layers in a layer list, with "Add" and "Delete". The
// list follows the active document on every update; the panel rebuilds it when the document's
// layers change.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "panels/dlg_form.h"

class CKVDocument;
class CKVLayer;
class CLayerListCtrl;

inline constexpr uint32_t kLayersListId = 2562;
inline constexpr uint32_t kLayersAddButtonId = 1199;
// The message refusing to delete the active layer.
inline constexpr int32_t kCantDeleteActiveLayerMessage = 368;

class CDockLayerDlg : public CDlgForm {
 public:
  CDockLayerDlg(uint32_t id, QWidget* owner);
  ~CDockLayerDlg() override;

  // The panel, then the list and the two buttons.
  void UpdateControls() override;
  // The document under the panel's own id; other ids are ignored.
  void SetControlValue(uint32_t id, const KVPanelValue& value) override;
  void ForgetDocument(const CKVDocument* document) override;
  // An open rename ends first.
  void Hide() override;
  CDlgForm* Clone(QWidget* parent) override;

  void OnAdd();
  void OnDelete();
  // Empties the list and fills it again from the layers document.
  void RebuildList();
  CLayerListCtrl* GetList() const { return m_list; }

 protected:
  bool OnInitDialog() override;
  void resizeEvent(QResizeEvent* event) override;
  bool LaysOutToFit() const override { return true; }

 private:
  void LayOut();

  CLayerListCtrl* m_list = nullptr;  // a child of the page
  const std::vector<std::unique_ptr<CKVLayer>>* m_layers = nullptr;  // of the document last shown
  bool m_allFit = false;
};

// The document whose layers the panel shows: stored, and handed to the panel's list.
void LayerPanelSetDocument(CKVDocument* document);
CKVDocument* GetLayerPanelDocument();
// The document's layers changed: a panel showing it rebuilds its list.
void RefreshLayerPanel(CKVDocument* document);
