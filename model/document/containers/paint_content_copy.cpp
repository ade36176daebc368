// Copying a paint across documents: the source goes through an object-set archive in memory, so
// its styles, palette colours, faces, hyperlinks and resources are brought into the receiving document's tables
// on the way.
#include <vector>

#include "model/document/containers/containers.h"
#include "model/document/document.h"
#include "model/cells/index_remap.h"
#include "model/document/containers/library.h"
#include "model/document/containers/object_set.h"
#include "model/document/palette_merge.h"
#include "model/drawables/paint/paint.h"
#include "model/text/text_block.h"
#include "model/text/text_rows.h"
#include "storage/bin_arch.h"

namespace {

// The tables of a paint that lies in no document: the set is written and read against them.
class KVLooseTables : public CKVMasterDoc {
 public:
  void Serialize(CKVBinArch&) override {}
};

}  // namespace

CKVMasterDoc* MasterDocOf(CKVPaint& paint) {
  if (CKVDocument* document = DocumentOf(paint.GetDocument())) return document;
  auto* master = dynamic_cast<CKVMasterObject*>(paint.GetParentOwner());
  return master != nullptr ? master->GetLibrary() : nullptr;
}

std::vector<uint8_t> StoreObjectSet(CKVMasterDoc& context, const std::vector<CKVPaint*>& paints) {
  CKVBinArch store;
  if (!store.ConstructOnMemory(nullptr, 0, kArchiveStore, &context)) return {};
  context.WriteObjectSet(store, paints);
  const uint8_t* block = nullptr;
  int64_t size = 0;
  std::vector<uint8_t> bytes;
  if (store.GetMemoryBuffer(&block, &size) && block != nullptr) bytes.assign(block, block + size);
  if (!store.Close()) bytes.clear();
  return bytes;
}

bool ReadStoredObjectSet(CKVMasterDoc& context, const std::vector<uint8_t>& bytes,
                         KVPackedObjectSet& set, CKVPaintOwner* owner, bool preCreated) {
  CKVBinArch load;
  if (!load.ConstructOnMemory(bytes.data(), static_cast<int64_t>(bytes.size()), kArchiveLoad,
                              &context)) {
    return false;
  }
  try {
    context.ReadObjectSet(load, set, owner, preCreated);
  } catch (const KVArchiveException&) {
    return false;
  }
  return true;
}

void CKVPaint::RemapHyperlinks(const KVIndexRemapList& remap) {
  if ((remap.flags & KVIndexRemapList::kLinkPairs) == 0) return;
  m_hyperlink.SetInt(KVIndexRemapList::Map(remap.linkPairs, m_hyperlink.GetInt()));
  if (!m_text) return;
  for (int32_t i = 0; i < m_text->GetCharacterRowCount(); ++i) {
    CKVCharacterRow* row = m_text->GetCharacterRow(i);
    if (row != nullptr) row->m_hyperlink.SetInt(KVIndexRemapList::Map(remap.linkPairs, row->GetHyperlink()));
  }
}

void CKVPaint::RemapStoredIndexes(const KVIndexRemapList& remap) {
  RemapHyperlinks(remap);
  if ((remap.flags & KVIndexRemapList::kFacePairs) == 0 || !m_text) return;
  for (int32_t i = 0; i < m_text->GetCharacterRowCount(); ++i) {
    CKVCharacterRow* row = m_text->GetCharacterRow(i);
    if (row != nullptr) row->SetFaceIndex(KVIndexRemapList::Map(remap.facePairs, row->GetFaceIndex()));
  }
}

void RemapPaintIndexesDeep(CKVPaint& paint, const KVIndexRemapList& remap) {
  paint.RemapStoredIndexes(remap);
  if (CKVGroup* group = paint.AsGroup()) {
    for (const auto& member : group->Children()) RemapPaintIndexesDeep(*member, remap);
  }
}

void MergeObjectSetTables(CKVMasterDoc& context, KVPackedObjectSet& set,
                          const std::vector<CKVPaint*>& paints) {
  CIndexDecoder& decoder = context.GetIndexDecoder();
  decoder.BeginIndexRemap();
  CKVStyleList& styles = context.GetStyles();
  const int32_t ownStyles = styles.GetCount();
  if (styles.MergeMissing(set.styles)) context.OnStylesChanged();
  std::vector<CKVStyle*> addedStyles;
  for (int32_t i = ownStyles; i < styles.GetCount(); ++i) addedStyles.push_back(styles.GetAt(i));
  MergePaletteColors(context, set.decoder.GetColorTable(), paints, addedStyles);
  context.ImportTablesFrom(set);
  context.MergeResourcesFrom(set.resources);
  if (const KVIndexRemapList* remap = decoder.GetRemapList(); remap != nullptr && remap->flags != 0) {
    for (CKVPaint* paint : paints) RemapPaintIndexesDeep(*paint, *remap);
    // The styles added came with the set's face numbers; those already here keep the receiver's.
    if ((remap->flags & KVIndexRemapList::kFacePairs) != 0) {
      for (CKVStyle* style : addedStyles) {
        CKVLongProp& font = style->character.m_font;
        font.SetLong(KVIndexRemapList::Map(remap->facePairs, font.GetLong()));
      }
    }
  }
  decoder.EndIndexRemap();
  context.RemapResources();
}

bool CKVPaint::CopyContentFrom(CKVPaint& source) {
  if (&source == this) return true;
  // What a paint of another kind stores cannot be read into this one.
  if (source.GetKindCode() != GetKindCode()) return false;
  KVLooseTables looseSource;
  KVLooseTables looseTarget;
  CKVMasterDoc* sourceTables = MasterDocOf(source);
  CKVMasterDoc* targetTables = MasterDocOf(*this);
  const std::vector<uint8_t> bytes =
      StoreObjectSet(sourceTables != nullptr ? *sourceTables : looseSource, {&source});
  if (bytes.empty()) return false;

  const int32_t id = m_id;
  const int32_t subId = m_subId;
  // The glue index forgets the old ends before the content they belong to goes.
  AnnounceGlueLinks(false);
  Clear(true);
  KVPackedObjectSet set;
  set.objects.emplace_back(this);
  CKVMasterDoc& receiving = targetTables != nullptr ? *targetTables : looseTarget;
  const bool read = ReadStoredObjectSet(receiving, bytes, set, nullptr, true);
  (void)set.objects[0].release();  // this paint stays with its owner
  m_id = id;
  m_subId = subId;
  if (read) MergeObjectSetTables(receiving, set, {this});
  AnnounceGlueLinks(true);
  return read;
}

std::unique_ptr<CKVPaint> CKVPaint::CloneForMaster(CKVPaintOwner& master) {
  KVLooseTables looseSource;
  KVLooseTables looseTarget;
  CKVMasterDoc* sourceTables = MasterDocOf(*this);
  const std::vector<uint8_t> bytes =
      StoreObjectSet(sourceTables != nullptr ? *sourceTables : looseSource, {this});
  if (bytes.empty()) return nullptr;

  // The drawables know the owner only by its interface; a master of a library is told by its class.
  auto* masterObject = dynamic_cast<CKVMasterObject*>(&master);
  CKVLibrary* library = masterObject != nullptr ? masterObject->GetLibrary() : nullptr;
  CKVMasterDoc& receiving = library != nullptr ? *library : static_cast<CKVMasterDoc&>(looseTarget);
  KVPackedObjectSet set;
  if (!ReadStoredObjectSet(receiving, bytes, set, &master, false) || set.objects.empty()) {
    return nullptr;
  }
  std::unique_ptr<CKVPaint> clone(set.objects[0].release()->AsPaint());
  MergeObjectSetTables(receiving, set, {clone.get()});
  return clone;
}
