/*
 * Draws sample shapes in dialog controls and changes their attributes for all open previews
 * together. Each control draws only its own samples, but those shapes are members of one shared
 * page, and ApplySampleAttribute changes that whole page. A static list of live controls lets such
 * a change repaint the others. A control's samples must be placed on the page before AddSample,
 * and ClearSamples takes them off again, detaching the page from its document once it is empty.
 */
#include "sheets/preview/preview_control.h"

#include <QPaintEvent>
#include <QPainter>
#include <algorithm>
#include <memory>

#include "dialogs/base/dialog_template.h"
#include "model/base/color/pen_brush.h"
#include "model/cells/objects/change_tracker.h"
#include "model/cells/objects/object_ids.h"
#include "model/cells/property_ids.h"
#include "model/cells/ref_cells.h"
#include "model/document/containers/containers.h"
#include "model/document/document.h"
#include "model/document/drawing/page_drawing.h"
#include "model/document/member_cells.h"
#include "model/drawables/paint/arrow_draw_paint.h"
#include "model/drawables/paint/draw_paint.h"
#include "model/text/text_block.h"
#include "render/ports/port_dc.h"
#include "shell/app_context.h"

KVSampleValue KVSampleValue::Number(int32_t value) {
  KVSampleValue sample;
  sample.number = value;
  return sample;
}

KVSampleValue KVSampleValue::Real(double value) {
  KVSampleValue sample;
  sample.real = value;
  return sample;
}

KVSampleValue KVSampleValue::Color(const KV_COLOR_WA& value) {
  KVSampleValue sample;
  sample.color = value;
  return sample;
}

KVSampleValue KVSampleValue::Text(std::u16string value) {
  KVSampleValue sample;
  sample.text = std::move(value);
  return sample;
}

KVSampleValue KVSampleValue::CharFormat(const CKVCharacterRow& row) {
  KVSampleValue sample;
  // Only the address is kept, so the row must outlive the sample value; the paragraph and block
  // variants work the same way.
  sample.charRow = &row;
  return sample;
}

KVSampleValue KVSampleValue::ParaFormat(const CKVParagraphRow& row) {
  KVSampleValue sample;
  sample.paraRow = &row;
  return sample;
}

KVSampleValue KVSampleValue::BlockFormat(const CKVTextBlockFormat& format) {
  KVSampleValue sample;
  sample.blockFormat = &format;
  return sample;
}

CKVPage* GetPreviewPage() { return AppContext().scratchPage.get(); }

namespace {

// The live previews: a change applied through one of them repaints all, as the shared page's
// samples all changed.
std::vector<CKVPreviewControl*>& LivePreviews() {
  static std::vector<CKVPreviewControl*> previews;
  return previews;
}

void ApplyToPaint(CKVPaint& paint, int32_t kind, const KVSampleValue& value) {
  // Either pointer can be null for a shape without such attributes. The matching kinds then change
  // nothing, so one call can run over a page of mixed shapes.
  CKVDrawPaint* draw = paint.AsDrawPaint();
  CKVArrowDrawPaint* arrow = paint.AsArrowDrawPaint();
  switch (kind) {
    case kSampleLineColor:
      if (draw == nullptr) return;
      draw->SetLineColor(nullptr, value.color);
      // The transparency travels inside the colour value but is set on the shape separately, here
      // and in the other colour kinds.
      draw->SetLineAlpha(nullptr, value.color.transparency);
      return;
    case kSampleLineWeight:
      if (draw != nullptr) draw->SetLineWeight(nullptr, value.number);
      return;
    case kSampleLinePattern:
      if (draw != nullptr) draw->SetLinePattern(nullptr, value.number);
      return;
    case kSampleLineBegin:
      if (arrow != nullptr) arrow->SetLineBegin(nullptr, value.number);
      return;
    case kSampleLineEnd:
      if (arrow != nullptr) arrow->SetLineEnd(nullptr, value.number);
      return;
    case kSampleLineEndsSize:
      if (arrow != nullptr) arrow->SetLineEndsSize(nullptr, value.number);
      return;
    case kSampleCornersRounding:
      if (arrow != nullptr) arrow->SetCornersRounding(nullptr, value.real);
      return;
    case kSampleFillPattern:
      if (draw != nullptr) draw->SetFillPattern(nullptr, value.number);
      return;
    case kSampleFillPatColor:
      if (draw == nullptr) return;
      draw->SetFillPatColor(nullptr, value.color);
      draw->SetFillPatAlpha(nullptr, value.color.transparency);
      return;
    case kSampleFillColor:
      if (draw == nullptr) return;
      draw->SetFillColor(nullptr, value.color);
      draw->SetFillAlpha(nullptr, value.color.transparency);
      return;
    case kSampleShadowPattern:
      if (draw != nullptr) draw->SetShadowPattern(nullptr, value.number);
      return;
    case kSampleShadowPatColor:
      if (draw == nullptr) return;
      draw->SetShadowPatColor(nullptr, value.color);
      draw->SetShadowPatAlpha(nullptr, value.color.transparency);
      return;
    case kSampleShadowColor:
      if (draw == nullptr) return;
      draw->SetShadowColor(nullptr, value.color);
      draw->SetShadowAlpha(nullptr, value.color.transparency);
      return;
    case kSampleText: {
      CKVText* text = paint.GetTextBlock();
      if (text != nullptr) {
        // An empty string is passed with length 0, which is how a caller clears the sample's text.
        text->SetText(value.text.data(), static_cast<int32_t>(value.text.size()), nullptr);
      }
      return;
    }
    case kSampleCharFormat:
      if (value.charRow == nullptr) return;
      {
        KVTextFormatRequest request;
        request.kind = CKVText::kCmdCharAll;
        request.charRow = value.charRow;
        paint.ApplyCharFormat(request);
      }
      return;
    case kSampleParaFormat:
      if (value.paraRow == nullptr) return;
      {
        KVTextFormatRequest request;
        request.kind = CKVText::kCmdParaAll;
        request.paraRow = value.paraRow;
        paint.ApplyRangeFormat(request);
      }
      return;
    case kSampleTextBlockFormat:
      if (value.blockFormat == nullptr) return;
      {
        KVTextFormatRequest request;
        request.kind = CKVText::kCmdTextBlockAll;
        request.format = value.blockFormat;
        paint.ApplyTextBlockFormat(request);
      }
      return;
    default:
      return;
  }
}

// Samples are drawn at drawing scale 1 whatever the document's scale, so that their text keeps
// its size; the document's own value comes back afterwards.
class KVUnitDrawingScale {
 public:
  explicit KVUnitDrawingScale(CKVDocument& document)
      : m_cell(dynamic_cast<CKVRefDoubleProp*>(
            document.GetPropertyCell(kPropDocScale, 0, 0, nullptr))) {
    // Without a scale cell the samples are drawn at whatever scale the document has, and the
    // destructor restores nothing.
    if (m_cell == nullptr) return;
    m_saved = m_cell->GetValue();
    m_cell->SetValue(1.0);
  }
  ~KVUnitDrawingScale() {
    if (m_cell != nullptr) m_cell->SetValue(m_saved);
  }
  KVUnitDrawingScale(const KVUnitDrawingScale&) = delete;
  KVUnitDrawingScale& operator=(const KVUnitDrawingScale&) = delete;

 private:
  CKVRefDoubleProp* m_cell;
  double m_saved = 1.0;
};

}  // namespace

CKVPreviewControl::CKVPreviewControl(QWidget* parent) : QWidget(parent) {
  LivePreviews().push_back(this);
}

CKVPreviewControl::~CKVPreviewControl() {
  // The samples go first, while this control still knows them. It must then leave the live list,
  // or the next applied attribute would call update on a destroyed control.
  ClearSamples();
  auto& previews = LivePreviews();
  previews.erase(std::remove(previews.begin(), previews.end(), this), previews.end());
}

bool CKVPreviewControl::SubclassDlgItem(int32_t id, QWidget& dialog) {
  return ReplaceDialogItem(*this, id, dialog);
}

void CKVPreviewControl::AddSample(CKVPaint* shape) {
  if (shape != nullptr) m_samples.push_back(shape);
}

void CKVPreviewControl::ClearSamples() {
  CKVPage* page = GetPreviewPage();
  CKVDocument* document = page != nullptr ? DocumentOf(page->GetDocument()) : nullptr;
  if (document == nullptr) return;
  for (CKVPaint* sample : m_samples) {
    // A sample the page no longer holds went with it: it is neither read nor deleted here.
    if (page->IndexOfMember(sample) < 0) continue;
    if (sample->GetId() != 0) document->GetIdManager().ReleaseId(sample->GetId());
    // Its cells leave the document's change tracker while the sample still reaches it: off the
    // page it finds no document, and the tracker would keep the addresses of cells that are
    // gone, for a later cell at the same address to meet.
    kvdoc::ReleaseMemberCells(*sample, nullptr);
    // Receives the removed sample and deletes it at the end of this round of the loop.
    std::unique_ptr<CKVPaint> taken;
    page->RemovePaint(sample, taken);
  }
  m_samples.clear();
  // An empty page lets go of the document, which may close before the application does.
  if (page->Children().empty()) page->SetDocument(nullptr);
  update();
}

void CKVPreviewControl::ApplySampleAttribute(int32_t kind, const KVSampleValue& value) {
  CKVPage* page = GetPreviewPage();
  // Without shapes there is nothing to set, and the previews are not repainted.
  if (page == nullptr || page->Children().empty()) return;
  // A scope the document has open already is left to its owner: opening ours would drop what
  // that scope collected.
  CKVChangeTracker* tracker = page->GetChangeTracker();
  if (tracker != nullptr && tracker->IsScopeOpen()) tracker = nullptr;
  if (tracker != nullptr) tracker->Clear();
  // Walks the page's members rather than this control's samples, so the samples of other previews
  // change too.
  for (const auto& member : page->Children()) ApplyToPaint(*member, kind, value);
  if (tracker != nullptr) tracker->CommitFlush();
  for (CKVPreviewControl* preview : LivePreviews()) preview->update();
}

void CKVPreviewControl::paintEvent(QPaintEvent*) {
  if (m_document == nullptr) return;
  QPainter painter(this);
  CKVScreenDC port(m_document, &painter);
  UseDocumentTables(port, m_document);
  RECT area{0, 0, width(), height()};
  if (m_framed) {
    CKVPen pen;
    pen.weight = 1;
    pen.pattern = 1;
    pen.SetIndex(0);
    // The port is handed the address of a local pen, so the previous one is selected again before
    // the pen goes out of scope.
    CKVPen* previous = port.SelectPen(&pen);
    port.FrameRect(area);
    port.SelectPen(previous);
  }
  // One pixel is left on each side whether or not there is a frame: a control of 102 by 52 draws
  // in 100 by 50. A width or height of 2 or less leaves nothing to draw.
  area = {area.left + 1, area.top + 1, area.right - 1, area.bottom - 1};
  if (area.right <= area.left || area.bottom <= area.top) return;
  port.FillSolidRectR(area, 0xFFFFFF);
  // Keeps shapes that reach past the area from painting over the frame.
  painter.setClipRect(area.left, area.top, area.right - area.left, area.bottom - area.top);
  m_tool.SetVisibleArea(area, false);
  // The tool is a member and outlives this local port, so it is detached again below before the
  // port is destroyed.
  m_tool.AttachPort(&port);
  {
    // The scale is changed on the real document, so the block is kept to the drawing itself and
    // the old value returns as soon as it ends.
    KVUnitDrawingScale unitScale(*m_document);
    // Samples are drawn in the order they were added, so later ones lie over earlier ones.
    for (CKVPaint* sample : m_samples) DrawPaintOnPage(*sample, m_tool, 0);
  }
  m_tool.AttachPort(nullptr);
}
