// kvdraw's pictures of a document: one PNG a page, drawn as the page draws.
#pragma once

#include <filesystem>

class CKVDocument;

// kvdraw's pages are drawn at the screen's resolution at 100 %.
inline constexpr double kPageImageResolution = 96.0;

// Writes FOLDER/STEM-page-N.png for every page (N from 1), each through the atomic save, and
// prints each path; the folder is made when missing. False, after saying what failed on standard
// error, when a page cannot be drawn or written.
bool WritePageImages(CKVDocument& document, const std::filesystem::path& folder,
                     const std::string& stem);
