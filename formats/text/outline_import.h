// The outline import: the first tree of an outline's items as shapes on the document's first
// page, placed as a tidy tree and each joined to its parent's shape by a connector, all in one
// change of the model.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "formats/text/outline_options.h"

class CKVDocument;

// False when the text holds no outline (it is empty or starts with an empty line), the options
// name no direction, the document has no first page or a shape cannot be made; the shapes made
// until then stay.
bool ImportOutlineText(std::string_view bytes, CKVDocument& document, const OutlineImportOptions& options);

inline constexpr char16_t kOutlineNothingToImportText[] = u"The file holds no outline to import.";

// The same from a file; false with the reason in `cause` when it cannot be read or imported.
bool ImportOutlineFile(const std::filesystem::path& path, CKVDocument& document, const OutlineImportOptions& options,
                       std::u16string& cause);
