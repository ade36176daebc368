// The used mark that table entries carry while a save or a prune finds out what is referred to.
#pragma once

#include <cstdint>

class CKVUsageIndicator {
 public:
  bool IsUsed() const { return m_used == 1; }
  void SetUsed(bool used) { m_used = used ? 1 : 0; }

 protected:
  uint8_t m_used = 0;
};
