// Libraries of masters: a library is a master document holding ready-made objects (masters)
// instead of pages; the application keeps the open libraries in a library list.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "model/cells/objects/common_object.h"
#include "model/document/containers/master_doc.h"
#include "model/cells/objects/object_ids.h"
#include "model/placed/transformer.h"
#include "storage/file_header.h"

class CKVBinArch;
class CKVLibrary;
class CKVPaint;

// A master's icon: rows of pixels, bytes per row a whole number of 32-bit words.
struct KVImageBlock {
  int32_t bitsPerPixel = 0;
  int32_t rowCount = 0;
  int32_t bytesPerRow = 0;
  std::vector<uint8_t> pixels;
};

// One ready-made object: a name, a prompt, and a content drawable kept at the library's scale.
class CKVMasterObject : public virtual CKVPaintOwner,
                        public CKVIdentityTransformer,
                        public CKVIdObj {
 public:
  CKVMasterObject();
  ~CKVMasterObject() override;

  const std::u16string& GetName() const { return m_name; }
  void SetName(const std::u16string& name) { m_name = name; }
  const std::u16string& GetDescription() const { return m_prompt; }
  void SetDescription(const std::u16string& prompt) { m_prompt = prompt; }
  double GetScale() const { return m_scale; }
  void SetScale(double scale) { m_scale = scale; }
  CKVPaint* GetContent() const { return m_content.get(); }
  // The old content is destroyed.
  void SetContent(std::unique_ptr<CKVPaint> content);
  CKVLibrary* GetLibrary() const { return m_library; }
  void SetLibrary(CKVLibrary* library) { m_library = library; }
  // A copy of the drawable made for this master becomes the content; null (nothing changed)
  // when the copy fails.
  CKVPaint* MakeContentFrom(CKVPaint& drawable);
  // Unless it is this master: the other's name, prompt and a copy of its icon.
  void AssignFrom(const CKVMasterObject& other);
  // Null without an icon.
  const KVImageBlock* GetIcon() const { return m_icon.get(); }
  // Null pixels remove the icon; so do sizes that are not positive, bits per pixel outside 1 to
  // 32 and rows that are no whole number of 32-bit words.
  void SetIcon(const uint8_t* pixels, int32_t bitsPerPixel, int32_t rowCount, int32_t bytesPerRow);
  // A copy of the block becomes the icon, under SetIcon's rules; null removes it.
  void SetIconFromImage(const KVImageBlock* image);
  // The content drawn by the library host as the 32 x 32 icon of 32 bits a pixel; nothing
  // without content, and the icon stays when the host draws nothing of that shape.
  void RenderIcon();
  static constexpr int32_t kIconSide = 32;
  static constexpr int32_t kIconBitsPerPixel = 32;

  // The master archive section (tag 14): name, prompt, scale, icon, then the content in
  // section 102 behind its kind code (-1 for none). A content kind the factory does not make
  // leaves the master without content; damaged data raises the archive's read error.
  static constexpr uint8_t kMasterSection = 14;
  static constexpr uint8_t kContentSection = 102;
  void Serialize(CKVBinArch& archive) override;

  // A master is its content's frame: no transform, no document.
  CKVObject* GetOwnerObject() override { return nullptr; }
  CKVDocumentServices* GetDocument() override { return nullptr; }
  CKVPage* GetRoutingIndex() override { return nullptr; }
  CKVSIOwner* FindServiceObjById(int32_t) override { return nullptr; }
  int32_t NewObjectId() override;
  std::u16string GetStoredMemberName() override;

 private:
  std::u16string m_name;
  std::u16string m_prompt;
  std::unique_ptr<CKVPaint> m_content;
  CKVLibrary* m_library = nullptr;  // not owned
  std::unique_ptr<KVImageBlock> m_icon;
  double m_scale = 1.0;
};

// What a library asks of the application: repainting its panels, saving its file and drawing a
// master's icon (drawing needs the render ports, which the model does not have). The default
// host repaints nothing, saves nothing and draws nothing.
class KVLibraryHost {
 public:
  virtual ~KVLibraryHost() = default;
  virtual void RedrawLibraryList(CKVLibrary&) {}
  virtual void RedrawLibraryContent(CKVLibrary&) {}
  // Saves the library at the path in the storage kind, asking for a path when needed.
  virtual bool SaveLibrary(CKVLibrary&, const std::u16string& /*path*/, int32_t /*storageKind*/) {
    return false;
  }
  // The drawable drawn at scale 1.0 into a top-down 32 x 32 image of 32 bits a pixel; null when
  // it cannot be drawn.
  virtual std::unique_ptr<KVImageBlock> RenderObjectsToBitmap(CKVPaint&, CKVLibrary*) {
    return nullptr;
  }
};

// The installed host (a default one until the application installs its own); null puts the
// default back. Not owned.
KVLibraryHost& LibraryHost();
void SetLibraryHost(KVLibraryHost* host);

class CKVLibrary : public CKVMasterDoc {
 public:
  // What the library was last read as.
  static constexpr int32_t kStorageNative = 4;
  static constexpr int32_t kStorageVersion1 = 64;

  CKVLibrary();
  ~CKVLibrary() override;

  bool IsKindOf(int32_t kind) const override { return kind == kKindLibrary || kind == 0; }
  int32_t GetKindCode() const override { return kKindLibrary; }
  // The library body after the file header: information, resources, the items (each with its
  // id), styles and index tables. Items of another kind are skipped; an item id that is missing
  // or taken gets a new one.
  void Serialize(CKVBinArch& archive) override;

  // Gives the master a fresh id and appends it; the library owns it from then on.
  CKVMasterObject* AddMaster(std::unique_ptr<CKVMasterObject> master);
  // Takes the master out of the library and hands it to the caller, who owns it from then on
  // (dropping the answer destroys it); null when the library does not hold it.
  std::unique_ptr<CKVMasterObject> RemoveMaster(const CKVMasterObject* master);
  // The master leaves its place and takes the index it is given (counted before it left), keeping
  // its id; the library is marked modified. False when the library does not hold it or the index
  // is outside the list.
  bool MoveMaster(const CKVMasterObject* master, int32_t index);
  int32_t GetMasterCount() const { return static_cast<int32_t>(m_masters.size()); }
  // -1 when absent.
  int32_t IndexOfMaster(const CKVMasterObject* master) const;
  CKVMasterObject* GetMaster(int32_t index) const;
  CKVMasterObject* FindMasterById(int32_t id) const;
  CKVMasterObject* FindMasterByName(const std::u16string& name) const;

  // Makes the library a new one: the next number of the process and the title "Untitled <n>".
  void InitNewLibrary();
  int32_t GetNumber() const { return m_number; }
  int32_t GetStorageKind() const { return m_storageKind; }
  void SetStorageKind(int32_t kind) { m_storageKind = kind; }
  // Saves through the library host: an empty path means the library's own, and without one
  // (unless `quiet`) the title with ".kvl"; versions 1 to 199 save the version-1 kind. False
  // for a library without path or title, or when the host does not save.
  bool SaveLibraryAs(const std::u16string& path, int32_t version, bool quiet);
  // The host repaints the library list and the library's content.
  void OnTablesChanged() override;

  bool IsModified() const { return m_modified; }
  void SetModified(bool modified) { m_modified = modified; }
  const std::u16string& GetPathName() const { return m_path; }
  void SetPathName(const std::u16string& path) { m_path = path; }
  // The programs that made the file and saved it last, as its header says.
  KVCreatorInfo& GetCreatorRecord() { return m_creatorRecord; }
  // The part after the last backslash; the part up to and including it.
  std::u16string GetFileName() const;
  std::u16string GetFolder() const;
  // The path becomes the folder and the new name, or the new folder and the file name.
  void SetFileName(const std::u16string& name) { m_path = GetFolder() + name; }
  void SetFolder(const std::u16string& folder) { m_path = folder + GetFileName(); }

  // A descriptive text that changes marks the library modified; the same text changes nothing.
  void SetTitle(const std::u16string& text) override;
  void SetSubject(const std::u16string& text) override;
  void SetAuthor(const std::u16string& text) override;
  void SetCompany(const std::u16string& text) override;
  void SetDescription(const std::u16string& text) override;

 private:
  // False for the text the cell holds; otherwise the library is marked modified.
  bool MarkTextChange(const CKVRefStringProp& cell, const std::u16string& text);

  std::vector<std::unique_ptr<CKVMasterObject>> m_masters;
  std::u16string m_path;
  KVCreatorInfo m_creatorRecord;
  int32_t m_storageKind = kStorageNative;
  int32_t m_number = 0;
  bool m_modified = false;
};

// The open libraries in panel order; the list owns none of them.
class CKVLibList {
 public:
  void Append(CKVLibrary* library) { m_libraries.push_back(library); }
  // Behind `after` when the list holds it, at the end when `after` is null, nowhere otherwise.
  void InsertAfter(CKVLibrary* library, const CKVLibrary* after);
  bool Remove(const CKVLibrary* library);
  int32_t IndexOf(const CKVLibrary* library) const;
  CKVLibrary* GetLibrary(int32_t index) const;
  int32_t GetCount() const { return static_cast<int32_t>(m_libraries.size()); }
  CKVLibrary* FindByFileName(const std::u16string& name) const;

 private:
  std::vector<CKVLibrary*> m_libraries;  // not owned
};
