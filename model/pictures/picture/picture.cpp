/*
 * Ties a drawable's frame to picture data shared through a resource table, and draws that data
 * inside the frame. The constructor settles m_table, and the concrete classes then set up a link
 * into it if there is one. Import and placing calls bind the link first, then size and centre the
 * frame, then call Initialize; a failed bind returns false before the frame changes. DrawContent
 * starts with IsShownIn, which also guarantees a port, maps the frame through world to device
 * coordinates and, unless it gives up early, ends in ForwardSlot304. RefreshFromResource follows a
 * load or a remap, so that state derived from the data matches the link again.
 */
#include "model/pictures/picture/picture.h"

#include <algorithm>
#include <cmath>

#include "model/cells/objects/document_services.h"
#include "model/base/draw/meta_dc.h"
#include "model/base/draw/tool.h"
#include "model/pictures/resource/resource_kinds.h"
#include "model/pictures/resource/resource_links.h"
#include "model/pictures/resource_table.h"
#include "model/text/text_block.h"
#include "model/pictures/vector/device_rects.h"
#include "model/pictures/vector/vector_format.h"
#include "platform/file_system.h"
#include "platform/text_encoding.h"
#include "storage/bin_arch.h"

namespace {

CKVResourceTable* TableOfOwner(CKVPicture& picture) {
  return DocumentResources(picture.GetDocument());
}

// The identity of a file as an import sees it; false when the file is missing.
bool IdentityOfFile(const std::u16string& path, CKVResourceID& id) {
  const auto status = kvplatform::StatusOfPath(kvplatform::Utf16ToUtf8String(path));
  if (!status || !status->isRegular) return false;
  id.Clear();
  id.m_name = path;
  // The modification time goes into the creation time field, cut to 32 bits. The size is capped
  // instead of cut: a file of 3000000000 bytes is recorded as 2147483647, not as a negative
  // length.
  id.m_creationTime = static_cast<int32_t>(status->modifiedTime);
  id.m_sourceLength = static_cast<int32_t>(std::min<int64_t>(status->size, INT32_MAX));
  return true;
}

// Gives the link's data as its concrete type, or null when there is no link, no data or data of
// another kind. The kind test must come before the static_cast, which checks nothing at run time.
template <typename Data>
Data* LinkedData(CKVResInterface* link, int32_t kind) {
  CKVResourceData* data = link != nullptr ? link->GetData() : nullptr;
  return data != nullptr && data->GetKind() == kind ? static_cast<Data*>(data) : nullptr;
}

// Takes ownership, so when the import failed the half-made picture is destroyed here and the
// caller gets null.
template <typename Picture>
std::unique_ptr<Picture> ImportedOrNull(std::unique_ptr<Picture> picture, bool imported) {
  return imported ? std::move(picture) : nullptr;
}

}  // namespace

// ---- every picture ----

CKVPicture::CKVPicture(CKVPaintOwner* container, CKVResourceTable* table)
    : CKVDrawPaint(container) {
  // The lookup goes through this picture's own GetDocument, so it has to wait until the
  // CKVDrawPaint base has received the container. m_table may still be null afterwards, which is
  // why the derived constructors test it before making a link.
  m_table = table != nullptr ? table : TableOfOwner(*this);
}

CKVPicture::~CKVPicture() = default;

CKVResourceTable* CKVPicture::GetResourceTable() const { return m_table; }

// Both bases run in the same order for loading and storing, which fixes the archive layout. The
// refresh has to wait for CKVResource, because it works on the data the loaded link refers to.
void CKVPicture::Serialize(CKVBinArch& archive) {
  CKVDrawPaint::Serialize(archive);
  CKVResource::Serialize(archive);
  if (archive.IsLoading()) RefreshFromResource();
}

// The handle is read once and the search stops at the first match, so pairs are not chained: with
// (3, 7) and (7, 9), a picture on handle 3 ends on 7. False also covers a picture without a link
// or data.
bool CKVPicture::RemapResource(const RemapList& pairs) {
  CKVResInterface* link = GetLink();
  if (link == nullptr || link->GetData() == nullptr) return false;
  const int32_t handle = link->GetData()->m_handle;
  for (const auto& [oldHandle, newHandle] : pairs) {
    if (oldHandle != handle) continue;
    link->Rebind(newHandle);
    RefreshFromResource();
    return true;
  }
  return false;
}

// m_table changes even when there is no link. No refresh happens here, so a class that keeps state
// derived from the data has to override this and refresh afterwards.
void CKVPicture::Relink(CKVResourceTable* table) {
  m_table = table;
  if (CKVResInterface* link = GetLink()) link->Relink(table);
}

bool CKVPicture::DrawContent(CKVTool&, int32_t) { return false; }

// The port is tested first because IsVisibleOn needs a reference to it. A picture that fails that
// test is not rescued by its text; the text block only widens the paint area test.
bool CKVPicture::IsShownIn(CKVTool& view, int32_t flags) {
  if (view.m_port == nullptr || !IsVisibleOn(*view.m_port)) return false;
  if (IsVisibleIn(view, static_cast<uint32_t>(flags))) return true;
  // A text block reaching out of the frame into the paint area shows the picture too.
  CKVText* text = FindTextBlock();
  return text != nullptr && text->IsVisibleIn(&view, flags);
}

// Binding uses the identity held in the source's data, not its handle. If either link or the
// source's data is missing, or the bind fails, it returns before any draw attribute is copied.
bool CKVPicture::AssignFrom(const CKVPicture& source) {
  CKVResInterface* link = GetLink();
  const CKVResInterface* sourceLink = source.GetLink();
  const CKVResourceData* data = sourceLink != nullptr ? sourceLink->GetData() : nullptr;
  if (link == nullptr || data == nullptr || !link->BindByIdentity(*data)) return false;
  RefreshFromResource();
  AssignDrawAttributes(source);
  return true;
}

bool CKVPicture::ImportFromFile(const std::u16string& path, KV_DPOINT position) {
  CKVResourceID id;
  return IdentityOfFile(path, id) && ImportByIdentity(id, position);
}

// The bind has to precede PlaceFromSize, which reads the size from the bound data.
bool CKVPicture::ImportByIdentity(const CKVResourceID& id, KV_DPOINT position) {
  CKVResInterface* link = GetLink();
  if (link == nullptr || !link->BindByIdentity(id)) return false;
  PlaceFromSize(position);
  Initialize();
  // An imported picture shows its data alone: no line, no fill, no shadow.
  SetLinePattern(nullptr, 0);
  SetFillPattern(nullptr, 0);
  SetShadowPattern(nullptr, 0);
  return true;
}

// Unlike ImportByIdentity, this leaves the line, fill and shadow patterns as Initialize has them.
bool CKVPicture::BindByHandleAndPlace(int32_t handle, KV_DPOINT position) {
  CKVResInterface* link = GetLink();
  if (link == nullptr || !link->BindByHandle(handle)) return false;
  PlaceFromSize(position);
  Initialize();
  return true;
}

void CKVPicture::PlaceFromSize(KV_DPOINT position) {
  CKVResInterface* link = GetLink();
  if (link == nullptr) return;
  KV_DPOINT size;
  link->GetFullSize(size);
  // Only a raster reports its size in pixels and needs converting; other kinds are used as they
  // come. The temporary CKVTool keeps the resulting size independent of the view the user is
  // working in.
  if (link->GetData() != nullptr && link->GetData()->GetKind() == CKVResourceID::kKindRaster) {
    size = CKVTool().DeviceToModelSize(size);
  }
  PlaceCentred(position, size, 0.0);
}

// Puts the local pin in the middle of the frame and the pin on the position, so the frame turns
// about its centre. A 4 by 2 frame at (10, 5) gets local pin (2, 1) and, unrotated, spans 8 to 12
// and 4 to 6. Only the position is converted to the parent's frame; the angle is stored as given,
// so PlaceFromText subtracts the parent's angle before calling.
void CKVPicture::PlaceCentred(KV_DPOINT position, KV_DPOINT size, double angle) {
  CKVObject* parent = GetParent();
  CKVTransformer* frame = parent != nullptr ? parent->AsTransformer() : nullptr;
  if (frame != nullptr) frame->WorldToLocal(position);
  Placement placement;
  placement.pinX = position.x;
  placement.pinY = position.y;
  placement.width = size.x;
  placement.height = size.y;
  placement.locPinX = size.x / 2;
  placement.locPinY = size.y / 2;
  placement.angle = angle;
  SetPlacementDirect(placement);
}

// ---- vector list ----

CKVVFPicture::CKVVFPicture(CKVPaintOwner* container, CKVResourceTable* table)
    : CKVVectorPicture(container, table), CKVVFDraw(nullptr) {
  // The picture is player and target in one: CKVVFDraw is a base class, and the link set here
  // serves both sides.
  if (m_table != nullptr) SetLink(std::make_unique<CKVResIfcVF>(m_table));
  SetTarget(this);
}

CKVVFPicture::~CKVVFPicture() = default;

bool CKVVFPicture::DrawContent(CKVTool& view, int32_t flags) {
  if (!IsShownIn(view, flags)) return false;
  CKVResIfcVF* link = GetVectorLink();
  if (link == nullptr || !link->IsBound()) return false;
  const CKVVectorFormat* list = link->GetList();
  size_t first = 0;
  size_t last = 0;
  // A list without vector shapes counts as nothing to draw, so the text is not drawn either. Only
  // the result matters here; the range found is not read.
  if (list == nullptr || !list->FindFirstVectorShape(first, last)) return false;
  SetTarget(this);
  Draw(view);
  return ForwardSlot304(view, flags);
}

// ---- metafile ----

CKVMFPicture::CKVMFPicture(CKVPaintOwner* container, CKVResourceTable* table)
    : CKVVectorPicture(container, table), m_player(std::make_unique<CKVVFDraw>(nullptr)) {
  if (m_table != nullptr) SetLink(std::make_unique<CKVResIfcMF>(m_table));
  m_player->SetTarget(this);
}

CKVMFPicture::~CKVMFPicture() = default;

void CKVMFPicture::Relink(CKVResourceTable* table) {
  CKVPicture::Relink(table);
  RefreshFromResource();
}

bool CKVMFPicture::DrawContent(CKVTool& view, int32_t flags) {
  if (!IsShownIn(view, flags)) return false;
  auto* data = LinkedData<CKVResDataMF>(GetLink(), CKVResourceID::kKindMetafile);
  // Without metafile data the frame stays empty, but the text is still drawn.
  if (data == nullptr) return ForwardSlot304(view, flags);
  bool flipX = false;
  bool flipY = false;
  FlipsToWorld(flipX, flipY);
  const double angle = AngleToWorld(0.0);
  const double width = GetWidthCell().GetDouble();
  const double height = GetHeightCell().GetDouble();
  const KV_DPOINT centre = LocalToWorldPoint({width / 2, height / 2});
  KV_DPOINT topLeft = LocalToWorldPoint({0, 0});
  KV_DPOINT bottomRight = LocalToWorldPoint({width, height});
  // PlayMetafile receives the angle separately, so the box must be upright: both corners are
  // turned back about the centre. For a 4 by 2 frame centred on (10, 5) and turned a quarter, the
  // first corner lies at (11, 3) and comes back to (8, 4); the opposite one goes from (9, 7) to
  // (12, 6).
  RotatePointAround(topLeft, centre, -angle);
  RotatePointAround(bottomRight, centre, -angle);
  topLeft = view.ModelToDeviceDPoint(topLeft, true);
  bottomRight = view.ModelToDeviceDPoint(bottomRight, true);
  const KV_DRECT box{topLeft.x, topLeft.y, bottomRight.x, bottomRight.y};
  m_player->SetTarget(this);
  // Damaged bytes convert to nothing and leave an empty frame.
  view.m_port->PlayMetafile(*m_player, view, data->GetVectorList(), box, angle, flipX, flipY);
  return ForwardSlot304(view, flags);
}

bool CKVMFPicture::PlaceFromEmfBits(const uint8_t* bytes, int32_t length, KV_DPOINT position) {
  // The cast relies on the constructor having installed a CKVResIfcMF; with no table the link is
  // null and the call fails.
  auto* link = static_cast<CKVResIfcMF*>(GetLink());
  if (link == nullptr || !link->BindFromEmfBits(bytes, length)) return false;
  PlaceFromSize(position);
  Initialize();
  return true;
}

// ---- raster ----

CKVRasterPicture::CKVRasterPicture(CKVPaintOwner* container, CKVResourceTable* table)
    : CKVPicture(container, table) {
  if (m_table != nullptr) SetLink(std::make_unique<CKVResIfcRaster>(m_table));
}

CKVRasterPicture::~CKVRasterPicture() = default;

void CKVRasterPicture::Draw(CKVTool& view) {
  CKVDocumentServices* document = GetDocument();
  if (view.m_port == nullptr || document == nullptr) return;
  const KV_DPOINT shadowOffset = document->GetShadowOffset();
  const KVDeviceOffset offset =
      ShadowDeviceOffset(shadowOffset.x, shadowOffset.y, view.m_fixedScaleX, view.m_fixedScaleY);
  const double width = GetWidthCell().GetDouble();
  const double height = GetHeightCell().GetDouble();
  // The first corner is repeated to close the outline. The shadow offset is added only after the
  // mapping to device points, so the shadow falls the same way however the picture is turned.
  const KV_DPOINT local[5] = {{0, 0}, {width, 0}, {width, height}, {0, height}, {0, 0}};
  POINT outline[5];
  for (int i = 0; i < 5; ++i) {
    outline[i] = view.ModelToDevicePoint(LocalToWorldPoint(local[i]), true);
    outline[i].x += offset.x;
    outline[i].y += offset.y;
  }
  CKVBrush shadow = PlainBrushOf(GetShadowPart());
  CKVBrush* previous = view.m_port->SelectBrush(&shadow);
  view.m_port->FillPolygon(outline, 5);
  // The port was given the address of a local brush, so the previous one must be selected again
  // before this function returns.
  view.m_port->SelectBrush(previous);
  // The drawable's own drawing adds nothing to a picture's frame.
}

bool CKVRasterPicture::DrawContent(CKVTool& view, int32_t flags) {
  if (!IsShownIn(view, flags)) return false;
  const int32_t dragMode = GetDragMode();
  if (dragMode != -1 && dragMode != kDrawnDragMode) return false;
  if (!GetShadowPart().IsNull()) Draw(view);
  auto* data = LinkedData<CKVResDataRaster>(GetLink(), CKVResourceID::kKindRaster);
  CKVMetaDC& port = *view.m_port;
  const double width = GetWidthCell().GetDouble();
  const double height = GetHeightCell().GetDouble();
  const KV_DPOINT local[4] = {{0, 0}, {width, 0}, {width, height}, {0, height}};
  POINT device[4];
  for (int i = 0; i < 4; ++i)
    device[i] = view.ModelToDevicePoint(LocalToWorldPoint(local[i]), true);
  const RECT box = DeviceBoundsOf(device, 4);
  // A frame that shrinks to an empty device box skips the image and the data checks, yet its text
  // is still drawn. With a box that is not empty, missing data ends the drawing before the text,
  // though the shadow is already painted.
  if (!box.IsEmpty()) {
    if (data == nullptr) return false;
    const KVImageRecord* working = data->GetWorkingImage();
    // A working image smaller than the full size in either direction, say 512 by 384 for 2048 by
    // 1536, is too coarse for paper. GetImage is called only after this step so that it can return
    // the full image.
    if (port.IsPrinter() && working != nullptr &&
        (working->width < data->m_fullWidth || working->height < data->m_fullHeight)) {
      data->EnsureFullImage();
    }
    const KVImageRecord* image = data->GetImage();
    if (image == nullptr) return false;
    DrawImage(view, *image, device, box);
  }
  return ForwardSlot304(view, flags);
}

void CKVRasterPicture::DrawImage(CKVTool& view, const KVImageRecord& image, const POINT device[4],
                                 const RECT& box) {
  // An image record whose rows do not hold its size draws as an empty frame.
  const auto stride = static_cast<short>(std::clamp(image.rowSize, 0, INT16_MAX));
  // The rows must hold height times rowSize bytes. The product is taken in 64 bits, since 100000
  // rows of 30000 bytes already exceed an int32_t.
  if (!CKVMetaDC::RasterIsSound(&image.width, &image.height, &stride, image.rows.data()) ||
      static_cast<int64_t>(image.rows.size()) < int64_t{image.height} * image.rowSize) {
    return;
  }
  CKVMetaDC& port = *view.m_port;
  const RECT clipped = IntersectDeviceRects(box, VisibleDeviceRect(view));
  const double angle = AngleToWorld(0.0);
  bool flipX = false;
  bool flipY = false;
  FlipsToWorld(flipX, flipY);
  // Only an angle of exactly zero takes the upright path, where the box alone describes the frame;
  // any other angle, however small, needs the four corners.
  if (angle == 0.0) {
    port.DrawDib(box, clipped, &image.width, &image.height, &stride, image.rows.data(), &flipY,
                 &flipX);
    return;
  }
  KV_DPOINT corners[4];
  for (int i = 0; i < 4; ++i) {
    corners[i] = {static_cast<double>(device[i].x), static_cast<double>(device[i].y)};
  }
  // The size comes from the cells because the bounding box of a turned frame is larger: a 100 by
  // 100 square turned by an eighth has a box about 141 wide.
  const KV_DPOINT size =
      view.ModelToDeviceSize({GetWidthCell().GetDouble(), GetHeightCell().GetDouble()});
  const double deviceSize[2] = {size.x, size.y};
  const auto turn = static_cast<float>(angle);
  port.DrawRasterImage(corners, clipped, deviceSize, &image.width, &image.height, &stride,
                       image.rows.data(), &turn, &flipY, &flipX);
}

bool CKVRasterPicture::PlaceFromEncodedBytes(const uint8_t* bytes, int32_t length, int32_t format,
                                             KV_DPOINT position) {
  auto* link = static_cast<CKVResIfcRaster*>(GetLink());
  if (link == nullptr || !link->BindFromEncodedBytes(bytes, length, format)) return false;
  PlaceFromSize(position);
  Initialize();
  return true;
}

bool CKVRasterPicture::PlaceFromPixels(const uint8_t* pixels, int32_t length, KV_DPOINT position,
                                       KV_DPOINT size, int32_t width, int32_t height,
                                       int32_t rowSize, double angle) {
  auto* link = static_cast<CKVResIfcRaster*>(GetLink());
  if (link == nullptr || !link->BindFromMemory(pixels, length, width, height, rowSize)) {
    return false;
  }
  // The caller gives the frame's size, so the pixel width and height only describe the rows and do
  // not affect the placement.
  PlaceCentred(position, size, angle);
  Initialize();
  return true;
}

// ---- PICT ----

CKVPictPicture::CKVPictPicture(CKVPaintOwner* container, CKVResourceTable* table)
    : CKVVectorPicture(container, table) {
  // Without a table both the link and m_player stay null, which RefreshFromResource and
  // DrawContent test for.
  if (m_table == nullptr) return;
  SetLink(std::make_unique<CKVResIfcPICT>(m_table));
  m_player = std::make_unique<CKVVFDraw>(m_table);
  m_player->SetTarget(this);
}

CKVPictPicture::~CKVPictPicture() = default;

// Points the player's own link at the vector conversion held by the PICT data. False means there
// is no player, PICT data, conversion or player link, and the player is left as it was.
bool CKVPictPicture::RefreshFromResource() {
  auto* pict = LinkedData<CKVResDataPICT>(GetLink(), CKVResourceID::kKindPict);
  if (m_player == nullptr || pict == nullptr || pict->m_vector == nullptr) return false;
  CKVResInterface* playerLink = m_player->GetLink();
  if (playerLink == nullptr) return false;
  CKVResDataVF* conversion = pict->m_vector.get();
  // Leaving early when nothing changed keeps repeated refreshes from adding another bound use to
  // the same conversion.
  if (playerLink->GetData() == conversion) return true;
  // The old data keeps the use Attach's release takes; the PICT data owns its conversion.
  if (CKVResourceData* old = playerLink->GetData()) old->AddBoundUse();
  playerLink->Attach(conversion);
  conversion->AssignId(*pict);
  conversion->AddBoundUse();
  return true;
}

void CKVPictPicture::Relink(CKVResourceTable* table) {
  CKVPicture::Relink(table);
  // The base call moves only the picture's own link; the player's link follows the new data only
  // through this refresh.
  RefreshFromResource();
}

bool CKVPictPicture::DrawContent(CKVTool& view, int32_t flags) {
  if (!IsShownIn(view, flags)) return false;
  if (m_player != nullptr) {
    m_player->SetTarget(this);
    m_player->Draw(view);
  }
  return ForwardSlot304(view, flags);
}

// ---- creation ----

std::unique_ptr<CKVVFPicture> NewVFPicture(const CKVResourceID& id, CKVPaintOwner* owner,
                                           CKVResourceTable* table, KV_DPOINT position) {
  auto picture = std::make_unique<CKVVFPicture>(owner, table);
  // The import needs a statement of its own. Inside the ImportedOrNull call the order of arguments
  // is unspecified, so the move could empty picture before it is used.
  const bool imported = picture->ImportByIdentity(id, position);
  return ImportedOrNull(std::move(picture), imported);
}

std::unique_ptr<CKVVFPicture> NewVFPictureFromFile(const std::u16string& path, CKVPaintOwner* owner,
                                                   CKVResourceTable* table, KV_DPOINT position) {
  auto picture = std::make_unique<CKVVFPicture>(owner, table);
  const bool imported = picture->ImportFromFile(path, position);
  return ImportedOrNull(std::move(picture), imported);
}

std::unique_ptr<CKVMFPicture> NewMFPictureFromFile(const std::u16string& path, CKVPaintOwner* owner,
                                                   CKVResourceTable* table, KV_DPOINT position) {
  auto picture = std::make_unique<CKVMFPicture>(owner, table);
  const bool imported = picture->ImportFromFile(path, position);
  return ImportedOrNull(std::move(picture), imported);
}

std::unique_ptr<CKVRasterPicture> NewRasterPictureFromFile(const std::u16string& path,
                                                           CKVPaintOwner* owner,
                                                           CKVResourceTable* table,
                                                           KV_DPOINT position) {
  auto picture = std::make_unique<CKVRasterPicture>(owner, table);
  const bool imported = picture->ImportFromFile(path, position);
  return ImportedOrNull(std::move(picture), imported);
}
