// The objects of the resources the pages name: hatch patterns and gradient shadings, images and
// link annotations, each block in the order of its table.
#pragma once

#include <vector>

#include "formats/pdf/export_records.h"

class PDFWriter;

void WritePatterns(PDFWriter& writer, const std::vector<int>& hatches, const std::vector<GradientEntry>& gradients);
void WriteImages(PDFWriter& writer, const std::vector<ImageEntry>& images);
void WriteAnnotations(PDFWriter& writer, const std::vector<LinkEntry>& links);
