/*
 * Lends an object tree that has no document a hidden one for the length of a compile.
 * PrepareFromDocument must run first; SetFormula then attaches the tree, compiles, unbinds the
 * formula and detaches the tree again. One tree can be attached at a time, and its former
 * container waits in m_savedParent until the detach.
 */
#include "formula/live/non_doc_compile_env.h"

#include "model/document/containers/containers.h"
#include "model/document/document.h"
#include "model/cells/formulas/formula.h"
#include "model/cells/hyperlink.h"
#include "model/cells/property.h"

CKVNonDocCompileEnv::CKVNonDocCompileEnv() = default;

CKVNonDocCompileEnv::~CKVNonDocCompileEnv() {
  DetachObject();
  ReleaseDocument();
}

void CKVNonDocCompileEnv::ReleaseDocument() {
  // The tree leaves the hidden page before the document is destroyed; otherwise its container link
  // would point at a freed page.
  DetachObject();
  m_document.reset();
}

void CKVNonDocCompileEnv::PrepareFromDocument(CKVDocument& source) {
  ReleaseDocument();
  // A hidden document of one page, never shown; its id maps stay empty because nothing
  // attached is ever registered with it.
  m_document = std::make_unique<CKVDocument>();
  m_document->AppendPage(std::make_unique<CKVPage>());
  m_document->GetHyperlinkBook().MergeFrom(source.GetHyperlinkBook(), nullptr);
  m_document->MergeResourcesFrom(source.GetResources());
  if (m_document->GetStyles().MergeMissing(source.GetStyles())) m_document->OnStylesChanged();
}

bool CKVNonDocCompileEnv::AttachObject(CKVCommonObj* object) {
  if (object == nullptr || m_document == nullptr || m_attached != nullptr) return false;
  CKVPage* page = m_document->GetPageAt(0);
  if (page == nullptr) return false;
  CKVCommonObj* top = object;
  // Climbs while the container is a paint, so the whole group tree moves together. The test
  // against top ends the loop for a paint that is its own container.
  while (CKVPaintOwner* parent = top->GetParentOwner()) {
    CKVObject* container = parent->GetOwnerObject();
    CKVPaint* group = container != nullptr ? container->AsPaint() : nullptr;
    if (group == nullptr || group == top) break;
    top = group;
  }
  m_savedParent = top->GetParentOwner();
  m_attached = top;
  if (m_savedParent != page) top->SetParent(page);
  return false;
}

bool CKVNonDocCompileEnv::DetachObject() {
  CKVCommonObj* attached = m_attached;
  CKVPaintOwner* saved = m_savedParent;
  m_attached = nullptr;
  m_savedParent = nullptr;
  if (attached == nullptr) return false;
  if (attached->GetParentOwner() != saved) attached->SetParent(saved);
  if (m_document != nullptr) m_document->LeaveChangeTracker();
  return true;
}

bool CKVNonDocCompileEnv::SetFormula(CKVCommonObj* object, CKVProperty* cell, KVPropertyId id,
                                     const std::u16string& text) {
  // A tree attached by someone else is neither compiled against nor detached here.
  if (m_attached != nullptr) return false;
  AttachObject(object);
  if (m_attached == nullptr) return false;
  bool compiled = object->SetFormula(nullptr, cell, id, &text, false);
  // Runs after a failed compile too, and before the detach: bound tokens hold cell pointers, which
  // may lead into the hidden document.
  if (KVFormula* formula = cell != nullptr ? cell->GetFormula() : nullptr) {
    object->UnbindFormula(formula);
  }
  DetachObject();
  return compiled;
}
