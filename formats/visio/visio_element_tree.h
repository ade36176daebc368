// The Visio XML vocabulary as the reader sees it: every element of a .vdx drawing, the elements
// it may stand under and the default attributes its cell starts from. Each element name has one
// entry, whose handlers and defaults are those of its first registration wherever it stands.
#pragma once

#include <string_view>

#include "formats/xml/sax/xml_common_tags.h"

class CNewParamCell;
class CVisioXmlSerializer;

class CVisioTags : public CCommonTags {
 public:
  using CCommonTags::CCommonTags;

  bool RegisterTags() override { return RegisterVisioTags(); }
  bool IsValid() const override { return true; }

  // Builds the whole tree into an empty tag set; true when every addition succeeded.
  bool RegisterVisioTags();

  // ---- the handlers of the elements that do anything (visio_element_handlers.cpp) ----
  // A section or row marked Del is skipped with its content.
  bool SkipIfDeleted(std::u16string_view name);
  bool OnShapeStart(std::u16string_view name) override;
  bool OnStyleSheetStart(std::u16string_view name);
  bool OnStyleSheetEnd(std::u16string_view name);
  bool OnStyleSheetsEnd(std::u16string_view name);
  bool OnColorEntryStart(std::u16string_view name);
  bool OnFontEntryStart(std::u16string_view name);
  bool OnSolutionXmlStart(std::u16string_view name);
  bool OnXForm1DEnd(std::u16string_view name);
  bool OnMiscEnd(std::u16string_view name);
  bool OnProtectionEnd(std::u16string_view name);
  bool OnTextXFormEnd(std::u16string_view name);
  bool OnPagePropsEnd(std::u16string_view name);
  bool OnPageLayoutEnd(std::u16string_view name);
  bool OnRulerGridEnd(std::u16string_view name);
  bool OnGroupEnd(std::u16string_view name);
  bool OnHyperlinkEnd(std::u16string_view name);
  bool OnStylePropEnd(std::u16string_view name);
  bool OnTextBlockEnd(std::u16string_view name);
  bool OnTabEnd(std::u16string_view name);
  bool OnPropEnd(std::u16string_view name);
  bool OnControlEnd(std::u16string_view name);
  bool OnConnectionEnd(std::u16string_view name);
  bool OnCharStart(std::u16string_view name);
  bool OnCharEnd(std::u16string_view name);
  bool OnParaStart(std::u16string_view name);
  bool OnParaEnd(std::u16string_view name);
  bool OnLayerStart(std::u16string_view name);
  bool OnLayerEnd(std::u16string_view name);
  bool OnLineEnd(std::u16string_view name);
  bool OnFillEnd(std::u16string_view name);
  bool OnFieldEnd(std::u16string_view name);
  bool OnForeignDataEnd(std::u16string_view name);
  bool OnLayerMemEnd(std::u16string_view name);
  bool OnConnectEnd(std::u16string_view name);
  bool OnTextStart(std::u16string_view name);
  bool OnTextRunEnd(std::u16string_view name);

 protected:
  // The bound reader when it is the Visio one, else null.
  CVisioXmlSerializer* Reader() const;
  // The element's current cell, or null.
  CNewParamCell* CellOf(std::u16string_view name) const;
  // The element and its content are ignored.
  void SkipElement(std::u16string_view name);

  // The handlers an element is first registered with: the shared ones for the document's
  // structure, none yet for the rest.
  virtual CTagDelegate DelegateFor(std::string_view name);
};
