// The document-structure handlers every Visio tag set shares: each forwards to the serializer the
// table is bound to, and skips its element (with everything in it) when the serializer's start
// answers false. Tag sets bind them with BindTagHandlers, or override them.
#pragma once

#include <string_view>

#include "formats/xml/sax/xml_tag_table.h"

// Binds two handlers of a tag set (either may be null) as an element's delegate.
template <class Tags>
CTagDelegate BindTagHandlers(Tags* tags, bool (Tags::*start)(std::u16string_view),
                             bool (Tags::*end)(std::u16string_view)) {
  CTagDelegate delegate;
  if (start != nullptr) {
    delegate.onStart = [tags, start](std::u16string_view name) { return (tags->*start)(name); };
  }
  if (end != nullptr) {
    delegate.onEnd = [tags, end](std::u16string_view name) { return (tags->*end)(name); };
  }
  return delegate;
}

class CCommonTags : public CTagTable {
 public:
  using CTagTable::CTagTable;

  // An element read as a whole by the serializer (the document, its properties).
  virtual bool OnReadElement(std::u16string_view name);
  virtual bool OnReadElementEnd(std::u16string_view name);
  virtual bool OnPreviewEnd(std::u16string_view name);
  virtual bool OnDocumentSettingsEnd(std::u16string_view name);
  virtual bool OnPrintSetupEnd(std::u16string_view name);
  virtual bool OnMastersEnd(std::u16string_view name);
  virtual bool OnMasterStart(std::u16string_view name);
  virtual bool OnMasterEnd(std::u16string_view name);
  virtual bool OnPageStart(std::u16string_view name);
  virtual bool OnPageEnd(std::u16string_view name);
  virtual bool OnShapesStart(std::u16string_view name);
  virtual bool OnShapesEnd(std::u16string_view name);
  virtual bool OnShapeStart(std::u16string_view name);
  virtual bool OnShapeEnd(std::u16string_view name);
  virtual bool OnServiceStart(std::u16string_view name);
  virtual bool OnServiceEnd(std::u16string_view name);
  virtual bool OnXFormEnd(std::u16string_view name);
  virtual bool OnGeomStart(std::u16string_view name);
  virtual bool OnGeomEnd(std::u16string_view name);
  virtual bool OnGeomRowStart(std::u16string_view name);
  virtual bool OnGeomRowEnd(std::u16string_view name);

 private:
  // The element and its content are ignored; false, for the handler to answer.
  bool Skip(std::u16string_view name);
  // Without a bound serializer and archive no handler has anything to do.
  template <class Forwarding>
  bool Forward(Forwarding&& forwarding) {
    CXmlSerializer* serializer = GetSerializer();
    CNewXmlArch* archive = GetArchive();
    return serializer != nullptr && archive != nullptr && forwarding(*serializer, *archive);
  }
};
