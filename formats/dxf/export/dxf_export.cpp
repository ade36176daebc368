/*
 * Writes one page of a document to a DXF file through a table of library calls. Export opens the
 * context, sends styles, header, tables and blocks, walks the page's objects between beginEntities
 * and endEntities, and releases the context, which finishes the file. The walk goes down through
 * groups to shapes, connectors and pictures. The document, the context and the colour matcher are
 * members that Export sets up, so the writing steps need it to have started.
 */
#include "formats/dxf/export/dxf_export.h"

#include <cmath>
#include <numbers>

#include "model/cells/index_decoder.h"
#include "model/cells/objects/change_tracker.h"
#include "model/connectors/connector.h"
#include "model/document/containers/containers.h"
#include "model/document/containers/style.h"
#include "model/document/document.h"
#include "model/drawables/paint/paint.h"
#include "model/drawables/paint/paint_container.h"
#include "model/drawables/shapes/shape.h"
#include "model/pictures/picture/picture.h"
#include "model/pictures/vector/vector_to_shapes.h"
#include "model/text/text_block.h"
#include "model/text/text_rows.h"
#include "platform/text_encoding.h"

namespace {

// An inch is 72 points and 254 model units, so a model unit is a tenth of a millimetre.
constexpr double kModelUnitsPerPoint = 254.0 / 72.0;

}  // namespace

CKVExportDxf::CKVExportDxf(const KVDxfWriterCalls& calls)
    : m_calls(calls), m_colors(calls.palette != nullptr ? calls.palette() : nullptr, nullptr) {}

CKVExportDxf::~CKVExportDxf() {
  // Export nulls m_context on each return, so this releases one left behind by an exception.
  if (m_context != nullptr) m_calls.releaseDC(m_context);
}

CKVPage* CKVExportDxf::ExportedPage(CKVDocument& document) {
  CKVPage* page = document.GetActivePage();
  return page != nullptr || document.GetPageCount() == 0 ? page : document.GetPageAt(0);
}

double CKVExportDxf::TextHeight(double points, double drawingScale) {
  return points * kModelUnitsPerPoint * drawingScale;
}

// From (0, 0) to (0, 10), down the page, atan2 gives 90 degrees, the sign change -90 and the added
// turn 270. Equal or non-finite points have no usable direction and give 0.
double CKVExportDxf::TextRotation(const KV_DPOINT& from, const KV_DPOINT& to) {
  const double dx = to.x - from.x;
  const double dy = to.y - from.y;
  if (!std::isfinite(dx) || !std::isfinite(dy) || (dx == 0.0 && dy == 0.0)) return 0.0;
  // The drawing's y grows upwards, so the page's clockwise angle is its counter-clockwise one.
  double degrees = -std::atan2(dy, dx) * 180.0 / std::numbers::pi;
  degrees = std::fmod(degrees, 360.0);
  if (degrees < 0.0) degrees += 360.0;
  // A turn that rounds to 360 in the written digits is none.
  return degrees >= 359.9999995 ? 0.0 : degrees;
}

int32_t CKVExportDxf::MapColor(const KV_COLOR* color) { return color != nullptr ? m_colors.MapColorToAci(*color) : -1; }

bool CKVExportDxf::Export(CKVDocument& document, const std::u16string& path) {
  m_document = &document;
  // The matcher is built anew for each export, so that cached matches cannot come from another
  // document's colour table.
  m_colors = KVDxfColorMatch(m_calls.palette != nullptr ? m_calls.palette() : nullptr,
                             &document.GetIndexDecoder().GetColorTable());
  const std::string target = kvplatform::Utf16ToUtf8String(path);
  m_context = m_calls.createDC(target.c_str(), 0);
  if (m_calls.isValid(m_context) == 0) {
    m_calls.releaseDC(m_context);
    m_context = nullptr;
    return false;
  }
  CKVPage* page = ExportedPage(document);
  WriteTextStyles();
  const DxfExtentsDesc extents = ComputeExtents(page);
  m_calls.writeHeader(m_context, &extents);
  m_calls.writeClasses(m_context);
  const double scale = document.GetDrawingScale();
  // A zero, negative or non-finite scale counts as 1. A page width of 2100 is passed as 210 at
  // scale 1 and as 105 at scale 2.
  const double divisor = std::isfinite(scale) && scale > 0.0 ? scale : 1.0;
  m_calls.setViewSize(m_context, document.GetPageWidth() * 0.1 / divisor, document.GetPageHeight() * 0.1 / divisor);
  m_calls.writeTables(m_context);
  m_calls.writeBlocks(m_context);
  m_calls.beginEntities(m_context);
  // A failed walk still goes through endEntities and releaseDC, so the context is closed in order;
  // only writeObjects is left out, and the result is false.
  const bool walked = ExportPageObjects(page);
  m_calls.endEntities(m_context);
  if (walked) m_calls.writeObjects(m_context);
  // The library puts the file in the path's place only when it was written whole.
  const bool written = m_calls.releaseDC(m_context) != 0;
  m_context = nullptr;
  return walked && written;
}

void CKVExportDxf::WriteTextStyles() {
  CKVStyleList& styles = m_document->GetStyles();
  const CIndexDecoder* decoder = &m_document->GetIndexDecoder();
  for (int32_t i = 0; i < styles.GetCount(); ++i) {
    CKVStyle* style = styles.GetAt(i);
    // A missing style leaves a gap in the numbers, so that each id stays the style's position in
    // the list.
    if (style == nullptr) continue;
    const KVFaceEntry& face = style->character.ResolveRunFont(decoder);
    const std::string name = kvplatform::Utf16ToUtf8String(style->GetName());
    const std::string font = face.face != nullptr ? kvplatform::Utf16ToUtf8String(*face.face) : std::string();
    m_calls.addStyle(m_context, i, name.c_str(), font.c_str());
  }
}

DxfExtentsDesc CKVExportDxf::ComputeExtents(CKVPage* page) {
  DxfExtentsDesc extents{};
  if (page == nullptr) return extents;
  KV_DRECT bounds{};
  for (const std::unique_ptr<CKVPaint>& child : page->Children()) {
    if (child != nullptr) child->ExtendBounds(bounds, nullptr);
  }
  extents.left = bounds.left;
  extents.top = bounds.top;
  extents.right = bounds.right;
  extents.bottom = bounds.bottom;
  extents.scale = m_document->GetDrawingScale();
  extents.paper_width = m_document->GetPageWidth();
  extents.paper_height = m_document->GetPageHeight();
  return extents;
}

bool CKVExportDxf::ExportPageObjects(CKVPage* page) {
  if (page == nullptr) return false;
  try {
    // The background's objects are written first, so the page's own come after them. A page that
    // names itself as its background is written once, and a background's own background is not
    // followed.
    CKVPage* background = page->GetBackgroundId() != 0 ? m_document->FindPageById(page->GetBackgroundId()) : nullptr;
    if (background != nullptr && background != page) {
      for (const std::unique_ptr<CKVPaint>& child : background->Children()) {
        if (child != nullptr) ExportObject(*child);
      }
    }
    for (const std::unique_ptr<CKVPaint>& child : page->Children()) {
      if (child != nullptr) ExportObject(*child);
    }
  } catch (...) {
    // An exception becomes a plain false here, so that Export can still end the entities and
    // release the context.
    return false;
  }
  return true;
}

void CKVExportDxf::ExportObject(CKVPaint& object) {
  // A non-printing group takes its members and its text with it.
  if (object.GetNonPrintingCell().GetBool()) return;
  if (CKVGroup* group = object.AsGroup()) {
    for (const std::unique_ptr<CKVPaint>& member : group->Children()) {
      if (member != nullptr) ExportObject(*member);
    }
  } else if (CKVShape* shape = object.AsShape()) {
    ExportShape(*shape);
  } else if (CKVConnector* connector = object.AsConnector()) {
    std::vector<KV_DPOINT> path;
    connector->BuildPath(path);
    m_points.clear();
    for (const KV_DPOINT& p : path) {
      m_points.push_back(p.x);
      m_points.push_back(p.y);
    }
    const DxfLineDesc none{};
    // Two doubles make one point: a path of three points fills six entries of m_points, while the
    // count passed is 3.
    m_calls.drawPolyline(m_context, &none, m_points.data(), static_cast<int>(path.size()));
  } else if (CKVVFPicture* picture = object.AsVFPicture()) {
    // The picture's records become shapes of a group that is never put on the page, drawn as
    // any group, then thrown away.
    CKVPaintObjContainer* container = MemberContainerOf(picture->GetParent());
    std::unique_ptr<CKVPaint> shapes = container != nullptr ? ConvertPictureToMemberGroup(*picture, *container) : nullptr;
    if (shapes != nullptr) {
      if (const CKVPaintObjContainer* members = shapes->GetMemberList()) {
        for (const std::unique_ptr<CKVPaint>& member : members->Children()) {
          if (member != nullptr) ExportObject(*member);
        }
      }
      // The change tracker is told to forget the shapes while they still exist, before Clear and
      // the end of this block do away with them.
      ForgetTemporaryShapes(*shapes, *m_document->GetChangeTracker());
      shapes->Clear(false);
    }
  }
  // This is reached by groups, connectors and pictures too, so an object's own text follows
  // whatever was drawn for it.
  CKVText* text = object.FindTextBlock();
  if (text != nullptr && object.GetShowTextCell().GetBool()) ExportTextBlock(*text);
}
