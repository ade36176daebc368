// The part of reading an XML drawing that does not depend on the file's vocabulary: it keeps
// what the elements being read go into (library, container, object, guide, geometry, style),
// finds or makes masters, pages, shapes, guides and geometry by the file's ids, hands out the
// cell groups a section writes into, and after the read finishes the document's loading and
// gives a drawing without pages its one page.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "formats/xml/archive/xml_serializer.h"

class CKVDoubleProp;
class CKVGeometry;
class CKVGuide;
class CKVLibrary;
class CKVLongProp;
class CKVMasterGroup;
class CKVMasterObject;
class CKVPage;
class CKVPaint;
class CKVPropBrush;
class CKVPropPen;
class CKVSegment;
class CKVStyle;
class CKVStyleList;
class CKVText;

// Where the masters of a drawing go: the application's library list when there is one.
class KVXmlLibraryHost {
 public:
  virtual ~KVXmlLibraryHost() = default;
  // A new empty library the host owns, or null.
  virtual CKVLibrary* NewLibrary() = 0;
  // A library that received no master is closed again.
  virtual void CloseLibrary(CKVLibrary* library) = 0;
};

class CKVXmlSerializer : public CXmlSerializer {
 public:
  CKVXmlSerializer();
  ~CKVXmlSerializer() override;

  bool HasLibrary() const override { return m_library != nullptr; }
  // Without a host the serializer keeps the library it makes; TakeLibrary hands it over.
  void SetLibraryHost(KVXmlLibraryHost* host) { m_libraryHost = host; }
  std::unique_ptr<CKVLibrary> TakeLibrary();
  // Rows, tabs and layers are not made beyond this index, whatever index a file names.
  static constexpr int32_t kMaxReadRowIndex = 1024;

  // ---- current state ----
  CKVLibrary* GetLibrary() const { return m_library; }
  CKVMasterGroup* GetCurrentContainer() const { return m_container; }
  // The master whose content the current container holds, or null.
  CKVMasterObject* GetContainerMaster() const;
  // The page the current container belongs to, or null.
  CKVPage* GetLayerOwner() const;
  virtual CKVPaint* GetCurrentObject() { return m_object; }
  CKVGuide* GetCurrentService() const { return m_service; }
  CKVGeometry* GetCurrentGeometry() const { return m_geometry; }
  CKVSegment* GetCurrentGeometryRow() const { return m_geometryRow; }
  CKVStyle* GetCurrentStyle() const { return m_style; }

  // ---- cell groups: the current style's while one is read, else the drawing target's ----
  CKVPropPen* GetLineCells();
  CKVLongProp* GetBeginArrowCell();
  CKVLongProp* GetEndArrowCell();
  CKVLongProp* GetArrowSizeCell();
  CKVDoubleProp* GetRoundingCell();
  CKVPropBrush* GetFillCells();
  CKVPropBrush* GetShadowCells();
  // Rows missing up to the index are appended with defaults; null for a negative index.
  CKVCharacterRow* GetCharRow(int32_t index);
  CKVParagraphRow* GetParaRow(int32_t index);
  CKVTextBlockFormat* GetTextBlock();
  CKVTabStop* GetTab(int32_t index);
  // An index outside the rows appends one row.
  CKVCustomProp* GetCustomProp(int32_t index);
  virtual CKVConnectionRow* GetConnectionRow(int32_t index);
  CKVControlRow* GetControlRow(int32_t index);
  virtual CKVLayer* GetLayer(int32_t index);

  // ---- resets and shape lists ----
  void ResetMaster() override { m_container = nullptr; }
  void ResetContainer() override { m_container = nullptr; }
  void ResetObject() override { m_object = nullptr; }
  void ResetService() override { m_service = nullptr; }
  void ResetGeometry() override { m_geometry = nullptr; }
  void ResetGeometryRow() override { m_geometryRow = nullptr; }
  void EnterShapes() override;
  void LeaveShapes() override;
  void FinishShape() override;

  // ---- fonts and styles ----
  // The file's font of that id takes the face name; a second font of the id replaces the first.
  void AddFont(int32_t id, std::u16string_view faceName);
  void EndStyleSheet() override { m_style = nullptr; }
  void EndStyleSheets() override;
  // The read style of that name, made when missing; it becomes the current style.
  CKVStyle* FindOrCreateStyle(const std::u16string& name);
  bool EndMasters(CNewXmlArch& archive, std::u16string_view name) override;

  void AfterRead(CKVProgressInterface* progress) override;

  // ---- creation by the file's ids (0 or below: the file gave none) ----
  CKVLibrary* CreateLibrary();
  // The master of that id in the library, or a new one; it becomes the current container.
  CKVMasterObject* CreateMaster(int32_t id);
  // The page of that id, or a new one appended; it becomes the current container. Null
  // without a document.
  CKVPage* CreatePage(int32_t id);
  // The object of that id, or a new one of the kind in the current container; it becomes the
  // current object.
  CKVPaint* CreateShape(int32_t id, int32_t kind);
  CKVGuide* CreateService(int32_t id);
  // The section at the index of the drawing target, or a new one appended.
  CKVGeometry* GetGeometry(int32_t index);
  // The row at the index of the current section, made of the kind when it is of another.
  CKVSegment* GetGeometryRow(int32_t index, int32_t kind);
  // The drawable whose cells a section writes: the current object here.
  virtual CKVPaint* GetDrawingTarget(bool create);

 protected:
  // A row index at or beyond kMaxReadRowIndex was refused.
  virtual void RefuseRowIndex(int32_t /*index*/) {}
  // False, after RefuseRowIndex for a large one, for an index no row is made for.
  bool AcceptRowIndex(int32_t index);
  CKVText* GetObjectText();
  // The text cells' font ids of the file become the document's face indexes.
  void RemapFonts();

  KVXmlLibraryHost* m_libraryHost = nullptr;
  std::unique_ptr<CKVLibrary> m_ownLibrary;
  CKVLibrary* m_library = nullptr;
  CKVMasterGroup* m_container = nullptr;
  CKVPaint* m_object = nullptr;
  CKVGuide* m_service = nullptr;
  CKVGeometry* m_geometry = nullptr;
  CKVSegment* m_geometryRow = nullptr;
  // File font id -> face name, remapped onto the document's faces after the read.
  std::map<int32_t, std::u16string> m_fonts;
  std::unique_ptr<CKVStyleList> m_styles;
  // The read styles by name: a drawing may hold thousands of style sheets.
  std::unordered_map<std::u16string, CKVStyle*> m_stylesByName;
  CKVStyle* m_style = nullptr;
};
