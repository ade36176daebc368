/*
 * Passes element events to the bound serializer, which does the reading and holds the state that
 * start and end handlers share. A start that the serializer refuses has its element skipped and
 * answers false. Ends that close an open item first take the serializer's result, then reset or
 * finish that item, and return the result last, so the cleanup happens even when the end reports
 * failure. Without a serializer or archive, handlers answer false and touch nothing.
 */
#include "formats/xml/sax/xml_common_tags.h"

#include "formats/xml/archive/xml_archive.h"
#include "formats/xml/archive/xml_serializer.h"

// Always false, so a start handler can write "begin || Skip(name)": the skip runs only after a
// refusal, and the handler then answers false.
bool CCommonTags::Skip(std::u16string_view name) {
  if (GetArchive() != nullptr) GetArchive()->SkipElement(name);
  return false;
}

bool CCommonTags::OnReadElement(std::u16string_view name) {
  return Forward([&](CXmlSerializer& s, CNewXmlArch& a) {
    // Without a document there is nothing to read into; the answer is false, but the element is
    // not skipped.
    if (s.GetDocument() == nullptr) return false;
    return s.Read(a, s.GetDocument(), this, name, nullptr);
  });
}

bool CCommonTags::OnReadElementEnd(std::u16string_view name) {
  return Forward([&](CXmlSerializer& s, CNewXmlArch& a) {
    return s.Read(a, s.GetDocument(), this, name, nullptr);
  });
}

bool CCommonTags::OnPreviewEnd(std::u16string_view /*name*/) {
  return Forward([&](CXmlSerializer& s, CNewXmlArch& a) {
    return s.ReadPreview(a, s.GetOwnerRef(), this);
  });
}

bool CCommonTags::OnDocumentSettingsEnd(std::u16string_view name) {
  return Forward([&](CXmlSerializer& s, CNewXmlArch& a) {
    return s.ReadDocumentSettings(a, name);
  });
}

bool CCommonTags::OnPrintSetupEnd(std::u16string_view name) {
  return Forward([&](CXmlSerializer& s, CNewXmlArch& a) {
    return s.ReadPrintSetup(a, name);
  });
}

bool CCommonTags::OnMastersEnd(std::u16string_view name) {
  return Forward([&](CXmlSerializer& s, CNewXmlArch& a) {
    return s.EndMasters(a, name);
  });
}

bool CCommonTags::OnMasterStart(std::u16string_view name) {
  return Forward([&](CXmlSerializer& s, CNewXmlArch& a) {
    // Without a library, the serializer is first asked whether a master can begin here; a refusal
    // skips the element before BeginMaster is reached. With a library the question is not asked.
    if (!s.HasLibrary() && !s.CanBeginMaster(a, name)) return Skip(name);
    return s.BeginMaster(a, name) || Skip(name);
  });
}

bool CCommonTags::OnMasterEnd(std::u16string_view name) {
  return Forward([&](CXmlSerializer& s, CNewXmlArch& a) {
    // The result is kept in a local because the reset must follow EndMaster, which still works on
    // the current master.
    const bool ended = s.EndMaster(a, name);
    s.ResetMaster();
    return ended;
  });
}

bool CCommonTags::OnPageStart(std::u16string_view name) {
  return Forward([&](CXmlSerializer& s, CNewXmlArch& a) {
    return s.BeginPage(a, name) || Skip(name);
  });
}

bool CCommonTags::OnPageEnd(std::u16string_view name) {
  return Forward([&](CXmlSerializer& s, CNewXmlArch& a) {
    const bool ended = s.EndPage(a, name);
    s.ResetContainer();
    return ended;
  });
}

bool CCommonTags::OnShapesStart(std::u16string_view /*name*/) {
  return Forward([](CXmlSerializer& s, CNewXmlArch&) {
    // Entering and leaving the shapes list cannot fail here, so both handlers answer true once the
    // serializer is bound.
    s.EnterShapes();
    return true;
  });
}

bool CCommonTags::OnShapesEnd(std::u16string_view /*name*/) {
  return Forward([](CXmlSerializer& s, CNewXmlArch&) {
    s.LeaveShapes();
    return true;
  });
}

bool CCommonTags::OnShapeStart(std::u16string_view name) {
  return Forward([&](CXmlSerializer& s, CNewXmlArch& a) {
    if (!s.BeginShape(a, name)) return Skip(name);
    // The record is pushed only after BeginShape succeeds; a refused shape leaves none behind.
    s.PushShapeRecord();
    return true;
  });
}

bool CCommonTags::OnShapeEnd(std::u16string_view name) {
  return Forward([&](CXmlSerializer& s, CNewXmlArch& a) {
    const bool ended = s.EndShape(a, name);
    // Runs whatever EndShape answered, so a shape that ends badly is still finished.
    s.FinishShape();
    return ended;
  });
}

bool CCommonTags::OnServiceStart(std::u16string_view name) {
  return Forward([&](CXmlSerializer& s, CNewXmlArch& a) {
    // The object is reset before BeginService, so it is cleared even when the service is then
    // refused and skipped.
    s.ResetObject();
    return s.BeginService(a, name) || Skip(name);
  });
}

bool CCommonTags::OnServiceEnd(std::u16string_view name) {
  return Forward([&](CXmlSerializer& s, CNewXmlArch& a) {
    const bool ended = s.EndServiceShape(a, name);
    s.ResetService();
    return ended;
  });
}

bool CCommonTags::OnXFormEnd(std::u16string_view name) {
  return Forward([&](CXmlSerializer& s, CNewXmlArch& a) {
    return s.ReadXForm(a, name);
  });
}

bool CCommonTags::OnGeomStart(std::u16string_view name) {
  return Forward([&](CXmlSerializer& s, CNewXmlArch& a) {
    return s.BeginGeometry(a, name) || Skip(name);
  });
}

bool CCommonTags::OnGeomEnd(std::u16string_view name) {
  return Forward([&](CXmlSerializer& s, CNewXmlArch& a) {
    const bool ended = s.EndGeometry(a, name);
    // Geometry and its rows are reset separately: a row's end resets just the row, leaving the
    // geometry in place for the next one.
    s.ResetGeometry();
    return ended;
  });
}

bool CCommonTags::OnGeomRowStart(std::u16string_view name) {
  return Forward([&](CXmlSerializer& s, CNewXmlArch& a) {
    return s.BeginGeometryRow(a, name) || Skip(name);
  });
}

bool CCommonTags::OnGeomRowEnd(std::u16string_view name) {
  return Forward([&](CXmlSerializer& s, CNewXmlArch& a) {
    const bool ended = s.EndGeometryRow(a, name);
    s.ResetGeometryRow();
    return ended;
  });
}
