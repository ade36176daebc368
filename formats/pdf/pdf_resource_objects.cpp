#include "formats/pdf/pdf_resource_objects.h"

#include "formats/pdf/pdf_writer.h"

// Until these objects are written, their numbers stay free, so that the table still lists every
// number it counted.
void WritePatterns(PDFWriter& writer, const std::vector<int>& hatches, const std::vector<GradientEntry>& gradients) {
  writer.AddFreeEntries(static_cast<uint32_t>(5 * (hatches.size() + gradients.size())));
}

void WriteImages(PDFWriter& writer, const std::vector<ImageEntry>& images) {
  writer.AddFreeEntries(static_cast<uint32_t>(2 * images.size()));
}

void WriteAnnotations(PDFWriter& writer, const std::vector<LinkEntry>& links) {
  writer.AddFreeEntries(static_cast<uint32_t>(links.size()));
}
