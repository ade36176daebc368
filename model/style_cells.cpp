#include "model/style_cells.h"

#include "storage/bin_arch.h"

namespace {

constexpr uint8_t kCharacterSection = 113;
constexpr uint8_t kParagraphSection = 114;
constexpr uint8_t kTextBlockSection = 115;
constexpr uint8_t kPenSection = 116;
constexpr uint8_t kBrushSection = 117;
// The transparency cells came with this format version; older data has none.
constexpr int32_t kLastVersionWithoutAlpha = 1004;
// A stored tab stop: two cells of at least a flag byte and a value each.
constexpr int64_t kMinStoredTabStop = 2 + 4;
constexpr float kDefaultTabStop = 127.0f;

bool HasAlpha(const CKVBinArch& archive) {
  return archive.IsStoring() || archive.GetVersion() > kLastVersionWithoutAlpha;
}

// Runs `body` inside the section; on load an absent section leaves the cells as they are.
template <class Body>
void InSection(CKVBinArch& archive, uint8_t tag, Body body) {
  if (!archive.BeginSection(tag)) return;
  body();
  archive.EndSection();
}

}  // namespace

CKVPropPen::CKVPropPen() {
  pattern.SetInt(1);
  weight.SetInt(1);
}

void CKVPropPen::Assign(const CKVPropPen& other) {
  pattern.Assign(other.pattern);
  weight.Assign(other.weight);
  color.Assign(other.color);
  alpha.Assign(other.alpha);
}

void CKVPropPen::Serialize(CKVBinArch& archive) {
  InSection(archive, kPenSection, [&] {
    pattern.Serialize(archive);
    weight.Serialize(archive);
    color.Serialize(archive);
    if (HasAlpha(archive)) alpha.Serialize(archive);
  });
}

CKVPropBrush::CKVPropBrush(int32_t colorIndex) {
  color.SetColor(KV_COLOR::FromIndex(colorIndex));
  pattern.SetInt(1);
}

void CKVPropBrush::Assign(const CKVPropBrush& other) {
  patternColor.Assign(other.patternColor);
  color.Assign(other.color);
  pattern.Assign(other.pattern);
  patternAlpha.Assign(other.patternAlpha);
  alpha.Assign(other.alpha);
}

void CKVPropBrush::Serialize(CKVBinArch& archive) {
  InSection(archive, kBrushSection, [&] {
    patternColor.Serialize(archive);
    color.Serialize(archive);
    pattern.Serialize(archive);
    if (HasAlpha(archive)) {
      patternAlpha.Serialize(archive);
      alpha.Serialize(archive);
    }
  });
}

CKVCharacterRow::CKVCharacterRow() { size.SetShort(10); }

void CKVCharacterRow::Assign(const CKVCharacterRow& other) {
  count.CopyValue(other.count);
  style.Assign(other.style);
  language.Assign(other.language);
  size.Assign(other.size);
  font.Assign(other.font);
  color.Assign(other.color);
  position.Assign(other.position);
  spacing.Assign(other.spacing);
  hyperlink.CopyValue(other.hyperlink);
  alpha.Assign(other.alpha);
}

void CKVCharacterRow::Serialize(CKVBinArch& archive) {
  InSection(archive, kCharacterSection, [&] {
    count.Serialize(archive);
    font.Serialize(archive);
    language.Serialize(archive);
    size.Serialize(archive);
    color.Serialize(archive);
    style.Serialize(archive);
    position.Serialize(archive);
    spacing.Serialize(archive);
    hyperlink.Serialize(archive);
    if (HasAlpha(archive)) alpha.Serialize(archive);
  });
}

void CKVParagraphRow::Assign(const CKVParagraphRow& other) {
  count.CopyValue(other.count);
  leftIndent.Assign(other.leftIndent);
  rightIndent.Assign(other.rightIndent);
  firstIndent.Assign(other.firstIndent);
  spaceBefore.Assign(other.spaceBefore);
  spaceAfter.Assign(other.spaceAfter);
  lineSpacing.Assign(other.lineSpacing);
  hAlign.Assign(other.hAlign);
}

void CKVParagraphRow::Serialize(CKVBinArch& archive) {
  InSection(archive, kParagraphSection, [&] {
    count.Serialize(archive);
    firstIndent.Serialize(archive);
    leftIndent.Serialize(archive);
    rightIndent.Serialize(archive);
    spaceBefore.Serialize(archive);
    spaceAfter.Serialize(archive);
    lineSpacing.Serialize(archive);
    hAlign.Serialize(archive);
    // Two placeholders, written with their defaults and dropped on load.
    for (int i = 0; i < 2; ++i) {
      CKVByteProp placeholder;
      placeholder.Serialize(archive);
    }
  });
}

CKVTextBlockFormat::CKVTextBlockFormat() { defaultTabStop.SetFloat(kDefaultTabStop); }

void CKVTextBlockFormat::Assign(const CKVTextBlockFormat& other) {
  verticalAlign.Assign(other.verticalAlign);
  leftMargin.Assign(other.leftMargin);
  rightMargin.Assign(other.rightMargin);
  topMargin.Assign(other.topMargin);
  bottomMargin.Assign(other.bottomMargin);
  background.Assign(other.background);
  backgroundAlpha.Assign(other.backgroundAlpha);
  defaultTabStop.Assign(other.defaultTabStop);
  tabStops.resize(other.tabStops.size());
  for (size_t i = 0; i < tabStops.size(); ++i) {
    if (tabStops[i] == nullptr) tabStops[i] = std::make_unique<CKVTabStop>();
    tabStops[i]->align.Assign(other.tabStops[i]->align);
    tabStops[i]->position.Assign(other.tabStops[i]->position);
  }
}

void CKVTextBlockFormat::Serialize(CKVBinArch& archive) {
  InSection(archive, kTextBlockSection, [&] {
    verticalAlign.Serialize(archive);
    leftMargin.Serialize(archive);
    rightMargin.Serialize(archive);
    topMargin.Serialize(archive);
    bottomMargin.Serialize(archive);
    background.Serialize(archive);
    defaultTabStop.Serialize(archive);
    int32_t count = static_cast<int32_t>(tabStops.size());
    if (archive.IsStoring()) {
      archive.WriteInt32(count);
    } else {
      archive.ReadInt32(count);
      if (count < 0) archive.RaiseReadError();
      archive.CheckAvailable(count * kMinStoredTabStop);
      tabStops.resize(static_cast<size_t>(count));
      for (auto& stop : tabStops) {
        if (stop == nullptr) stop = std::make_unique<CKVTabStop>();
      }
    }
    for (auto& stop : tabStops) {
      stop->align.Serialize(archive);
      stop->position.Serialize(archive);
    }
    if (HasAlpha(archive)) backgroundAlpha.Serialize(archive);
  });
}
