// The common base of documents and master libraries: what a set of drawables needs to be stored
// or moved outside one page (styles, picture resources, colour, pattern and face tables, the
// hyperlink book, object ids) and the descriptive texts. It also writes and reads object sets,
// the self-contained blocks in which drawables travel between documents.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "model/base/color/color.h"
#include "model/base/draw/device_types.h"
#include "model/base/geometry/plane_geometry.h"
#include "model/cells/index_decoder.h"
#include "model/cells/objects/object_ids.h"
#include "model/cells/objects/archive_tables.h"
#include "model/cells/ref_cells.h"
#include "model/pictures/resource_table.h"
#include "model/cells/objects/si_owner.h"
#include "model/document/containers/style.h"
#include "storage/archive_context.h"

class CKVBinArch;
class CKVPaint;
class CKVPaintOwner;
class CKVHostDocument;
struct KVPackedObjectSet;

class CKVMasterDoc : public CKVSIOwner,
                     public CKVArchiveContext,
                     public CKVArchiveTables,
                     public CKVPaletteUsage {
 public:
  CKVMasterDoc();
  ~CKVMasterDoc() override;

  CKVProperty* GetPropertyCell(KVPropertyId id, int32_t row, int32_t section,
                               const std::u16string* styleName) override;
  // A style cell's style reference that would base its style on itself, through any chain of
  // styles, is refused; every other formula compiles as usual.
  bool SetFormula(CKVCommandHistory* history, CKVProperty* cell, KVPropertyId id,
                  const std::u16string* text, bool registerDependencies) override;

  // ---- descriptive texts: each sets its cell and queues what reads it ----
  virtual void SetTitle(const std::u16string& text);
  virtual void SetSubject(const std::u16string& text);
  virtual void SetAuthor(const std::u16string& text);
  virtual void SetCompany(const std::u16string& text);
  virtual void SetDescription(const std::u16string& text);
  // The creator text becomes the application's product text.
  virtual void TakeCreatorText();
  // Takes a new instance number.
  virtual void Renumber();
  virtual void ClearStyles() { m_styles.Clear(); }
  virtual void OnTablesChanged() {}
  virtual void OnStylesChanged() {}
  virtual int32_t NewObjectId() { return m_ids.AllocateId(); }
  virtual int32_t GetInstanceNumber() const { return m_instance; }
  // The application's document that holds this model, so that model code can reach its windows
  // and files; null for a model on its own (libraries, documents opened without a window).
  virtual CKVHostDocument* GetHostDocument() { return nullptr; }
  // Adapts objects stored at another drawing scale to this one.
  virtual void ApplyDrawingScale(std::vector<CKVPaint*>& objects, double scale);
  // Applies the face and hyperlink remap list to what the master document holds.
  virtual void RemapIndexes() {}
  virtual void RemapResources() {}
  virtual KV_DPOINT GetShadowOffset() { return {20.0, 20.0}; }
  virtual double GetDrawingScale() { return 1.0; }
  // Clears the resources' use marks and marks those the paints use.
  virtual void MarkResourcesUsed(int32_t mask, const std::vector<CKVPaint*>& paints);

  // ---- tables ----
  CKVStyleList& GetStyles() { return m_styles; }
  // The save flags of the write under way: which tables keep only the entries marked used.
  int32_t GetTableMask() const { return m_tableMask; }
  // Set for the duration of a write; 0 writes every entry.
  void SetTableMask(int32_t mask) { m_tableMask = mask; }
  bool SavesUsedStylesOnly() const override { return (m_tableMask & kSaveUsedStyles) != 0; }
  void MarkStyleUsed(const std::u16string& name) override;
  CKVResourceTable& GetResources() { return m_resources; }
  CIndexDecoder& GetIndexDecoder() override { return m_decoder; }
  KVColorTable& GetColorTable() { return m_decoder.GetColorTable(); }
  void MarkPaletteEntryUsed(uint32_t index) override { GetColorTable()[index].usage = 1; }
  CKVHyperlinkBook& GetHyperlinkBook() { return m_decoder.GetHyperlinkBook(); }
  CKVIDManager& GetIdManager() { return m_ids; }
  const CKVIDManager& GetIdManager() const { return m_ids; }

  const std::u16string& GetCreatorText() const { return m_creator; }
  void SetCreatorText(const std::u16string& text) { m_creator = text; }
  CKVRefStringProp& GetTitleCell() { return m_title; }
  CKVRefStringProp& GetAuthorCell() { return m_author; }
  CKVRefStringProp& GetSubjectCell() { return m_subject; }
  CKVRefStringProp& GetCompanyCell() { return m_company; }
  CKVRefStringProp& GetDescriptionCell() { return m_description; }

  // Title, author, subject, company, description, by the archive's direction.
  void WriteInfoTexts(CKVBinArch& archive);
  void PrepareTablesForWrite(int32_t mask, const std::vector<CKVPaint*>& paints);
  // The index tables of the native file: colours, hyperlinks, faces, arrowheads.
  void SerializeIndexTables(CKVBinArch& archive, int32_t saveFlags);

  // ---- object sets ----
  // The scale, the resources, the paints, the styles and the index tables.
  void WriteObjectSet(CKVBinArch& archive, const std::vector<CKVPaint*>& paints);
  // Reads a set written by WriteObjectSet. Objects whose ids are taken here get fresh ones (the
  // set lists the pairs); damaged data raises the archive's read error.
  void ReadObjectSet(CKVBinArch& archive, KVPackedObjectSet& set, CKVPaintOwner* owner,
                     bool preCreated);
  // Brings in the faces and hyperlinks of a set that was read, recording changed numbers.
  void ImportTablesFrom(KVPackedObjectSet& source);
  void MergeResourcesFrom(const CKVResourceTable& source) { m_resources.MergeFrom(source); }

  // The shadow offset in device pixels for the given model-to-device scales.
  KVDeviceOffset GetDeviceOffset(double fixedScaleX, double fixedScaleY);

 protected:
  // The object set's scale: the document's drawing scale, else 1.0.
  virtual double GetObjectSetScale(const std::vector<CKVPaint*>& paints);

 private:
  void SetInfoText(CKVRefStringProp& cell, const std::u16string& text);
  // A stored id that is taken here, or repeated in the set, is replaced.
  void TakeStoredIds(CKVPaint& paint, KVPackedObjectSet& set);

  CKVStyleList m_styles;
  CKVResourceTable m_resources;
  CIndexDecoder m_decoder;
  CKVIDManager m_ids;
  std::u16string m_creator;
  std::u16string m_extraTexts[2];
  CKVRefStringProp m_title;        // DocTitle
  CKVRefStringProp m_author;       // DocAuthor
  CKVRefStringProp m_subject;      // DocSubj
  CKVRefStringProp m_company;      // DocCompany
  CKVRefStringProp m_description;  // DocDesc
  int32_t m_instance = 0;
  int32_t m_tableMask = 0;
};

// The document an archive is read or written for; null when it has none or another kind of
// context.
CKVMasterDoc* ArchiveDocument(const CKVBinArch& archive);
