// Writes a PDF file through the atomic save: the writer prints into a temporary file beside the
// target, which replaces the target only when every byte was written and flushed. A failed export
// leaves an earlier file of the name as it was and no temporary file.
#pragma once

#include <functional>
#include <string>
#include <string_view>

class PDFWriter;

// write drives the writer from the header to the trailer and gives false when it gave up; the
// writer's own failures count too. failure (when given) says why the file was not written.
bool WritePdfFile(std::string_view utf8Path, const std::function<bool(PDFWriter& writer)>& write,
                  std::string* failure = nullptr);
