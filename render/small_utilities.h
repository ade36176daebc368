// Small shared helpers: URL prefixes, settings strings, tool flags, case conversion, file
// queries, pixel scaling for metafile exports and the older formula vocabulary.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "model/cells/formulas/formula_old_names.h"  // FormulaNamesToOld
#include "model/base/url_prefix.h"

namespace kvplatform {
class SettingsStore;
}


// A settings value read as text whatever its type; 0 on success, else the error code of the
// missing value (2). A value of no bytes answers 0 with an empty text.
int32_t RegQueryStringValue(const kvplatform::SettingsStore& store, std::u16string_view key,
                            std::u16string_view name, std::u16string& out);

// View tools that show connection points while active.
bool ToolUsesConnectionPoints(int toolId);

void LowerCaseString(std::u16string& text);
void UpperCaseString(std::u16string& text);

bool IsRegularFile(const std::u16string& path);
// A file whose only attribute is read-only: a regular file nobody may write.
bool IsReadOnlyFile(const std::u16string& path);
bool DeleteFileAtPath(const std::u16string& path);
// 0 on success, the C error number on failure, -1 for no path or a length of 0 or less.
int CreateFolderAtPath(const char16_t* path, int length);
// The size of a file; 0 when it cannot be examined.
int64_t GetFileSizeAtPath(const std::u16string& path);

// Converts between screen pixels and physical pixels of the screen, only for the metafile
// export format (flag 0x800).
void ScalePixelsToPhysical(int& x, int& y, int formatFlags, bool toPhysical);

