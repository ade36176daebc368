// Why an image export failed, as the user reads it after "Error writing file: <path>".
#pragma once

inline constexpr char16_t kExportNothingToShow[] = u"There is nothing to export: the page has no size or no objects.";
inline constexpr char16_t kExportPictureTooLarge[] = u"The picture is too large to be made.";
inline constexpr char16_t kExportNoRasterWriter[] = u"No raster image writer is available.";
// %s: the extension.
inline constexpr char16_t kExportUnknownExtension[] = u"Pictures cannot be written in the format \"%s\".";
inline constexpr char16_t kExportEncodingFailed[] = u"The picture could not be encoded.";
inline constexpr char16_t kExportNoFileName[] = u"No file name was given.";
