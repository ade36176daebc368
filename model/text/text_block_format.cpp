/*
 * Keeps a text block's format as cells plus a vector of owned tab stops, and copies, stores, looks
 * up and styles them. Serialize wraps SerializeCells in a section and passes no owner; a caller
 * that has an owner uses SerializeCells directly. The slots of m_tabs are dereferenced without a
 * null check, so code that lengthens the vector has to fill the new slots at once. Lookup by cell
 * id counts tab stops from 0, while GetTabStop and RemoveTabStop count from 1.
 */
#include "model/text/text_block_format.h"

#include <initializer_list>

#include "model/cells/cell_sections.h"
#include "model/cells/paint_cell_storage.h"
#include "model/cells/property_ids.h"
#include "model/cells/objects/si_owner.h"
#include "model/cells/style_formulas.h"

CKVTextBlockFormat::CKVTextBlockFormat() {
  m_defTabStop.SetValue(kDefaultTabStep);
  m_background.SetValue(KV_COLOR(KV_COLOR::kNone));
}

void CKVTextBlockFormat::Assign(const CKVTextBlockFormat& source) {
  m_verticalAlign.Assign(source.m_verticalAlign);
  m_leftMargin.Assign(source.m_leftMargin);
  m_rightMargin.Assign(source.m_rightMargin);
  m_topMargin.Assign(source.m_topMargin);
  m_bottomMargin.Assign(source.m_bottomMargin);
  m_background.Assign(source.m_background);
  m_backgroundAlpha.Assign(source.m_backgroundAlpha);
  m_defTabStop.Assign(source.m_defTabStop);
  m_tabs.resize(source.m_tabs.size());
  for (size_t i = 0; i < m_tabs.size(); ++i) {
    // Growing the vector leaves null slots: going from 2 stops to 5, slots 2 to 4 need new
    // objects, while stops 0 and 1 keep theirs and only take new contents.
    if (!m_tabs[i]) m_tabs[i] = std::make_unique<CKVTabStop>();
    m_tabs[i]->Assign(*source.m_tabs[i]);
  }
}

CKVProperty* CKVTextBlockFormat::GetCellById(int32_t id, int32_t index) {
  switch (id) {
    case kPropVerticalAlign: return &m_verticalAlign;
    case kPropTopMargin: return &m_topMargin;
    case kPropBottomMargin: return &m_bottomMargin;
    case kPropLeftMargin: return &m_leftMargin;
    case kPropRightMargin: return &m_rightMargin;
    case kPropTextBkgnd: return &m_background;
    case kPropTextBkgndAlpha: return &m_backgroundAlpha;
    case kPropDefTabStop: return &m_defTabStop;
    case kPropTabAlign:
    case kPropTabPos: {
      // The index is zero-based here, so the stop that GetTabStop calls 1 is index 0.
      if (index < 0 || index >= static_cast<int32_t>(m_tabs.size())) return nullptr;
      CKVTabStop& tab = *m_tabs[static_cast<size_t>(index)];
      return id == kPropTabAlign ? static_cast<CKVProperty*>(&tab.m_align) : &tab.m_pos;
    }
    default: return nullptr;
  }
}

namespace {
// A stored tab stop: a byte cell and a float cell, each behind its formula byte.
constexpr int64_t kMinStoredTabStop = 2 + 5;
}  // namespace

void CKVTextBlockFormat::Serialize(CKVBinArch& archive) {
  InCellSection(archive, kTextBlockSection, [&] { SerializeCells(archive, nullptr); });
}

void CKVTextBlockFormat::SerializeCells(CKVBinArch& archive, CKVSIOwner* owner) {
  // This order is the stored order for both loading and saving, so moving an entry would make
  // existing data load into the wrong cells.
  for (CKVProperty* cell : std::initializer_list<CKVProperty*>{
           &m_verticalAlign, &m_leftMargin, &m_rightMargin, &m_topMargin, &m_bottomMargin,
           &m_background, &m_defTabStop}) {
    SerializeOwnedCell(archive, *cell, owner);
  }
  const int32_t count = SerializeStoredCount(archive, m_tabs.size(), kMinStoredTabStop);
  if (archive.IsLoading()) {
    // Surplus stops must leave the owner before the resize below destroys their cells, or it would
    // keep pointers to freed memory. With 5 stops held and 2 stored, indices 2 to 4 are
    // unregistered.
    for (size_t i = static_cast<size_t>(count); owner != nullptr && i < m_tabs.size(); ++i) {
      owner->UnregisterCell(&m_tabs[i]->m_align, nullptr);
      owner->UnregisterCell(&m_tabs[i]->m_pos, nullptr);
    }
    m_tabs.resize(static_cast<size_t>(count));
    for (auto& stop : m_tabs) {
      if (stop == nullptr) stop = std::make_unique<CKVTabStop>();
    }
  }
  for (auto& stop : m_tabs) {
    SerializeOwnedCell(archive, stop->m_align, owner);
    SerializeOwnedCell(archive, stop->m_pos, owner);
  }
  // The transparency cell comes after the tab stops and only when the archive has alpha cells, so
  // data without it still lines up.
  if (HasAlphaCells(archive)) SerializeOwnedCell(archive, m_backgroundAlpha, owner);
}

// Compares addresses, not values: two cells with equal contents are still different cells.
bool CKVTextBlockFormat::IsOwnCell(const CKVProperty* cell) const {
  const CKVProperty* own[] = {&m_verticalAlign, &m_leftMargin,   &m_rightMargin,
                              &m_topMargin,     &m_bottomMargin, &m_background,
                              &m_backgroundAlpha, &m_defTabStop};
  for (const CKVProperty* candidate : own) {
    if (candidate == cell) return true;
  }
  for (const auto& tab : m_tabs) {
    if (tab->OwnsCell(cell)) return true;
  }
  return false;
}

void CKVTextBlockFormat::ApplyStyle(const std::u16string* styleName, CKVSIOwner& owner,
                                    CKVCommandHistory* history) {
  WriteStyleFormulas(owner, styleName,
                     {{&m_verticalAlign, kPropVerticalAlign, u"_STYLED_TXTVALIGN"},
                      {&m_leftMargin, kPropLeftMargin, u"_STYLED_TXTLEFTMARGIN"},
                      {&m_rightMargin, kPropRightMargin, u"_STYLED_TXTRIGHTMARGIN"},
                      {&m_topMargin, kPropTopMargin, u"_STYLED_TXTTOPMARGIN"},
                      {&m_bottomMargin, kPropBottomMargin, u"_STYLED_TXTBOTTOMMARGIN"},
                      {&m_background, kPropTextBkgnd, u"_STYLED_TXTBKGNDCOLOR"},
                      {&m_defTabStop, kPropDefTabStop, u"_STYLED_TXTDEFTABSTOP"}},
                     history);
}

// The vector keeps ownership; the pointer dies when the stop is removed or dropped by a load or an
// Assign.
CKVTabStop* CKVTextBlockFormat::GetTabStop(int32_t number) const {
  if (number < 1 || number > GetTabStopCount()) return nullptr;
  return m_tabs[static_cast<size_t>(number - 1)].get();
}

CKVTabStop& CKVTextBlockFormat::AddTabStop() {
  const float step = m_defTabStop.GetValue();
  // With the default step of 127 the first stop lands at 127 and the second at 254; if the last
  // stop was moved to 300, the next goes to 427.
  const float position = m_tabs.empty() ? step : m_tabs.back()->m_pos.GetValue() + step;
  auto tab = std::make_unique<CKVTabStop>();
  tab->m_pos.SetValue(position);
  m_tabs.push_back(std::move(tab));
  return *m_tabs.back();
}

int32_t CKVTextBlockFormat::RemoveTabStop(int32_t number) {
  if (number >= 1 && number <= GetTabStopCount()) {
    // Erasing shifts the owning pointers, not the stops, so later stops keep their addresses and
    // just drop one number.
    m_tabs.erase(m_tabs.begin() + (number - 1));
  }
  return GetTabStopCount();
}
