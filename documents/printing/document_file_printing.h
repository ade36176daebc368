// Printing a document file without opening a window: the command line's print to PDF.
#pragma once

#include <filesystem>
#include <string>

// Reads the document and writes its sheets, as its print layout places them, to the PDF file.
// False with the cause (naming the file) when the document cannot be read or printed; an
// earlier PDF file of the name then stays as it was.
bool PrintDocumentFileToPdf(const std::filesystem::path& document, const std::filesystem::path& pdf,
                            std::u16string* cause);
