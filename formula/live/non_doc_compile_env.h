// Compiling the stored formulas of objects loaded before they belong to a document: for one
// compile the object tree hangs under page 1 of a hidden document that carries the source
// document's hyperlinks, resources and styles, and the formula leaves in id form for the real
// document to bind.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "model/cells/property_ids.h"

class CKVCommonObj;
class CKVDocument;
class CKVPaintOwner;
class CKVProperty;

class CKVNonDocCompileEnv {
 public:
  CKVNonDocCompileEnv();
  virtual ~CKVNonDocCompileEnv();
  CKVNonDocCompileEnv(const CKVNonDocCompileEnv&) = delete;
  CKVNonDocCompileEnv& operator=(const CKVNonDocCompileEnv&) = delete;

  void ReleaseDocument();
  void PrepareFromDocument(CKVDocument& source);
  // Hangs the object's topmost group (or the object) under page 1; always false: callers test
  // GetAttachedObject.
  bool AttachObject(CKVCommonObj* object);
  // Puts the attached tree's container link back; false when nothing was attached.
  bool DetachObject();
  // Compiles without registering dependencies and leaves the formula in id form; false when
  // nothing could be attached or the text does not compile.
  bool SetFormula(CKVCommonObj* object, CKVProperty* cell, KVPropertyId id,
                  const std::u16string& text);

  CKVDocument* GetTemporaryDocument() const { return m_document.get(); }
  CKVCommonObj* GetAttachedObject() const { return m_attached; }

 private:
  std::unique_ptr<CKVDocument> m_document;
  CKVPaintOwner* m_savedParent = nullptr;
  CKVCommonObj* m_attached = nullptr;
};
