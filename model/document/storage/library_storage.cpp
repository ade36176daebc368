/*
 * Stores and loads a library and its masters, with one Serialize per class serving both
 * directions. The library's runs through resources, item list, styles and index tables in a fixed
 * order and hands each item to the master's, which nests the icon and the content drawable in its
 * own section. An item's id follows the master's section, so it is settled only once the master
 * has been read. Bad input goes to RaiseReadError, and the code after such a call counts on it not
 * returning.
 */
#include <cmath>
#include <memory>

#include "model/cells/objects/commands/command.h"
#include "model/document/containers/library.h"
#include "model/document/object_factory.h"
#include "model/drawables/paint/paint.h"
#include "storage/bin_arch.h"
#include "storage/native_document.h"

namespace {

constexpr int32_t kNoContent = -1;
constexpr uint8_t kLibraryItemListSection = 12;
constexpr uint8_t kLibraryItemSection = 103;
constexpr int32_t kMasterItemKind = 0;
// Libraries store their items' ids from this version on.
constexpr int32_t kStoredItemIdVersion = 204;
// A stored item: its section header, its kind and its id at least.
constexpr int64_t kMinStoredLibraryItem = 5 + 4 + 4;
constexpr int32_t kWordBytes = 4;

// Rows must be whole 4-byte words because pixels are stored as 32-bit values: a row of 6 bytes is
// refused, one of 8 passes. The word loop in ReadIcon relies on this to end exactly at the end of
// the buffer.
bool IsIconShape(int32_t bitsPerPixel, int32_t rowCount, int32_t bytesPerRow) {
  return bitsPerPixel >= 1 && bitsPerPixel <= 32 && rowCount > 0 && bytesPerRow > 0 &&
         bytesPerRow % kWordBytes == 0;
}

void WriteIcon(CKVBinArch& archive, const KVImageBlock* icon) {
  // A first value of 0 stands for no icon; it can't be mistaken for a real one, whose bytesPerRow
  // is above 0.
  if (icon == nullptr) {
    archive.WriteInt32(0);
    return;
  }
  archive.WriteInt32(icon->bytesPerRow);
  archive.WriteInt32(icon->rowCount);
  archive.WriteInt32(icon->bitsPerPixel);
  for (size_t at = 0; at + kWordBytes <= icon->pixels.size(); at += kWordBytes) {
    uint32_t word = 0;
    // The first byte goes lowest, so the bytes 11 22 33 44 (hex) become 0x44332211 whatever the
    // host's byte order.
    for (int32_t b = 0; b < kWordBytes; ++b) word |= uint32_t{icon->pixels[at + b]} << (8 * b);
    archive.WriteUInt32(word);
  }
}

std::unique_ptr<KVImageBlock> ReadIcon(CKVBinArch& archive) {
  int32_t bytesPerRow = 0;
  archive.ReadInt32(bytesPerRow);
  if (bytesPerRow == 0) return nullptr;
  int32_t rowCount = 0;
  int32_t bitsPerPixel = 0;
  archive.ReadInt32(rowCount);
  archive.ReadInt32(bitsPerPixel);
  if (!IsIconShape(bitsPerPixel, rowCount, bytesPerRow)) archive.RaiseReadError();
  // Widening before the multiplication keeps two large int32 values from overflowing. The size is
  // checked against the data before the resize, so a damaged header can't ask for a huge buffer.
  const int64_t size = static_cast<int64_t>(rowCount) * bytesPerRow;
  archive.CheckAvailable(size);
  auto icon = std::make_unique<KVImageBlock>();
  icon->bitsPerPixel = bitsPerPixel;
  icon->rowCount = rowCount;
  icon->bytesPerRow = bytesPerRow;
  icon->pixels.resize(static_cast<size_t>(size));
  for (size_t at = 0; at < icon->pixels.size(); at += kWordBytes) {
    uint32_t word = 0;
    archive.ReadUInt32(word);
    for (int32_t b = 0; b < kWordBytes; ++b) icon->pixels[at + b] = static_cast<uint8_t>(word >> (8 * b));
  }
  return icon;
}

}  // namespace

void CKVMasterObject::SetIcon(const uint8_t* pixels, int32_t bitsPerPixel, int32_t rowCount,
                              int32_t bytesPerRow) {
  // Null pixels or a bad shape remove the present icon. Otherwise the bytes are copied into a new
  // block before the old one goes, so pixels may even point into the current icon.
  if (pixels == nullptr || !IsIconShape(bitsPerPixel, rowCount, bytesPerRow)) {
    m_icon.reset();
    return;
  }
  auto icon = std::make_unique<KVImageBlock>();
  icon->bitsPerPixel = bitsPerPixel;
  icon->rowCount = rowCount;
  icon->bytesPerRow = bytesPerRow;
  icon->pixels.assign(pixels, pixels + static_cast<size_t>(rowCount) * static_cast<size_t>(bytesPerRow));
  m_icon = std::move(icon);
}

void CKVMasterObject::Serialize(CKVBinArch& archive) {
  if (archive.IsStoring()) {
    archive.BeginSection(kMasterSection);
    archive.WriteString(m_name);
    archive.WriteString(m_prompt);
    archive.WriteDouble(m_scale);
    WriteIcon(archive, m_icon.get());
    // The section is written for an empty master too, holding just kNoContent.
    archive.BeginSection(kContentSection);
    archive.WriteInt32(m_content ? m_content->GetKindCode() : kNoContent);
    if (m_content) m_content->Serialize(archive);
    archive.EndSection();
    archive.EndSection();
    return;
  }
  if (!archive.BeginSection(kMasterSection)) archive.RaiseReadError();
  archive.ReadString(m_name);
  archive.ReadString(m_prompt);
  archive.ReadDouble(m_scale);
  // NaN compares false with 0.0, so it takes the isfinite test to stop it.
  if (!std::isfinite(m_scale) || m_scale <= 0.0) archive.RaiseReadError();
  m_icon = ReadIcon(archive);
  // Dropped before the section is looked for, so a master stored without one ends up empty instead
  // of keeping its earlier content.
  m_content.reset();
  if (archive.BeginSection(kContentSection)) {
    int32_t kind = kNoContent;
    archive.ReadInt32(kind);
    if (kind != kNoContent) {
      KVDetachedObject object(CreateObjectByKind(kind, this).release());
      // Only a drawable can be a master's content; anything else is passed over.
      if (object != nullptr && object->AsPaint() != nullptr) {
        // Ownership passes to m_content only after the read has finished; an error midway leaves
        // the master without content, not with a half-read one.
        object->Serialize(archive);
        m_content.reset(object.release()->AsPaint());
      } else {
        archive.SkipToSectionEnd();
      }
    }
    archive.EndSection();
  }
  archive.EndSection();
}

void CKVLibrary::Serialize(CKVBinArch& archive) {
  const bool storing = archive.IsStoring();
  if (storing) {
    std::vector<CKVPaint*> contents;
    for (const auto& master : m_masters) {
      if (master->GetContent() != nullptr) contents.push_back(master->GetContent());
    }
    PrepareTablesForWrite(GetTableMask(), contents);
  }
  if (archive.BeginSection(kSectionDocumentInfo)) {
    WriteInfoTexts(archive);
    archive.EndSection();
  }
  GetResources().Serialize(archive, (GetTableMask() & kSaveUsedResources) != 0);

  if (storing) {
    archive.BeginSection(kLibraryItemListSection);
    archive.WriteInt32(GetMasterCount());
    for (const auto& master : m_masters) {
      archive.BeginSection(kLibraryItemSection);
      archive.WriteInt32(kMasterItemKind);
      master->Serialize(archive);
      archive.WriteInt32(master->GetId());
      archive.EndSection();
    }
    archive.EndSection();
  } else if (archive.BeginSection(kLibraryItemListSection)) {
    int32_t count = 0;
    archive.ReadInt32(count);
    if (count < 0) archive.RaiseReadError();
    // The constant is 64-bit, so the product can't overflow; 1000 items need at least 13000 bytes.
    // The present masters are cleared only once this check has passed.
    archive.CheckAvailable(count * kMinStoredLibraryItem);
    m_masters.clear();
    for (int32_t i = 0; i < count; ++i) {
      if (!archive.BeginSection(kLibraryItemSection)) archive.RaiseReadError();
      int32_t kind = kNoContent;
      archive.ReadInt32(kind);
      if (kind == kMasterItemKind) {
        auto master = std::make_unique<CKVMasterObject>();
        master->SetLibrary(this);
        master->Serialize(archive);
        int32_t id = 0;
        // Older archives leave id at 0, which leads to AllocateId below. With stored ids 7 and 7,
        // the first master keeps 7 if it can be reserved and the second gets a new id.
        if (archive.GetVersion() >= kStoredItemIdVersion) archive.ReadInt32(id);
        // A missing id, or one an item read before has, takes a new one.
        if (id <= 0 || FindMasterById(id) != nullptr || !GetIdManager().ReserveId(id)) {
          id = GetIdManager().AllocateId();
        }
        master->SetId(id);
        m_masters.push_back(std::move(master));
      }
      archive.EndSection();
    }
    archive.EndSection();
  }

  if (archive.BeginSection(kSectionStyles)) {
    GetStyles().Serialize(archive, (GetTableMask() & kSaveUsedStyles) != 0);
    archive.EndSection();
  }
  SerializeIndexTables(archive, GetTableMask());
}
