// The document as far as the model foundation needs it: its kind, its undo history, its id
// manager and its layers. Pages, styles, tables and views come with the document model.
#pragma once

#include <memory>
#include <vector>

#include "model/command_history.h"
#include "model/layer.h"
#include "model/object_ids.h"
#include "model/si_owner.h"

class CKVMasterDoc : public CKVSIOwner {};

class CKVDocument : public CKVMasterDoc {
 public:
  CKVDocument* AsDocument() override { return this; }
  bool IsKindOf(int32_t kind) const override { return KVKindTreeContains(kKindDocument, kind); }
  int32_t GetKindCode() const override { return kKindDocument; }
  void Serialize(CKVBinArch&) override {}

  CKVCommandHistory& GetHistory() { return m_history; }
  CKVIDManager& GetIdManager() { return m_ids; }

  std::vector<std::unique_ptr<CKVLayer>>& Layers() { return m_layers; }
  // The index of the layer in the layer list, -1 when the document does not hold it.
  int32_t FindLayerIndex(const CKVLayer* layer) const;
  int32_t GetActiveLayerId() const { return m_activeLayerId; }
  void SetActiveLayerId(int32_t id) { m_activeLayerId = id; }

  // Notifications to the document's views and panels.
  virtual void RedrawViews() {}
  virtual void UpdateLayerPanels() {}

 private:
  CKVCommandHistory m_history;
  CKVIDManager m_ids;
  std::vector<std::unique_ptr<CKVLayer>> m_layers;
  int32_t m_activeLayerId = 0;
};
