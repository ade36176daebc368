/*
 * Keeps one process-wide sorted list of font faces and one table of character-set names, both
 * created at first use. Loading walks the source's reports, drops unusable ones and hands the rest
 * to the free functions, which forward to those two objects. Lookup and insertion share one binary
 * search, which is what keeps the list sorted and without duplicates. Freeing empties the list and
 * the table but leaves the pooled face names alive.
 */
#include "model/base/draw/installed_fonts.h"

#include <algorithm>
#include <set>

#include "model/base/draw/metric_faces.h"

const std::u16string* CFontFaceStorage::Intern(std::u16string_view face) {
  // A node-based set: the strings never move, so the pointers stay valid until exit.
  static auto* pool = new std::set<std::u16string, std::less<>>();
  // The transparent comparator lets the set search with the view itself; a string is built only on
  // a miss.
  auto found = pool->find(face);
  if (found == pool->end()) found = pool->emplace(face).first;
  return &*found;
}

KVInstalledFont::KVInstalledFont(const std::u16string* face, uint8_t typeBits, uint8_t charset)
    : m_face(face), m_typeBits(typeBits), m_charsets{charset} {}

void KVInstalledFont::AddCharset(uint8_t charset) {
  // The search gives both the duplicate test and the insertion point: adding 77 to {0, 128} puts
  // it before 128.
  auto at = std::lower_bound(m_charsets.begin(), m_charsets.end(), charset);
  if (at == m_charsets.end() || *at != charset) m_charsets.insert(at, charset);
}

size_t KVInstalledFontList::LowerBound(std::u16string_view face) const {
  size_t first = 0;
  size_t count = m_fonts.size();
  while (count > 0) {
    const size_t half = count / 2;
    if (std::u16string_view(m_fonts[first + half]->GetFace()) < face) {
      first += half + 1;
      count -= half + 1;
    } else {
      count = half;
    }
  }
  return first;
}

// The pointer stays valid while other faces are added, because an insertion moves only the owning
// pointers, but Free destroys the font behind it.
KVInstalledFont* KVInstalledFontList::Find(std::u16string_view face) const {
  const size_t at = LowerBound(face);
  if (at == m_fonts.size() || m_fonts[at]->GetFace() != face) return nullptr;
  return m_fonts[at].get();
}

void KVInstalledFontList::Add(std::u16string_view face, uint8_t typeBits, uint8_t charset) {
  const size_t at = LowerBound(face);
  if (at < m_fonts.size() && m_fonts[at]->GetFace() == face) {
    // A face reported again gains only the character set; the type bits of its first report stay.
    m_fonts[at]->AddCharset(charset);
    return;
  }
  m_fonts.insert(m_fonts.begin() + static_cast<std::ptrdiff_t>(at),
                 std::make_unique<KVInstalledFont>(CFontFaceStorage::Intern(face), typeBits,
                                                   charset));
}

void KVCharsetNameTable::SetOnce(int32_t code, std::u16string_view name) {
  // The mask keeps any code inside the table: 256 lands on entry 0 and -1 on entry 255.
  auto& entry = m_names[code & 0xFF];
  if (entry == nullptr) entry = std::make_unique<std::u16string>(name);
}

void KVCharsetNameTable::Free() {
  for (auto& name : m_names) name.reset();
}

KVInstalledFontList& InstalledFontList() {
  static KVInstalledFontList list;
  return list;
}

KVCharsetNameTable& CharsetNameTable() {
  static KVCharsetNameTable table;
  return table;
}

KVInstalledFont* FindInstalledFont(std::u16string_view face) {
  if (KVInstalledFont* found = InstalledFontList().Find(face)) return found;
  // The pictures draw a face without its own font in its metric-compatible family.
  const std::u16string substitute = MetricCompatibleFace(face);
  return substitute != face ? InstalledFontList().Find(substitute) : nullptr;
}

void AddInstalledFont(std::u16string_view face, uint8_t typeBits, uint8_t charset) {
  InstalledFontList().Add(face, typeBits, charset);
}

void FreeInstalledFonts() { InstalledFontList().Free(); }

const std::u16string* GetCharsetName(int32_t code) { return CharsetNameTable().Get(code); }

void SetCharsetNameOnce(int32_t code, std::u16string_view name) {
  CharsetNameTable().SetOnce(code, name);
}

void FreeCharsetNames() { CharsetNameTable().Free(); }

void LoadInstalledFonts(KVFontSource& source) {
  for (const KVEnumeratedFont& font : source.EnumerateFonts()) {
    const uint8_t typeBits = font.typeBits & (KVInstalledFont::kTrueType | KVInstalledFont::kDevice);
    // A skipped font does not name its character set either.
    if (typeBits == 0 || font.face.empty()) continue;
    AddInstalledFont(font.face, typeBits, font.charset);
    SetCharsetNameOnce(font.charset, font.scriptName);
  }
}
