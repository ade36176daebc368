#include "sheets/objsheet/fill_page.h"

#include <QComboBox>

#include "dialogs/base/dialog_template.h"
#include "dialogs/styles/color_combo_box.h"
#include "dialogs/styles/fill_pattern_combo_box.h"
#include "dialogs/styles/style_sample.h"
#include "model/cells/objects/change_tracker.h"
#include "model/cells/objects/document_defaults.h"
#include "model/document/containers/containers.h"
#include "model/document/document.h"
#include "model/drawables/paint/paint.h"
#include "model/drawables/shapes/shape.h"
#include "model/placed/place_object.h"
#include "sheets/objsheet/item_placement.h"
#include "sheets/preview/preview_control.h"
#include "shell/panelvalues/panel_channels.h"
#include "shell/panelvalues/panel_ids.h"
#include "shell/panelvalues/panel_values.h"

namespace {

constexpr int32_t kFillPageFillColorList = 2631;
constexpr int32_t kFillPageFillPatternList = 2632;
constexpr int32_t kFillPageFillPatColorList = 2630;
constexpr int32_t kFillPageShadowColorList = 2655;
constexpr int32_t kFillPageShadowPatternList = 2654;
constexpr int32_t kFillPageShadowPatColorList = 2656;
constexpr int32_t kFillPagePreviewItem = 1206;

KVDialogTemplate FillPageTemplate() {
  return {.id = static_cast<int32_t>(kFillValuesRecordId),
          .caption = u"Fill && Shadow",
          .cx = 250,
          .cy = 137,
          .items = {
              {KVItemKind::kGroupBox, -1, u"Fill", 6, 4, 128, 62},
              {KVItemKind::kStatic, 2628, u"Color:", 12, 19, 50, 8},
              {KVItemKind::kDropList, kFillPageFillColorList, u"", 64, 17, 64, 80},
              {KVItemKind::kStatic, 2629, u"Pattern:", 12, 34, 50, 8},
              {KVItemKind::kDropList, kFillPageFillPatternList, u"", 64, 32, 64, 80},
              {KVItemKind::kStatic, 2627, u"Pattern Color:", 12, 49, 50, 8},
              {KVItemKind::kDropList, kFillPageFillPatColorList, u"", 64, 47, 64, 80},
              {KVItemKind::kGroupBox, -1, u"Shadow", 6, 70, 128, 62},
              {KVItemKind::kStatic, 2652, u"Color:", 12, 85, 50, 8},
              {KVItemKind::kDropList, kFillPageShadowColorList, u"", 64, 83, 64, 80},
              {KVItemKind::kStatic, 2651, u"Pattern:", 12, 100, 50, 8},
              {KVItemKind::kDropList, kFillPageShadowPatternList, u"", 64, 98, 64, 80},
              {KVItemKind::kStatic, 2653, u"Pattern Color:", 12, 115, 50, 8},
              {KVItemKind::kDropList, kFillPageShadowPatColorList, u"", 64, 113, 64, 80},
              {KVItemKind::kStatic, kFillPagePreviewItem, u"", 140, 8, 102, 122},
          }};
}

KV_COLOR_WA ColorWithTransparency(const KV_COLOR& color, uint8_t transparency) {
  KV_COLOR_WA value(color.GetWord());
  value.transparency = transparency;
  return value;
}

bool SameFillPageColor(const KV_COLOR_WA& a, const KV_COLOR_WA& b) {
  return a.GetWord() == b.GetWord() && a.transparency == b.transparency;
}

KVFillPageValues::Brush FillPageDefaultBrush(const CKVBaseBrush& brush) {
  return {brush.GetPattern(), ColorWithTransparency(brush.GetPatColor(), 0), ColorWithTransparency(brush.GetFillColor(), 0)};
}

}  // namespace

KVFillPageValues LoadFillPageValues(const CKVPaint* source, CKVDocument* document) {
  KVFillPageValues values;
  const bool fillKnown = source != nullptr && source->GetFillPattern() != -2 && source->GetLinePattern() != -2 &&
                         source->GetLineWeight() != -2 && source->GetCornersRounding() != -2.0 &&
                         source->GetFillPatColor() != nullptr && source->GetFillColor() != nullptr &&
                         source->GetLineColor() != nullptr;
  if (fillKnown) {
    values.fill = {source->GetFillPattern(), ColorWithTransparency(*source->GetFillPatColor(), source->GetFillPatAlpha()),
                   ColorWithTransparency(*source->GetFillColor(), source->GetFillAlpha())};
    values.linePattern = source->GetLinePattern();
    values.lineWeight = source->GetLineWeight();
    values.lineColor = ColorWithTransparency(*source->GetLineColor(), source->GetLineAlpha());
    values.cornerRounding = source->GetCornersRounding();
  } else if (document != nullptr) {
    const CKVDocumentDefaults& defaults = document->GetDefaults();
    values.fill = FillPageDefaultBrush(defaults.GetFill());
    values.linePattern = defaults.GetLine().GetPattern();
    values.lineWeight = defaults.GetLine().GetWeight();
    values.lineColor = ColorWithTransparency(defaults.GetLine().GetColor(), 0);
    values.cornerRounding = 0.0;
  }
  const bool shadowKnown = source != nullptr && source->GetShadowPattern() != -2 &&
                           source->GetShadowPatColor() != nullptr && source->GetShadowColor() != nullptr;
  if (shadowKnown) {
    values.shadow = {source->GetShadowPattern(),
                     ColorWithTransparency(*source->GetShadowPatColor(), source->GetShadowPatAlpha()),
                     ColorWithTransparency(*source->GetShadowColor(), source->GetShadowAlpha())};
  } else if (document != nullptr) {
    values.shadow = FillPageDefaultBrush(document->GetDefaults().GetShadow());
  }
  return values;
}

CKVFillPage::CKVFillPage(int32_t groupMask)
    : CKVPropertyPage(FillPageTemplate()),
      m_groupMask(groupMask),
      m_fill{&m_values.fill, kFillPageFillColorList, kFillPageFillPatternList, kFillPageFillPatColorList,
             kFillPageFillColor, kFillPageFillPattern, kFillPageFillPatColor, false, {}, {}, {}},
      m_shadow{&m_values.shadow, kFillPageShadowColorList, kFillPageShadowPatternList, kFillPageShadowPatColorList,
               kFillPageShadowColor, kFillPageShadowPattern, kFillPageShadowPatColor, true, {}, {}, {}} {}

CKVFillPage::~CKVFillPage() = default;

bool CKVFillPage::OnInitDialog() {
  CKVPropertyPage::OnInitDialog();
  m_preview = new CKVPreviewControl(this);
  m_preview->SubclassDlgItem(kFillPagePreviewItem, *this);
  m_preview->SetFramed(true);
  m_preview->SetDocument(m_document);

  // Another page's preview shape, when there is one, already shows what the user chose there.
  CKVPaint* source = m_object != nullptr ? m_object->AsPaint() : nullptr;
  if (CKVPage* previewPage = GetPreviewPage(); previewPage != nullptr && !previewPage->Children().empty()) {
    source = previewPage->Children().back()->AsPaint();
  }
  m_values = LoadFillPageValues(source, m_document);
  MakeGroupLists(m_fill, (m_groupMask & kFillPageFillGroup) != 0);
  MakeGroupLists(m_shadow, (m_groupMask & kFillPageShadowGroup) != 0);
  if (m_document != nullptr) {
    m_preview->GetTool().SetZoom(1.0, 1.0);
    MakePreviewShape();
  }
  return true;
}

void CKVFillPage::MakePreviewShape() {
  CKVPage* previewPage = GetPreviewPage();
  if (previewPage == nullptr || m_document == nullptr) return;
  const QRect client = m_preview->rect();
  const int f = client.width() / 5;
  const int g = client.height() / 5;
  const double sx = m_preview->GetTool().ModelToDeviceX(1.0);
  const double sy = m_preview->GetTool().ModelToDeviceY(1.0);
  if (sx == 0.0 || sy == 0.0 || f == 0 || g == 0) return;
  previewPage->SetDocument(m_document);
  // A scope the document has open already is left to its owner.
  CKVChangeTracker* tracker = previewPage->GetChangeTracker();
  const bool ownScope = tracker != nullptr && !tracker->IsScopeOpen();
  if (ownScope) tracker->Clear();
  CKVShape* shape = previewPage->DrawRect({(client.left() + f) / sx, (client.top() + g) / sy},
                                          {(client.right() + 1 - f) / sx, (client.bottom() + 1 - g) / sy});
  if (ownScope) tracker->CommitFlush();
  if (shape == nullptr) return;
  m_preview->AddSample(shape);
  // The sample takes no part in the document's own change handling.
  if (tracker != nullptr) tracker->ForgetOwner(shape, true, nullptr);

  const struct {
    int32_t kind;
    KVSampleValue value;
  } dress[] = {
      {kSampleFillPattern, KVSampleValue::Number(m_values.fill.pattern)},
      {kSampleFillPatColor, KVSampleValue::Color(m_values.fill.patternColor)},
      {kSampleFillColor, KVSampleValue::Color(m_values.fill.color)},
      {kSampleShadowPattern, KVSampleValue::Number(m_values.shadow.pattern)},
      {kSampleShadowPatColor, KVSampleValue::Color(m_values.shadow.patternColor)},
      {kSampleShadowColor, KVSampleValue::Color(m_values.shadow.color)},
      {kSampleCornersRounding, KVSampleValue::Real(m_values.cornerRounding * 1.0)},
      {kSampleLinePattern, KVSampleValue::Number(m_values.linePattern)},
      {kSampleLineWeight, KVSampleValue::Number(m_values.lineWeight)},
      {kSampleLineColor, KVSampleValue::Color(m_values.lineColor)},
  };
  for (const auto& [kind, value] : dress) m_preview->ApplySampleAttribute(kind, value);
}

void CKVFillPage::MakeGroupLists(Group& group, bool enabled) {
  group.colorList = new CCommonColorComboBox(this);
  group.patternList = new CFillPatComboBox(this);
  group.patternColorList = new CCommonColorComboBox(this);
  PutInPlaceOfItem(*this, group.colorId, *group.colorList);
  PutInPlaceOfItem(*this, group.patternId, *group.patternList);
  PutInPlaceOfItem(*this, group.patternColorId, *group.patternColorList);
  for (CStyleComboBox* list :
       {static_cast<CStyleComboBox*>(group.colorList.data()), static_cast<CStyleComboBox*>(group.patternList.data()),
        static_cast<CStyleComboBox*>(group.patternColorList.data())}) {
    list->setEnabled(enabled);
    // A group the sheet does not offer keeps its lists empty.
    if (!enabled) list->clear();
    list->SetDocument(m_document);
  }
  if (!enabled) return;

  // Each colour list shows its own colour as the custom entry's swatch; the pattern list draws
  // its samples in the group's pattern colour over its colour.
  for (bool patternColor : {false, true}) {
    CCommonColorComboBox* list = patternColor ? group.patternColorList : group.colorList;
    list->SetItemPainter([list](CKVStyleSample& sample) {
      if (list->GetDocument() == nullptr) return;
      list->GetColor(sample.color1);
      sample.color2 = sample.color1;
      DrawColorComboItem(sample);
    });
  }
  group.patternList->SetItemPainter([&group](CKVStyleSample& sample) {
    if (group.patternList->GetDocument() == nullptr) return;
    if (group.shadow) {
      sample.color3 = group.values->patternColor;
      sample.color4 = group.values->color;
      DrawShadowPatternComboItem(sample);
    } else {
      sample.color1 = group.values->patternColor;
      sample.color2 = group.values->color;
      DrawFillPatternComboItem(sample);
    }
  });
  group.patternList->SetPattern(group.values->pattern);
  group.colorList->SetColor(group.values->color);
  group.patternColorList->SetColor(group.values->patternColor);
  // The colour lists take the choice first (they connected their own handler when made).
  connect(group.colorList.data(), &QComboBox::activated, this, [this, &group] { OnColorChosen(group, false); });
  connect(group.patternColorList.data(), &QComboBox::activated, this, [this, &group] { OnColorChosen(group, true); });
  connect(group.patternList.data(), &QComboBox::activated, this, [this, &group] { OnPatternChosen(group); });
}

CCommonColorComboBox* CKVFillPage::GetColorList(int32_t id) const {
  for (const Group* group : {&m_fill, &m_shadow}) {
    if (id == group->colorId) return group->colorList;
    if (id == group->patternColorId) return group->patternColorList;
  }
  return nullptr;
}

CFillPatComboBox* CKVFillPage::GetPatternList(int32_t id) const {
  for (const Group* group : {&m_fill, &m_shadow}) {
    if (id == group->patternId) return group->patternList;
  }
  return nullptr;
}

void CKVFillPage::OnPatternChosen(Group& group) {
  const int32_t pattern = group.patternList->GetPattern();
  if (pattern < 0 || pattern == group.values->pattern) return;
  group.values->pattern = pattern;
  if (m_preview != nullptr) {
    m_preview->ApplySampleAttribute(group.shadow ? kSampleShadowPattern : kSampleFillPattern,
                                    KVSampleValue::Number(pattern));
  }
  MarkChanged(group.patternBit);
}

void CKVFillPage::OnColorChosen(Group& group, bool patternColor) {
  KV_COLOR_WA chosen;
  (patternColor ? group.patternColorList : group.colorList)->GetColor(chosen);
  KV_COLOR_WA& stored = patternColor ? group.values->patternColor : group.values->color;
  if (SameFillPageColor(chosen, stored)) return;
  stored = chosen;
  // The pattern samples are drawn in the group's two colours.
  group.patternList->update();
  if (m_preview != nullptr) {
    const int32_t kind = group.shadow ? (patternColor ? kSampleShadowPatColor : kSampleShadowColor)
                                      : (patternColor ? kSampleFillPatColor : kSampleFillColor);
    m_preview->ApplySampleAttribute(kind, KVSampleValue::Color(chosen));
  }
  MarkChanged(patternColor ? group.patternColorBit : group.colorBit);
}

void CKVFillPage::MarkChanged(int32_t bit) {
  m_changeMask |= bit;
  SetModified(true);
}

void CKVFillPage::Apply() {
  if (m_changeMask == 0) return;
  KVFillValues values;
  if ((m_changeMask & kFillPageFillPattern) != 0) values.fillPattern = m_values.fill.pattern;
  if ((m_changeMask & kFillPageFillPatColor) != 0) values.fillPatternColor = m_values.fill.patternColor;
  if ((m_changeMask & kFillPageFillColor) != 0) values.fillColor = m_values.fill.color;
  if ((m_changeMask & kFillPageShadowPattern) != 0) values.shadowPattern = m_values.shadow.pattern;
  if ((m_changeMask & kFillPageShadowPatColor) != 0) values.shadowPatternColor = m_values.shadow.patternColor;
  if ((m_changeMask & kFillPageShadowColor) != 0) values.shadowColor = m_values.shadow.color;
  SendCommandWithData(kFillValuesRecordId, KVPanelRecord(values));
  if (IsInitialised()) {
    m_changeMask = 0;
    SetModified(false);
  }
}
