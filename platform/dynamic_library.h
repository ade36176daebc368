// Loading shared libraries by name and finding their entry points (the run time's outside calls).
// A name ending in ".dll" stands for the matching shared library: "tools.dll" is looked up as
// "libtools.so", then "tools.so". A name without a folder is looked up only where the system
// looks for libraries, never in the current folder.
#pragma once

#include <string>
#include <string_view>

namespace kvplatform {

using LibraryHandle = void*;

// The loaded library, or null.
LibraryHandle LoadLibraryByPath(const std::u16string& path);
// The entry point of that name, or null.
void* GetProcAddressByWideName(LibraryHandle library, std::u16string_view name);
void FreeLibraryHandle(LibraryHandle library);
// True when the name names a folder or file (it holds a separator).
bool HasFolderPart(std::u16string_view name);
// True when the name ends in ".dll", in any case.
bool HasDllSuffix(std::u16string_view name);

}  // namespace kvplatform
