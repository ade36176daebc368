// Copying a paint: all of it from another paint of the same document, or its appearance only.
#include "model/drawables/paint/paint.h"
#include "model/text/text_block.h"

namespace {

template <class Row>
void CopyRows(std::vector<std::unique_ptr<Row>>& target, const std::vector<std::unique_ptr<Row>>& source) {
  target.clear();
  for (const auto& row : source) {
    auto copy = std::make_unique<Row>();
    copy->Assign(*row);
    target.push_back(std::move(copy));
  }
}

}  // namespace

void CKVPaint::Assign(const CKVPaint& source) {
  if (&source == this) return;
  CopyPlacement(source);
  CopyNameAndDescription(source);
  if (const_cast<CKVPaint&>(source).GetParentOwner() != GetParentOwner()) m_subId = source.m_subId;
  CopyRows(m_connections, source.m_connections);
  CopyRows(m_controls, source.m_controls);
  CopyRows(m_variables, source.m_variables);
  CopyRows(m_actions, source.m_actions);
  m_customProps.clear();
  for (const auto& prop : source.m_customProps) m_customProps.push_back(std::make_unique<CKVCustomProp>(*prop));
  m_layer.Assign(source.m_layer);
  AssignAppearance(source);
}

void CKVPaint::AssignAppearance(const CKVPaint& source) {
  if (&source == this) return;
  if (source.m_locks) {
    for (KVPropertyId id = kPropLockWidth; id <= kPropLockFlipY; ++id) {
      GetLockCell(id)->Assign(source.m_locks->at(static_cast<size_t>(id - kPropLockWidth)));
    }
  } else if (m_locks) {
    // The source's locks are the defaults; cells already made stay, formulas may read them.
    const CKVBoolProp untouched;
    for (CKVBoolProp& lock : *m_locks) lock.Assign(untouched);
  }
  m_showObjHandles.Assign(source.m_showObjHandles);
  m_showCtrlHandles.Assign(source.m_showCtrlHandles);
  m_showAlignBox.Assign(source.m_showAlignBox);
  m_nonPrinting.Assign(source.m_nonPrinting);
  m_resizeBehaviour.Assign(source.m_resizeBehaviour);
  m_showText.Assign(source.m_showText);
  if (source.m_text) {
    // The text model's own copy comes with it; until then the block takes the placement.
    GetTextBlock()->CopyPlacement(*source.m_text);
  } else if (m_text) {
    m_text->LeaveChangeTracker();
    ReleaseTextBlock(true);
  }
  m_hyperlink.CopyValue(source.m_hyperlink);
  m_dblClick.Assign(source.m_dblClick);
  m_actionDblClick.Assign(source.m_actionDblClick);
}
