// Pictures: drawables whose content is shared picture data of their document's resource table
// (a vector display list, a metafile, a raster image or a PICT), with the functions that make
// them from files, identities, handles, encoded bytes and pixels.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "model/drawables/paint/draw_paint.h"
#include "model/pictures/resource/resource_data.h"
#include "model/pictures/vector/vf_draw.h"

class CKVPage;
class CKVDocumentServices;
class CKVPaintObjContainer;
class CKVResourceTable;
class CKVResIfcMF;
class CKVResIfcPICT;
class CKVResIfcRaster;
class CKVText;
class CKVTool;
struct KVMetafilePict;
struct POINT;
struct RECT;

class CKVPicture : public CKVDrawPaint, public virtual CKVResource {
 public:
  using RemapList = std::vector<std::pair<int32_t, int32_t>>;
  // Export types of the drawables.
  static constexpr int32_t kExportPlain = 1;

  // The link binds in the given table, else in the table of the owner's document; without
  // either the picture has no link and shows nothing.
  explicit CKVPicture(CKVPaintOwner* container, CKVResourceTable* table = nullptr);
  ~CKVPicture() override;

  CKVPicture* AsPicture() override { return this; }
  bool IsKindOf(int32_t kind) const override { return KVKindTreeContains(kKindPicture, kind); }
  int32_t GetKindCode() const override { return kKindPicture; }
  virtual int32_t GetExportType() const { return kExportPlain; }

  // The drawable, then the link's handle; a loaded picture refreshes from its data.
  void Serialize(CKVBinArch& archive) override;
  // Re-points the link by the first pair whose old handle is the data's; false for none.
  virtual bool RemapResource(const RemapList& pairs);
  virtual bool RefreshFromResource() { return true; }
  // Moves the link into another table holding the same handles.
  virtual void Relink(CKVResourceTable* table);
  // Shares the source picture's data (bound by its identity) and copies its appearance.
  virtual bool AssignFrom(const CKVPicture& source);
  // Draws the picture's content, then its text; false when it is not shown or has nothing to
  // draw.
  virtual bool DrawContent(CKVTool& view, int32_t flags);
  // A picture of the same class in the table of this picture's document, sharing this
  // picture's data and copying its attributes; the source is listed among the copied objects
  // first. Null when the data cannot be shared (picture_clone.cpp).
  virtual std::unique_ptr<CKVPicture> Clone(CKVPaintOwner* owner, CKVPage* page);

  // Fills an identity from the file (path, modification time, size) and binds by it.
  bool ImportFromFile(const std::u16string& path, KV_DPOINT position);
  // Binds by identity, then places the picture at its natural size centred on the position.
  bool ImportByIdentity(const CKVResourceID& id, KV_DPOINT position);
  bool BindByHandleAndPlace(int32_t handle, KV_DPOINT position);
  // Width and Height from the data's full size (pixels through a default view for rasters),
  // centred on the world position, unrotated.
  void PlaceFromSize(KV_DPOINT position);

  CKVResourceTable* GetResourceTable() const;

 protected:
  // Has a port, is on a layer the port shows, and its frame or its text lies in the view's
  // paint area (flag bit 0: whatever the area).
  bool IsShownIn(CKVTool& view, int32_t flags);
  // Places the picture centred on a world position with a model size and an angle.
  void PlaceCentred(KV_DPOINT position, KV_DPOINT size, double angle);
  // The table the picture's link is to bind in.
  CKVResourceTable* m_table = nullptr;
};

class CKVVectorPicture : public CKVPicture {
 public:
  explicit CKVVectorPicture(CKVPaintOwner* container, CKVResourceTable* table = nullptr)
      : CKVPicture(container, table) {}
  bool IsKindOf(int32_t kind) const override {
    return KVKindTreeContains(kKindVectorPicture, kind);
  }
  int32_t GetKindCode() const override { return kKindVectorPicture; }
};

// A vector display list played by the picture's own player.
class CKVVFPicture : public CKVVectorPicture, public CKVVFDraw {
 public:
  static constexpr int32_t kExportVector = 5;
  explicit CKVVFPicture(CKVPaintOwner* container, CKVResourceTable* table = nullptr);
  ~CKVVFPicture() override;
  CKVVFPicture* AsVFPicture() override { return this; }
  bool IsKindOf(int32_t kind) const override { return KVKindTreeContains(kKindVFPicture, kind); }
  int32_t GetKindCode() const override { return kKindVFPicture; }
  int32_t GetExportType() const override { return kExportVector; }
  bool DrawContent(CKVTool& view, int32_t flags) override;
  std::unique_ptr<CKVPicture> Clone(CKVPaintOwner* owner, CKVPage* page) override;
  // Binds vector data recorded from the object and its text block (or the object alone), then
  // lies over the text: its centre, its world angle, the list's size (picture_binding.cpp).
  bool PlaceFromText(CKVPaint* object, CKVText* text);
  // Appends a drawable to the target for every vector shape of the list, placed where the
  // picture shows it; false, adding nothing, while the link is unbound or the list holds no
  // vector shape. Progress is told once per record (model/pictures/vector/vector_to_shapes.cpp).
  bool ConvertToShapes(CKVPaintObjContainer& target, CKVDocumentServices* document,
                       const std::function<void()>* progress);
};

class CKVMFPicture : public CKVVectorPicture {
 public:
  static constexpr int32_t kExportMetafile = 7;
  explicit CKVMFPicture(CKVPaintOwner* container, CKVResourceTable* table = nullptr);
  ~CKVMFPicture() override;
  CKVMFPicture* AsMFPicture() override { return this; }
  bool IsKindOf(int32_t kind) const override { return KVKindTreeContains(kKindMFPicture, kind); }
  int32_t GetKindCode() const override { return kKindMFPicture; }
  int32_t GetExportType() const override { return kExportMetafile; }
  void Relink(CKVResourceTable* table) override;
  bool DrawContent(CKVTool& view, int32_t flags) override;
  std::unique_ptr<CKVPicture> Clone(CKVPaintOwner* owner, CKVPage* page) override;
  bool PlaceFromEmfBits(const uint8_t* bytes, int32_t length, KV_DPOINT position);
  // A Windows metafile picture rewritten as an enhanced metafile (picture_binding.cpp).
  bool PlaceFromMetafilePict(const KVMetafilePict& record, KV_DPOINT position);

 private:
  // Plays the data's vector conversion onto the picture's frame; it has no link of its own.
  std::unique_ptr<CKVVFDraw> m_player;
};

class CKVRasterPicture : public CKVPicture {
 public:
  static constexpr int32_t kExportRaster = 6;
  // The only drag mode besides none (-1) during which the image is drawn.
  static constexpr int32_t kDrawnDragMode = 8;
  explicit CKVRasterPicture(CKVPaintOwner* container, CKVResourceTable* table = nullptr);
  ~CKVRasterPicture() override;
  CKVRasterPicture* AsRasterPicture() override { return this; }
  bool IsKindOf(int32_t kind) const override {
    return KVKindTreeContains(kKindRasterPicture, kind);
  }
  int32_t GetKindCode() const override { return kKindRasterPicture; }
  int32_t GetExportType() const override { return kExportRaster; }
  // The shadow: the frame filled with the shadow brush, moved by the document's shadow offset.
  void Draw(CKVTool& view);
  // Only while not dragged (or in drag mode 8): the shadow, the image (the full one on a
  // printer), then the text.
  bool DrawContent(CKVTool& view, int32_t flags) override;
  std::unique_ptr<CKVPicture> Clone(CKVPaintOwner* owner, CKVPage* page) override;
  bool PlaceFromEncodedBytes(const uint8_t* bytes, int32_t length, int32_t format,
                             KV_DPOINT position);
  // Raw pixel rows placed with a size (model units) and angle at a world position.
  bool PlaceFromPixels(const uint8_t* pixels, int32_t length, KV_DPOINT position, KV_DPOINT size,
                       int32_t width, int32_t height, int32_t rowSize, double angle);

 private:
  void DrawImage(CKVTool& view, const KVImageRecord& image, const POINT device[4],
                 const RECT& box);
};

// A PICT drawn through the vector conversion of its data by a player of its own.
class CKVPictPicture : public CKVVectorPicture {
 public:
  static constexpr int32_t kExportPict = 8;
  explicit CKVPictPicture(CKVPaintOwner* container, CKVResourceTable* table = nullptr);
  ~CKVPictPicture() override;
  CKVPictPicture* AsPictPicture() override { return this; }
  bool IsKindOf(int32_t kind) const override { return KVKindTreeContains(kKindPictPicture, kind); }
  int32_t GetKindCode() const override { return kKindPictPicture; }
  int32_t GetExportType() const override { return kExportPict; }
  bool RefreshFromResource() override;
  void Relink(CKVResourceTable* table) override;
  bool DrawContent(CKVTool& view, int32_t flags) override;
  std::unique_ptr<CKVPicture> Clone(CKVPaintOwner* owner, CKVPage* page) override;
  CKVVFDraw* GetPlayer() const { return m_player.get(); }

 private:
  std::unique_ptr<CKVVFDraw> m_player;
};

// Each makes a picture in the owner's table and places it; null when the data cannot be bound.
std::unique_ptr<CKVVFPicture> NewVFPicture(const CKVResourceID& id, CKVPaintOwner* owner,
                                           CKVResourceTable* table, KV_DPOINT position);
std::unique_ptr<CKVVFPicture> NewVFPictureFromFile(const std::u16string& path, CKVPaintOwner* owner,
                                                   CKVResourceTable* table, KV_DPOINT position);
std::unique_ptr<CKVMFPicture> NewMFPictureFromFile(const std::u16string& path, CKVPaintOwner* owner,
                                                   CKVResourceTable* table, KV_DPOINT position);
std::unique_ptr<CKVRasterPicture> NewRasterPictureFromFile(const std::u16string& path,
                                                           CKVPaintOwner* owner,
                                                           CKVResourceTable* table,
                                                           KV_DPOINT position);
