// The document level of the native XML file: the frame, the document's properties and settings,
// the print setup, layers, styles, pages with their members, and the tables filled on the way.
#include <array>

#include "formats/xml/xml_arch.h"
#include "formats/xml/xml_color_text.h"
#include "model/base/color/color.h"
#include "model/base/color/pen_brush.h"
#include "model/cells/index_decoder.h"
#include "model/cells/property_ids.h"
#include "model/document/containers/containers.h"
#include "model/document/containers/style.h"
#include "model/document/doc_props.h"
#include "model/cells/hyperlink.h"
#include "model/document/document.h"
#include "model/document/document_defaults.h"
#include "model/text/document_text_defaults.h"
#include "model/document/layer.h"
#include "model/document_storage/document_file.h"
#include "model/document_storage/document_file_state.h"

namespace {

// The display units by the document's unit index.
constexpr std::array<const char*, 15> kXmlUnitNames = {
    "YD", "FT", "F_I", "FT", "IN", "IN_F", "M", "CM", "MM", "KM", "MI", "PIX", "PT", "RAD", "DEG"};
// The standard scale systems by table; the trailing blank of the third is part of the format.
constexpr std::array<const char*, 4> kXmlScaleSystems = {"Metric", "CivilEng", "MechEng ", "Architect"};
// The position is the paper index from the document's properties, so 4 gives "A5". The order must
// stay as it is, because it is the whole mapping from index to name.
constexpr std::array<const char*, 10> kXmlPaperNames = {"Letter", "Folio", "Legal", "Tabloid", "A5",
                                                        "A4",     "A3",    "A2",    "A1",      "A0"};
// Three rows of three, left to right and then top to bottom: index 5 is row 1, column 2,
// "RightCentre".
constexpr std::array<const char*, 9> kXmlJustifications = {
    "LeftTop",    "CentreTop", "RightTop",     "LeftCentre", "Centre",
    "RightCentre", "LeftBottom", "CentreBottom", "RightBottom"};
constexpr std::array<const char*, 3> kXmlRasterSizeTypes = {"original_size", "use_zoom", "fit_to_size"};
// Image modes count from 1.
constexpr std::array<const char*, 5> kXmlRasterImageModes = {"", "monochrome", "grayscale", "indexed",
                                                             "truetype"};
constexpr std::array<const char*, 3> kXmlRasterSaveTypes = {"whole_page", "all", "selected"};
constexpr std::array<const char*, 3> kXmlRasterImageFormats = {"gif", "png", "jpg"};
// The snap-and-glue word keeps the glue switch in this bit; the file keeps it apart.
constexpr int32_t kGlueBit = 0x100000;

template <size_t N>
const char* NameAt(const std::array<const char*, N>& names, int32_t index) {
  // An index outside the table gives an empty string rather than an error. The element or
  // attribute is still written, only with no text: unit index 15, one past the last unit, produces
  // an empty Units element.
  return index >= 0 && static_cast<size_t>(index) < N ? names[static_cast<size_t>(index)] : "";
}

}  // namespace

// Writes the whole file from top to bottom through m_output, reading from m_document. Settings,
// layers, styles and pages call MarkPaletteColor as they go, and WriteDocumentTables turns those
// marks into the palette. A new section that uses palette colours therefore has to be written
// before the tables, or its colours will be missing from them.
void CKVXmlArch::WriteDocument() {
  m_output->Append("<?xml version='1.0' encoding='utf-8' ?>\n\n");
  m_output->OpenStartTag("KalvenstromDocument");
  m_output->IntAttribute("Version", kFormatVersion);
  m_output->CloseStartTagForChildren();
  WriteScriptElement(*m_document);
  WriteDocumentProperties();
  WritePrintSetup();
  WriteLayers();
  WriteStyles();
  WritePages();
  // After the pages: the palette marks and the fonts met are gathered while they are written.
  WriteDocumentTables();
  WriteResources();
  m_output->EndElement("KalvenstromDocument");
}

// Holds the document's own texts and, nested inside, the four groups of settings. The texts go
// through WriteOwnerCell, which writes nothing for a missing cell or an empty value, so a document
// without a title has no Title element at all.
void CKVXmlArch::WriteDocumentProperties() {
  CKVDocument& document = *m_document;
  m_output->StartElement("DocumentProperties");
  // The creating version is carried over from the file state, while the editing version is the
  // running program's own number on each save.
  IntElement("BuildNumberCreated", document.GetFileState().creator.created_version);
  IntElement("BuildNumberEdited", kProgramVersionNumber);
  WritePreviewPicture();
  WriteOwnerCell("Title", document, kPropDocTitle);
  WriteOwnerCell("Subject", document, kPropDocSubj);
  WriteOwnerCell("Author", document, kPropDocAuthor);
  WriteOwnerCell("Company", document, kPropDocCompany);
  WriteOwnerCell("Desc", document, kPropDocDesc);
  WriteDocumentSettings();
  WritePageSettings();
  WriteDefaultSettings();
  WriteExportSettings();
  m_output->EndElement("DocumentProperties");
}

void CKVXmlArch::WriteDocumentSettings() {
  CKVDocument& document = *m_document;
  CKVDocProps& props = document.GetDocProps();
  m_output->StartElement("DocumentSettings");
  TextElement("Units", XmlAsciiText(NameAt(kXmlUnitNames, props.GetUnit())));
  m_output->OpenStartTag("Scale");
  switch (props.GetScaleKind()) {
    case CKVDocProps::kNoScale:
      m_output->Attribute("Type", "NoScale");
      m_output->CloseEmptyTag();
      break;
    case CKVDocProps::kCustomScale:
      m_output->Attribute("Type", "Custom");
      // The attribute joins the two scale texts as shown to the user, while the element's content
      // is the resulting number. Page text "1 cm" and drawing text "5 m" give Custom='1 cm:5 m'.
      TextAttribute("Custom", props.GetScalePageText() + u":" + props.GetScaleDrawingText());
      m_output->CloseStartTag();
      m_output->Append(FormatXmlDouble(document.GetDrawingScale()));
      m_output->EndValue("Scale");
      break;
    // Scale kinds other than the two above are taken as a standard system, and the scale table
    // picks its name. A table number past the four names leaves Type empty, but the numeric scale
    // is still written.
    default:
      m_output->Attribute("Type", NameAt(kXmlScaleSystems, props.GetScaleTable()));
      m_output->CloseStartTag();
      m_output->Append(FormatXmlDouble(document.GetDrawingScale()));
      m_output->EndValue("Scale");
      break;
  }
  IntElement("UndoDepth", document.GetHistory().GetUndoLimit());
  // One option word is split over two elements: flags 0x100003 give SnapSettings 3 and
  // GlueSettings 1. Masking the glue bit out keeps it from being stored twice.
  IntElement("SnapSettings", document.GetOptionFlags() & ~kGlueBit);
  IntElement("GlueSettings", (document.GetOptionFlags() & kGlueBit) != 0 ? 1 : 0);
  WriteOwnerCell("SnapSensitivity", document, kPropDocSnapSens);
  KV_DPOINT shadow = document.GetShadowOffset();
  m_output->OpenStartTag("ShadowOffset");
  m_output->Attribute("X", FormatXmlDouble(shadow.x));
  m_output->Attribute("Y", FormatXmlDouble(shadow.y));
  m_output->CloseEmptyTag();
  m_output->EndElement("DocumentSettings");
}

// Describes the page size by kind, then gives the width and height in numbers whatever the kind
// is, so the size can be read without knowing the paper name.
void CKVXmlArch::WritePageSettings() {
  CKVDocProps& props = m_document->GetDocProps();
  m_output->StartElement("PageSettings");
  m_output->OpenStartTag("PageSizeType");
  switch (props.GetPageSizeKind()) {
    case CKVDocProps::kStandardPaper:
      m_output->Attribute("Type", "Predefined");
      m_output->Attribute("PredefSize", NameAt(kXmlPaperNames, props.GetPaperIndex()));
      break;
    case CKVDocProps::kStoredPaper: m_output->Attribute("Type", "SameAsPrinter"); break;
    case CKVDocProps::kCustom: m_output->Attribute("Type", "Custom"); break;
    // An unknown kind writes no Type attribute, but the tag and its orientation still follow.
    default: break;
  }
  m_output->IntAttribute("Orientation", props.GetOrientation());
  m_output->CloseEmptyTag();
  DoubleElement("PageWidth", m_document->GetPageWidth());
  DoubleElement("PageHeight", m_document->GetPageHeight());
  m_output->EndElement("PageSettings");
}

// Writes the formatting given to new objects. The line, fill and shadow values here are plain
// values and not cells, so they carry no formulas and don't pass through WriteCellElement. That is
// why each colour has to be marked for the palette by hand next to the element that writes it.
void CKVXmlArch::WriteDefaultSettings() {
  CKVDocumentDefaults& defaults = m_document->GetDefaults();
  m_output->StartElement("DefaultSettings");
  const CKVPropPen& pen = defaults.GetLine();
  m_output->StartElement("LinePen");
  IntElement("LinePattern", pen.GetPattern());
  IntElement("LineWeight", pen.GetWeight());
  MarkPaletteColor(pen.GetColor());
  TextElement("LineColor", XmlColorText(pen.GetColor()));
  m_output->EndElement("LinePen");
  IntElement("LineBegin", defaults.GetBeginArrow());
  IntElement("LineEnd", defaults.GetEndArrow());
  IntElement("LineEndSize", defaults.GetLineEndSize());
  const std::pair<const char*, const CKVPropBrush*> brushes[] = {{"Fill", &defaults.GetFill()},
                                                                 {"Shadow", &defaults.GetShadow()}};
  for (const auto& [name, brush] : brushes) {
    m_output->StartElement(name);
    MarkPaletteColor(brush->GetFillColor());
    MarkPaletteColor(brush->GetPatColor());
    TextElement("Color", XmlColorText(brush->GetFillColor()));
    IntElement("Pattern", brush->GetPattern());
    TextElement("PatColor", XmlColorText(brush->GetPatColor()));
    m_output->EndElement(name);
  }
  // The text defaults use the same three writers, with the same null owner and -1 arguments, as
  // WriteStyle does, so a change to those writers affects both places.
  KVDocumentTextDefaults& text = m_document->GetTextDefaults();
  WriteParagraph(text.paragraph, nullptr, -1);
  WriteCharacter(text.character, nullptr, -1);
  WriteTextBlock(text.textBlock, nullptr);
  IntElement("ActiveLayer", m_document->GetActiveLayerId());
  CKVStyleList& styles = m_document->GetStyles();
  // The current style is stored by name, the same text WriteStyle puts in the Name attribute, and
  // not by its index. No element is written when the index yields no style or the style has no
  // name.
  if (CKVStyle* style = styles.GetAt(styles.GetCurrentIndex()); style != nullptr && !style->GetName().empty()) {
    TextElement("DefStyle", style->GetName());
  }
  m_output->EndElement("DefaultSettings");
}

// Export settings come from the file state and not from the document's properties. The enumerated
// ones are written as words through NameAt, so a value outside its table becomes an empty element.
void CKVXmlArch::WriteExportSettings() {
  const KVExportSettings& settings = m_document->GetFileState().exportSettings;
  m_output->StartElement("ExportSettings");
  m_output->StartElement("RasterSettings");
  TextElement("SizeType", XmlAsciiText(NameAt(kXmlRasterSizeTypes, settings.sizeType)));
  // Mode 0 meets the blank first entry of the table and gives an empty ImageMode element; mode 1
  // gives "monochrome".
  TextElement("ImageMode", XmlAsciiText(NameAt(kXmlRasterImageModes, settings.imageMode)));
  TextElement("SaveType", XmlAsciiText(NameAt(kXmlRasterSaveTypes, settings.saveType)));
  TextElement("ImageFormat", XmlAsciiText(NameAt(kXmlRasterImageFormats, settings.imageFormat)));
  DoubleElement("Width", settings.width);
  DoubleElement("Height", settings.height);
  IntElement("Quality", settings.quality);
  m_output->EndElement("RasterSettings");
  m_output->StartElement("HtmlSettings");
  // The background colour may be a palette index, so it needs its mark like any colour of the
  // drawing, even if no shape uses it.
  MarkPaletteColor(settings.backgroundColor);
  TextElement("BgndColor", XmlColorText(settings.backgroundColor));
  const std::pair<const char*, uint8_t> switches[] = {{"Hyperlinks", settings.hyperlinks},
                                                      {"NavButtons", settings.navButtons},
                                                      {"LinkedDocs", settings.linkedDocs},
                                                      {"CreateFolder", settings.createFolder}};
  for (const auto& [name, on] : switches) m_output->ValueElement(name, on != 0 ? "true" : "false");
  m_output->EndElement("HtmlSettings");
  m_output->EndElement("ExportSettings");
}

// Writes how the drawing is laid out on the printer's paper. The size type decides which extra
// attribute goes with Type: a zoom factor for 1, a page count for 2, none for 0. Other values
// leave PrintSize without attributes.
void CKVXmlArch::WritePrintSetup() {
  const CKVDocProps::PrintLayout& layout = m_document->GetDocProps().GetPrintLayout();
  m_output->StartElement("PrintSetup");
  m_output->OpenStartTag("PrintSize");
  if (layout.sizeType == 0) {
    m_output->Attribute("Type", "Actual");
  } else if (layout.sizeType == 1) {
    m_output->Attribute("Type", "Zoom");
    m_output->Attribute("Zoom", FormatXmlDouble(layout.zoom));
  } else if (layout.sizeType == 2) {
    // The reader takes the page count from the same tag.
    m_output->Attribute("Type", "FitToPages");
    m_output->IntAttribute("FitToPages", layout.layoutInteger);
  }
  m_output->CloseEmptyTag();
  TextElement("Justification", XmlAsciiText(NameAt(kXmlJustifications, layout.justification)));
  m_output->OpenStartTag("PlacementMethod");
  m_output->IntAttribute("UsePlacing", layout.usePlacing != 0 ? 1 : 0);
  // Only when on: readers that know no such attribute pass over it, and files stay as they were.
  if (layout.backgroundsSeparately != 0) m_output->IntAttribute("BackgroundsSeparately", 1);
  m_output->CloseStartTag();
  // Only the direction is written: methods 1 and 3 both become "TopToDown", and any other value
  // becomes "LeftToRight".
  m_output->Append(layout.placementMethod == 1 || layout.placementMethod == 3 ? "TopToDown" : "LeftToRight");
  m_output->EndValue("PlacementMethod");
  CKVDocProps& props = m_document->GetDocProps();
  // These are the stored paper's measures, kept apart from the PageWidth and PageHeight that
  // WritePageSettings writes for the drawing page.
  IntElement("PaperOrientation", props.GetStoredPaperOrientation());
  IntElement("PaperWidth", props.GetStoredPaperWidth());
  IntElement("PaperHeight", props.GetStoredPaperHeight());
  m_output->EndElement("PrintSetup");
}

// Writes one Layer element for each layer present, with its switches as 0 or 1 attributes. A
// document without layers gets no Layers element.
void CKVXmlArch::WriteLayers() {
  if (m_document->GetLayerCount() == 0) return;
  m_output->StartElement("Layers");
  for (int32_t i = 0; i < m_document->GetLayerCount(); ++i) {
    CKVLayer* layer = m_document->GetLayer(i);
    if (layer == nullptr) continue;
    m_output->OpenStartTag("Layer");
    // IX is the layer's own id and not its position i, so the numbers may have gaps and needn't
    // follow the order of the list.
    m_output->IntAttribute("IX", layer->GetId());
    m_output->IntAttribute("Visible", layer->IsVisible() ? 1 : 0);
    m_output->IntAttribute("Locked", layer->IsLocked() ? 1 : 0);
    m_output->IntAttribute("Printable", layer->IsPrintable() ? 1 : 0);
    m_output->IntAttribute("Colored", layer->IsColored() ? 1 : 0);
    bool named = !layer->GetName().empty();
    // With neither a name nor a colour there would be no children, so the tag is closed as an
    // empty one. Any new child element has to be added to this test too, or layers that have only
    // that child would lose it.
    if (!named && !layer->IsColored()) {
      m_output->CloseEmptyTag();
      continue;
    }
    m_output->CloseStartTagForChildren();
    if (named) TextElement("LayerName", layer->GetName());
    if (layer->IsColored()) {
      // The colour is marked only when the layer really uses it, so the colour of an uncolored
      // layer doesn't bring an entry into the palette.
      MarkPaletteColor(layer->GetColor());
      TextElement("Color", XmlColorText(layer->GetColor()));
    }
    m_output->EndElement("Layer");
  }
  m_output->EndElement("Layers");
}

void CKVXmlArch::WriteStyles() {
  CKVStyleList& styles = m_document->GetStyles();
  if (styles.GetCount() == 0) return;
  m_output->StartElement("Styles");
  for (int32_t i = 0; i < styles.GetCount(); ++i) {
    if (CKVStyle* style = styles.GetAt(i)) WriteStyle(*style);
  }
  m_output->EndElement("Styles");
}

// Writes a style with the element names WriteDefaultSettings uses for lines and brushes, but from
// cells, so formulas are kept. The null owner handed to WriteCellElement means that
// GetCellFormulaText takes the formula text as it stands, without unbinding and binding references
// around it.
void CKVXmlArch::WriteStyle(CKVStyle& style) {
  // A style's own cells: the style property ids name them only for formulas.
  auto cell = [&](std::string_view name, CKVProperty& value) { WriteCellElement(name, &value, nullptr); };
  m_output->OpenStartTag("Style");
  TextAttribute("Name", style.GetName());
  m_output->CloseStartTagForChildren();
  m_output->StartElement("LinePen");
  cell("LinePattern", style.line.pattern);
  cell("LineWeight", style.line.weight);
  // This mark doesn't depend on the cell's kind or on its text, while WriteCellElement marks
  // colour kinds only and returns early on an empty value. Marking the same index twice merely
  // sets the same flag again.
  MarkPaletteColor(style.line.color.GetColor());
  cell("LineColor", style.line.color);
  m_output->EndElement("LinePen");
  cell("LineBegin", style.lineBegin);
  cell("LineEnd", style.lineEnd);
  cell("LineEndSize", style.lineEndsSize);
  const std::pair<const char*, CKVPropBrush*> brushes[] = {{"Fill", &style.fill}, {"Shadow", &style.shadow}};
  for (const auto& [name, brush] : brushes) {
    m_output->StartElement(name);
    MarkPaletteColor(brush->color.GetColor());
    MarkPaletteColor(brush->patternColor.GetColor());
    cell("Color", brush->color);
    cell("Pattern", brush->pattern);
    cell("PatColor", brush->patternColor);
    m_output->EndElement(name);
  }
  WriteParagraph(style.paragraph, nullptr, -1);
  WriteCharacter(style.character, nullptr, -1);
  WriteTextBlock(style.textBlock, nullptr);
  m_output->EndElement("Style");
}

void CKVXmlArch::WritePages() {
  if (m_document->GetPageCount() == 0) return;
  m_output->StartElement("Pages");
  // Failed() is tested before each page, so once the output has failed the remaining pages are not
  // walked for nothing. WriteContainer does the same for shapes.
  for (int32_t i = 0; i < m_document->GetPageCount() && !m_output->Failed(); ++i) {
    if (CKVPage* page = m_document->GetPageAt(i)) WritePage(*page);
  }
  m_output->EndElement("Pages");
}

void CKVXmlArch::WritePage(CKVPage& page) {
  m_output->OpenStartTag("Page");
  m_output->IntAttribute("ID", page.GetId());
  TextAttribute("Name", page.GetName());
  m_output->IntAttribute("Background", page.IsBackground() ? 1 : 0);
  // Id 0 stands for no background page, and the attribute is then left out.
  if (page.GetBackgroundId() != 0) m_output->IntAttribute("BackPage", page.GetBackgroundId());
  // These three tests cover exactly what is written below: shapes and services by WriteContainer,
  // and the script after them. Content of a new kind needs its own test here, or a page holding
  // nothing else would be closed as empty and the content dropped.
  if (page.GetPaintCount() == 0 && page.GetServiceObjCount() == 0 && !page.HasScript()) {
    m_output->CloseEmptyTag();
    return;
  }
  m_output->CloseStartTagForChildren();
  WriteContainer(page);
  WriteScriptElement(page);
  m_output->EndElement("Page");
}

// Writes the members of any master group; WritePage passes the page itself. Shapes come before
// services, and each list element appears only when its count is above zero. Null members are
// passed over.
void CKVXmlArch::WriteContainer(CKVMasterGroup& container) {
  if (container.GetPaintCount() > 0) {
    m_output->StartElement("Shapes");
    for (int32_t i = 0; i < container.GetPaintCount() && !m_output->Failed(); ++i) {
      if (CKVPaint* paint = container.GetPaintAt(i)) WriteShape(*paint);
    }
    m_output->EndElement("Shapes");
  }
  if (container.GetServiceObjCount() > 0) {
    m_output->StartElement("Services");
    for (int32_t i = 0; i < container.GetServiceObjCount(); ++i) {
      if (CKVServiceObj* service = container.GetServiceObjAt(i)) WriteServiceObject(*service);
    }
    m_output->EndElement("Services");
  }
}

// Service objects are written as guides, with a fixed Type. The position, angle, description and
// layer go out as cells and keep their formulas, and cells that are missing or empty are left out.
void CKVXmlArch::WriteServiceObject(CKVServiceObj& service) {
  m_output->OpenStartTag("ServObj");
  m_output->IntAttribute("ID", service.GetId());
  m_output->IntAttribute("SubID", service.GetSubId());
  m_output->Attribute("Type", "Guide");
  // Name is an attribute and so holds only the plain text of the cell, never its formula. A
  // missing cell gives an empty Name instead of dropping the attribute.
  CKVProperty* name = service.GetPropertyCell(kPropObjName, -1, -1, nullptr);
  TextAttribute("Name", name != nullptr ? name->GetText() : std::u16string());
  m_output->CloseStartTagForChildren();
  WriteOwnerCell("Angle", service, kPropAngle);
  WriteOwnerCell("GPinX", service, kPropGPinX);
  WriteOwnerCell("GPinY", service, kPropGPinY);
  WriteOwnerCell("Desc", service, kPropObjDescription);
  WriteOwnerCell("LayerInd", service, kPropLayer);
  m_output->EndElement("ServObj");
}

// Writes the tables that the rest of the file refers to by number. The palette and the font list
// depend on what was gathered earlier in m_paletteUsed and m_fontsMet, while the hyperlinks come
// straight from the document's book.
void CKVXmlArch::WriteDocumentTables() {
  const KVColorTable& colors = m_document->GetIndexDecoder().GetColorTable();
  bool anyColor = false;
  for (bool used : m_paletteUsed) anyColor = anyColor || used;
  if (anyColor) {
    m_output->StartElement("ColorPalette");
    // Entries keep their palette index as IX, so marks on 0 and 12 give two entries numbered 0 and
    // 12. The loop is bounded by both sizes because the marks and the colour table are separate
    // arrays.
    for (size_t i = 0; i < m_paletteUsed.size() && i < colors.size(); ++i) {
      if (!m_paletteUsed[i]) continue;
      m_output->OpenStartTag("ColorEntry");
      m_output->IntAttribute("IX", static_cast<int64_t>(i));
      m_output->CloseStartTag();
      m_output->Append(Escape(XmlColorText(colors[i].color), false));
      m_output->EndValue("ColorEntry");
    }
    m_output->EndElement("ColorPalette");
  }
  if (!m_fontsMet.empty()) {
    m_output->StartElement("Fonts");
    for (size_t i = 0; i < m_fontsMet.size(); ++i) {
      m_output->OpenStartTag("FontEntry");
      // Font numbers start at 1, unlike palette numbers: the first font in m_fontsMet gets IX 1.
      // The number comes from the position alone, so reordering that list would renumber the
      // fonts.
      m_output->IntAttribute("IX", static_cast<int64_t>(i + 1));
      m_output->CloseStartTag();
      // A font without a name keeps its place under a name no system has, so the entry is
      // never empty (readers refuse empty entries).
      const KVFaceEntry& face = m_document->GetIndexDecoder().GetFace(m_fontsMet[i]);
      const bool named = face.face != nullptr && !face.face->empty();
      m_output->Append(Escape(named ? *face.face : std::u16string(u"invalid_font_name"), false));
      m_output->EndValue("FontEntry");
    }
    m_output->EndElement("Fonts");
  }
  WriteHyperLinks();
}

// Writes the hyperlink book, with each entry's IX taken from the link's own id. Null links and
// links of kind none are left out, so the ids in the file may have gaps.
void CKVXmlArch::WriteHyperLinks() {
  CKVHyperlinkBook& links = m_document->GetIndexDecoder().GetHyperlinkBook();
  if (links.GetCount() == 0) return;
  m_output->StartElement("HyperLinks");
  for (int32_t i = 0; i < links.GetCount(); ++i) {
    const CKVHyperLink* link = links.GetLinkAt(i);
    if (link == nullptr || link->GetKind() == kLinkNone) continue;
    const KVHyperlinkDesc& desc = link->GetDesc();
    m_output->OpenStartTag("HyperlinkEntry");
    m_output->IntAttribute("IX", link->GetId());
    // An id of -1 means that the link names no such target, and its attribute is left out. File
    // and page links share this step; address links write no ids.
    auto writeIds = [this, &desc]() {
      if (desc.pageId != -1) m_output->IntAttribute("PageID", desc.pageId);
      if (desc.shapeId != -1) m_output->IntAttribute("ObjID", desc.shapeId);
    };
    switch (desc.kind) {
      case kLinkFile:
        m_output->Attribute("LinkType", "LinkToFile");
        writeIds();
        m_output->IntAttribute("LocalPath", desc.local ? 1 : 0);
        m_output->CloseStartTag();
        m_output->Append(Escape(desc.text, false));
        m_output->EndValue("HyperlinkEntry");
        break;
      case kLinkAddress:
        m_output->Attribute("LinkType", "LinkToURL");
        m_output->CloseStartTag();
        m_output->Append(Escape(desc.text, false));
        m_output->EndValue("HyperlinkEntry");
        break;
      // A link inside the document is described by its ids alone, so the tag is closed empty and
      // desc.text is not written.
      case kLinkPage:
        m_output->Attribute("LinkType", "LinkToPageObj");
        writeIds();
        m_output->CloseEmptyTag();
        break;
      default:
        m_output->Attribute("LinkType", "None");
        m_output->CloseEmptyTag();
        break;
    }
  }
  m_output->EndElement("HyperLinks");
}
