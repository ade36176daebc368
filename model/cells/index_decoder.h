// The tables that give stored numbers their meaning: the 256-entry colour palette, the fill
// patterns, the font faces and the hyperlink book. A master document owns one; an object set
// read from outside owns a packed one that keeps the source's face numbers.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "model/base/color/color.h"
#include "model/base/draw/arrow.h"
#include "model/cells/hyperlink.h"
#include "model/cells/index_remap.h"
#include "model/base/color/pattern_list.h"

class CKVBinArch;
class KVInstalledFont;
class KVInstalledFontList;

struct KVFaceEntry {
  uint8_t used = 0;
  const std::u16string* face = nullptr;  // pooled
  const KVInstalledFont* installed = nullptr;
};

// Flag 0, no face name, no font data.
void ClearIndexEntry(KVFaceEntry& entry);
// Interns the name in the face-name storage and points the entry at the pooled copy.
void SetInternedFaceName(KVFaceEntry& entry, const std::u16string& name);

// The face new text takes, installed or not (the font system then chooses its stand-in).
inline constexpr char16_t kDefaultFaceName[] = u"Arial";

// The entry every lookup outside a table answers; the application points it at its default face.
KVFaceEntry& DefaultFaceEntry();
// Points the default entry at the face and its installed font (none when it is not installed).
void SetDefaultFace(const std::u16string& face);

using KVFaceMap = std::map<int32_t, KVFaceEntry>;

// Bits of the save flags that ask for the marked entries only.
inline constexpr int32_t kSaveUsedFaces = 0x01;
inline constexpr int32_t kSaveUsedColors = 0x02;
inline constexpr int32_t kSaveUsedLinks = 0x04;
inline constexpr int32_t kSaveUsedStyles = 0x08;
inline constexpr int32_t kSaveUsedResources = 0x10;

class CIndexDecoder {
 public:
  CIndexDecoder();
  virtual ~CIndexDecoder();
  CIndexDecoder(const CIndexDecoder&) = delete;
  CIndexDecoder& operator=(const CIndexDecoder&) = delete;

  KVColorTable& GetColorTable() { return m_colors; }
  const KVColorTable& GetColorTable() const { return m_colors; }
  CKVPatternList& GetPatternList() { return m_patterns; }
  CKVHyperlinkBook& GetHyperlinkBook() { return m_links; }
  const CKVHyperlinkBook& GetHyperlinkBook() const { return m_links; }
  // The document's own arrowheads, line-end codes 62 and up.
  std::vector<CKVArrow>& GetArrowheads() { return m_arrowheads; }
  const std::vector<CKVArrow>& GetArrowheads() const { return m_arrowheads; }

  // ---- faces ----
  virtual const KVFaceEntry& GetFace(int32_t index) const;
  virtual const KVFaceEntry& GetInstalledFace(int32_t index) const;
  int32_t GetFaceCount() const { return static_cast<int32_t>(m_faces.size()); }
  // Appends one entry per installed font, in the list's order.
  void LoadFaceTable(const KVInstalledFontList& fonts);
  // The first entry of that name (exact), -1 for none.
  int32_t FindFace(const std::u16string& name) const;
  int32_t FindOrAddFace(const std::u16string& name);
  std::u16string GetFaceName(int32_t index) const;
  // Brings in the faces of a packed table; changed numbers go into the remap list.
  void RemapFaceIndexes(const KVFaceMap& source, KVIndexRemapList* remap);
  void ClearFaceUsage();
  // A stored object names the face: a table written used-only keeps it. Other indexes are ignored.
  void MarkFaceUsed(int32_t index);
  // Bit 0 faces, bit 1 colours, bit 2 hyperlinks: their used marks go to 0.
  void ClearUsage(int32_t flags);

  // ---- merging ----
  // Creates the remap list, or reuses the one there (keeping its hyperlink pairs).
  void BeginIndexRemap();
  void EndIndexRemap() { m_remap.reset(); }
  KVIndexRemapList* GetRemapList() { return m_remap.get(); }

  // The index tables: colours, a reserved word, the hyperlinks, the faces, the arrowheads.
  void Serialize(CKVBinArch& archive, int32_t saveFlags);

 protected:
  virtual void SerializeFaces(CKVBinArch& archive);
  void SerializeColors(CKVBinArch& archive, bool usedOnly);
  void SerializeArrowheads(CKVBinArch& archive);

  KVColorTable m_colors;
  CKVPatternList m_patterns;
  std::vector<KVFaceEntry> m_faces;
  std::vector<CKVArrow> m_arrowheads;
  CKVHyperlinkBook m_links;
  std::unique_ptr<KVIndexRemapList> m_remap;
};

// The tables of an object set: faces keep the numbers the source gave them.
class CPackedIndexDecoder : public CIndexDecoder {
 public:
  ~CPackedIndexDecoder() override;

  const KVFaceEntry& GetFace(int32_t index) const override;
  const KVFaceEntry& GetInstalledFace(int32_t index) const override { return GetFace(index); }
  // The entry under the index; an index already there keeps its entry.
  const KVFaceEntry& AddFace(int32_t index, const std::u16string& name);
  const KVFaceMap& GetFaceMap() const { return m_faceMap; }

 protected:
  void SerializeFaces(CKVBinArch& archive) override;

 private:
  KVFaceMap m_faceMap;
};
