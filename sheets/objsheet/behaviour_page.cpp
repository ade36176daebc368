#include "sheets/objsheet/behaviour_page.h"

#include "dialogs/base/controls.h"
#include "model/cells/property_ids.h"
#include "model/document/containers/containers.h"
#include "sheets/objsheet/page_items.h"
#include "shell/panelvalues/panel_channels.h"
#include "shell/panelvalues/panel_ids.h"

namespace {

constexpr int32_t kBehaviourPageTemplate = 487;

// The page's own items beside the behaviour and protection panels' ids.
constexpr int32_t kSaveOriginalScaleId = 1002;
constexpr int32_t kGroupTextId = 1000;
constexpr int32_t kGroupSelectOnlyId = 1001;
constexpr int32_t kShowTextId = 2573;
constexpr int32_t kDontPrintId = 2574;
constexpr int32_t kGroupLabelId = 1398;

// Bit 2 of the resize behaviour keeps the original scale; the low two bits are the mode.
constexpr uint8_t kResizeModeBits = 0x03;
constexpr uint8_t kResizeKeepsScale = 0x04;

// A check box of the page, its field and the change bit a click sets.
struct KVBehaviourBox {
  int32_t id;
  uint8_t KVBehaviorValues::*field;
  uint32_t bit;
  KVPropertyId lockCell;  // kPropNone for the boxes that are not locks
};

constexpr KVPropertyId kNoLock = kPropNone;

constexpr KVBehaviourBox kBoxes[] = {
    {PageItemId(kShowObjHandlesId), &KVBehaviorValues::showObjHandles, kBehaviorShowObjHandles, kNoLock},
    {PageItemId(kShowCtrlHandlesId), &KVBehaviorValues::showCtrlHandles, kBehaviorShowCtrlHandles, kNoLock},
    {PageItemId(kShowAlignBoxId), &KVBehaviorValues::showAlignBox, kBehaviorShowAlignBox, kNoLock},
    {PageItemId(kLockWidthId), &KVBehaviorValues::lockWidth, kBehaviorLockWidth, kPropLockWidth},
    {PageItemId(kLockHeightId), &KVBehaviorValues::lockHeight, kBehaviorLockHeight, kPropLockHeight},
    {PageItemId(kLockAspectId), &KVBehaviorValues::lockAspect, kBehaviorLockAspect, kPropLockAspect},
    {PageItemId(kLockBeginId), &KVBehaviorValues::lockBegin, kBehaviorLockBegin, kPropLockBegin},
    {PageItemId(kLockEndId), &KVBehaviorValues::lockEnd, kBehaviorLockEnd, kPropLockEnd},
    {PageItemId(kLockMoveXId), &KVBehaviorValues::lockMoveX, kBehaviorLockMoveX, kPropLockMoveX},
    {PageItemId(kLockMoveYId), &KVBehaviorValues::lockMoveY, kBehaviorLockMoveY, kPropLockMoveY},
    {PageItemId(kLockRotateId), &KVBehaviorValues::lockRotate, kBehaviorLockRotate, kPropLockRotate},
    {PageItemId(kLockDeleteId), &KVBehaviorValues::lockDelete, kBehaviorLockDelete, kPropLockDelete},
    {kShowTextId, &KVBehaviorValues::showText, kBehaviorShowText, kNoLock},
};

// Every button of the page, for enabling them all at once.
constexpr int32_t kButtons[] = {
    PageItemId(kOneDimensionalId), PageItemId(kTwoDimensionalId), PageItemId(kShowObjHandlesId), PageItemId(kShowCtrlHandlesId),
    PageItemId(kShowAlignBoxId),   PageItemId(kScaleWithGroupId), PageItemId(kRepositionOnlyId), PageItemId(kUseGroupSettingsId),
    kSaveOriginalScaleId,  kGroupTextId,          kGroupSelectOnlyId,    PageItemId(kLockWidthId),
    PageItemId(kLockHeightId),     PageItemId(kLockAspectId),     PageItemId(kLockBeginId),      PageItemId(kLockEndId),
    PageItemId(kLockMoveXId),      PageItemId(kLockMoveYId),      PageItemId(kLockRotateId),     PageItemId(kLockDeleteId),
    kShowTextId,           kDontPrintId,
};

KVDialogTemplate BehaviourTemplate() {
  using K = KVItemKind;
  // The two radio groups are kept apart by the check boxes between them.
  return {kBehaviourPageTemplate,
          u"Behavior && Protection",
          252,
          174,
          {
              {K::kStatic, 1049, u"Interaction Style:", 7, 7, 110, 8},
              {K::kRadioButton, PageItemId(kOneDimensionalId), u"Line (1-dimensional)", 14, 18, 105, 10},
              {K::kRadioButton, PageItemId(kTwoDimensionalId), u"Box (2-dimensional)", 14, 30, 105, 10},
              {K::kStatic, 1156, u"Selection:", 7, 46, 110, 8},
              {K::kCheckBox, PageItemId(kShowObjHandlesId), u"Show shape handles", 14, 57, 105, 10},
              {K::kCheckBox, PageItemId(kShowCtrlHandlesId), u"Show control handles", 14, 69, 105, 10},
              {K::kCheckBox, PageItemId(kShowAlignBoxId), u"Show alignment box", 14, 81, 105, 10},
              {K::kStatic, 1048, u"Resize Behavior:", 7, 97, 110, 8},
              {K::kRadioButton, PageItemId(kScaleWithGroupId), u"Scale with group", 14, 108, 105, 10},
              {K::kRadioButton, PageItemId(kRepositionOnlyId), u"Reposition only", 14, 120, 105, 10},
              {K::kRadioButton, PageItemId(kUseGroupSettingsId), u"Use group's settings", 14, 132, 105, 10},
              {K::kCheckBox, kSaveOriginalScaleId, u"Save original scale", 14, 146, 105, 10},
              {K::kStatic, kGroupLabelId, u"Group Behavior:", 130, 7, 115, 8},
              {K::kCheckBox, kGroupTextId, u"Enable group's text", 137, 18, 108, 10},
              {K::kCheckBox, kGroupSelectOnlyId, u"Select group only", 137, 30, 108, 10},
              {K::kStatic, 1157, u"Protection:", 130, 46, 115, 8},
              {K::kCheckBox, PageItemId(kLockWidthId), u"Width", 133, 57, 56, 10},
              {K::kCheckBox, PageItemId(kLockHeightId), u"Height", 133, 69, 56, 10},
              {K::kCheckBox, PageItemId(kLockAspectId), u"Aspect ratio", 133, 81, 56, 10},
              {K::kCheckBox, PageItemId(kLockBeginId), u"Begin point", 133, 93, 56, 10},
              {K::kCheckBox, PageItemId(kLockEndId), u"End point", 133, 105, 56, 10},
              {K::kCheckBox, PageItemId(kLockMoveXId), u"X position", 191, 57, 58, 10},
              {K::kCheckBox, PageItemId(kLockMoveYId), u"Y position", 191, 69, 58, 10},
              {K::kCheckBox, PageItemId(kLockRotateId), u"Rotation", 191, 81, 58, 10},
              {K::kCheckBox, PageItemId(kLockDeleteId), u"From deletion", 191, 93, 58, 10},
              {K::kCheckBox, kShowTextId, u"Show text", 130, 132, 110, 10},
              {K::kCheckBox, kDontPrintId, u"Don't print", 130, 146, 110, 10},
          }};
}

uint8_t AsByte(bool on) { return on ? 1 : 0; }

}  // namespace

CKVBihaviorPage::CKVBihaviorPage() : CKVPropertyPage(BehaviourTemplate()) {
  m_values.printable = 1;  // "Don't print" starts clear
  m_values.groupBehavior = kGroupBehaviorText;
}

void CKVBihaviorPage::LoadFrom(CKVPlaceObject* object) {
  CKVPaint* paint = PageDrawableOf(object);
  if (paint == nullptr) return;
  for (const KVBehaviourBox& box : kBoxes) {
    if (box.lockCell == kNoLock) continue;
    const CKVBoolProp* lock = paint->GetLockCell(box.lockCell);
    m_values.*box.field = AsByte(lock != nullptr && lock->GetValue());
  }
  m_values.showText = AsByte(paint->GetShowTextCell().GetValue());
  m_values.printable = AsByte(!paint->GetNonPrintingCell().GetValue());
  m_values.showObjHandles = AsByte(paint->GetShowObjHandlesCell().GetValue());
  m_values.showCtrlHandles = AsByte(paint->GetShowCtrlHandlesCell().GetValue());
  m_values.showAlignBox = AsByte(paint->GetShowAlignBoxCell().GetValue());
  m_values.oneDimensional = paint->IsOneDimensional() ? 1 : 0;
  m_values.resizeBehavior = paint->GetResizeBehaviourCell().GetValue();
  if (CKVGroup* group = paint->AsGroup()) {
    m_isGroup = true;
    m_values.groupBehavior = group->GetGroupFlags() & (kGroupBehaviorText | kGroupBehaviorSelectOnly);
  }
}

bool CKVBihaviorPage::OnInitDialog() {
  CKVPropertyPage::OnInitDialog();
  if (PageDrawableOf(m_object) == nullptr) {
    // Nothing to show: every box clear and nothing can change.
    for (int32_t id : kButtons) {
      CKVControl button(this, id);
      button.SetCheck(0);
      button.Disable();
    }
    return true;
  }
  m_isGroup = false;
  LoadFrom(m_object);
  ShowValues();
  if (!m_isGroup) {
    for (int32_t id : {kGroupLabelId, kGroupTextId, kGroupSelectOnlyId}) CKVControl(this, id).Disable();
  }
  return true;
}

void CKVBihaviorPage::ShowValues() {
  for (const KVBehaviourBox& box : kBoxes) CKVControl(this, box.id).SetCheck(m_values.*box.field);
  CKVControl(this, kDontPrintId).SetCheck(m_values.printable == 0 ? 1 : 0);
  CKVControl(this, PageItemId(m_values.oneDimensional == 1 ? kOneDimensionalId : kTwoDimensionalId)).SetCheck(1);
  const uint8_t mode = m_values.resizeBehavior & kResizeModeBits;
  const uint32_t radios[] = {kScaleWithGroupId, kRepositionOnlyId, kUseGroupSettingsId};
  for (uint8_t i = 0; i < 3; ++i) CKVControl(this, PageItemId(radios[i])).SetCheck(mode == i ? 1 : 0);
  CKVControl(this, kSaveOriginalScaleId).SetCheck((m_values.resizeBehavior & kResizeKeepsScale) != 0 ? 1 : 0);
  CKVControl(this, kGroupTextId).SetCheck((m_values.groupBehavior & kGroupBehaviorText) != 0 ? 1 : 0);
  CKVControl(this, kGroupSelectOnlyId).SetCheck((m_values.groupBehavior & kGroupBehaviorSelectOnly) != 0 ? 1 : 0);
}

void CKVBihaviorPage::MarkChanged(uint32_t bit) {
  m_values.changeMask |= bit;
  SetModified(true);
}

void CKVBihaviorPage::OnCommand(int32_t id) {
  for (const KVBehaviourBox& box : kBoxes) {
    if (box.id != id) continue;
    m_values.*box.field = AsByte(m_values.*box.field == 0);
    MarkChanged(box.bit);
    return;
  }
  const auto setMode = [this](uint8_t mode) {
    m_values.resizeBehavior = static_cast<uint8_t>((m_values.resizeBehavior & ~kResizeModeBits) | mode);
    MarkChanged(kBehaviorResize);
  };
  const auto setGroupFlag = [this, id](uint8_t flag, uint32_t bit) {
    const bool on = CKVControl(this, id).GetCheck() != 0;
    m_values.groupBehavior = static_cast<uint8_t>(on ? (m_values.groupBehavior | flag) : (m_values.groupBehavior & ~flag));
    MarkChanged(bit);
  };
  switch (id) {
    case kDontPrintId:
      m_values.printable = AsByte(m_values.printable == 0);
      MarkChanged(kBehaviorPrintable);
      return;
    case PageItemId(kOneDimensionalId):
    case PageItemId(kTwoDimensionalId):
      m_values.oneDimensional = id == PageItemId(kOneDimensionalId) ? 1 : 0;
      MarkChanged(kBehaviorOneDimensional);
      return;
    case PageItemId(kScaleWithGroupId): setMode(0); return;
    case PageItemId(kRepositionOnlyId): setMode(1); return;
    case PageItemId(kUseGroupSettingsId): setMode(2); return;
    case kSaveOriginalScaleId:
      m_values.resizeBehavior ^= kResizeKeepsScale;
      MarkChanged(kBehaviorResize);
      return;
    case kGroupTextId: setGroupFlag(kGroupBehaviorText, kBehaviorGroupText); return;
    case kGroupSelectOnlyId: setGroupFlag(kGroupBehaviorSelectOnly, kBehaviorGroupSelectOnly); return;
    default: return;
  }
}

bool CKVBihaviorPage::OnKillActive() {
  if (IsInitialised() && PageDrawableOf(m_object) != nullptr) {
    m_values.lockWidth = AsByte(CKVControl(this, PageItemId(kLockWidthId)).GetCheck() != 0);
    m_values.lockHeight = AsByte(CKVControl(this, PageItemId(kLockHeightId)).GetCheck() != 0);
    m_values.lockAspect = AsByte(CKVControl(this, PageItemId(kLockAspectId)).GetCheck() != 0);
  }
  return CKVPropertyPage::OnKillActive();
}

void CKVBihaviorPage::Apply() {
  if (m_values.changeMask == 0) return;
  SendCommandWithData(kBehaviorValuesRecordId, KVPanelRecord(m_values));
  SetModified(false);
  if (IsInitialised()) m_values.changeMask = 0;
}
