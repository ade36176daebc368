// The link block: an annotation per link that leads somewhere, a free number for any other.
#include "formats/pdf/link_target.h"
#include "formats/pdf/pdf_resource_objects.h"
#include "formats/pdf/pdf_writer.h"

// Walks the table in order so that the link at index i gets the block start plus i, the number the
// page's /Annots array computes for it. Each link uses up one number either way: with a start of
// 40 and the second of three links not written, 40 and 42 become objects and 41 a free entry.
void WriteAnnotations(PDFWriter& writer, const std::vector<LinkEntry>& links) {
  WriterOutput& out = writer.Out();
  uint32_t number = writer.BlockStart(kPdfBlockLinks);
  for (const LinkEntry& link : links) {
    if (writer.Failed()) return;
    if (!writer.LinkIsWritten(link)) {
      writer.AddFreeEntries(1);
      ++number;
      continue;
    }
    writer.BeginObject(number++);
    writer.BeginDict();
    out.Put("/Type /Annot").EndLine();
    out.Put("/Rect [").PutDouble(link.x1).Put(" ").PutDouble(link.y1).Put(" ").PutDouble(link.x2).Put(" ");
    out.PutDouble(link.y2).Put("]").EndLine();
    out.Put("/Border [0 0 0]").EndLine();
    out.Put("/Subtype /Link").EndLine();
    if (link.kind == kLinkFile || link.kind == kLinkUrl) {
      out.Put("/A").EndLine();
      writer.BeginDict();
      out.Put("/Type /Action").EndLine();
      out.Put(link.kind == kLinkFile ? "/S /Launch" : "/S /URI").EndLine();
      out.Put(link.kind == kLinkFile ? "/F (" : "/URI (").PutLiteral(LinkTargetBytes(link)).Put(")").EndLine();
      writer.EndDict();
    } else if (link.kind == kLinkPage) {
      // The page object is already written by now, and its number follows from the page index
      // alone; the three nulls leave the reader's position and zoom unchanged.
      out.Put("/Dest [").PutReference(writer.PageObject(static_cast<uint32_t>(link.targetPage)));
      out.Put(" R /XYZ null null null]").EndLine();
    }
    writer.EndDict();
    writer.EndObject();
  }
}
