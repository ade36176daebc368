/*
 * Holds the tables that numbers in stored objects point into and moves them to and from an
 * archive. Storing and reading share one fixed order: colours, a reserved word, hyperlinks, faces,
 * arrowheads. Faces are the step a subclass replaces. The base table merges the faces it reads by
 * name, so numbers may change and the changes go to the remap list if BeginIndexRemap made one
 * beforehand; the packed table keeps the numbers as read. Lookups that miss answer one default
 * entry shared by all tables.
 */
#include "model/cells/index_decoder.h"

#include "model/base/draw/installed_fonts.h"
#include "storage/bin_arch.h"

namespace {

constexpr int64_t kMinStoredArrowhead = 5;  // an empty section
constexpr int32_t kPaletteSize = 256;
// Palette indexes run from 0 to 255, so -1 cannot be mistaken for one.
constexpr int16_t kEndOfColors = -1;
constexpr int32_t kEndOfFaces = -1;

// Reads (index, face name) pairs up to the end mark, handing each to `take`.
template <class Take>
void ReadFacePairs(CKVBinArch& archive, Take take) {
  for (;;) {
    archive.CheckAvailable(4);
    // Preset to the end mark, so a read that leaves the index untouched ends the loop.
    int32_t index = kEndOfFaces;
    archive.ReadInt32(index);
    if (index == kEndOfFaces) return;
    std::u16string name;
    archive.ReadString(name);
    take(index, name);
  }
}

}  // namespace

void ClearIndexEntry(KVFaceEntry& entry) { entry = KVFaceEntry{}; }

void SetInternedFaceName(KVFaceEntry& entry, const std::u16string& name) {
  entry.face = CFontFaceStorage::Intern(name);
}

KVFaceEntry& DefaultFaceEntry() {
  // One entry for the whole process. Callers hold references to it, so SetDefaultFace changes it
  // in place and they see the new face.
  static KVFaceEntry entry{0, CFontFaceStorage::Intern(u""), nullptr};
  return entry;
}

void SetDefaultFace(const std::u16string& face) {
  KVFaceEntry& entry = DefaultFaceEntry();
  entry.face = CFontFaceStorage::Intern(face);
  entry.installed = FindInstalledFont(face);
  entry.used = 0;
}

CIndexDecoder::CIndexDecoder() = default;
CIndexDecoder::~CIndexDecoder() = default;

// The reference points into m_faces, so adding a face may invalidate it; keep the index instead.
const KVFaceEntry& CIndexDecoder::GetFace(int32_t index) const {
  if (index < 0 || index >= GetFaceCount()) return DefaultFaceEntry();
  return m_faces[static_cast<size_t>(index)];
}

const KVFaceEntry& CIndexDecoder::GetInstalledFace(int32_t index) const {
  const KVFaceEntry& entry = GetFace(index);
  return entry.installed != nullptr ? entry : DefaultFaceEntry();
}

void CIndexDecoder::LoadFaceTable(const KVInstalledFontList& fonts) {
  m_faces.reserve(m_faces.size() + static_cast<size_t>(fonts.GetCount()));
  for (int32_t i = 0; i < fonts.GetCount(); ++i) {
    const KVInstalledFont& font = fonts.GetAt(i);
    // The entry points at the font inside the list, so the list must outlive this table and keep
    // its fonts in place. Names already in the table are not looked for.
    m_faces.push_back({0, font.GetPooledFace(), &font});
  }
}

int32_t CIndexDecoder::FindFace(const std::u16string& name) const {
  for (size_t i = 0; i < m_faces.size(); ++i) {
    // Every entry needs a face pointer by now; one emptied by ClearIndexEntry would be
    // dereferenced as null.
    if (*m_faces[i].face == name) return static_cast<int32_t>(i);
  }
  return -1;
}

int32_t CIndexDecoder::FindOrAddFace(const std::u16string& name) {
  if (int32_t found = FindFace(name); found >= 0) return found;
  // A face of a document or of the settings may still be drawn by an installed family.
  m_faces.push_back({0, CFontFaceStorage::Intern(name), FindInstalledFont(name)});
  return GetFaceCount() - 1;
}

std::u16string CIndexDecoder::GetFaceName(int32_t index) const {
  if (index < 0 || index >= GetFaceCount()) return {};
  return *m_faces[static_cast<size_t>(index)].face;
}

void CIndexDecoder::RemapFaceIndexes(const KVFaceMap& source, KVIndexRemapList* remap) {
  for (const auto& [stored, entry] : source) {
    // Faces are matched by name, not number: stored face 3 named "Arial" that sits at 0 here gives
    // the pair (3, 0). Without a remap list the faces are still added, but the change of number is
    // not recorded.
    const int32_t index = FindOrAddFace(*entry.face);
    if (index != stored && remap != nullptr) {
      remap->flags |= KVIndexRemapList::kFacePairs;
      remap->facePairs.emplace_back(stored, index);
    }
  }
}

void CIndexDecoder::ClearFaceUsage() {
  for (KVFaceEntry& entry : m_faces) entry.used = 0;
  DefaultFaceEntry().used = 0;
}

void CIndexDecoder::MarkFaceUsed(int32_t index) {
  if (index >= 0 && index < GetFaceCount()) m_faces[static_cast<size_t>(index)].used = 1;
}

// The bits match kSaveUsedFaces, kSaveUsedColors and kSaveUsedLinks: 0x05 clears faces and
// hyperlinks and leaves the colours marked.
void CIndexDecoder::ClearUsage(int32_t flags) {
  if (flags & 0x01) ClearFaceUsage();
  if (flags & 0x02) {
    for (KV_COLOR_STORAGE& entry : m_colors) entry.usage = 0;
  }
  if (flags & 0x04) m_links.ClearUsedFlags();
}

void CIndexDecoder::BeginIndexRemap() {
  if (m_remap == nullptr) {
    m_remap = std::make_unique<KVIndexRemapList>();
    return;
  }
  m_remap->flags = 0;
  m_remap->facePairs.clear();
}

void CIndexDecoder::Serialize(CKVBinArch& archive, int32_t saveFlags) {
  SerializeColors(archive, (saveFlags & kSaveUsedColors) != 0);
  // Patterns are never stored: a reader takes the built-in ones.
  int16_t reserved = 0;
  if (archive.IsStoring()) {
    archive.WriteInt16(reserved);
  } else {
    m_patterns.patterns.clear();
    m_patterns.InitBuiltIn();
    archive.ReadInt16(reserved);
  }
  m_links.Serialize(archive, (saveFlags & kSaveUsedLinks) != 0);
  SerializeFaces(archive);
  SerializeArrowheads(archive);
}

void CIndexDecoder::SerializeColors(CKVBinArch& archive, bool usedOnly) {
  if (archive.IsStoring()) {
    // This byte tells the reader which form follows: 0 for a count and the colours in order,
    // otherwise index and colour pairs up to the end mark.
    archive.WriteBool(usedOnly);
    if (!usedOnly) {
      archive.WriteInt32(kPaletteSize);
      for (KV_COLOR_STORAGE& entry : m_colors) entry.color.Serialize(archive);
      return;
    }
    for (int16_t i = 0; i < kPaletteSize; ++i) {
      if (m_colors[static_cast<size_t>(i)].usage != 1) continue;
      archive.WriteInt16(i);
      m_colors[static_cast<size_t>(i)].color.Serialize(archive);
    }
    archive.WriteInt16(kEndOfColors);
    return;
  }
  uint8_t pairs = 0;
  archive.ReadUInt8(pairs);
  if (pairs == 0) {
    int32_t count = 0;
    archive.ReadInt32(count);
    if (count < 0 || count > kPaletteSize) archive.RaiseReadError();
    // A shorter palette replaces only the front: a count of 16 sets entries 0 to 15 and leaves the
    // others as they were.
    for (int32_t i = 0; i < count; ++i) m_colors[static_cast<size_t>(i)].color.Serialize(archive);
    return;
  }
  for (;;) {
    archive.CheckAvailable(2);
    int16_t index = kEndOfColors;
    archive.ReadInt16(index);
    if (index == kEndOfColors) return;
    // An index outside the palette lands on entry 0.
    const size_t at = index >= 0 && index < kPaletteSize ? static_cast<size_t>(index) : 0;
    // The colour is read even when its index is out of range. Skipping it would leave the archive
    // at the colour where the next index is expected.
    m_colors[at].color.Serialize(archive);
  }
}

void CIndexDecoder::SerializeFaces(CKVBinArch& archive) {
  if (archive.IsStoring()) {
    for (size_t i = 0; i < m_faces.size(); ++i) {
      // Only marked faces are written, under their own positions: with 1 and 4 marked the output
      // is 1, name, 4, name, -1. Every face a stored object names must therefore be marked before
      // this runs.
      if (m_faces[i].used != 1) continue;
      archive.WriteInt32(static_cast<int32_t>(i));
      archive.WriteString(*m_faces[i].face);
    }
    archive.WriteInt32(kEndOfFaces);
    return;
  }
  KVFaceMap stored;
  ReadFacePairs(archive, [&](int32_t index, const std::u16string& name) {
    // A repeated index keeps its first name. The installed font is left null because
    // RemapFaceIndexes uses the name alone and FindOrAddFace looks the font up.
    stored.emplace(index, KVFaceEntry{0, CFontFaceStorage::Intern(name), nullptr});
  });
  RemapFaceIndexes(stored, m_remap.get());
}

void CIndexDecoder::SerializeArrowheads(CKVBinArch& archive) {
  int32_t count = static_cast<int32_t>(m_arrowheads.size());
  if (archive.IsStoring()) {
    archive.WriteInt32(count);
  } else {
    archive.ReadInt32(count);
    if (count < 0) archive.RaiseReadError();
    archive.CheckAvailable(count * kMinStoredArrowhead);
    // Replaces the old arrowheads with blank ones, which the loop below then fills; when storing,
    // the same loop writes them.
    m_arrowheads.assign(static_cast<size_t>(count), CKVArrow{});
  }
  for (CKVArrow& head : m_arrowheads) head.Serialize(archive);
}

CPackedIndexDecoder::~CPackedIndexDecoder() { m_faceMap.clear(); }

// Looks in the map, not in m_faces. The members that are not virtual, such as FindFace and
// GetFaceName, still work on m_faces.
const KVFaceEntry& CPackedIndexDecoder::GetFace(int32_t index) const {
  auto found = m_faceMap.find(index);
  return found != m_faceMap.end() ? found->second : DefaultFaceEntry();
}

const KVFaceEntry& CPackedIndexDecoder::AddFace(int32_t index, const std::u16string& name) {
  // The reference stays good while more faces are added, since map entries do not move; reading
  // the table again clears it.
  return m_faceMap.try_emplace(index, KVFaceEntry{0, CFontFaceStorage::Intern(name), nullptr})
      .first->second;
}

void CPackedIndexDecoder::SerializeFaces(CKVBinArch& archive) {
  if (archive.IsStoring()) {
    // Writes every face whatever its used mark, under the source's number: a face kept under 7 is
    // stored as 7 and read back as 7.
    for (const auto& [index, entry] : m_faceMap) {
      archive.WriteInt32(index);
      archive.WriteString(*entry.face);
    }
    archive.WriteInt32(kEndOfFaces);
    return;
  }
  m_faceMap.clear();
  ReadFacePairs(archive, [&](int32_t index, const std::u16string& name) { AddFace(index, name); });
}
