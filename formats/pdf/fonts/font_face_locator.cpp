/*
 * Finds a face's font file by family, weight and slant and accepts it only with TrueType outlines,
 * trying Arial in the same style when that fails.
 */
#include "formats/pdf/fonts/font_face_locator.h"

#include "formats/pdf/fonts/truetype_file.h"
#include "model/base/draw/metric_faces.h"
#include "platform/font_files.h"
#include "platform/text_encoding.h"

std::optional<FontFaceLocation> LocateFontFace(std::u16string_view face, uint8_t style) {
  const std::string family = kvplatform::Utf16ToUtf8String(MetricCompatibleFace(face));
  // The two style bits are independent: style 3 asks for weight 700 and italic.
  const std::optional<kvplatform::FontFileMatch> match =
      kvplatform::MatchFontFile(family, (style & 1) != 0 ? 700 : 400, (style & 2) != 0);
  if (!match) return std::nullopt;
  return FontFaceLocation{match->path, match->faceIndex};
}

namespace {

bool OpenOutlineFace(std::u16string_view face, uint8_t style, TrueTypeFile& file) {
  const std::optional<FontFaceLocation> location = LocateFontFace(face, style);
  if (location && file.ReadFile(location->path, location->faceIndex) && file.HasGlyphOutlines()) return true;
  // ReadFile may have succeeded on a file without outlines, so it is closed again here.
  file = TrueTypeFile();
  return false;
}

}  // namespace

bool OpenFontFace(std::u16string_view face, uint8_t style, TrueTypeFile& file) {
  return OpenOutlineFace(face, style, file) || OpenOutlineFace(u"Arial", style, file);
}
