/*
 * Routes the start and end of XML elements to the serializer, which does the reading and keeps the
 * state of the object being built. A start handler begins an object, and where the serializer
 * refuses it, the archive is told to skip the element. The matching end handler finishes the
 * object and then clears the serializer's state for it. Starts and ends therefore have to arrive
 * in nested pairs, with a shape's end following its own start.
 */
#include "formats/xml/xml_common_tags.h"

#include "formats/xml/xml_archive.h"
#include "formats/xml/xml_serializer.h"

// Without a bound serializer and archive no handler has anything to do.
#define KV_COMMON_TAGS_BOUND()                                    \
  CXmlSerializer* serializer = GetSerializer();                   \
  CNewXmlArch* archive = GetArchive();                            \
  if (serializer == nullptr || archive == nullptr) return false

// The result is false in every case, which lets a start handler end in "Begin... || Skip(name)":
// the skip runs only after a refusal, and the handler still reports the refusal.
bool CCommonTags::Skip(std::u16string_view name) {
  if (GetArchive() != nullptr) GetArchive()->SkipElement(name);
  return false;
}

bool CCommonTags::OnReadElement(std::u16string_view name) {
  KV_COMMON_TAGS_BOUND();
  if (serializer->GetDocument() == nullptr) return false;
  return serializer->Read(*archive, serializer->GetDocument(), this, name, nullptr);
}

bool CCommonTags::OnReadElementEnd(std::u16string_view name) {
  KV_COMMON_TAGS_BOUND();
  return serializer->Read(*archive, serializer->GetDocument(), this, name, nullptr);
}

bool CCommonTags::OnPreviewEnd(std::u16string_view /*name*/) {
  KV_COMMON_TAGS_BOUND();
  return serializer->ReadPreview(*archive, serializer->GetOwnerRef(), this);
}

bool CCommonTags::OnDocumentSettingsEnd(std::u16string_view name) {
  KV_COMMON_TAGS_BOUND();
  return serializer->ReadDocumentSettings(*archive, name);
}

bool CCommonTags::OnPrintSetupEnd(std::u16string_view name) {
  KV_COMMON_TAGS_BOUND();
  return serializer->ReadPrintSetup(*archive, name);
}

bool CCommonTags::OnMastersEnd(std::u16string_view name) {
  KV_COMMON_TAGS_BOUND();
  return serializer->EndMasters(*archive, name);
}

bool CCommonTags::OnMasterStart(std::u16string_view name) {
  KV_COMMON_TAGS_BOUND();
  // With a library present the first test is passed over; without one, CanBeginMaster has to agree
  // before BeginMaster is tried.
  if (!serializer->HasLibrary() && !serializer->CanBeginMaster(*archive, name)) return Skip(name);
  return serializer->BeginMaster(*archive, name) || Skip(name);
}

bool CCommonTags::OnMasterEnd(std::u16string_view name) {
  KV_COMMON_TAGS_BOUND();
  // The result is stored first so that the reset runs after a failed end as well, and nothing of
  // this master is carried into the next one. The page, service and geometry ends follow the same
  // pattern.
  const bool ended = serializer->EndMaster(*archive, name);
  serializer->ResetMaster();
  return ended;
}

bool CCommonTags::OnPageStart(std::u16string_view name) {
  KV_COMMON_TAGS_BOUND();
  return serializer->BeginPage(*archive, name) || Skip(name);
}

bool CCommonTags::OnPageEnd(std::u16string_view name) {
  KV_COMMON_TAGS_BOUND();
  const bool ended = serializer->EndPage(*archive, name);
  serializer->ResetContainer();
  return ended;
}

bool CCommonTags::OnShapesStart(std::u16string_view /*name*/) {
  KV_COMMON_TAGS_BOUND();
  serializer->EnterShapes();
  return true;
}

bool CCommonTags::OnShapesEnd(std::u16string_view /*name*/) {
  KV_COMMON_TAGS_BOUND();
  serializer->LeaveShapes();
  return true;
}

bool CCommonTags::OnShapeStart(std::u16string_view name) {
  KV_COMMON_TAGS_BOUND();
  if (!serializer->BeginShape(*archive, name)) return Skip(name);
  // The record is pushed only for a shape that was really begun; a skipped one returns above and
  // leaves no record behind.
  serializer->PushShapeRecord();
  return true;
}

bool CCommonTags::OnShapeEnd(std::u16string_view name) {
  KV_COMMON_TAGS_BOUND();
  const bool ended = serializer->EndShape(*archive, name);
  serializer->FinishShape();
  return ended;
}

bool CCommonTags::OnServiceStart(std::u16string_view name) {
  KV_COMMON_TAGS_BOUND();
  // The reset has to come before BeginService, or it would act on the service object just begun.
  serializer->ResetObject();
  return serializer->BeginService(*archive, name) || Skip(name);
}

bool CCommonTags::OnServiceEnd(std::u16string_view name) {
  KV_COMMON_TAGS_BOUND();
  const bool ended = serializer->EndServiceShape(*archive, name);
  serializer->ResetService();
  return ended;
}

bool CCommonTags::OnXFormEnd(std::u16string_view name) {
  KV_COMMON_TAGS_BOUND();
  return serializer->ReadXForm(*archive, name);
}

bool CCommonTags::OnGeomStart(std::u16string_view name) {
  KV_COMMON_TAGS_BOUND();
  return serializer->BeginGeometry(*archive, name) || Skip(name);
}

bool CCommonTags::OnGeomEnd(std::u16string_view name) {
  KV_COMMON_TAGS_BOUND();
  const bool ended = serializer->EndGeometry(*archive, name);
  serializer->ResetGeometry();
  return ended;
}

bool CCommonTags::OnGeomRowStart(std::u16string_view name) {
  KV_COMMON_TAGS_BOUND();
  return serializer->BeginGeometryRow(*archive, name) || Skip(name);
}

bool CCommonTags::OnGeomRowEnd(std::u16string_view name) {
  KV_COMMON_TAGS_BOUND();
  const bool ended = serializer->EndGeometryRow(*archive, name);
  serializer->ResetGeometryRow();
  return ended;
}
