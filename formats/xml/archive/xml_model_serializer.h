// The part of reading an XML drawing that does not depend on the file's vocabulary: it keeps
// the page the elements being read go into, finds or makes pages by the file's ids, and after
// the read finishes the document's loading and gives a drawing without pages its one page.
#pragma once

#include <cstdint>

#include "formats/xml/archive/xml_serializer.h"

class CKVMasterGroup;
class CKVPage;

class CKVXmlSerializer : public CXmlSerializer {
 public:
  // The page of that id (an id of 0 or below: the file gave none); a page the document lacks is
  // appended, with a fresh id when the file gave none. It becomes the current container. Null
  // without a document.
  CKVPage* CreatePage(int32_t id);
  CKVMasterGroup* GetCurrentContainer() const { return m_container; }

  void ResetMaster() override { m_container = nullptr; }
  void ResetContainer() override { m_container = nullptr; }
  void AfterRead(CKVProgressInterface* progress) override;

 protected:
  CKVMasterGroup* m_container = nullptr;
};
