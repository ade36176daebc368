// The "Information" page of the shape property sheet.
#pragma once

#include <cstdint>

#include "dialogs/base/property_sheet.h"

class CKVDocument;
class CKVPlaceObject;

class CKVInfoPage : public CKVPropertyPage {
 public:
  CKVInfoPage();

  // The document and the object whose values the page shows; the object may be null.
  void SetSource(CKVDocument* document, CKVPlaceObject* object) {
    m_document = document;
    m_object = object;
  }
  // Sends the changed values to the active view; nothing when nothing changed.
  void Apply();
  int32_t GetChangeMask() const { return m_changeMask; }

 private:
  CKVDocument* m_document = nullptr;  // not owned
  CKVPlaceObject* m_object = nullptr;  // not owned
  int32_t m_changeMask = 0;

};
