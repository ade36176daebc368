/*
 * Keeps the document's list of layers and answers what a layer id means for showing, locking,
 * colouring and printing. Objects refer to a layer by its id, which stays the same while positions
 * in the list shift. A change finds the layer, records an undo command if a history is passed, and
 * reports through LayersChanged: true when the list itself changed, false when only a layer's
 * state or the active id did. ReplayLayerCommand reverses a recorded command and, given a history,
 * records the opposite one.
 */
#include "model/cells/objects/commands/command_history.h"
#include "model/document/containers/containers.h"
#include "model/document/document.h"
#include "model/document/document_records.h"

namespace {

// The system colour of inactive borders, which new layers take.
constexpr uint32_t kInactiveBorderColor = 0x00B4B4B4;

std::u16string LayerName(int32_t id) {
  std::u16string name = u"Layer ";
  // std::to_string yields plain ASCII here, so each char can be widened on its own: id 12 gives
  // "Layer 12".
  for (char c : std::to_string(id)) name.push_back(static_cast<char16_t>(c));
  return name;
}

}  // namespace

// Takes a position from 0, not an id. Positions outside the list give null, which DeleteLayerAt
// uses as its range check.
CKVLayer* CKVDocument::GetLayer(int32_t index) const {
  return index >= 0 && index < GetLayerCount() ? m_layers[static_cast<size_t>(index)].get()
                                               : nullptr;
}

CKVLayer* CKVDocument::FindLayerById(int32_t id) const {
  for (const auto& layer : m_layers) {
    if (layer->GetId() == id) return layer.get();
  }
  return nullptr;
}

// An id that no layer has counts as visible here and as unlocked and uncoloured below, so an
// object with such an id still shows and can be edited. IsLayerPrintable differs: it answers false
// for an unknown id.
bool CKVDocument::IsLayerVisible(int32_t id) const {
  const CKVLayer* layer = FindLayerById(id);
  return layer == nullptr || layer->IsVisible();
}

bool CKVDocument::IsLayerLocked(int32_t id) const {
  const CKVLayer* layer = FindLayerById(id);
  return layer != nullptr && layer->IsLocked();
}

bool CKVDocument::IsLayerColorUsed(int32_t id) const {
  const CKVLayer* layer = FindLayerById(id);
  return layer != nullptr && layer->IsColored();
}

// No value comes back both for an unknown id and for a layer whose colour is switched off.
// Otherwise the colour is resolved through the document's colour table.
std::optional<uint32_t> CKVDocument::GetLayerColorRgb(int32_t id) {
  if (!IsLayerColorUsed(id)) return std::nullopt;
  CKVLayer* layer = FindLayerById(id);
  if (layer == nullptr) return std::nullopt;
  return layer->GetColor().ToRGB(&GetColorTable());
}

bool CKVDocument::IsLayerPrintable(int32_t id) const {
  const CKVLayer* layer = FindLayerById(id);
  return layer != nullptr && layer->IsPrintable();
}

// The active layer has to be visible and unlocked, so a newly chosen one is shown and unlocked
// first. Those steps record their own commands ahead of the one for the active id. Choosing the id
// that is already active returns at once and touches nothing.
bool CKVDocument::SetActiveLayer(CKVCommandHistory* history, int32_t id) {
  if (id == m_activeLayerId) return true;
  CKVLayer* layer = FindLayerById(id);
  if (layer == nullptr) return false;
  if (!layer->IsVisible()) layer->SetVisible(history, true);
  if (layer->IsLocked()) layer->SetLocked(history, false);
  if (history) {
    // The command carries the id being left, so this must run before m_activeLayerId is
    // overwritten.
    history->AddCommand(MakeInPlaceCommand(kCmdActiveLayer, this,
                                           static_cast<uint32_t>(m_activeLayerId)));
  }
  m_activeLayerId = id;
  LayersChanged(false);
  return true;
}

// This and the setters below share one pattern: the layer gets the history and changes itself,
// then the document reports the change. False means only that no layer has the id; setting a value
// the layer already has still returns true.
bool CKVDocument::SetLayerVisible(CKVCommandHistory* history, int32_t id, bool on) {
  CKVLayer* layer = FindLayerById(id);
  if (layer == nullptr) return false;
  layer->SetVisible(history, on);
  LayersChanged(false);
  return true;
}

bool CKVDocument::SetLayerLocked(CKVCommandHistory* history, int32_t id, bool on) {
  CKVLayer* layer = FindLayerById(id);
  if (layer == nullptr) return false;
  layer->SetLocked(history, on);
  LayersChanged(false);
  return true;
}

bool CKVDocument::SetLayerName(CKVCommandHistory* history, int32_t id, const std::u16string& name) {
  CKVLayer* layer = FindLayerById(id);
  if (layer == nullptr) return false;
  layer->SetName(history, name);
  LayersChanged(false);
  return true;
}

bool CKVDocument::SetLayerColored(CKVCommandHistory* history, int32_t id, bool on) {
  CKVLayer* layer = FindLayerById(id);
  if (layer == nullptr) return false;
  layer->SetColored(history, on);
  LayersChanged(false);
  return true;
}

bool CKVDocument::SetLayerColor(CKVCommandHistory* history, int32_t id, const KV_COLOR& color) {
  CKVLayer* layer = FindLayerById(id);
  if (layer == nullptr) return false;
  layer->SetColor(history, color);
  LayersChanged(false);
  return true;
}

int32_t CKVDocument::AddLayer(CKVCommandHistory* history) {
  // An id of 0 means none could be allocated; nothing is added then, and 0 is returned to say so.
  const int32_t id = m_layerIds.AllocateId();
  if (id == 0) return 0;
  // An RGB colour: a palette word would keep only its low index byte through a save.
  const KV_COLOR color = KV_COLOR::FromRgb(kInactiveBorderColor);
  m_layers.push_back(std::make_unique<CKVLayer>(id, LayerName(id), color, CKVLayer::kDefaultFlags));
  if (history) history->AddCommand(MakeInPlaceCommand(kCmdLayerAdded, this, static_cast<uint32_t>(id)));
  LayersChanged(true);
  return id;
}

bool CKVDocument::DeleteLayer(CKVCommandHistory* history, int32_t id) {
  const CKVLayer* layer = FindLayerById(id);
  return layer != nullptr && DeleteLayerAt(history, FindLayerIndex(layer));
}

// Takes the layer out of the list and, with a history, hands its ownership to the undo record
// together with its old position. Without a history the layer is destroyed on return.
bool CKVDocument::DeleteLayerAt(CKVCommandHistory* history, int32_t index) {
  if (GetLayer(index) == nullptr) return false;
  std::unique_ptr<CKVLayer> layer = std::move(m_layers[static_cast<size_t>(index)]);
  m_layers.erase(m_layers.begin() + index);
  // Read now, because the layer may be moved into the record below while its id is still needed
  // for the objects.
  const int32_t id = layer->GetId();
  if (history) {
    history->AddCommand(MakeRecordCommand(kCmdLayerRemoved, this,
                                          KVLayerRemovedRecord{index, std::move(layer)}));
  }
  // These commands go in after the layer's own, so undo gives the objects their old layer id
  // before the layer itself returns.
  MoveObjectsOffLayer(history, id);
  LayersChanged(true);
  return true;
}

// Walks the paints of every page with an explicit stack instead of recursion. A group is tested
// like any other paint and its children are tested as well, since a child has a layer cell of its
// own.
void CKVDocument::MoveObjectsOffLayer(CKVCommandHistory* history, int32_t layerId) {
  std::vector<CKVPaint*> pending;
  for (const auto& page : m_pages) {
    for (const auto& paint : page->Children()) pending.push_back(paint.get());
  }
  while (!pending.empty()) {
    CKVPaint* paint = pending.back();
    pending.pop_back();
    if (paint->GetLayerCell().GetInt() == layerId) paint->SetLayer(history, m_activeLayerId);
    if (CKVGroup* group = paint->AsGroup()) {
      for (const auto& child : group->Children()) pending.push_back(child.get());
    }
  }
}

bool CKVDocument::InsertLayerAt(CKVCommandHistory* history, int32_t index,
                                std::unique_ptr<CKVLayer> layer) {
  if (!layer) return false;
  // A position equal to the count is valid and means the end; anything outside the range also goes
  // to the end. With 9 layers, 9, 12 and -1 all append.
  if (index < 0 || index > GetLayerCount()) index = GetLayerCount();
  const int32_t id = layer->GetId();
  m_layers.insert(m_layers.begin() + index, std::move(layer));
  // Recorded as an addition, so replaying a removal leaves a command that removes the layer again.
  if (history) history->AddCommand(MakeInPlaceCommand(kCmdLayerAdded, this, static_cast<uint32_t>(id)));
  LayersChanged(true);
  return true;
}

// Returns false only for a command that is not about layers. A layer command whose record or
// target is missing still counts as handled and returns true.
bool CKVDocument::ReplayLayerCommand(CKVCommand& command, CKVCommandHistory* history) {
  const int32_t type = command.GetType();
  if (type == kCmdLayerRemoved) {
    // The layer is moved out of the record, so the command can give it back only once;
    // InsertLayerAt ignores an empty pointer.
    if (auto* removed = command.GetRecord<KVLayerRemovedRecord>()) {
      InsertLayerAt(history, removed->index, std::move(removed->layer));
    }
    return true;
  }
  if (type == kCmdLayerAdded) {
    // The command stores the id rather than a position, which other insertions may have shifted.
    DeleteLayer(history, static_cast<int32_t>(command.GetValue()));
    return true;
  }
  if (type == kCmdActiveLayer) {
    // Only the id goes back: the layer's own show and unlock were recorded as commands of
    // their own, and showing it again here would overwrite what they restore. The recorded
    // layer may also be gone since (deleting the active layer keeps its id active).
    if (history) {
      history->AddCommand(MakeInPlaceCommand(kCmdActiveLayer, this,
                                             static_cast<uint32_t>(m_activeLayerId)));
    }
    m_activeLayerId = static_cast<int32_t>(command.GetValue());
    LayersChanged(false);
    return true;
  }
  // Relies on the layer property commands being numbered without foreign types between these two.
  // A new one needs to fall in this range and to get a case below.
  if (type < kCmdLayerColored || type > kCmdLayerName) return false;
  CKVObject* target = command.GetTarget();
  CKVLayer* layer = target != nullptr ? target->AsLayer() : nullptr;
  if (layer == nullptr) return true;
  const bool on = command.GetValue() != 0;
  switch (type) {
    case kCmdLayerColored: layer->SetColored(history, on); break;
    case kCmdLayerVisible: layer->SetVisible(history, on); break;
    case kCmdLayerLocked: layer->SetLocked(history, on); break;
    case kCmdLayerPrintable: layer->SetPrintable(history, on); break;
    case kCmdLayerColor: {
      KV_COLOR color;
      // The value is the whole colour word, not an RGB value, so it is set back as a word.
      color.SetWord(command.GetValue());
      layer->SetColor(history, color);
      break;
    }
    case kCmdLayerName:
      if (auto* name = command.GetRecord<KVTextRecord>()) layer->SetName(history, name->text);
      break;
    default: break;
  }
  LayersChanged(false);
  return true;
}
