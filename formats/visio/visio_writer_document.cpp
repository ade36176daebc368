// The sections under the root before the pages: document texts, glue and snap settings, the
// palette, the print setup, the fonts the text uses and the dynamic connector's master.
#include <array>
#include <cmath>

#include "formats/visio/visio_document_settings.h"
#include "formats/visio/visio_writer.h"
#include "formats/xml/archive/xml_archive.h"
#include "formats/xml/archive/xml_tag_saver.h"
#include "model/cells/index_decoder.h"
#include "model/cells/property.h"
#include "model/cells/property_ids.h"
#include "model/document/containers/containers.h"
#include "model/document/doc_props.h"
#include "model/document/document.h"
#include "model/drawables/paint/paint.h"
#include "model/drawables/paint/paint_container.h"
#include "model/text/text_block.h"
#include "model/text/text_rows.h"

namespace {

// Writes the root element and the sections ahead of the pages, then hands over to the page writer.
// Each section method opens its element through a local CXMLTagSaver on the shared m_archive, and
// the element ends when that local goes out of scope, so the nesting in the output follows the
// nesting of the calls. The values come straight from the document. The fonts are the exception:
// they need a walk over the paints of the pages first, to learn which faces the text uses.
struct KnownPaper {
  int32_t width;
  int32_t height;
  int32_t code;
};

// Visio's paper codes of the sheets it knows, in model units.
constexpr KnownPaper kKnownPapers[] = {
    {2159, 2794, 1}, {2159, 3556, 5},  {2159, 3302, 14}, {2970, 4200, 8},
    {2100, 2970, 9}, {1480, 2100, 11}, {2050, 3540, 12}, {1820, 2570, 13},
    {4318, 5588, 24}, {5588, 8636, 25}, {8636, 11176, 26}, {2790, 4310, 3}};
// Written when no known sheet matches. With this code the reader has only PaperWidth and
// PaperHeight to tell it the size.
constexpr int32_t kCustomPaper = 256;

// The limit counts char16_t units. A text of exactly the limit comes back whole; with a limit of
// 63, a text of 64 units loses its last one.
std::u16string FirstCharacters(const std::u16string& text, size_t limit) {
  return text.size() > limit ? text.substr(0, limit) : text;
}

// The connector master every connector shape names: Visio's dynamic connector, a line from
// begin to end whose placement follows its ends.
constexpr std::string_view kConnectorMaster =
    "<Master ID='0' NameU='Dynamic connector' Name='Dynamic connector' Prompt='Joins two shapes "
    "and follows them when they move.' IconSize='1' AlignName='2' MatchByName='1' "
    "IconUpdate='0' UniqueID='{002A9108-0000-0000-8E40-00608CF305B2}' "
    "BaseID='{F7290A45-E3AD-11D2-AE4F-006008C9F5A9}' PatternFlags='0' Hidden='0'>\n"
    "<PageSheet LineStyle='0' FillStyle='0' TextStyle='0'>\n"
    "<PageProps><PageWidth>3.937008</PageWidth><PageHeight>3.937008</PageHeight>"
    "<ShdwOffsetX>0.118110</ShdwOffsetX><ShdwOffsetY>-0.118110</ShdwOffsetY>"
    "<PageScale Unit='MM'>0.039370</PageScale><DrawingScale Unit='MM'>0.039370</DrawingScale>"
    "<DrawingSizeType>4</DrawingSizeType><DrawingScaleType>0</DrawingScaleType>"
    "<InhibitSnap>0</InhibitSnap></PageProps>\n"
    "<Layer IX='0'><Name>Connector</Name><Color>255</Color><Status>0</Status>"
    "<Visible>1</Visible><Print>1</Print><Active>0</Active><Lock>0</Lock><Snap>1</Snap>"
    "<Glue>1</Glue></Layer>\n"
    "</PageSheet>\n"
    "<Shapes>\n"
    "<Shape ID='5' Type='Shape'>\n"
    "<XForm><PinX F='GUARD((BeginX+EndX)/2)'>1.771654</PinX>"
    "<PinY F='GUARD((BeginY+EndY)/2)'>1.771654</PinY>"
    "<Width F='GUARD(EndX-BeginX)'>1.181102</Width>"
    "<Height F='GUARD(EndY-BeginY)'>-1.181102</Height>"
    "<LocPinX F='GUARD(Width*0.5)'>0.590551</LocPinX>"
    "<LocPinY F='GUARD(Height*0.5)'>-0.590551</LocPinY>"
    "<Angle F='GUARD(0DA)'>0</Angle><FlipX F='GUARD(FALSE)'>0</FlipX>"
    "<FlipY F='GUARD(FALSE)'>0</FlipY><ResizeMode>0</ResizeMode></XForm>\n"
    "<XForm1D><BeginX>1.181102</BeginX><BeginY>2.362205</BeginY>"
    "<EndX>2.362205</EndX><EndY>1.181102</EndY></XForm1D>\n"
    "<TextXForm><TxtPinX F='Width*0.5'>0.590551</TxtPinX>"
    "<TxtPinY F='Height*0.5'>-0.590551</TxtPinY>"
    "<TxtWidth F='MAX(TEXTWIDTH(TheText),5*Char.Size)'>0.555556</TxtWidth>"
    "<TxtHeight F='TEXTHEIGHT(TheText,TxtWidth)'>0.243056</TxtHeight>"
    "<TxtLocPinX F='TxtWidth*0.5'>0.277778</TxtLocPinX>"
    "<TxtLocPinY F='TxtHeight*0.5'>0.121528</TxtLocPinY><TxtAngle>0</TxtAngle></TextXForm>\n"
    "<Protection><LockHeight>1</LockHeight><LockCalcWH>1</LockCalcWH></Protection>\n"
    "<Help><HelpTopic></HelpTopic>"
    "<Copyright>Written by Kalvenstrom Wirelattice.</Copyright></Help>\n"
    "<Misc><NoAlignBox>1</NoAlignBox><DynFeedback>2</DynFeedback><GlueType>2</GlueType>"
    "<ObjType>2</ObjType><NoLiveDynamics>1</NoLiveDynamics>"
    "<BegTrigger F='No Formula'>0</BegTrigger><EndTrigger F='No Formula'>0</EndTrigger></Misc>\n"
    "<LayerMem><LayerMember>0</LayerMember></LayerMem>\n"
    "<Event><TheData F='No Formula'>0</TheData><TheText F='No Formula'>0</TheText>"
    "<EventDblClick F='No Formula'>0</EventDblClick></Event>\n"
    "<Char IX='0'><Size>0.111111</Size></Char>\n"
    "<Geom IX='0'><NoFill>1</NoFill><NoLine>0</NoLine><NoShow>0</NoShow><NoSnap>0</NoSnap>"
    "<MoveTo IX='1'><X F='Width*0'>0</X><Y F='Height*0'>0</Y></MoveTo>"
    "<LineTo IX='2'><X F='Width*1'>1.181102</X><Y F='Height*1'>-1.181102</Y></LineTo></Geom>\n"
    "</Shape>\n"
    "</Shapes>\n"
    "</Master>\n";

}  // namespace

// The tags object has to live to the end of the method, since the sections called below land
// inside VisioDocument only while it is open. The masters go out ahead of the pages whose
// connector shapes refer to them.
void CVisioDrawingWriter::WriteVisioDocument() {
  CXMLTagSaver tags(m_archive);
  tags.OpenLine(u"VisioDocument");
  WriteDocumentProperties();
  WriteDocumentSettings();
  WriteColors();
  WritePrintSetup();
  WriteFonts();
  WriteMasters();
  WritePages();
}

// Texts are cut, not rejected, when they are too long: 191 units for the description, 63 for the
// others. The preview picture sits between Desc and Subject, so the calls here set the order of
// the elements.
void CVisioDrawingWriter::WriteDocumentProperties() {
  using DocText = CKVDocument::DocText;
  CXMLTagSaver tags(m_archive);
  tags.OpenLine(u"DocumentProperties");
  WriteTextCell(u"Creator", FirstCharacters(m_document.GetDocText(DocText::kAuthor), 63));
  WriteTextCell(u"Company", FirstCharacters(m_document.GetDocText(DocText::kCompany), 63));
  WriteTextCell(u"Desc", FirstCharacters(m_document.GetDocText(DocText::kDescription), 191));
  WritePreviewPicture();
  WriteTextCell(u"Subject", FirstCharacters(m_document.GetDocText(DocText::kSubject), 63));
  WriteTextCell(u"Title", FirstCharacters(m_document.GetDocText(DocText::kTitle), 63));
}

// Both settings come from one word of option flags. A cleared glue flag gives 32768 alone, while a
// cleared snap flag adds 32768 to the chosen snap kinds, so those choices survive while snapping
// is off.
void CVisioDrawingWriter::WriteDocumentSettings() {
  const int32_t flags = m_document.GetOptionFlags();
  CXMLTagSaver tags(m_archive);
  tags.OpenLine(u"DocumentSettings");
  WriteIntCell(u"GlueSettings", (flags & kVisioGlueOnFlag) != 0 ? 47 : 32768);
  struct SnapBit {
    int32_t flag;
    int32_t bit;
  };
  // The flags and the written bits do not run in step: 0x10 goes to 256 while 0x20 goes to 8. A
  // shift cannot replace the table.
  constexpr SnapBit kSnapBits[] = {{0x2, 1},  {0x4, 2},   {0x8, 4},  {0x20, 8},
                                   {0x40, 16}, {0x80, 32}, {0x10, 256}};
  // The bits in the table are distinct and none equals 32768, so adding them works like OR. With
  // snap on and flags 0x2, 0x8 and 0x10 set, the sum is 1 + 4 + 256 = 261; with snap off and only
  // 0x2 set it is 32769.
  int32_t snap = (flags & kVisioSnapOnFlag) != 0 ? 0 : 32768;
  for (const SnapBit& entry : kSnapBits) {
    if ((flags & entry.flag) != 0) snap += entry.bit;
  }
  WriteIntCell(u"SnapSettings", snap);
}

// IX is the position in the document's colour table, so the entries must keep the table's order.
// The loop reads 24 entries without asking for the size, so the table must hold at least that
// many.
void CVisioDrawingWriter::WriteColors() {
  const KVColorTable& table = m_document.GetIndexDecoder().GetColorTable();
  CXMLTagSaver tags(m_archive);
  tags.OpenLine(u"Colors");
  for (int32_t index = 0; index < 24; ++index) {
    std::u16string rgb = ColorText(KV_COLOR::FromRgb(table[static_cast<size_t>(index)].color.ToRGB(nullptr)));
    m_archive.BeginElement(u"ColorEntry");
    m_archive.WriteAttribute(u"IX", XmlIntValue(index));
    m_archive.WriteAttribute(u"RGB", XmlTextValue(rgb));
    m_archive.CloseStartTag();
    m_archive.EndElement(u"ColorEntry");
  }
}

// The paper size is compared in model units, 254 to the inch, after rounding to whole units, so
// 2100.3 by 2969.8 still counts as 2100 by 2970.
void CVisioDrawingWriter::WritePrintSetup() {
  CKVDocProps& props = m_document.GetDocProps();
  const CKVDocProps::PrintLayout& layout = props.GetPrintLayout();
  const KV_DPOINT size = props.GetPageSize(false);
  const auto width = static_cast<int32_t>(std::lround(size.x));
  const auto height = static_cast<int32_t>(std::lround(size.y));
  const int32_t position = layout.justification;
  const int32_t fit = layout.layoutInteger;
  CXMLTagSaver tags(m_archive);
  tags.OpenLine(u"PrintSetup");
  // The custom code stands unless an entry matches both sides in the given order: 2100 by 2970
  // gives 9, but 2970 by 2100 stays custom. No two entries share a size, so at most one can match
  // and the loop needs no break.
  int32_t code = kCustomPaper;
  for (const KnownPaper& paper : kKnownPapers) {
    if (paper.width == width && paper.height == height) code = paper.code;
  }
  WriteIntCell(u"PaperSize", code);
  if (code == kCustomPaper) {
    // Inches: a sheet 2000 units wide is written as 2000 / 254 = 7.874.
    WriteCell(u"PaperWidth", width / 254.0);
    WriteCell(u"PaperHeight", height / 254.0);
  }
  // The position counts down the columns of a three by three grid, column * 3 + row. The middle
  // column is therefore 3, 4 and 5, the middle row is 1, 4 and 7, and 4 alone sets both cells.
  WriteIntCell(u"PrintCenteredH", position == 3 || position == 4 || position == 5 ? 1 : 0);
  WriteIntCell(u"PrintCenteredV", position == 1 || position == 4 || position == 7 ? 1 : 0);
  WriteIntCell(u"PrintFitOnPages", fit != 1 ? 1 : 0);
  WriteIntCell(u"PrintLandscape", props.GetOrientation() == 0 ? 1 : 0);
  struct PagesOfFit {
    int32_t fit;
    int32_t across;
    int32_t down;
  };
  constexpr PagesOfFit kPages[] = {{2, 2, 1}, {4, 2, 2}, {8, 3, 3}, {16, 4, 4}};
  // Only a fit listed in the table writes the page counts; a fit of 4 gives 2 across and 2 down.
  // For other values, 1 included, both cells are left out.
  for (const PagesOfFit& entry : kPages) {
    if (entry.fit != fit) continue;
    WriteIntCell(u"PrintPagesAcross", entry.across);
    WriteIntCell(u"PrintPagesDown", entry.down);
  }
  // The zoom is kept in percent and written as a factor: 75 becomes 0.75.
  WriteCell(u"PrintScale", layout.zoom * 0.01);
}

// Adds to the caller's set and never clears it, so one set can gather a whole document. A face
// used by many rows is kept once. Null rows and rows without a font cell are passed over.
void CVisioDrawingWriter::CollectFaces(CKVPaint& paint, std::set<int32_t>& faces) const {
  if (CKVText* text = paint.FindTextBlock()) {
    for (int32_t i = 0; i < text->GetCharacterRowCount(); ++i) {
      CKVCharacterRow* row = text->GetCharacterRow(i);
      CKVProperty* font = row != nullptr ? row->GetCellById(kPropCharFont) : nullptr;
      if (font != nullptr) faces.insert(font->GetLong());
    }
  }
  // Members' text names its faces too, or their Char rows would name no font.
  if (CKVPaintObjContainer* members = paint.GetMemberList()) {
    for (int32_t i = 0; i < members->GetPaintCount(); ++i) {
      if (CKVPaint* member = members->GetPaintAt(i)) CollectFaces(*member, faces);
    }
  }
}

// The set hands the indices out in ascending order, which keeps the list the same from save to
// save whatever the order of the paints.
void CVisioDrawingWriter::WriteFonts() {
  std::set<int32_t> faces;
  for (int32_t p = 0; p < m_document.GetPageCount(); ++p) {
    CKVPage* page = m_document.GetPageAt(p);
    if (page == nullptr) continue;
    for (int32_t i = 0; i < page->GetPaintCount(); ++i) {
      if (CKVPaint* paint = page->GetPaintAt(i)) CollectFaces(*paint, faces);
    }
  }
  CIndexDecoder& decoder = m_document.GetIndexDecoder();
  CXMLTagSaver tags(m_archive);
  tags.OpenLine(u"Fonts");
  for (int32_t index : faces) {
    // A text cell may hold an index outside the decoder's table, so the range is checked before
    // the name is asked for. ID is the face index itself, not a running count: faces 0, 3 and 7
    // keep those numbers, and rows that name a face by its index still find it.
    if (index < 0 || index >= decoder.GetFaceCount()) continue;
    m_archive.BeginElement(u"FontEntry");
    m_archive.WriteAttribute(u"ID", XmlIntValue(index));
    m_archive.WriteAttribute(u"Name", XmlTextValue(decoder.GetFaceName(index)));
    m_archive.CloseStartTag();
    m_archive.EndElement(u"FontEntry");
  }
}

void CVisioDrawingWriter::WriteMasters() {
  CXMLTagSaver tags(m_archive);
  tags.OpenLine(u"Masters");
  // The constant is finished markup. It has to go out raw, since escaping would turn its angle
  // brackets into text.
  m_archive.WriteRaw(kConnectorMaster);
}
