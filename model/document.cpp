/*
 * Finds a layer by pointer identity; an equal copy answers -1.
 */
#include "model/document.h"

int32_t CKVDocument::FindLayerIndex(const CKVLayer* layer) const {
  for (size_t i = 0; i < m_layers.size(); ++i) {
    if (m_layers[i].get() == layer) return static_cast<int32_t>(i);
  }
  return -1;
}
