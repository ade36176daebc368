// The stored form of the page setup, the drawing scale and the print setup.
#include "model/document/doc_props.h"
#include "storage/bin_arch.h"

namespace {

// Stores and reloads the page setup, the drawing scale and the print setup as three sections in a
// fixed order. Storing writes all three and returns; loading enters a section only when
// BeginSection accepts it, so an absent one leaves its members as they were. The fields carry no
// tags, so both halves must name them in the same order. Paper and scale values that are out of
// range are replaced instead of failing the load.
constexpr uint8_t kPageSettingsSection = 130;
constexpr uint8_t kDrawingScaleSection = 132;
constexpr uint8_t kPrintSetupSection = 131;
// The first version that stores the scale kind beside the two texts.
constexpr int32_t kStoredScaleKindVersion = 205;

bool IsStoredScaleRow(int32_t table, int32_t row) {
  return row >= 0 && row < CKVDocProps::GetScaleRowCount(table);
}

}  // namespace

void CKVDocProps::Serialize(CKVBinArch& archive) {
  const bool storing = archive.IsStoring();
  if (storing) {
    archive.BeginSection(kPageSettingsSection);
    archive.WriteInt32(m_pageSizeKind);
    archive.WriteInt32(m_paperIndex);
    archive.WriteString(m_customWidth);
    archive.WriteString(m_customHeight);
    archive.WriteInt32(m_orientation);
    archive.EndSection();

    archive.BeginSection(kDrawingScaleSection);
    archive.WriteString(m_scalePage);
    archive.WriteString(m_scaleDrawing);
    archive.WriteInt32(m_scaleKind);
    archive.WriteInt32(m_scaleTable);
    archive.WriteInt32(m_scaleIndex);
    archive.EndSection();

    archive.BeginSection(kPrintSetupSection);
    archive.WriteUInt8(m_print.usePlacing);
    archive.WriteInt32(m_print.placementMethod);
    archive.WriteInt32(m_print.sizeType);
    archive.WriteDouble(m_print.zoom);
    archive.WriteInt32(m_print.layoutInteger);
    archive.WriteInt32(m_print.justification);
    archive.WriteInt32(m_storedOrientation);
    archive.WriteInt32(m_storedWidth);
    archive.WriteInt32(m_storedHeight);
    archive.WriteUInt8(m_print.layoutFlag);
    // Last, so that readers that stop after the layout flag skip it.
    archive.WriteUInt8(m_print.backgroundsSeparately);
    archive.EndSection();
    return;
  }

  if (archive.BeginSection(kPageSettingsSection)) {
    archive.ReadInt32(m_pageSizeKind);
    archive.ReadInt32(m_paperIndex);
    archive.ReadString(m_customWidth);
    archive.ReadString(m_customHeight);
    archive.ReadInt32(m_orientation);
    // An unknown size kind falls back to standard paper and an index outside the paper list to 0.
    if (m_pageSizeKind < kStandardPaper || m_pageSizeKind > kCustom) m_pageSizeKind = kStandardPaper;
    if (m_paperIndex < 0 || m_paperIndex >= kPaperCount) m_paperIndex = 0;
    archive.EndSection();
  }

  if (archive.BeginSection(kDrawingScaleSection)) {
    archive.ReadString(m_scalePage);
    archive.ReadString(m_scaleDrawing);
    // For files below this version only the two texts are read here.
    // CKVDocument::SerializeViewSettings classifies them later, once it has read the unit.
    if (archive.GetVersion() >= kStoredScaleKindVersion) {
      archive.ReadInt32(m_scaleKind);
      archive.ReadInt32(m_scaleTable);
      archive.ReadInt32(m_scaleIndex);
      // A predefined scale counts as known only when its table has the stored row. For anything
      // unknown the kind is worked out again from the two texts just read.
      const bool known = m_scaleKind == kNoScale || m_scaleKind == kCustomScale ||
                         (m_scaleKind == kPredefinedScale && IsStoredScaleRow(m_scaleTable, m_scaleIndex));
      if (!known) ClassifyScaleTexts();
      // This tests the members as they stand after a possible classification, whatever the kind: a
      // custom scale stored with row -1 counts as known above, yet still gets this call.
      if (!IsStoredScaleRow(m_scaleTable, m_scaleIndex)) SetScaleRatio(0, 11);
    }
    archive.EndSection();
  }

  if (archive.BeginSection(kPrintSetupSection)) {
    archive.ReadUInt8(m_print.usePlacing);
    archive.ReadInt32(m_print.placementMethod);
    archive.ReadInt32(m_print.sizeType);
    archive.ReadDouble(m_print.zoom);
    archive.ReadInt32(m_print.layoutInteger);
    archive.ReadInt32(m_print.justification);
    archive.ReadInt32(m_storedOrientation);
    archive.ReadInt32(m_storedWidth);
    archive.ReadInt32(m_storedHeight);
    archive.ReadUInt8(m_print.layoutFlag);
    // Files written before the flag end the section here.
    m_print.backgroundsSeparately = 0;
    if (!archive.IsAtSectionEnd()) {
      archive.ReadUInt8(m_print.backgroundsSeparately);
      // Any nonzero byte becomes 1, so a stored 7 reads as 1.
      m_print.backgroundsSeparately = m_print.backgroundsSeparately != 0 ? 1 : 0;
    }
    archive.EndSection();
  }
}
