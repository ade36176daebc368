/*
 * Holds named styles, each a bundle of formatting cells in groups that flags switch on, and the
 * ordered list that owns them. One table ties the style property ids to groups and cells, and the
 * lookups, the ownership test and the search for references all go through it. A cell may refer to
 * another style by name through a formula, so styles can depend on one another; the list can
 * detect and break cycles among them, and does so after loading. The list also keeps the index of
 * a current style, -1 for none, and adjusts it as styles are inserted or removed.
 */
#include "model/document/containers/style.h"

#include <algorithm>
#include <iterator>
#include <set>

#include "model/cells/formulas/formula.h"
#include "model/cells/formulas/formula_value.h"
#include "model/cells/index_remap.h"
#include "storage/bin_arch.h"

namespace {

constexpr uint8_t kStyleSection = 118;
// A stored style: its section header, an empty name and the flags byte at least.
constexpr int64_t kMinStoredStyle = 5 + 4 + 1;

// The walks over a whole style go through this list. A group left out here would have its cells
// missed by the ownership test and its references missed by the cycle search.
constexpr int32_t kAllStyleGroups[] = {CKVStyle::kLine,      CKVStyle::kLineEnds,
                                       CKVStyle::kFill,      CKVStyle::kShadow,
                                       CKVStyle::kCharacter, CKVStyle::kParagraph,
                                       CKVStyle::kTextBlock};

// The style name of a compiled style reference: its first token pushes the name.
const std::u16string* StyleReferenceName(const CKVProperty& cell) {
  const KVFormula* formula = cell.GetFormula();
  if (formula == nullptr || !formula->IsStyleReference()) return nullptr;
  // Taking the first token relies on the style reference check above. The text returned belongs to
  // the formula, so it must not be used once that formula is cleared.
  const KVFormulaValue* value = formula->Tokens()[0].GetValue();
  return value != nullptr ? value->GetText() : nullptr;
}

bool IsStyleNameSpace(char16_t c) { return c == u' ' || c == u'\t'; }

}  // namespace

// Accepts an optional lead of spaces and equals signs, the prefix in either case, any run of
// letters, and one quoted name in brackets: _styled_X("Body") gives Body. The name is set before
// the closing bracket is checked, so it counts only when the result is true; _STYLED_X("Body")+1
// fails with Body already in it.
bool ParseStyleReferenceText(const std::u16string& text, std::u16string& styleName) {
  static constexpr std::u16string_view kPrefix = u"_STYLED_";
  size_t at = 0;
  while (at < text.size() && (IsStyleNameSpace(text[at]) || text[at] == u'=')) ++at;
  // Since `at` never passes the end, the subtraction cannot wrap, and the loop below can index
  // without a check of its own.
  if (text.size() - at < kPrefix.size()) return false;
  for (size_t i = 0; i < kPrefix.size(); ++i) {
    char16_t c = text[at + i];
    // Only the ASCII letters are folded, to match the upper-case prefix; the underscores compare
    // as they are.
    if (c >= u'a' && c <= u'z') c = static_cast<char16_t>(c - u'a' + u'A');
    if (c != kPrefix[i]) return false;
  }
  at += kPrefix.size();
  while (at < text.size() && ((text[at] >= u'A' && text[at] <= u'Z') ||
                              (text[at] >= u'a' && text[at] <= u'z'))) {
    ++at;
  }
  while (at < text.size() && IsStyleNameSpace(text[at])) ++at;
  if (at >= text.size() || text[at] != u'(') return false;
  ++at;
  while (at < text.size() && IsStyleNameSpace(text[at])) ++at;
  if (at >= text.size() || text[at] != u'"') return false;
  // The name ends at the next quote, with no escape for a quote inside it, and may be empty. In
  // _STYLED_X("Body") the quotes are at 10 and 15, so four characters are taken from 11.
  const size_t close = text.find(u'"', at + 1);
  if (close == std::u16string::npos) return false;
  styleName = text.substr(at + 1, close - at - 1);
  at = close + 1;
  while (at < text.size() && IsStyleNameSpace(text[at])) ++at;
  if (at >= text.size() || text[at] != u')') return false;
  ++at;
  while (at < text.size() && IsStyleNameSpace(text[at])) ++at;
  // Anything but blanks after the bracket makes the text a larger expression, not a plain
  // reference.
  return at == text.size();
}

void CKVStyle::Assign(const CKVStyle& other) {
  if (&other == this) return;
  m_name = other.m_name;
  m_flags = other.m_flags;
  line.Assign(other.line);
  lineBegin.Assign(other.lineBegin);
  lineEnd.Assign(other.lineEnd);
  lineEndsSize.Assign(other.lineEndsSize);
  fill.Assign(other.fill);
  shadow.Assign(other.shadow);
  CopyFormatCells(character, other.character);
  paragraph.Assign(other.paragraph);
  textBlock.Assign(other.textBlock);
}

// The copy keeps the name, so putting it into the list that holds the source gives two styles of
// one name.
std::unique_ptr<CKVStyle> CKVStyle::Clone() const {
  auto copy = std::make_unique<CKVStyle>();
  copy->Assign(*this);
  return copy;
}

namespace {

// One row per style property id 210-248: the group whose flag enables it and the cell it names.
// The group lookups and the group cell lists both read this table, so they cannot disagree.
struct KVStyleIdEntry {
  int32_t group;
  CKVProperty* (*cell)(CKVStyle&);
};

#define KV_STYLE_CELL(group, member) \
  KVStyleIdEntry { group, [](CKVStyle& s) -> CKVProperty* { return &s.member; } }

// The position of a row is its id less the first id, so the rows must stay in id order: 243 is row
// 33, line.alpha. New ids go at the end even when their group stands further up.
const KVStyleIdEntry kStyleIdTable[] = {
    KV_STYLE_CELL(CKVStyle::kLine, line.pattern),                   // 210
    KV_STYLE_CELL(CKVStyle::kLine, line.weight),                    // 211
    KV_STYLE_CELL(CKVStyle::kLine, line.color),                     // 212
    KV_STYLE_CELL(CKVStyle::kLineEnds, lineBegin),                  // 213
    KV_STYLE_CELL(CKVStyle::kLineEnds, lineEnd),                    // 214
    KV_STYLE_CELL(CKVStyle::kLineEnds, lineEndsSize),               // 215
    KV_STYLE_CELL(CKVStyle::kFill, fill.pattern),                   // 216
    KV_STYLE_CELL(CKVStyle::kFill, fill.patternColor),              // 217
    KV_STYLE_CELL(CKVStyle::kFill, fill.color),                     // 218
    KV_STYLE_CELL(CKVStyle::kShadow, shadow.pattern),               // 219
    KV_STYLE_CELL(CKVStyle::kShadow, shadow.patternColor),          // 220
    KV_STYLE_CELL(CKVStyle::kShadow, shadow.color),                 // 221
    KV_STYLE_CELL(CKVStyle::kCharacter, character.m_font),          // 222
    KV_STYLE_CELL(CKVStyle::kCharacter, character.m_size),          // 223
    KV_STYLE_CELL(CKVStyle::kCharacter, character.m_color),         // 224
    KV_STYLE_CELL(CKVStyle::kCharacter, character.m_style),         // 225
    KV_STYLE_CELL(CKVStyle::kCharacter, character.m_pos),           // 226
    KV_STYLE_CELL(CKVStyle::kCharacter, character.m_language),      // 227
    KV_STYLE_CELL(CKVStyle::kCharacter, character.m_spacing),       // 228
    KV_STYLE_CELL(CKVStyle::kParagraph, paragraph.m_firstIndent),   // 229
    KV_STYLE_CELL(CKVStyle::kParagraph, paragraph.m_leftIndent),    // 230
    KV_STYLE_CELL(CKVStyle::kParagraph, paragraph.m_rightIndent),   // 231
    KV_STYLE_CELL(CKVStyle::kParagraph, paragraph.m_hAlign),        // 232
    KV_STYLE_CELL(CKVStyle::kParagraph, paragraph.m_spaceBefore),   // 233
    KV_STYLE_CELL(CKVStyle::kParagraph, paragraph.m_spaceAfter),    // 234
    KV_STYLE_CELL(CKVStyle::kParagraph, paragraph.m_lineSpacing),   // 235
    KV_STYLE_CELL(CKVStyle::kTextBlock, textBlock.m_verticalAlign), // 236
    KV_STYLE_CELL(CKVStyle::kTextBlock, textBlock.m_topMargin),     // 237
    KV_STYLE_CELL(CKVStyle::kTextBlock, textBlock.m_bottomMargin),  // 238
    KV_STYLE_CELL(CKVStyle::kTextBlock, textBlock.m_leftMargin),    // 239
    KV_STYLE_CELL(CKVStyle::kTextBlock, textBlock.m_rightMargin),   // 240
    KV_STYLE_CELL(CKVStyle::kTextBlock, textBlock.m_background),    // 241
    KV_STYLE_CELL(CKVStyle::kTextBlock, textBlock.m_defTabStop),    // 242
    KV_STYLE_CELL(CKVStyle::kLine, line.alpha),                     // 243
    KV_STYLE_CELL(CKVStyle::kFill, fill.patternAlpha),              // 244
    KV_STYLE_CELL(CKVStyle::kFill, fill.alpha),                     // 245
    KV_STYLE_CELL(CKVStyle::kShadow, shadow.patternAlpha),          // 246
    KV_STYLE_CELL(CKVStyle::kShadow, shadow.alpha),                 // 247
    KV_STYLE_CELL(CKVStyle::kCharacter, character.m_alpha),         // 248
};

#undef KV_STYLE_CELL

// Checks the number of rows only, 39 for 210 to 248. Two rows swapped would still compile and
// exchange their cells.
static_assert(std::size(kStyleIdTable) == kPropStyleLast - kPropStyleFirst + 1);

const KVStyleIdEntry* StyleIdEntry(KVPropertyId id) {
  if (id < kPropStyleFirst || id > kPropStyleLast) return nullptr;
  return &kStyleIdTable[id - kPropStyleFirst];
}

}  // namespace

int32_t CKVStyle::GroupOfId(KVPropertyId id) {
  const KVStyleIdEntry* entry = StyleIdEntry(id);
  return entry != nullptr ? entry->group : 0;
}

// Gives the cell whether or not its group is switched on; GetStyleCell is the lookup that respects
// the flags.
CKVProperty* CKVStyle::GetCellById(KVPropertyId id) {
  const KVStyleIdEntry* entry = StyleIdEntry(id);
  return entry != nullptr ? entry->cell(*this) : nullptr;
}

CKVProperty* CKVStyle::GetStyleCell(KVPropertyId id) {
  const int32_t group = GroupOfId(id);
  return group != 0 && HasGroup(group) ? GetCellById(id) : nullptr;
}

// Groups are compared for equality, so pass one group, not a combination of flags. kLine gives
// 210, 211, 212 and 243. The pointers lead into this style and last no longer than it does; the
// group's flag is not consulted.
std::vector<std::pair<KVPropertyId, CKVProperty*>> CKVStyle::GetGroupCells(int32_t group) {
  std::vector<std::pair<KVPropertyId, CKVProperty*>> cells;
  for (KVPropertyId id = kPropStyleFirst; id <= kPropStyleLast; ++id) {
    const KVStyleIdEntry& entry = kStyleIdTable[id - kPropStyleFirst];
    if (entry.group == group) cells.emplace_back(id, entry.cell(*this));
  }
  // The text background's transparency is a style cell that no style id names.
  if (group == kTextBlock) cells.emplace_back(static_cast<KVPropertyId>(0), &textBlock.m_backgroundAlpha);
  return cells;
}

std::vector<std::pair<KVPropertyId, const CKVProperty*>> CKVStyle::GetGroupCells(
    int32_t group) const {
  std::vector<std::pair<KVPropertyId, const CKVProperty*>> cells;
  // The cast selects the other overload; called on the const object, this method would call itself
  // without end. The cells are only handed on as const.
  for (const auto& [id, cell] : const_cast<CKVStyle*>(this)->GetGroupCells(group)) {
    cells.emplace_back(id, cell);
  }
  return cells;
}

void CKVStyle::Serialize(CKVBinArch& archive) {
  if (!archive.BeginSection(kStyleSection)) return;
  if (archive.IsStoring()) {
    archive.WriteString(m_name);
    // The flags are stored in one byte, so a flag above 0x80 would not survive saving.
    archive.WriteUInt8(static_cast<uint8_t>(m_flags));
  } else {
    archive.ReadString(m_name);
    uint8_t flags = 0;
    archive.ReadUInt8(flags);
    m_flags = flags;
  }
  // This order is the stored format for both directions, and it differs from the order in Assign.
  // Moving a line here would misread styles already stored.
  line.Serialize(archive);
  fill.Serialize(archive);
  shadow.Serialize(archive);
  lineBegin.Serialize(archive);
  lineEnd.Serialize(archive);
  lineEndsSize.Serialize(archive);
  character.Serialize(archive);
  paragraph.Serialize(archive);
  textBlock.Serialize(archive);
  archive.EndSection();
}

// Compares addresses, not values: an equal cell of another style is not owned. Groups that are
// switched off count too.
bool CKVStyle::OwnsCell(const CKVProperty* cell) {
  for (int32_t group : kAllStyleGroups) {
    for (const auto& entry : GetGroupCells(group)) {
      if (entry.second == cell) return true;
    }
  }
  return false;
}

std::vector<std::u16string> CKVStyle::GetBaseStyleNames() {
  std::vector<std::u16string> names;
  for (int32_t group : kAllStyleGroups) {
    for (const auto& entry : GetGroupCells(group)) {
      const std::u16string* name = StyleReferenceName(*entry.second);
      // A base named by several cells is listed once, in order of first appearance. The names are
      // copies, so they outlast the formulas they came from.
      if (name != nullptr && std::find(names.begin(), names.end(), *name) == names.end()) {
        names.push_back(*name);
      }
    }
  }
  return names;
}

int32_t CKVStyle::ReleaseStyleReferences(const std::u16string& baseName) {
  int32_t released = 0;
  for (int32_t group : kAllStyleGroups) {
    for (const auto& entry : GetGroupCells(group)) {
      const std::u16string* name = StyleReferenceName(*entry.second);
      if (name == nullptr || *name != baseName) continue;
      // The cast is unchecked and relies on a cell with a style reference being a CKVLinkProperty.
      // `name` points into the formula and is dead after this call. References to other styles and
      // other formulas stay.
      static_cast<CKVLinkProperty*>(entry.second)->ClearFormula();
      ++released;
    }
  }
  return released;
}

CKVStyleList::CKVStyleList() = default;
CKVStyleList::~CKVStyleList() = default;

// Searches from the end, while FindByName searches from the start: with the names A, B, A this
// answers 2, but FindByName gives the first A.
int32_t CKVStyleList::IndexOfName(const std::u16string& name) const {
  for (int32_t i = GetCount(); i-- > 0;) {
    if (m_styles[static_cast<size_t>(i)]->GetName() == name) return i;
  }
  return -1;
}

CKVStyle* CKVStyleList::FindByName(const std::u16string& name) const {
  for (const auto& style : m_styles) {
    if (style->GetName() == name) return style.get();
  }
  return nullptr;
}

CKVStyle* CKVStyleList::GetAt(int32_t index) const {
  if (index < 0 || index >= GetCount()) return nullptr;
  return m_styles[static_cast<size_t>(index)].get();
}

void CKVStyleList::Append(std::unique_ptr<CKVStyle> style) {
  if (style != nullptr) m_styles.push_back(std::move(style));
}

void CKVStyleList::InsertAt(int32_t index, std::unique_ptr<CKVStyle> style) {
  if (style == nullptr) return;
  // The count itself is allowed and appends.
  index = std::clamp(index, 0, GetCount());
  m_styles.insert(m_styles.begin() + index, std::move(style));
  // Keeps the same style current: with 2 current, inserting at 1 or 2 makes it 3, inserting at 3
  // leaves it. The value -1 is below any clamped index and stays.
  if (m_current >= index) ++m_current;
}

std::unique_ptr<CKVStyle> CKVStyleList::RemoveAt(int32_t index) {
  if (index < 0 || index >= GetCount()) return nullptr;
  // Moved out first, so that the erase destroys an empty pointer and the caller receives the
  // style.
  std::unique_ptr<CKVStyle> style = std::move(m_styles[static_cast<size_t>(index)]);
  m_styles.erase(m_styles.begin() + index);
  // Removing the current style leaves none current; removing one before it moves the index down,
  // so 3 becomes 2 when 1 is removed.
  if (m_current == index) {
    m_current = -1;
  } else if (m_current > index) {
    --m_current;
  }
  return style;
}

void CKVStyleList::Clear() {
  m_styles.clear();
  m_current = -1;
}

// A style already here wins over one of the same name. New ones must go to the end, because
// MergeObjectSetTables takes everything past the old count as added.
bool CKVStyleList::MergeMissing(const CKVStyleList& other) {
  bool added = false;
  for (const auto& style : other.m_styles) {
    // The list being searched grows during the loop, so of two styles with one name in the other
    // list only the first is taken.
    if (IndexOfName(style->GetName()) != -1) continue;
    Append(style->Clone());
    added = true;
  }
  return added;
}

void CKVStyleList::ClearUsedFlags() {
  for (const auto& style : m_styles) style->SetUsed(false);
}

int32_t CKVStyleList::CountUsed() const {
  return static_cast<int32_t>(std::count_if(m_styles.begin(), m_styles.end(),
                                            [](const auto& style) { return style->IsUsed(); }));
}

// Run this once per remap: with pairs 3 to 5 and 5 to 7, a second run would carry 3 on to 7.
void CKVStyleList::RemapFaces(const KVIndexRemapList& remap) {
  if ((remap.flags & KVIndexRemapList::kFacePairs) == 0) return;
  for (const auto& style : m_styles) {
    CKVLongProp& font = style->character.m_font;
    font.SetLong(KVIndexRemapList::Map(remap.facePairs, font.GetLong()));
  }
}

CKVStyle* CKVStyleList::FindStyleOfCell(const CKVProperty* cell) const {
  for (const auto& style : m_styles) {
    if (style->OwnsCell(cell)) return style.get();
  }
  return nullptr;
}

// Tells whether following references from the base leads back to the style. If A refers to B and B
// to A, asking for A with base B visits B, then meets A and answers true. A style naming itself as
// base is found at once, and a name without a style is a dead end.
bool CKVStyleList::WouldFormCycle(const CKVStyle& style, const std::u16string& baseName) const {
  // Walks the styles reachable from the base; each name is visited once, so the walk ends.
  std::set<std::u16string> visited;
  std::vector<std::u16string> pending{baseName};
  while (!pending.empty()) {
    const std::u16string name = std::move(pending.back());
    pending.pop_back();
    if (name == style.GetName()) return true;
    if (!visited.insert(name).second) continue;
    // No stop at the first match: names may repeat in the list, and the bases of each namesake are
    // followed.
    for (const auto& candidate : m_styles) {
      if (candidate->GetName() != name) continue;
      for (std::u16string& next : candidate->GetBaseStyleNames()) pending.push_back(std::move(next));
    }
  }
  return false;
}

// Clears only the references that close a cycle and returns the number of cells cleared. With A
// and B referring to each other and A first, A loses its references to B; B then no longer leads
// back to itself and keeps its own.
int32_t CKVStyleList::BreakStyleCycles() {
  int32_t broken = 0;
  for (const auto& style : m_styles) {
    for (const std::u16string& base : style->GetBaseStyleNames()) {
      if (WouldFormCycle(*style, base)) broken += style->ReleaseStyleReferences(base);
    }
  }
  return broken;
}

void CKVStyleList::Serialize(CKVBinArch& archive, bool usedOnly) {
  if (archive.IsStoring()) {
    // The count must equal the number of styles written below, so both use the same used flags,
    // which have to be set before this call.
    archive.WriteInt32(usedOnly ? CountUsed() : GetCount());
    for (const auto& style : m_styles) {
      if (!usedOnly || style->IsUsed()) style->Serialize(archive);
    }
    archive.WriteInt32(m_current);
    return;
  }
  int32_t count = 0;
  archive.ReadInt32(count);
  if (count < 0) archive.RaiseReadError();
  // The product is formed in 64 bits, so a huge count cannot overflow it; 1000 styles ask for at
  // least 10000 bytes.
  archive.CheckAvailable(count * kMinStoredStyle);
  for (int32_t i = 0; i < count; ++i) {
    auto style = std::make_unique<CKVStyle>();
    style->Serialize(archive);
    Append(std::move(style));
  }
  int32_t current = -1;
  archive.ReadInt32(current);
  // An index that names no style reads as none.
  m_current = current >= 0 && current < GetCount() ? current : -1;
  // Has to wait until the last style is in, since a reference may name a style stored after its
  // own.
  BreakStyleCycles();
}
