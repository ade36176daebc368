/*
 * Gives a block format its starting values, copies one format into another and finds a cell by
 * property id. The tab stops are separately allocated objects owned by the format, so copying
 * works on their contents and lookup needs an index for them. The other cells are found by id
 * alone.
 */
#include "model/text_block_format.h"

#include "model/property_ids.h"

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
  // Surplus stops are dropped and missing ones start as null, to be made in the loop. Going from
  // one stop to three keeps the first object and makes two.
  m_tabs.resize(source.m_tabs.size());
  for (size_t i = 0; i < m_tabs.size(); ++i) {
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
      // With two stops, only indexes 0 and 1 pass.
      if (index < 0 || index >= static_cast<int32_t>(m_tabs.size())) return nullptr;
      CKVTabStop& tab = *m_tabs[static_cast<size_t>(index)];
      return id == kPropTabAlign ? static_cast<CKVProperty*>(&tab.m_align) : &tab.m_pos;
    }
    default: return nullptr;
  }
}
