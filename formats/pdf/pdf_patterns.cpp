// The pattern block: a tiling pattern per hatch, then a shading pattern per gradient.
#include <cmath>

#include "formats/pdf/gradient_samples.h"
#include "formats/pdf/pdf_resource_objects.h"
#include "formats/pdf/pdf_writer.h"
#include "model/base/draw/drawing_tables.h"

namespace {

void PutRef(WriterOutput& out, const char* key, uint32_t number) {
  out.Put(key).PutReference(number).Put(" R").EndLine();
}

// One 8 x 8 cell of a hatch as the screen draws it: row 0 at the top, the highest bit leftmost,
// a 0 bit in the pattern's colour.
void WriteHatch(PDFWriter& writer, uint32_t first, int hatch) {
  // Uses five consecutive numbers from first: the pattern, its length, its resources, the mask
  // image and that image's length.
  WriterOutput& out = writer.Out();
  // These streams are a few bytes long and go out plain. The dictionaries here name no filter, so
  // a compressing filter would leave them unreadable.
  writer.SetFilter(PdfFilter::kNone);
  writer.BeginObject(first);
  writer.BeginDict();
  out.Put("/Type /Pattern").EndLine();
  out.Put("/PatternType 1").EndLine();
  out.Put("/PaintType 2").EndLine();
  // The cell is a unit square enlarged to 8 by 8, so one bit of the mask covers one point. The
  // pattern has no colour of its own; SetPatternFill supplies it with each use.
  out.Put("/Matrix [8 0 0 8 0 0]").EndLine();
  PutRef(out, "/Resources ", first + 2);
  out.Put("/TilingType 1").EndLine();
  out.Put("/BBox [0 0 1 1]").EndLine();
  out.Put("/XStep 1").EndLine();
  out.Put("/YStep 1").EndLine();
  PutRef(out, "/Length ", first + 1);
  writer.EndDict();
  writer.BeginStream();
  // An image's first row is the top of its unit square, so the cell is drawn unturned.
  out.Put("q /KVPd").PutSigned(hatch).Put(" Do Q").EndLine();
  const uint64_t cellLength = writer.EndStream();
  writer.EndObject();
  writer.WriteLengthObject(first + 1, cellLength);

  writer.BeginObject(first + 2);
  writer.BeginDict();
  out.Put("/ProcSet [/PDF /ImageB]").EndLine();
  out.Put("/XObject<<").EndLine();
  out.Put("/KVPd").PutSigned(hatch).Put(" ").PutReference(first + 3).Put(" R").EndLine();
  // Closes the /XObject dictionary, which was opened by hand in the text above; the next call
  // closes the resources themselves.
  writer.EndDict();
  writer.EndDict();
  writer.EndObject();

  writer.BeginObject(first + 3);
  writer.BeginDict();
  out.Put("/Type /XObject").EndLine();
  out.Put("/Subtype /Image").EndLine();
  out.Put("/Width 8").EndLine();
  out.Put("/Height 8").EndLine();
  out.Put("/BitsPerComponent 1").EndLine();
  out.Put("/ImageMask true").EndLine();
  PutRef(out, "/Length ", first + 4);
  writer.EndDict();
  writer.BeginStream();
  // The bit table is counted from one lower than the hatch numbers: hatch 2 reads entry 1 and
  // hatch 38 entry 37.
  const std::array<uint8_t, 8>& rows = BuiltInFillBits(hatch - 1);
  out.PutBytes(rows.data(), rows.size());
  const uint64_t length = writer.EndStream();
  writer.EndObject();
  writer.WriteLengthObject(first + 4, length);
}

// Writes pattern, shading, sample function and length, one object leading to the next, and leaves
// the fifth number free.
void WriteGradient(PDFWriter& writer, uint32_t first, const GradientEntry& gradient) {
  WriterOutput& out = writer.Out();
  writer.SetFilter(PdfFilter::kFlate);
  auto side = [](float from, float to) {
    const double length = static_cast<double>(to) - from;
    // A side that is tiny or not finite becomes 1, since a zero side would make the matrix
    // impossible to invert. Direction is kept: from 10 to 4 gives -6.
    return std::isfinite(length) && std::abs(length) >= 0.01 ? length : 1.0;
  };
  writer.BeginObject(first);
  writer.BeginDict();
  out.Put("/Type /Pattern").EndLine();
  out.Put("/PatternType 2").EndLine();
  PutRef(out, "/Shading ", first + 1);
  // Takes the unit square of the shading to the shape's corners. With x1 = 100 and x2 = 300 the
  // side is 200, so 0 lands on 100 and 1 on 300.
  out.Put("/Matrix [");
  out.PutFloat(side(gradient.x1, gradient.x2));
  out.Put(" 0 0 ");
  out.PutFloat(side(gradient.y1, gradient.y2));
  out.Put(" ");
  out.PutFloat(gradient.x1);
  out.Put(" ");
  out.PutFloat(gradient.y1);
  out.Put("]").EndLine();
  writer.EndDict();
  writer.EndObject();

  writer.BeginObject(first + 1);
  writer.BeginDict();
  out.Put("/ShadingType 1").EndLine();
  out.Put("/ColorSpace /DeviceRGB").EndLine();
  out.Put("/Domain [0 1 0 1]").EndLine();
  PutRef(out, "/Function ", first + 2);
  out.Put("/AntiAlias true").EndLine();
  writer.EndDict();
  writer.EndObject();

  const int grid = GradientGridSide(gradient.pattern);
  writer.BeginObject(first + 2);
  writer.BeginDict();
  out.Put("/FunctionType 0").EndLine();
  out.Put("/Domain [0 1 0 1]").EndLine();
  out.Put("/Range [ 0 1 0 1 0 1]").EndLine();
  out.Put("/BitsPerSample 8").EndLine();
  // A pattern number that is no gradient gets the smallest grid, in its first colour.
  out.Put("/Size [").PutSigned(grid > 0 ? grid : 2).Put(" ").PutSigned(grid > 0 ? grid : 2).Put("]").EndLine();
  PutRef(out, "/Length ", first + 3);
  writer.WriteFilterEntry();
  writer.EndDict();
  writer.BeginStream();
  // Works on a copy, as the table's entry is const. The samples must fill the grid declared in
  // /Size: three bytes a point, so 12 bytes for a 2 by 2 grid.
  GradientEntry drawn = gradient;
  if (grid == 0) {
    drawn.pattern = 50;
    drawn.color2 = drawn.color1;
  }
  const std::vector<uint8_t> samples = GradientSamples(drawn);
  out.PutBytes(samples.data(), samples.size());
  const uint64_t length = writer.EndStream();
  writer.EndObject();
  writer.WriteLengthObject(first + 3, length);
  // Gradients need only four numbers but take five, like hatches, so that a pattern's number is
  // the block start plus five times its place.
  writer.AddFreeEntries(1);
}

}  // namespace

// Hatches come first and gradients after them, the order WritePages assumes when it computes
// pattern numbers. The counter moves on by five even for a hatch that is not written, so later
// patterns keep their numbers.
void WritePatterns(PDFWriter& writer, const std::vector<int>& hatches, const std::vector<GradientEntry>& gradients) {
  uint32_t next = writer.BlockStart(kPdfBlockPatterns);
  for (int hatch : hatches) {
    if (hatch >= 2 && hatch <= 38) WriteHatch(writer, next, hatch);
    else writer.AddFreeEntries(5);  // never named by a page
    next += 5;
  }
  for (const GradientEntry& gradient : gradients) {
    WriteGradient(writer, next, gradient);
    next += 5;
  }
  // Hands the writer back with the compressing filter, whatever the last pattern set.
  writer.SetFilter(PdfFilter::kFlate);
}
