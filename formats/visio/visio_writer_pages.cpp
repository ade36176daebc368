// Pages with their sheets and layers, and the kind of Visio shape each paint becomes.
#include <string>

#include "formats/visio/visio_writer.h"
#include "formats/xml/archive/xml_archive.h"
#include "formats/xml/archive/xml_tag_saver.h"
#include "model/base/length_units.h"
#include "model/cells/property_ids.h"
#include "model/document/containers/containers.h"
#include "model/document/doc_props.h"
#include "model/document/document.h"
#include "model/document/layer.h"
#include "model/drawables/paint/paint.h"
#include "model/drawables/paint/paint_container.h"
#include "model/placed/guide.h"

// Writes the pages in document order, each with its sheet, connects and shapes, and picks the
// Visio form for each paint. Groups call the paint writer again for their members, so nesting in
// the document becomes nesting in the XML. Lengths are divided by 254 to get inches. The layers
// and the page properties come from the document, so they are repeated in the sheet of each page.
// m_addedPoints is shared state that lasts for one page only.
void CVisioDrawingWriter::WritePages() {
  CXMLTagSaver tags(m_archive);
  tags.OpenLine(u"Pages");
  for (int32_t p = 0; p < m_document.GetPageCount(); ++p) {
    if (CKVPage* page = m_document.GetPageAt(p)) WritePage(*page);
  }
}

// Attributes can be written only until CloseStartTag, so what belongs to the Page tag itself comes
// first. The sheet has its own scope so that PageSheet ends before the connects and shapes begin.
void CVisioDrawingWriter::WritePage(CKVPage& page) {
  CXMLTagSaver tags(m_archive);
  tags.OpenTag(u"Page");
  // A drawing counts its pages from 0 where the program counts from 1: the reader adds the one
  // back, so the first page lands on the first page of the document it opens into.
  m_archive.WriteAttribute(u"ID", XmlIntValue(page.GetId() - 1));
  const std::u16string name = VisioPageName(page.GetName());
  m_archive.WriteAttribute(u"Name", XmlTextValue(name));
  m_archive.WriteAttribute(u"NameU", XmlTextValue(name));
  if (page.IsBackground()) m_archive.WriteAttribute(u"Background", XmlIntValue(1));
  // Any id that names a page is a background page, the first page's included.
  const int32_t background = page.GetBackgroundId();
  // An id of 0 means no background. A page naming itself and an id without a page are left out
  // too, so BackPage does not point to the page itself or to nothing.
  if (background != 0 && background != page.GetId() && m_document.FindPageById(background) != nullptr) {
    // Shifted by one like the page's own ID, or the two would not meet: background page 3 is
    // written as 2.
    m_archive.WriteAttribute(u"BackPage", XmlIntValue(background - 1));
  }
  // The program keeps no view centre with a page: the page's middle stands for it.
  m_archive.WriteAttribute(u"ViewScale", XmlDoubleValue(1.0));
  m_archive.WriteAttribute(u"ViewCenterX", XmlDoubleValue(m_document.GetPageWidth() / 2.0 / 254.0));
  m_archive.WriteAttribute(u"ViewCenterY", XmlDoubleValue(m_document.GetPageHeight() / 2.0 / 254.0));
  m_archive.CloseStartTag();
  m_archive.NewLine();
  {
    CXMLTagSaver sheet(m_archive);
    sheet.OpenLine(u"PageSheet");
    WritePageProps();
    WriteLayers();
  }
  WriteConnects(page, true);
  WriteShapes(page);
  WriteConnects(page, false);
  // Emptied only after the shapes and both passes of the connects, so what one page gathered is
  // there until its end and does not reach the next.
  m_addedPoints.clear();
}

void CVisioDrawingWriter::WritePageProps() {
  CKVDocProps& props = m_document.GetDocProps();
  CXMLTagSaver tags(m_archive);
  tags.OpenLine(u"PageProps");
  // Indexed by the document's size kind: kind 0 is written as 2, kind 1 as 0. A kind outside the
  // table still gets its cell, but an empty one.
  constexpr int32_t kSizeTypes[] = {2, 0, 1, 3};
  const int32_t sizeKind = props.GetPageSizeKind();
  if (sizeKind >= 0 && sizeKind < 4) {
    WriteIntCell(u"DrawingSizeType", kSizeTypes[sizeKind]);
  } else {
    WriteTextCell(u"DrawingSizeType", u"");
  }
  double scale = props.GetDrawingScale();
  // Written as a negated test so that NaN is caught along with zero and negative scales; the scale
  // is a divisor just below.
  if (!(scale > 0.0)) scale = 1.0;
  // With a scale of 2, a page 5080 units wide gives 5080 / 2 / 254 = 10.
  WriteCell(u"PageWidth", m_document.GetPageWidth() / scale / 254.0);
  WriteCell(u"PageHeight", m_document.GetPageHeight() / scale / 254.0);
  const int32_t scaleKind = props.GetScaleKind();
  const int32_t category = props.GetScaleTable();
  // Stays -1 when the kind is unknown, or when kind 1 comes with a category outside its table; the
  // cell is then written empty. Only kind 1 looks at the category: category 2 gives 5.
  int32_t scaleType = -1;
  if (scaleKind == 0) scaleType = 0;
  if (scaleKind == 2) scaleType = 3;
  if (scaleKind == 1) {
    constexpr int32_t kCategoryTypes[] = {4, 2, 5, 1};
    if (category >= 0 && category < 4) scaleType = kCategoryTypes[category];
  }
  if (scaleType >= 0) {
    WriteIntCell(u"DrawingScaleType", scaleType);
  } else {
    WriteTextCell(u"DrawingScaleType", u"");
  }
  // The unit the scale texts are parsed with. Categories 0 and 2 take the document's unit, 1 and 3
  // a fixed one, and any other category passes -1 on.
  int unit = -1;
  if (category == 0 || category == 2) unit = props.GetUnit();
  if (category == 1 || category == 3) unit = 3;
  WriteCell(u"PageScale", ParseLengthWithUnits(props.GetScalePageText(), unit) / 254.0);
  WriteCell(u"DrawingScale", ParseLengthWithUnits(props.GetScaleDrawingText(), unit) / 254.0);
}

// IX is the layer's index in the document, and a missing layer leaves a gap instead of moving the
// later ones down: with layer 1 null, the others keep 0 and 2.
void CVisioDrawingWriter::WriteLayers() {
  for (int32_t index = 0; index < m_document.GetLayerCount(); ++index) {
    CKVLayer* layer = m_document.GetLayer(index);
    if (layer == nullptr) continue;
    const uint16_t flags = layer->GetFlags();
    CXMLTagSaver tags(m_archive);
    tags.OpenTag(u"Layer");
    m_archive.WriteAttribute(u"IX", XmlIntValue(index));
    m_archive.CloseStartTag();
    m_archive.NewLine();
    WriteIntCell(u"Active", layer->GetId() == m_document.GetActiveLayerId() ? 1 : 0);
    // Without the flag no Color cell is written at all, so a colour the layer holds but does not
    // use stays out of the file.
    if ((flags & CKVLayer::kColored) != 0) WriteTextCell(u"Color", ColorText(layer->GetColor()));
    // Lock is bit 1, Print bit 3 and Visible bit 0: flags of 9 mean visible, printed and not
    // locked.
    WriteIntCell(u"Lock", (flags >> 1) & 1);
    WriteTextCell(u"Name", layer->GetName());
    WriteIntCell(u"Print", (flags >> 3) & 1);
    WriteIntCell(u"Visible", flags & 1);
  }
}

// A page without paints and service objects gets no Shapes element. Guides follow the paints, and
// service objects of other kinds are passed over.
void CVisioDrawingWriter::WriteShapes(CKVPage& page) {
  if (page.GetPaintCount() == 0 && page.GetServiceObjCount() == 0) return;
  CXMLTagSaver tags(m_archive);
  tags.OpenLine(u"Shapes");
  for (int32_t i = 0; i < page.GetPaintCount(); ++i) {
    if (CKVPaint* paint = page.GetPaintAt(i)) WritePaintShape(*paint);
  }
  for (int32_t i = 0; i < page.GetServiceObjCount(); ++i) {
    CKVServiceObj* service = page.GetServiceObjAt(i);
    if (service != nullptr && service->IsKindOf(kKindGuide)) WriteGuideShape(*service);
  }
}

// The caller must have opened the Shape tag and not closed it. After this call the start tag is
// finished, so further attributes are no longer possible and the sections can follow.
void CVisioDrawingWriter::WriteShapeStart(CKVPaint& paint, std::u16string_view type) {
  m_archive.WriteAttribute(u"ID", XmlIntValue(paint.GetId()));
  m_archive.WriteAttribute(u"Type", XmlTextValue(type));
  m_archive.CloseStartTag();
  m_archive.NewLine();
}

// The part that groups, plain shapes and pictures have in common, written straight after
// WriteShapeStart. What is special to a kind comes after it.
void CVisioDrawingWriter::WriteCommonSections(CKVPaint& paint) {
  WriteXForm(paint);
  WriteXForm1D(paint);
  WriteLayerMem(paint);
  WriteMisc(paint);
  WriteConnectionRows(paint);
  WriteProtection(paint);
  WriteText(paint);
}

void CVisioDrawingWriter::WritePaintShape(CKVPaint& paint) {
  if (CKVGroup* group = paint.AsGroup()) {
    CXMLTagSaver tags(m_archive);
    tags.OpenTag(u"Shape");
    WriteShapeStart(paint, u"Group");
    WriteCommonSections(paint);
    // Opened on the same saver as the group's Shape, so both end together at the return. A group
    // without a member list gets an empty Shapes element.
    tags.OpenLine(u"Shapes");
    CKVPaintObjContainer* members = group->GetMemberList();
    for (int32_t i = 0; members != nullptr && i < members->GetPaintCount(); ++i) {
      if (CKVPaint* member = members->GetPaintAt(i)) WritePaintShape(*member);
    }
    return;
  }
  if (paint.IsKindOf(kKindShape)) {
    CXMLTagSaver tags(m_archive);
    tags.OpenTag(u"Shape");
    WriteShapeStart(paint, u"Shape");
    WriteCommonSections(paint);
    WriteGeometry(paint);
    WriteLine(paint);
    WriteFill(paint);
    return;
  }
  // Asked before the plain picture, so a paint that answers to both is converted. The conversion
  // comes back to this method with a group in the picture's place.
  if (CKVVFPicture* vector = paint.AsVFPicture()) {
    WriteVectorPictureShape(*vector);
    return;
  }
  if (paint.AsPicture() != nullptr) {
    WritePictureShape(paint);
    return;
  }
  if (paint.IsKindOf(kKindConnector)) {
    WriteConnectorShape(paint);
    return;
  }
  // Embedded objects have no Visio shape of their own here.
}

// A guide is a service object, not a paint, so it cannot use WriteShapeStart and writes its ID and
// type itself. Its XForm holds only the pin and the angle.
void CVisioDrawingWriter::WriteGuideShape(CKVServiceObj& guide) {
  CXMLTagSaver tags(m_archive);
  tags.OpenTag(u"Shape");
  m_archive.WriteAttribute(u"ID", XmlIntValue(guide.GetId()));
  m_archive.WriteAttribute(u"Type", XmlTextValue(u"Guide"));
  m_archive.CloseStartTag();
  m_archive.NewLine();
  tags.OpenLine(u"XForm");
  // A cell the guide does not have counts as 0.
  auto cell = [&guide](KVPropertyId id) {
    CKVProperty* found = guide.GetPropertyCell(id, -1, -1, nullptr);
    return found != nullptr ? found->GetDouble() : 0.0;
  };
  WriteCell(u"PinX", cell(kPropGPinX) / 254.0);
  // Mirrored against the page frame, as Visio measures from the bottom: in a frame 2970 units
  // high, a guide at 970 gives 2000 / 254 = 7.874.
  WriteCell(u"PinY", (PageFrameHeight() - cell(kPropGPinY)) / 254.0);
  WriteUnitCell(u"Angle", u"RAD", cell(kPropAngle));
}
