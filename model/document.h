// The document as far as the model foundation needs it: its kind, its undo history, its id
// manager and its layers. Pages, styles, tables and views come with the document model.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "model/change_tracker.h"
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

  CKVDocument* GetDocument() override { return this; }
  CKVChangeTracker* GetChangeTracker() override { return &m_tracker; }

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

  // What the change tracker and the formula engine ask of the document.
  virtual void SetModified(bool) {}
  virtual void TouchEventTimer() { TouchDocumentCell(*this, kPropEventTimer); }
  virtual void TouchEventIdle() { TouchDocumentCell(*this, kPropEventIdle); }
  virtual void UpdateViews() {}
  // A common object entered the list of changed owners.
  virtual void OnObjectChanged(CKVObject*) {}
  // The owners that changed in the committed scope.
  virtual void OnObjectsChanged(const std::vector<CKVSIOwner*>&) {}
  virtual void ClearGlueQueryCache() {}
  virtual CKVPage* FindPageById(int32_t) { return nullptr; }
  // The named style's cell for a style property id (210-248); null without such a style or part.
  virtual CKVProperty* GetStyleCell(const std::u16string&, KVPropertyId) { return nullptr; }

 private:
  CKVCommandHistory m_history;
  CKVIDManager m_ids;
  std::vector<std::unique_ptr<CKVLayer>> m_layers;
  int32_t m_activeLayerId = 0;
  CKVChangeTracker m_tracker{this};
};
