// The drawable of an embedded object: its placement where the object is to appear, its item
// (kept as stored data, drawn from the cached picture), copies and storage.
#include <initializer_list>
#include <new>
#include <utility>
#include <vector>

#include "model/cells/cell_sections.h"
#include "model/cells/objects/document_services.h"
#include "model/base/draw/tool.h"
#include "model/cells/formulas/formula_interface.h"
#include "model/pictures/ole_item.h"
#include "model/drawables/paint/paint.h"
#include "model/cells/objects/si_table.h"
#include "model/pictures/ole_paint.h"
#include "model/text/text_block.h"
#include "storage/bin_arch.h"

namespace {

constexpr uint8_t kOlePaintSection = 22;

}  // namespace

CKVOlePaint::CKVOlePaint(CKVPaintOwner* container, int32_t id) : CKVPaint(container, id) {
  // ReadItem finds this item and fills it, so a paint made with id 0 keeps an item whose document
  // is null until CreateItem replaces it.
  if (id == 0) {
    m_item = std::make_unique<CKVCntrItem>(nullptr);
    m_item->SetPaint(this);
  }
}

// Defined where CKVCntrItem is complete, as the unique_ptr member requires.
CKVOlePaint::~CKVOlePaint() = default;

std::unique_ptr<CKVOlePaint> CKVOlePaint::CreateOlePaint(CKVPaintOwner* owner, int32_t id) {
  // The nothrow form answers null when there is no room for the paint itself, which is why placing
  // it depends on the pointer.
  std::unique_ptr<CKVOlePaint> paint(new (std::nothrow) CKVOlePaint(owner, id));
  if (paint) paint->OnCreated();
  return paint;
}

std::unique_ptr<CKVOlePaint> CKVOlePaint::CreateOlePaintAt(CKVPaintOwner* owner, int32_t id,
                                                           KV_DPOINT worldPoint, KV_DPOINT size) {
  std::unique_ptr<CKVOlePaint> paint(new (std::nothrow) CKVOlePaint(owner, id));
  if (paint) paint->Place(worldPoint, size, nullptr);
  return paint;
}

std::unique_ptr<CKVOlePaint> CKVOlePaint::CreateOlePaintFromItem(CKVPaintOwner* owner,
                                                                 int32_t id,
                                                                 KV_DPOINT worldPoint,
                                                                 const CKVCntrItem* source) {
  std::unique_ptr<CKVOlePaint> paint(new (std::nothrow) CKVOlePaint(owner, id));
  if (!paint || source == nullptr) return paint;
  // GetExtent leaves the size untouched when the source has no picture, so the paint is then
  // placed with size (0, 0).
  KV_DPOINT size{0, 0};
  source->GetExtent(size);
  if (CKVDocumentServices* document = paint->GetDocument()) {
    const double scale = document->GetDrawingScale();
    // An extent of 254 by 127 at a drawing scale of 2 gives a frame of 508 by 254.
    size = {size.x * scale, size.y * scale};
  }
  paint->Place(worldPoint, size, source);
  return paint;
}

void CKVOlePaint::Clear(bool detach) {
  CKVPaint::Clear(detach);
  // From here on GetItem answers null, DoVerb and RefreshPicture answer false, and WriteItem
  // stores an empty block until an item is made again.
  m_item.reset();
}

void CKVOlePaint::Place(KV_DPOINT worldPoint, KV_DPOINT size, const CKVCntrItem* source) {
  Initialize();
  // The world point becomes the centre of the frame, since the local pin is set to half the size
  // below. Without an owner to convert for, the default placement spans 87.5 to 412.5 across and
  // -62.5 to 262.5 in the other direction.
  KV_DPOINT pin = worldPoint;
  if (CKVPaintOwner* owner = GetParentOwner()) owner->WorldToLocal(pin);
  GetWidthCell().SetDouble(size.x);
  GetHeightCell().SetDouble(size.y);
  GetPinXCell().SetDouble(pin.x);
  GetPinYCell().SetDouble(pin.y);
  GetLocPinXCell().SetDouble(size.x / 2);
  GetLocPinYCell().SetDouble(size.y / 2);
  GetAngleCell().SetDouble(0.0);
  // Comes after all the cells are set, so that the frame is worked out from the complete
  // placement.
  UpdateLocalFrame();
  // An item that is already there stays, and a source replaces only its content.
  if (!m_item) CreateItem();
  if (source != nullptr && m_item) m_item->CopyFrom(source);
}

void CKVOlePaint::SetBounds(double left, double top, double right, double bottom) {
  const double width = right - left;
  const double height = bottom - top;
  // The pin is the rectangle's centre: left 10 and right 50 give width 40, pin 30 and local pin
  // 20. The angle cell is left as it is.
  KV_DPOINT pin{left + width / 2, top + height / 2};
  if (CKVPaintOwner* owner = GetParentOwner()) owner->WorldToLocal(pin);
  GetPinXCell().SetDouble(pin.x);
  GetPinYCell().SetDouble(pin.y);
  GetWidthCell().SetDouble(width);
  GetHeightCell().SetDouble(height);
  GetLocPinXCell().SetDouble(width / 2);
  GetLocPinYCell().SetDouble(height / 2);
  UpdateLocalFrame();
}

CKVCntrItem* CKVOlePaint::CreateItem() {
  CKVDocumentServices* document = GetParentOwner() != nullptr ? GetDocument() : nullptr;
  if (document == nullptr) return nullptr;
  // Destroys any earlier item together with its bytes, so pointers obtained from GetItem before
  // this call no longer hold.
  m_item = std::make_unique<CKVCntrItem>(document);
  m_item->SetPaint(this);
  return m_item.get();
}

bool CKVOlePaint::AssignOle(const CKVOlePaint& source) {
  // The cells are copied before the item is looked at, so they have changed even when the answer
  // is false. If the source has no item, this paint's item keeps its own bytes.
  Assign(source);
  if (!m_item && CreateItem() == nullptr) return false;
  return m_item->CopyFrom(source.m_item.get());
}

std::unique_ptr<CKVOlePaint> CKVOlePaint::Clone(CKVPaintOwner* parent, int32_t id) const {
  if (KVFormulaEngine* engine = FormulaEngine()) engine->AddCopiedObject(GetId(), id);
  std::unique_ptr<CKVOlePaint> copy = CreateOlePaint(parent, id);
  // The result of AssignOle is ignored, so a source without an item still yields a copy with its
  // cells.
  if (copy) copy->AssignOle(*this);
  return copy;
}

bool CKVOlePaint::DoVerb(bool open) { return m_item && m_item->DoVerb(open); }

bool CKVOlePaint::RefreshPicture() { return m_item && m_item->RenderPicture(); }

void CKVOlePaint::WriteItem(CKVBinArch& archive) {
  if (m_item) {
    m_item->WriteToArchive(archive);
  } else {
    archive.WriteInt32(0);  // the reader always expects the counted block
  }
}

void CKVOlePaint::ReadItem(CKVBinArch& archive) {
  // Without a document the stored object is still kept, or saving again would lose it.
  if (!m_item && CreateItem() == nullptr) {
    m_item = std::make_unique<CKVCntrItem>(nullptr);
  }
  m_item->ReadFromArchive(archive);
  // Needed for the fallback item made above, which does not know its paint yet; for the others it
  // repeats the link.
  m_item->SetPaint(this);
}

bool CKVOlePaint::Draw(CKVTool& view, uint32_t flags) {
  if (view.m_port == nullptr || !IsOnVisibleLayer()) return false;
  CKVText* text = FindTextBlock();
  // Text can reach beyond the frame, so the paint is skipped only when neither the frame nor the
  // text is visible.
  if (!IsVisibleIn(view, flags) &&
      (text == nullptr || !text->IsVisibleIn(&view, static_cast<int32_t>(flags)))) {
    return false;
  }
  // A missing picture does not stop the text or change the answer; the text comes second and so
  // lies over the picture.
  if (m_item) m_item->Draw(view);
  if (text != nullptr) text->DrawIfVisible(&view, static_cast<int32_t>(flags));
  return true;
}

void CKVOlePaint::BuildAllSectionTables(std::vector<std::unique_ptr<CKVSITable>>& out) {
  // Grids are appended in this order to whatever the vector already holds. A section without a
  // grid is left out, so a grid's position does not identify its section.
  for (int32_t flag : {kSectionEndPoints, kSectionTransform, kSectionGlueInfo, kSectionControls,
                       kSectionConnect, kSectionVariables, kSectionActions,
                       kSectionCustomProperties, kSectionProtection, kSectionTextTransform,
                       kSectionCharacter, kSectionParagraph, kSectionTextBlock, kSectionTabs,
                       kSectionTextField, kSectionMiscellaneous}) {
    if (std::unique_ptr<CKVSITable> grid = BuildSectionTable(flag)) out.push_back(std::move(grid));
  }
}

// Both arguments are ignored: even a request to unlock sets the lock, and the null passed on keeps
// the change out of the history.
void CKVOlePaint::SetLockRotate(CKVCommandHistory*, bool) { SetLock(nullptr, kPropLockRotate, true); }

void CKVOlePaint::SerializeContent(CKVBinArch& archive) {
  RequireSection(archive, kOlePaintSection);
  CKVPaint::SerializeContent(archive);
  // One method serves both directions, so the two branches must stay in step: the base paint's
  // content first, then the item's block, all before the section is closed.
  if (archive.IsStoring()) {
    WriteItem(archive);
  } else {
    ReadItem(archive);
  }
  archive.EndSection();
}
