// The reader and writer base between an XML archive and a document. The tag handlers call its
// section operations while a file is parsed; a start that answers false makes its handler skip
// the element and its content. A vocabulary's serializer overrides what it reads; the base
// skips every section start and accepts every end.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "model/cells/property_ids.h"

class CKVCharacterRow;
class CKVCustomProp;
class CKVDocument;
class CKVLayer;
class CKVParagraphRow;
class CKVProperty;
class CKVTabStop;
class CKVTextBlockFormat;
struct CKVConnectionRow;
struct CKVControlRow;
class CKVProgressInterface;
class CNewXmlArch;
class CTagTable;

class CXmlSerializer {
 public:
  virtual ~CXmlSerializer() = default;

  // Keeps the document for a write into an archive opened for writing.
  virtual bool Write(CNewXmlArch& archive, CKVDocument* document);
  // Reads the archive's file into the document through the tag table; true when the read
  // ended without an error. A handler asking again while the parse runs gets true at once.
  virtual bool Read(CNewXmlArch& archive, CKVDocument* document, CTagTable* table,
                    std::u16string_view element, CKVProgressInterface* progress);
  virtual bool ReadPreview(CNewXmlArch& /*archive*/, void** /*target*/, CTagTable* /*table*/) {
    return false;
  }
  // A document read from an XML drawing is modified from the start.
  virtual bool MarkModified(CKVProgressInterface* progress, bool modified);

  virtual bool CanBeginMaster(CNewXmlArch&, std::u16string_view) { return false; }
  virtual bool BeginMaster(CNewXmlArch&, std::u16string_view) { return false; }
  virtual bool BeginPage(CNewXmlArch&, std::u16string_view) { return false; }
  virtual bool BeginShape(CNewXmlArch&, std::u16string_view) { return false; }
  virtual bool BeginService(CNewXmlArch&, std::u16string_view) { return false; }
  virtual bool BeginGeometry(CNewXmlArch&, std::u16string_view) { return false; }
  virtual bool BeginGeometryRow(CNewXmlArch&, std::u16string_view) { return false; }

  virtual bool EndMasters(CNewXmlArch&, std::u16string_view) { return true; }
  virtual bool EndMaster(CNewXmlArch&, std::u16string_view) { return true; }
  virtual bool EndPage(CNewXmlArch&, std::u16string_view) { return true; }
  virtual bool EndShape(CNewXmlArch&, std::u16string_view) { return true; }
  virtual bool EndServiceShape(CNewXmlArch&, std::u16string_view) { return true; }
  virtual bool ReadXForm(CNewXmlArch&, std::u16string_view) { return true; }
  virtual bool EndGeometry(CNewXmlArch&, std::u16string_view) { return true; }
  virtual bool EndGeometryRow(CNewXmlArch&, std::u16string_view) { return true; }
  virtual bool ReadDocumentSettings(CNewXmlArch&, std::u16string_view) { return true; }
  virtual bool ReadPrintSetup(CNewXmlArch&, std::u16string_view) { return true; }

  virtual void ResetMaster() {}
  virtual void ResetContainer() {}
  virtual void ResetObject() {}
  virtual void ResetService() {}
  virtual void ResetGeometry() {}
  virtual void ResetGeometryRow() {}
  virtual void EnterShapes() {}
  virtual void LeaveShapes() {}
  virtual void PushShapeRecord() {}
  virtual void FinishShape() {}

  // A cell of the drawing into a model cell; with `standardFormula` the cell's formula is then
  // derived from its owner's kind.
  virtual bool SetCellValue(CKVProperty* /*cell*/, const std::u16string* /*text*/,
                            KVPropertyId /*id*/, const std::u16string* /*formula*/,
                            bool /*standardFormula*/) {
    return false;
  }
  virtual bool SetColorEntry(int32_t /*index*/, std::u16string_view /*text*/) { return false; }
  virtual void EndStyleSheet() {}
  virtual void EndStyleSheets() {}

  // Sections read as a whole at their end; the base reads none of them.
  virtual bool ReadCharRow(CNewXmlArch&, CKVCharacterRow*, std::u16string_view) { return true; }
  virtual bool ReadParaRow(CNewXmlArch&, CKVParagraphRow*, std::u16string_view) { return true; }
  virtual bool ReadTextBlock(CNewXmlArch&, CKVTextBlockFormat*, std::u16string_view) {
    return true;
  }
  virtual bool ReadTab(CNewXmlArch&, CKVTabStop*, std::u16string_view) { return true; }
  virtual bool ReadTextRun(CNewXmlArch&, std::u16string_view) { return true; }
  virtual bool ReadProtection(CNewXmlArch&, std::u16string_view) { return true; }
  virtual bool ReadCustomProp(CNewXmlArch&, CKVCustomProp*, std::u16string_view) { return true; }
  virtual bool ReadConnectionRow(CNewXmlArch&, CKVConnectionRow*, std::u16string_view) {
    return true;
  }
  virtual bool ReadXForm1D(CNewXmlArch&, std::u16string_view) { return true; }
  virtual bool ReadMisc(CNewXmlArch&, std::u16string_view) { return true; }
  virtual bool ReadControlRow(CNewXmlArch&, CKVControlRow*, std::u16string_view) { return true; }
  virtual bool ReadLayer(CNewXmlArch&, CKVLayer*, std::u16string_view) { return true; }

  // After the parse, also after a failed one: the serializer's own clean-up.
  virtual void AfterRead(CKVProgressInterface* /*progress*/) {}

  // Whether a library receives the file's masters already.
  virtual bool HasLibrary() const { return false; }
  void** GetOwnerRef() { return &m_ownerRef; }
  CKVDocument* GetDocument() const { return m_document; }

 protected:
  void* m_ownerRef = nullptr;
  CKVDocument* m_document = nullptr;
};
