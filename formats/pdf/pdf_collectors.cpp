// What the PDF export collects of each paint: shared resources are listed once in the device's
// tables and once on each page that uses them.
#include <algorithm>
#include <cctype>

#include "formats/pdf/export_color.h"
#include "formats/pdf/fill_pattern_kinds.h"
#include "formats/pdf/jpeg_frame_header.h"
#include "formats/pdf/pdf_export_device.h"
#include "formats/pdf/raster_record.h"
#include "formats/pdf/resource_keys.h"
#include "model/base/color/color.h"
#include "model/document/document.h"
#include "model/drawables/paint/paint.h"
#include "model/pictures/picture/picture.h"
#include "model/pictures/resource/resource_kinds.h"
#include "model/pictures/resource/resource_links.h"
#include "model/pictures/vector/vector_format.h"
#include "model/text/text_block.h"
#include "model/text/text_rows.h"
#include "platform/text_encoding.h"

namespace {

// The format code's four characters, highest byte first, are "JPEG" in any case.
bool IsJpegCode(int32_t format) {
  const char jpeg[] = "JPEG";
  for (int i = 0; i < 4; ++i) {
    // The shift runs 24, 16, 8, 0, so 0x6A706567 is read as j, p, e, g and passes. The unsigned
    // cast keeps a negative code from being shifted as a signed value.
    const int c = (static_cast<uint32_t>(format) >> (24 - 8 * i)) & 0xFF;
    if (std::toupper(c) != jpeg[i]) return false;
  }
  return true;
}

}  // namespace

// Searches the whole list, so it suits resources that many shapes share; the list keeps the order
// of first use.
void PDFExportDevice::ListOnce(std::vector<int>& list, size_t index) {
  const int value = static_cast<int>(index);
  if (std::find(list.begin(), list.end(), value) == list.end()) list.push_back(value);
}

// With no page entry yet, the resource still goes into the device's table but is listed nowhere.
void PDFExportDevice::ListOnCurrentPage(std::vector<int> PageEntry::*list, size_t index) {
  if (!pages.empty()) ListOnce(CurrentPage().*list, index);
}

// The caller passes the table's size before it pushes the entry, so the index is valid only once
// that push follows.
void PDFExportDevice::ListNewOnCurrentPage(std::vector<int> PageEntry::*list, size_t index) {
  if (!pages.empty()) (CurrentPage().*list).push_back(static_cast<int>(index));
}

// Lets a second use of an image, on this page or a later one, point to the entry already made.
// False tells the caller to build the entry itself.
bool PDFExportDevice::ListKnownImage(int32_t key) {
  const auto at = std::find_if(images.begin(), images.end(), [&](const ImageEntry& e) { return e.key == key; });
  if (at == images.end()) return false;
  ListOnCurrentPage(&PageEntry::images, static_cast<size_t>(at - images.begin()));
  return true;
}

// Makes a new entry on each call, because the corners belong to this one paint. The shadow flag
// goes into the key along with the paint's id, and it also picks which pattern and colours are
// read. A background page is collected again for each page that uses it, so entries may repeat a
// key; WritePages then names the key once per page.
void PDFExportDevice::CollectGradient(CKVPaint& paint, bool shadow) {
  GradientEntry entry;
  entry.key = PaintGradientKey(paint.GetId(), shadow);
  entry.pattern = shadow ? paint.GetShadowPattern() : paint.GetFillPattern();
  entry.color1 = ExportGradientColor(shadow ? paint.GetShadowPatColor() : paint.GetFillPatColor(), document);
  entry.color2 = ExportGradientColor(shadow ? paint.GetShadowColor() : paint.GetFillColor(), document);
  double x1, y1, x2, y2;
  PageCorners(paint, x1, y1, x2, y2);
  entry.x1 = static_cast<float>(x1);
  entry.y1 = static_cast<float>(y1);
  entry.x2 = static_cast<float>(x2);
  entry.y2 = static_cast<float>(y2);
  ListNewOnCurrentPage(&PageEntry::gradients, gradients.size());
  gradients.push_back(entry);
}

void PDFExportDevice::CollectHatch(int pattern) {
  if (!IsHatchPattern(pattern)) return;
  const auto at = std::find(hatches.begin(), hatches.end(), pattern);
  // Taken before the push, which may move the vector and leave the iterator dangling. For a new
  // pattern it already equals the index to come: with {5, 12} in the table and pattern 20, the
  // search ends at 2, where 20 is then stored.
  const size_t index = static_cast<size_t>(at - hatches.begin());
  if (at == hatches.end()) hatches.push_back(pattern);
  ListOnCurrentPage(&PageEntry::hatches, index);
}

// Keys the image by the resource's handle, so pictures that share a resource share one image
// object. The entry holds a pointer to the pixels or JPEG bytes and no copy, so the picture data
// must stay in place until WriteImages has run.
void PDFExportDevice::CollectRasterPicture(CKVRasterPicture& picture) {
  const auto* link = dynamic_cast<const CKVResIfcRaster*>(picture.GetLink());
  auto* data = link != nullptr ? dynamic_cast<CKVResDataRaster*>(link->GetData()) : nullptr;
  // A null link leaves data null as well, so the handle is read only through a valid link.
  if (data == nullptr || link->GetHandle() <= 0) return;
  const int32_t key = RasterPictureImageKey(link->GetHandle());
  if (ListKnownImage(key)) return;
  ImageEntry entry;
  entry.key = key;
  const std::vector<uint8_t>& encoded = data->GetEncodedBytes();
  // JPEG data passes through only when its own frame header says what it holds; any other is
  // written from its decoded pixels.
  JpegFrameHeader header;
  if (IsJpegCode(data->m_format) && !encoded.empty() && encoded.size() <= INT32_MAX &&
      ReadJpegFrameHeader(encoded.data(), encoded.size(), header)) {
    entry.format = kImageFormatJpeg;
    entry.width = header.width;
    entry.height = header.height;
    entry.data = encoded.data();
    entry.dataLength = static_cast<int32_t>(encoded.size());
  } else {
    const KVImageRecord* image = data->GetImage();
    // Dividing counts the whole rows held without a product that could overflow, and the row size
    // test before it rules out a zero divisor. At width 100 a row needs 400 bytes; 40000 bytes
    // then hold 100 rows, and a height of 101 is refused. A refused picture gets no entry and no
    // listing.
    if (image == nullptr || image->width <= 0 || image->height <= 0 || image->rowSize < 4 * int64_t{image->width} ||
        image->rows.size() / static_cast<size_t>(image->rowSize) < static_cast<size_t>(image->height))
      return;
    entry.width = image->width;
    entry.height = image->height;
    entry.rowBytes = image->rowSize;
    entry.data = image->rows.data();
  }
  ListOnCurrentPage(&PageEntry::images, images.size());
  images.push_back(entry);
}

size_t PDFExportDevice::UseFont(const std::u16string& face, uint8_t style, uint8_t symbol) {
  // One search both finds the pair and reserves the next index for a new one. The map then already
  // points at an entry that does not exist, so the push below must happen before anything else
  // adds a font.
  const auto [at, added] = m_fontIndexes.try_emplace({face, style}, fonts.size());
  if (!added) {
    ListOnCurrentPage(&PageEntry::fonts, at->second);
    return at->second;
  }
  FontEntry entry;
  // Two faces whose keys meet would share one font name: the later takes the next free key
  // (never -1, which names no font).
  uint32_t key = static_cast<uint32_t>(FaceKey(face, style));
  while (static_cast<int32_t>(key) == -1 || !m_fontKeys.insert(static_cast<int32_t>(key)).second) ++key;
  // The search counts in unsigned so that stepping past the largest signed value wraps instead of
  // overflowing. If 7 is taken, a second face whose key is also 7 gets 8.
  entry.key = static_cast<int32_t>(key);
  entry.name = kvplatform::Utf16ToUtf8String(face);
  entry.face = face;
  entry.style = style;
  entry.symbol = symbol;
  ListOnCurrentPage(&PageEntry::fonts, fonts.size());
  fonts.push_back(std::move(entry));
  // Grows in step with the font table, since AddCharacters uses one index for both. The 0x10000
  // flags make any 16-bit code unit a valid index.
  m_fontCharacters.emplace_back(size_t{0x10000}, false);
  return fonts.size() - 1;
}

// The flags spare a search of the character list for each unit. A surrogate pair counts as two
// units, and the order met is put right by the sort at the end of CollectResources.
void PDFExportDevice::AddCharacters(size_t font, std::u16string_view text) {
  std::vector<bool>& shown = m_fontCharacters[font];
  for (char16_t unit : text) {
    if (shown[unit]) continue;
    shown[unit] = true;
    fonts[font].characters.push_back(unit);
  }
}

// Drawing must name a font by the key UseFont stored, which differs from FaceKey when that one was
// taken. A pair that was not collected falls back to the plain key.
int32_t PDFExportDevice::FontKeyOf(std::u16string_view face, uint8_t style) const {
  const auto at = m_fontIndexes.find({std::u16string(face), style});
  return at != m_fontIndexes.end() ? fonts[at->second].key : FaceKey(face, style);
}

// Goes through the records in order, because a font record applies to the text records after it
// until the next font record.
void PDFExportDevice::CollectVectorPicture(CKVVFPicture& picture) {
  CKVResIfcVF* link = picture.GetVectorLink();
  const CKVVectorFormat* list = link != nullptr ? link->GetList() : nullptr;
  if (list == nullptr) return;
  const int32_t id = picture.GetId();
  int32_t brushes = 0;
  size_t font = SIZE_MAX;  // none before the picture's first font record
  for (const std::unique_ptr<VF_RECORD>& record : list->GetRecords()) {
    if (record == nullptr) continue;
    switch (record->GetType()) {
      case kVFBrush: {
        const auto& brush = static_cast<const VF_BRUSH&>(*record);
        if (IsHatchPattern(brush.pattern)) {
          CollectHatch(brush.pattern);
        } else if (IsGradientPattern(brush.pattern)) {
          GradientEntry entry;
          // Only gradient brushes advance the counter: for the brushes gradient, hatch, gradient
          // the numbers are 0 and 1. Counting the hatch too would change the key of the second.
          entry.key = BrushGradientKey(id, brushes++);
          entry.pattern = brush.pattern;
          entry.color1 = ExportGradientColor(&brush.foreColor, document);
          entry.color2 = ExportGradientColor(&brush.backColor, document);
          double x1, y1, x2, y2;
          // The gradient spans the whole picture's corners, not the figure the brush later fills.
          PageCorners(picture, x1, y1, x2, y2);
          entry.x1 = static_cast<float>(x1);
          entry.y1 = static_cast<float>(y1);
          entry.x2 = static_cast<float>(x2);
          entry.y2 = static_cast<float>(y2);
          ListNewOnCurrentPage(&PageEntry::gradients, gradients.size());
          gradients.push_back(entry);
        }
        break;
      }
      case kVFRaster: {
        const auto& raster = static_cast<const VF_RASTER&>(*record);
        if (!RasterRecordIsWhole(raster)) break;
        const int32_t key = VectorPictureImageKey(id);
        // The key comes from the picture's id alone, so a picture met again through a shared
        // background page reuses its image.
        if (ListKnownImage(key)) break;
        ImageEntry entry;
        entry.key = key;
        entry.width = raster.width;
        entry.height = raster.height;
        // The record's pixels are packed with four bytes each and no padding at the row's end.
        entry.rowBytes = raster.width * 4;
        entry.data = reinterpret_cast<const uint8_t*>(raster.pixels.data());
        ListOnCurrentPage(&PageEntry::images, images.size());
        images.push_back(entry);
        break;
      }
      case kVFFont: {
        const auto& fontRecord = static_cast<const VF_FONT&>(*record);
        font = UseFont(fontRecord.face, fontRecord.style, 0);
        break;
      }
      case kVFText:
        // The start value SIZE_MAX fails this test, so text before the first font record is passed
        // over.
        if (font < fonts.size()) AddCharacters(font, static_cast<const VF_TEXT&>(*record).text);
        break;
      default:
        break;
    }
  }
}

// Cuts the text into its character rows and gives each row's share to the font the row resolves
// to. A missing row takes no characters, so the next one starts where it would have.
void PDFExportDevice::CollectText(CKVText& text) {
  const std::u16string& characters = text.GetText();
  const CIndexDecoder* decoder = document != nullptr ? &document->GetIndexDecoder() : nullptr;
  size_t start = 0;
  for (int32_t r = 0; r < text.GetCharacterRowCount() && start < characters.size(); ++r) {
    const CKVCharacterRow* row = text.GetCharacterRow(r);
    if (row == nullptr) continue;
    // A row is to cover its characters exactly; one that counts past the text stops at its end,
    // and the last covers the rest of the text, as the layout draws it.
    const bool last = r + 1 == text.GetCharacterRowCount();
    // With 10 characters and row counts 4, 3 and 2, the rows take 4, 3 and the remaining 3. A
    // count of zero or less takes nothing, and the minimum keeps the substring inside the text.
    const size_t count =
        last ? characters.size() - start
             : std::min<size_t>(row->GetCount() > 0 ? static_cast<size_t>(row->GetCount()) : 0, characters.size() - start);
    const KVFaceEntry& face = row->ResolveRunFont(decoder);
    const std::u16string name = face.face != nullptr ? *face.face : std::u16string();
    // The font is registered even when the row's share is empty; WritePages leaves a font without
    // characters unnamed. The symbol flag is stored only when the pair of face and style is new.
    const size_t font = UseFont(name, row->GetStyle(), row->GetCharSet() == 2 ? 1 : 0);
    AddCharacters(font, std::u16string_view(characters).substr(start, count));
    start += count;
  }
}

// Each linked paint gets its own entry, even for a target already listed, because the clickable
// area is the paint's own.
void PDFExportDevice::CollectHyperlink(CKVPaint& paint) {
  const CKVHyperLink* link =
      document != nullptr ? document->GetHyperlinkBook().FindLink(paint.GetHyperlinkCell().GetValue()) : nullptr;
  if (link == nullptr) return;
  const KVHyperlinkDesc& desc = link->GetDesc();
  LinkEntry entry;
  if (desc.kind == kLinkFile || desc.kind == kLinkUrl) {
    entry.kind = desc.kind;
    entry.target = kvplatform::Utf16ToUtf8String(desc.text);
    if (desc.kind == kLinkUrl) entry.wideTarget = desc.text;
  } else if (desc.kind == kLinkPage) {
    entry.kind = kLinkPage;
    // The stored page id becomes a position in the document, the index from which the writer
    // derives page object numbers.
    entry.targetPage = document->IndexOfPageId(desc.pageId);
  }
  // A link to a page that is gone leads nowhere: no clickable area for it.
  if (!LinkLeadsSomewhere(entry)) return;
  PageCorners(paint, entry.x1, entry.y1, entry.x2, entry.y2);
  ListNewOnCurrentPage(&PageEntry::links, links.size());
  links.push_back(std::move(entry));
}
