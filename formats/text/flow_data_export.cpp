/*
 * Writes the first page of a document as flow text: a header, a line for each two-dimensional
 * object and a line for each connector with glue information. CollectFlowData fills a KVFlowData
 * from the document, WriteFlowDataText turns it into bytes and WriteExportFile stores them. Shapes
 * and connector ends get their names from the same helper, so a link refers to a shape by the name
 * on that shape's own line.
 */
#include "formats/text/flow_data_export.h"

#include <cstdio>

#include "formats/export/export_file.h"
#include "model/base/length_units.h"
#include "model/document/containers/containers.h"
#include "model/document/doc_props.h"
#include "model/document/document.h"
#include "model/drawables/paint/paint.h"
#include "model/placed/end_points.h"
#include "model/text/text_block.h"

namespace {

// Month names are the file's own, never the locale's.
constexpr const char* kFlowMonthNames[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                           "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// An unnamed object with id 12 becomes "Shape12". The made-up name is plain ASCII, so copying it
// char by char into UTF-16 is exact.
std::u16string FlowObjectName(CKVPaint& paint) {
  std::u16string name = paint.GetNameCell().GetText();
  if (name.empty()) {
    const std::string made = "Shape" + std::to_string(paint.GetId());
    name.assign(made.begin(), made.end());
  }
  return name;
}

std::u16string FlowObjectText(const CKVPaint& paint) {
  const CKVText* text = paint.FindTextBlock();
  return text == nullptr ? std::u16string() : text->GetText();
}

std::u16string FlowLength(double value, int unit) {
  std::u16string out;
  FormatLengthWithUnits(out, value, unit, true);
  return out;
}

// The name of the object glued at one end, empty when that end is free or its object is gone.
std::u16string FlowGluedName(CKVDocument& document, int32_t id) {
  // A failed dynamic_cast and a lookup that finds nothing both end as a null target, and so as an
  // empty name.
  if (id == kNoLink) return {};
  CKVPaint* target = dynamic_cast<CKVPaint*>(document.FindObjectById(id));
  return target == nullptr ? std::u16string() : FlowObjectName(*target);
}

}  // namespace

// Returns false before touching data when the document has no first page. Lines are appended to
// data.shapes and data.links, so pass a fresh KVFlowData to avoid mixing in earlier ones.
bool CollectFlowData(CKVDocument& document, const std::tm& created, KVFlowData& data) {
  CKVPage* page = document.GetPageAt(0);
  if (page == nullptr) return false;
  KVFlowHeader& header = data.header;
  header.title = document.GetDocText(CKVDocument::DocText::kTitle);
  header.subject = document.GetDocText(CKVDocument::DocText::kSubject);
  header.author = document.GetDocText(CKVDocument::DocText::kAuthor);
  header.company = document.GetDocText(CKVDocument::DocText::kCompany);
  header.description = document.GetDocText(CKVDocument::DocText::kDescription);
  char date[32];
  char time[16];
  // tm_year counts from 1900, so 124 prints as 2024, and tm_mon counts from 0. A month outside 0
  // to 11 falls back to "Jan" rather than reading past the table.
  std::snprintf(date, sizeof date, "%02d %s %04d", created.tm_mday,
                kFlowMonthNames[created.tm_mon >= 0 && created.tm_mon < 12 ? created.tm_mon : 0],
                created.tm_year + 1900);
  std::snprintf(time, sizeof time, "%02d:%02d:%02d", created.tm_hour, created.tm_min, created.tm_sec);
  header.createdDate = date;
  header.createdTime = time;

  const int unit = document.GetDocProps().GetUnit();
  for (int32_t i = 0; i < page->GetPaintCount(); ++i) {
    CKVPaint* paint = page->GetPaintAt(i);
    // One-dimensional objects are left for the link loop below, so no object appears in both
    // lists.
    if (paint == nullptr || paint->IsOneDimensional()) continue;
    const double width = paint->GetWidthCell().GetDouble();
    const double height = paint->GetHeightCell().GetDouble();
    // The middle of the object's own box, {2, 1} for a width of 4 and a height of 2, is mapped to
    // world coordinates, so x and y give the centre and not a corner.
    const KV_DPOINT centre = paint->LocalToWorldPoint({width / 2, height / 2});
    KVFlowShapeLine& shape = data.shapes.emplace_back();
    shape.name = FlowObjectName(*paint);
    // The object's own name also stands in for its master, here and for links.
    shape.master = shape.name;
    shape.text = FlowObjectText(*paint);
    shape.x = FlowLength(centre.x, unit);
    shape.y = FlowLength(centre.y, unit);
    shape.width = FlowLength(width, unit);
    shape.height = FlowLength(height, unit);
    shape.description = paint->GetDescriptionCell().GetText();
  }
  // Each connector once, in page order; one without glue information is no link.
  for (int32_t i = 0; i < page->GetPaintCount(); ++i) {
    CKVPaint* paint = page->GetPaintAt(i);
    if (paint == nullptr || !paint->IsOneDimensional() || paint->GetGlueInfo() == nullptr) continue;
    const CKVGlueInfo& glue = *paint->GetGlueInfo();
    KVFlowLinkLine& link = data.links.emplace_back();
    link.name = FlowObjectName(*paint);
    link.master = link.name;
    link.text = FlowObjectText(*paint);
    // An end that is not glued leaves its field empty; the link line is still written.
    link.from = FlowGluedName(document, glue.connectObjBegin.GetInt());
    link.to = FlowGluedName(document, glue.connectObjEnd.GetInt());
    link.description = paint->GetDescriptionCell().GetText();
  }
  return true;
}

// A single clock reading supplies both the date and the time of the header. Without a first page
// nothing is written and cause stays as the caller left it.
bool ExportFlowDataFile(CKVDocument& document, const std::u16string& path, const KVFlowCharacters& characters,
                        std::u16string& cause) {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  KVFlowData data;
  if (!CollectFlowData(document, local, data)) return false;
  const std::string bytes = WriteFlowDataText(data, characters);
  return WriteExportFile(path, reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), cause);
}
