// The selected guides of the shown page. Guides are no placed objects, so they are kept by id: a
// guide taken away by an undo or a script simply drops out.
#pragma once

#include <cstdint>
#include <vector>

class CKVGuide;
class CKVPage;

class CKVGuideSelection {
 public:
  // The selected guides the page still holds, in selection order.
  std::vector<CKVGuide*> Guides(const CKVPage& page) const;
  bool Contains(const CKVPage& page, const CKVGuide& guide) const;
  // Adds the guide; false when it is selected already or may not be (hidden or locked layer).
  bool Add(const CKVPage& page, CKVGuide& guide);
  // Empties the list; whether it held any.
  bool Clear();

 private:
  std::vector<int32_t> m_ids;
};
