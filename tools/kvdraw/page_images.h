// kvdraw's pictures of a document: one PNG a page, drawn as the page draws.
#pragma once

#include <filesystem>

class CKVDocument;

// kvdraw's pages are drawn at the screen's resolution at 100 %.
inline constexpr double kPageImageResolution = 96.0;

// Writes FOLDER/STEM-page-N.png for every page (N from 1) and prints each path; the folder is
// made when missing. False, after saying what failed on standard error, when a page cannot be
// drawn or written.
bool WritePageImages(CKVDocument& document, const std::filesystem::path& folder,
                     const std::string& stem);
// Writes every page, drawn as for the PNG pictures, as one page of a PDF file at the page's own
// size, and prints the path. False, after saying what failed on standard error, as above.
bool WritePagesPdf(CKVDocument& document, const std::filesystem::path& file);
