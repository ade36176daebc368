// What the EPS export collects of each paint: gradients (one an entry, drawn where they are
// used), decoded pictures, and the faces and characters of the text.
#include <algorithm>

#include "formats/pdf/eps/eps_export_device.h"
#include "formats/pdf/export_color.h"
#include "formats/pdf/fill_pattern_kinds.h"
#include "formats/pdf/raster_record.h"
#include "formats/pdf/resource_keys.h"
#include "formats/pdf/text_runs.h"
#include "model/document/document.h"
#include "model/drawables/paint/paint.h"
#include "model/pictures/picture/picture.h"
#include "model/pictures/resource/resource_kinds.h"
#include "model/pictures/resource/resource_links.h"
#include "model/pictures/vector/vector_format.h"
#include "platform/text_encoding.h"

namespace {

// The key ties the entry to the place that draws it. Color1 is the pattern colour and color2 the
// fill colour, and the corners are those of the whole paint, also for a brush inside a vector
// picture.
GradientEntry EpsGradientEntry(ExportDevice& device, CKVPaint& paint, int32_t key, int32_t pattern,
                               const KV_COLOR* patternColor, const KV_COLOR* fillColor) {
  GradientEntry entry;
  entry.key = key;
  entry.pattern = pattern;
  entry.color1 = ExportGradientColor(patternColor, device.document);
  entry.color2 = ExportGradientColor(fillColor, device.document);
  double x1, y1, x2, y2;
  device.PageCorners(paint, x1, y1, x2, y2);
  entry.x1 = static_cast<float>(x1);
  entry.y1 = static_cast<float>(y1);
  entry.x2 = static_cast<float>(x2);
  entry.y2 = static_cast<float>(y2);
  return entry;
}

}  // namespace

void EPSExportDevice::CollectGradient(CKVPaint& paint, bool shadow) {
  // Each call adds an entry without looking for an earlier one. The shadow flag is part of what
  // the key is made from, and it also switches the pattern and both colours together.
  gradients.push_back(EpsGradientEntry(*this, paint, PaintGradientKey(paint.GetId(), shadow),
                                       shadow ? paint.GetShadowPattern() : paint.GetFillPattern(),
                                       shadow ? paint.GetShadowPatColor() : paint.GetFillPatColor(),
                                       shadow ? paint.GetShadowColor() : paint.GetFillColor()));
}

void EPSExportDevice::CollectRasterPicture(CKVRasterPicture& picture) {
  const auto* link = dynamic_cast<const CKVResIfcRaster*>(picture.GetLink());
  auto* data = link != nullptr ? dynamic_cast<CKVResDataRaster*>(link->GetData()) : nullptr;
  // A non-null data implies a non-null link, so the handle can be read here.
  if (data == nullptr || link->GetHandle() <= 0) return;
  // Keyed by the resource handle, so pictures showing the same resource share one entry.
  const int32_t key = RasterPictureImageKey(link->GetHandle());
  if (std::any_of(images.begin(), images.end(), [&](const ImageEntry& e) { return e.key == key; })) return;
  // PostScript gets every picture from its decoded pixels, JPEG ones too.
  const KVImageRecord* image = data->GetImage();
  // Four bytes a pixel are needed. The row test runs in 64 bits and the height test divides, so
  // large sizes cannot overflow; a passed row test also means the divisor is above zero. For 100
  // by 50 with 400-byte rows, 20000 bytes give 50 rows and pass, 19999 give 49 and fail.
  if (image == nullptr || image->width <= 0 || image->height <= 0 || image->rowSize < 4 * int64_t{image->width} ||
      image->rows.size() / static_cast<size_t>(image->rowSize) < static_cast<size_t>(image->height))
    return;
  ImageEntry entry;
  entry.key = key;
  entry.width = image->width;
  entry.height = image->height;
  entry.rowBytes = image->rowSize;
  // Points into the resource's rows without owning them, so they must stay in place for as long as
  // the entry is used.
  entry.data = image->rows.data();
  images.push_back(entry);
}

// Finds the entry of a face and style or adds one. The reference holds only until the next new
// font, which may move the whole list.
EPSFontEntry& EPSExportDevice::UseFont(const std::u16string& face, uint8_t style) {
  for (EPSFontEntry& font : epsFonts)
    if (font.face == face && font.style == style) return font;
  EPSFontEntry entry;
  entry.key = FaceKey(face, style);
  // Two faces may come to the same key, so a taken one is stepped up until free: with 7 and 8 in
  // use, 7 becomes 9. The unsigned addition lets the highest key wrap instead of overflowing.
  while (std::any_of(epsFonts.begin(), epsFonts.end(), [&](const EPSFontEntry& f) { return f.key == entry.key; }))
    entry.key = static_cast<int32_t>(static_cast<uint32_t>(entry.key) + 1);
  entry.name = kvplatform::Utf16ToUtf8String(face);
  entry.face = face;
  entry.style = style;
  epsFonts.push_back(std::move(entry));
  // Runs parallel to epsFonts, same index, with one flag for each possible UTF-16 unit, so
  // AddCharacters can index it by any character. Both lists must grow together.
  m_fontHolds.emplace_back(0x10000, false);
  return epsFonts.back();
}

void EPSExportDevice::AddCharacters(size_t font, std::u16string_view text) {
  // Also catches SIZE_MAX, the mark for text that comes before any font.
  if (font >= epsFonts.size() || font >= m_fontHolds.size()) return;
  std::vector<bool>& holds = m_fontHolds[font];
  // Units are kept once, in order of first use: "abba" adds a and b. A surrogate pair counts as
  // two units.
  for (char16_t unit : text) {
    if (holds[unit]) continue;
    holds[unit] = true;
    epsFonts[font].characters.push_back(unit);
  }
}

void EPSExportDevice::CollectVectorPicture(CKVVFPicture& picture) {
  CKVResIfcVF* link = picture.GetVectorLink();
  const CKVVectorFormat* list = link != nullptr ? link->GetList() : nullptr;
  if (list == nullptr) return;
  const int32_t id = picture.GetId();
  // Counts gradient brushes only: after a solid brush, two gradient ones get 0 and 1.
  int32_t brushes = 0;
  size_t font = SIZE_MAX;  // none before the picture's first font record
  for (const std::unique_ptr<VF_RECORD>& record : list->GetRecords()) {
    if (record == nullptr) continue;
    switch (record->GetType()) {
      case kVFBrush: {
        // A gradient brush is drawn as the shading it names, or the picture's fill would keep
        // whatever colour came before.
        const auto& brush = static_cast<const VF_BRUSH&>(*record);
        if (IsGradientPattern(brush.pattern))
          gradients.push_back(EpsGradientEntry(*this, picture, BrushGradientKey(id, brushes++), brush.pattern,
                                               &brush.foreColor, &brush.backColor));
        break;
      }
      case kVFRaster: {
        const auto& raster = static_cast<const VF_RASTER&>(*record);
        // The key comes from the picture's id alone, so its first whole raster record makes the
        // entry and later ones find the key taken.
        const int32_t key = VectorPictureImageKey(id);
        if (!RasterRecordIsWhole(raster) ||
            std::any_of(images.begin(), images.end(), [&](const ImageEntry& e) { return e.key == key; }))
          break;
        ImageEntry entry;
        entry.key = key;
        entry.width = raster.width;
        entry.height = raster.height;
        entry.rowBytes = raster.width * 4;
        // Borrowed from the record, so the picture has to outlive the entry; converted pictures
        // are handed to the device for this.
        entry.data = reinterpret_cast<const uint8_t*>(raster.pixels.data());
        images.push_back(entry);
        break;
      }
      case kVFFont: {
        const auto& recordFont = static_cast<const VF_FONT&>(*record);
        const EPSFontEntry& used = UseFont(recordFont.face, recordFont.style);
        // Kept as an index, since a later font record can make the list grow and leave a reference
        // dangling.
        font = static_cast<size_t>(&used - epsFonts.data());
        break;
      }
      case kVFText:
        AddCharacters(font, static_cast<const VF_TEXT&>(*record).text);
        break;
      default:
        break;
    }
  }
}

void EPSExportDevice::CollectText(CKVText& text) {
  ForEachCollectedTextRun(text, document != nullptr ? &document->GetIndexDecoder() : nullptr,
                          [this](const CollectedTextRun& run) {
                            const EPSFontEntry& font = UseFont(std::u16string(run.face), run.style);
                            // The index is taken from the reference at once, before another run
                            // can add a font.
                            AddCharacters(static_cast<size_t>(&font - epsFonts.data()), run.characters);
                          });
}
