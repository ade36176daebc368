// DOCUMENT members that add hyperlinks to the book and sweep out unused ones, move drawables
// between pages and groups, and ask for views (the plain model has none).
#include <memory>
#include <string>
#include <vector>

#include "model/cells/objects/change_tracker.h"
#include "model/document/containers/containers.h"
#include "model/document/document.h"
#include "model/document/scripts/document_script.h"
#include "model/document/scripts/document_script_binding.h"
#include "model/document/scripts/container_script_members.h"
#include "model/cells/hyperlink.h"
#include "model/document/member_cells.h"
#include "model/drawables/paint/paint.h"
#include "model/text/text_block.h"
#include "model/text/text_rows.h"

namespace {

CKVDocument& LinkingDocument(KVScriptCall& call) { return call.Self<CKVDocument>(); }

// A link that names nothing is refused (0); an equal link already in the book gives its id.
int32_t AddScriptLink(CKVDocument& document, const KVHyperlinkDesc& desc) {
  CKVChangeScope scope;
  BeginChangeScope(scope, &document);
  const int32_t id = document.GetHyperlinkBook().AddLink(desc);
  CommitChangeScope(scope);
  return id;
}

void AddHyperlinkToUrl() {
  KVScriptCall call(1);
  const std::u16string url = call.Text(0);
  call.ReturnLong(url.empty() ? 0 : AddScriptLink(LinkingDocument(call), {kLinkAddress, url, false, 0, 0}));
}
void AddHyperlinkToFile() {
  KVScriptCall call(2);
  const std::u16string path = call.Text(0);
  const bool local = call.Boolean(1);
  call.ReturnLong(path.empty() ? 0 : AddScriptLink(LinkingDocument(call), {kLinkFile, path, local, -1, -1}));
}
void AddHyperlinkToPageShape() {
  KVScriptCall call(2);
  CKVDocument& document = LinkingDocument(call);
  const int32_t pageId = call.Long(0);
  const int32_t shapeId = call.Long(1);
  // The target page must be one of this document's.
  const bool valid = document.FindPageById(pageId) != nullptr && shapeId >= 0;
  call.ReturnLong(valid ? AddScriptLink(document, {kLinkPage, u"", false, pageId, shapeId}) : 0);
}
void AddHyperlinkToDocument() {
  KVScriptCall call(4);
  const std::u16string path = call.Text(0);
  const bool local = call.Boolean(1);
  const int32_t pageId = call.Long(2);
  const int32_t shapeId = call.Long(3);
  call.ReturnLong(path.empty() ? 0
                               : AddScriptLink(LinkingDocument(call), {kLinkFile, path, local, pageId, shapeId}));
}

// The link ids a drawable and its text runs use, members of groups included.
void MarkLinksOfPaint(CKVPaint& paint, CKVHyperlinkBook& book) {
  book.MarkUsed(paint.GetHyperlinkCell().GetInt());
  if (CKVText* text = paint.FindTextBlock()) {
    for (int32_t i = 0; i < text->GetCharacterRowCount(); ++i) {
      if (CKVCharacterRow* row = text->GetCharacterRow(i)) book.MarkUsed(row->GetHyperlink());
    }
  }
  if (CKVGroup* group = paint.AsGroup()) {
    for (const auto& member : group->Children()) MarkLinksOfPaint(*member, book);
  }
}

void RemoveUnusedHyperlinks() {
  KVScriptCall call(0);
  CKVDocument& document = LinkingDocument(call);
  CKVHyperlinkBook& book = document.GetHyperlinkBook();
  book.ClearUsedFlags();
  for (int32_t i = 0; i < document.GetPageCount(); ++i) {
    CKVPage* page = document.GetPageAt(i);
    if (page == nullptr) continue;
    for (const auto& paint : page->Children()) MarkLinksOfPaint(*paint, book);
  }
  CKVChangeScope scope;
  BeginChangeScope(scope, &document);
  const int32_t removed = book.RemoveUnused();
  CommitChangeScope(scope);
  call.ReturnLong(removed);
}

// The drawable goes into the container at the index with its pin at the world point. A drawable
// of another document, or a group into itself or into one of its own members, is refused.
void MoveShapeInto(CKVDocument& document, CKVPaint* shape, CKVMasterGroup* container,
                   const CKVPaint* containerPaint, KV_DPOINT pin, int32_t index) {
  if (shape == nullptr || container == nullptr || shape->GetDocument() != &document ||
      container->GetDocument() != &document || shape->GetContainer() == nullptr) {
    return;
  }
  if (CKVGroup* group = shape->AsGroup()) {
    if (containerPaint == shape || group->ContainsPaintDeep(containerPaint)) return;
  }
  kvcontainerscript::RequireGroupLevels(*container, CKVMasterGroup::GroupLevelsOf(*shape));
  CKVChangeScope scope;
  BeginChangeScope(scope, &document);
  // A change scope cannot be undone, so neither the move nor the release records anything.
  document.MovePaintToContainer(*shape, *container, pin.x, pin.y, index, false);
  // Formulas that read the drawable where it was let go of it, as they do of a removed one; its
  // own formulas then read again from the new place.
  kvdoc::ReleaseMemberCells(*shape, nullptr);
  kvdoc::RebindMemberFormulas(*shape);
  CommitChangeScope(scope);
}

void MoveShapeToPage() {
  KVScriptCall call(5);
  MoveShapeInto(LinkingDocument(call), call.Object<CKVPaint>(0, "SHAPE"), call.Object<CKVPage>(1, "PAGE"),
                nullptr, {call.Double(2), call.Double(3)}, call.Long(4));
}
void MoveShapeToGroup() {
  KVScriptCall call(5);
  CKVPaint* target = call.Object<CKVPaint>(1, "SHAPE");
  CKVGroup* group = target != nullptr ? target->AsGroup() : nullptr;
  MoveShapeInto(LinkingDocument(call), call.Object<CKVPaint>(0, "SHAPE"), group, target,
                {call.Double(2), call.Double(3)}, call.Long(4));
}

// The document's windows belong to the application's window layer, which the document reaches.
void DocumentActiveView() {
  KVScriptCall call(0);
  call.ReturnObject(LinkingDocument(call).GetScriptActiveView(), "WINDOW");
}
void DocumentViewById() {
  KVScriptCall call(1);
  call.ReturnObject(LinkingDocument(call).GetScriptViewById(call.Long(0)), "WINDOW");
}
void DocumentFirstView() {
  KVScriptCall call(0);
  call.ReturnObject(LinkingDocument(call).GetScriptFirstView(), "WINDOW");
}
void DocumentNextView() {
  KVScriptCall call(0);
  call.ReturnObject(LinkingDocument(call).GetScriptNextView(), "WINDOW");
}
// The document's custom menu belongs to the application's menu layer, which the document reaches.
void DocumentCustomMenu() {
  KVScriptCall call(0);
  call.ReturnObject(LinkingDocument(call).GetScriptCustomMenu(), "MENU");
}
void SetActiveView() {
  KVScriptCall call(1);
  call.ReturnBoolean(LinkingDocument(call).ActivateScriptView(call.Long(0)));
}

}  // namespace

void BuildDocumentLinkMembers(CClassItem& item) {
  if (FindClassItemByName("WINDOW") == nullptr) {
    GetClassTable().AddItem(std::make_unique<CClassItem>("WINDOW", nullptr, nullptr));
  }
  AddScriptMethod(item, "ADDHYPERLINKTOURL", kVtLong, 1, &AddHyperlinkToUrl);
  AddScriptMethod(item, "ADDHYPERLINKTOFILE", kVtLong, 2, &AddHyperlinkToFile);
  AddScriptMethod(item, "ADDHYPERLINKTOPAGESHAPE", kVtLong, 2, &AddHyperlinkToPageShape);
  AddScriptMethod(item, "ADDHYPERLINKTODOCUMENT", kVtLong, 4, &AddHyperlinkToDocument);
  AddScriptMethod(item, "REMOVEUNUSEDHYPERLINKS", kVtLong, 0, &RemoveUnusedHyperlinks);
  AddScriptMethod(item, "MOVESHAPETOPAGE", kVtNoResult, 5, &MoveShapeToPage);
  AddScriptMethod(item, "MOVESHAPETOGROUP", kVtNoResult, 5, &MoveShapeToGroup);
  AddScriptProperty(item, "CUSTOMMENU", kVtTypedObject, &DocumentCustomMenu, nullptr, "MENU");
  AddScriptProperty(item, "ACTIVEVIEW", kVtTypedObject, &DocumentActiveView, nullptr, "WINDOW");
  AddScriptMethod(item, "VIEWBYID", kVtTypedObject, 1, &DocumentViewById, "WINDOW");
  AddScriptMethod(item, "FIRSTVIEW", kVtTypedObject, 0, &DocumentFirstView, "WINDOW");
  AddScriptMethod(item, "NEXTVIEW", kVtTypedObject, 0, &DocumentNextView, "WINDOW");
  AddScriptMethod(item, "SETACTIVEVIEW", kVtBoolean, 1, &SetActiveView);
}
