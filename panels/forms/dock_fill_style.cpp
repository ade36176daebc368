/*
 * Keeps two groups of colour, pattern and pattern colour in step with three lists each, using the
 * same code for the fill and the shadow. UpdateControls asks for the document first and then for
 * the six values; SetControlValue stores what differs and passes it to the matching list. A user's
 * choice is stored in the group before its command is sent, so an update bringing the same value
 * back changes nothing. The painters read the group when a swatch is drawn, which is why a new
 * colour needs no new painter.
 */
#include "panels/forms/dock_fill_style.h"

#include <QWidget>

#include "dialogs/base/dialog_template.h"
#include "dialogs/styles/color_combo_box.h"
#include "dialogs/styles/fill_pattern_combo_box.h"
#include "dialogs/styles/style_sample.h"
#include "panels/forms/style_panel_support.h"
#include "shell/panelvalues/panel_channels.h"
#include "shell/panelvalues/panel_ids.h"
#include "shell/panelvalues/panel_values.h"
#include "toolkit/commands/command_ids.h"

KV_REGISTER_PANEL_FORM(kFillPanelId, CDockFillStyle);

namespace {

// The labels and group frames; the lists are placed over the template's spaces for them.
KVDialogTemplate FillPanelTemplate() {
  return {.id = static_cast<int32_t>(kFillPanelId),
          .caption = u"Fill",
          .cx = 150,
          .cy = 132,
          .items = {
              {KVItemKind::kGroupBox, -1, u"Fill", 4, 2, 142, 62},
              {KVItemKind::kStatic, -1, u"Color:", 10, 16, 50, 8},
              {KVItemKind::kStatic, -1, u"Pattern:", 10, 31, 50, 8},
              {KVItemKind::kStatic, -1, u"Pattern Color:", 10, 46, 50, 8},
              {KVItemKind::kGroupBox, -1, u"Shadow", 4, 68, 142, 62},
              {KVItemKind::kStatic, -1, u"Color:", 10, 82, 50, 8},
              {KVItemKind::kStatic, -1, u"Pattern:", 10, 97, 50, 8},
              {KVItemKind::kStatic, -1, u"Pattern Color:", 10, 112, 50, 8},
          }};
}

// Each number is 2 less than the y of its label in the template, as 14 beside the label at 16, so
// a label and its row have to move together.
constexpr KVStyleListRow kFillListRows[] = {
    {kFillColorId, 14},   {kFillPatternId, 29},   {kFillPatternColorId, 44},
    {kShadowColorId, 80}, {kShadowPatternId, 95}, {kShadowPatternColorId, 110},
};

// The transparency counts too: the same word with another transparency is a change and reaches the
// list.
bool SameColor(const KV_COLOR_WA& a, const KV_COLOR_WA& b) {
  return a.GetWord() == b.GetWord() && a.transparency == b.transparency;
}

}  // namespace

// The lists are made here and not in OnInitDialog, so SetControlValue can reach them as soon as
// the panel exists. The ids have no default and must be set before GroupOf compares them.
CDockFillStyle::CDockFillStyle(uint32_t id, QWidget* owner) : CDlgForm(id, owner) {
  m_fill.colorId = kFillColorId;
  m_fill.patternId = kFillPatternId;
  m_fill.patternColorId = kFillPatternColorId;
  m_shadow.colorId = kShadowColorId;
  m_shadow.patternId = kShadowPatternId;
  m_shadow.patternColorId = kShadowPatternColorId;
  for (Group* group : {&m_fill, &m_shadow}) {
    group->colorList = new CCommonColorComboBox(this);
    group->patternList = new CFillPatComboBox(this);
    group->patternColorList = new CCommonColorComboBox(this);
    SetDialogItemId(*group->colorList, static_cast<int32_t>(group->colorId));
    SetDialogItemId(*group->patternList, static_cast<int32_t>(group->patternId));
    SetDialogItemId(*group->patternColorList, static_cast<int32_t>(group->patternColorId));
  }
}

bool CDockFillStyle::OnInitDialog() {
  CreateDialogItems(*this, FillPanelTemplate());
  PlaceStyleLists(*this, kFillListRows);
  for (Group* group : {&m_fill, &m_shadow}) {
    // The painters and handlers outlive this loop, so they capture the member group through `g`;
    // the loop's own pointer would be gone by then.
    Group& g = *group;
    g.colorList->SetItemPainter([this, &g](CKVStyleSample& sample) { PaintColorItem(*g.colorList, sample, g.color); });
    g.patternColorList->SetItemPainter(
        [this, &g](CKVStyleSample& sample) { PaintColorItem(*g.patternColorList, sample, g.patternColor); });
    const bool shadow = group == &m_shadow;
    // `shadow` is a local of this pass and is therefore captured by value.
    g.patternList->SetItemPainter([&g, shadow](CKVStyleSample& sample) {
      if (g.patternList->GetDocument() == nullptr) return;
      // The pattern's fore colour is the pattern colour, its back the group's colour.
      if (shadow) {
        sample.color3 = g.patternColor;
        sample.color4 = g.color;
        DrawShadowPatternComboItem(sample);
      } else {
        sample.color1 = g.patternColor;
        sample.color2 = g.color;
        DrawFillPatternComboItem(sample);
      }
    });
    // Shows what the group holds by now; without an earlier update that is pattern -1.
    g.patternList->SetPattern(g.pattern);
    g.colorList->SetColor(g.color);
    g.patternColorList->SetColor(g.patternColor);
    // The colour lists take the choice first (their own handler was connected when they were made).
    QObject::connect(g.colorList, &QComboBox::activated, this, [this, &g] { OnColorChosen(g, false); });
    QObject::connect(g.patternColorList, &QComboBox::activated, this, [this, &g] { OnColorChosen(g, true); });
    QObject::connect(g.patternList, &QComboBox::activated, this, [this, &g] { OnPatternChosen(g); });
  }
  return true;
}

void CDockFillStyle::PaintColorItem(const CStyleComboBox& list, CKVStyleSample& sample,
                                    const KV_COLOR_WA& color) const {
  if (list.GetDocument() == nullptr) return;
  sample.color1 = color;
  sample.color2 = color;
  DrawColorComboItem(sample);
}

CCommonColorComboBox* CDockFillStyle::GetColorList(uint32_t id) const {
  for (const Group* group : {&m_fill, &m_shadow}) {
    if (id == group->colorId) return group->colorList;
    if (id == group->patternColorId) return group->patternColorList;
  }
  return nullptr;
}

CFillPatComboBox* CDockFillStyle::GetPatternList(uint32_t id) const {
  for (const Group* group : {&m_fill, &m_shadow}) {
    if (id == group->patternId) return group->patternList;
  }
  return nullptr;
}

CDockFillStyle::Group* CDockFillStyle::GroupOf(uint32_t id) {
  for (Group* group : {&m_fill, &m_shadow}) {
    if (id == group->colorId || id == group->patternId || id == group->patternColorId) return group;
  }
  return nullptr;
}

void CDockFillStyle::UpdateControls() {
  // When UpdateControl reports false for the panel's id, the empty value clears the document, so
  // the lists do not keep the pointer of an earlier update.
  if (!UpdateControl(kFillPanelId)) SetControlValue(kFillPanelId, KVPanelValue());
  for (const uint32_t id : {kFillPatternColorId, kFillColorId, kFillPatternId, kShadowPatternColorId,
                            kShadowColorId, kShadowPatternId}) {
    UpdateControl(id);
  }
}

void CDockFillStyle::SetDocument(CKVDocument* document) {
  // m_document starts as null, so the flag is needed to tell "never set" from "set to none": the
  // first call with null still reaches the lists, a second one returns here.
  if (m_documentKnown && document == m_document) return;
  m_document = document;
  m_documentKnown = true;
  // Every swatch depends on the drawing's palette.
  for (Group* group : {&m_fill, &m_shadow}) {
    group->colorList->SetDocument(document);
    group->patternList->SetDocument(document);
    group->patternColorList->SetDocument(document);
  }
  update();
}

void CDockFillStyle::ForgetDocument(const CKVDocument* document) {
  if (m_documentKnown && m_document == document) SetDocument(nullptr);
}

void CDockFillStyle::SetControlValue(uint32_t id, const KVPanelValue& value) {
  if (id == kFillPanelId) {
    // No value means no document, a document pointer is taken as it is, null included, and a value
    // of another type falls back on the active drawing.
    if (value.IsNone()) {
      SetDocument(nullptr);
    } else if (CKVDocument* const* document = value.Get<CKVDocument*>()) {
      SetDocument(*document);
    } else {
      SetDocument(ActiveDrawingDocument());
    }
    return;
  }
  Group* group = GroupOf(id);
  if (group == nullptr) return;
  if (id == group->patternId) {
    const int32_t* pattern = value.Get<int32_t>();
    // A value of another type gives null and is ignored, and an equal one returns before the list
    // is touched.
    if (pattern == nullptr || *pattern == group->pattern) return;
    group->pattern = *pattern;
    group->patternList->SetPattern(*pattern);
    return;
  }
  const KV_COLOR_WA* color = value.Get<KV_COLOR_WA>();
  if (color == nullptr) return;
  const bool patternColor = id == group->patternColorId;
  KV_COLOR_WA& stored = patternColor ? group->patternColor : group->color;
  if (SameColor(stored, *color)) return;
  stored = *color;
  (patternColor ? group->patternColorList : group->colorList)->SetColor(*color);
  // The pattern samples are drawn in the group's colours.
  group->patternList->update();
}

// With a shadow pattern of 0, choosing the shadow's colour sends four commands: begin, pattern 1,
// the colour, end. With pattern 3, or with -1 before any update, the colour goes alone.
void CDockFillStyle::OnColorChosen(Group& group, bool patternColor) {
  KV_COLOR_WA& stored = patternColor ? group.patternColor : group.color;
  (patternColor ? group.patternColorList : group.colorList)->GetColor(stored);
  // A shadow colour chosen while there is no shadow switches the shadow on first; the bracket
  // keeps the two changes one undo step.
  const bool switchShadowOn = &group == &m_shadow && !patternColor && group.pattern == 0;
  if (switchShadowOn) {
    SendControlCommand(kCommandBeginDialogAction, 0);
    group.pattern = 1;
    group.patternList->SetPattern(1);
    SendCommandWithData(group.patternId, KVPanelRecord(int32_t{1}));
  }
  SendCommandWithData(patternColor ? group.patternColorId : group.colorId, KVPanelRecord(stored));
  // The flag from above is used and the condition not tested again: group.pattern is 1 by now, so
  // a new test would fail and leave the bracket open.
  if (switchShadowOn) SendControlCommand(kCommandEndDialogAction, 0);
  group.patternList->update();
}

void CDockFillStyle::OnPatternChosen(Group& group) {
  group.pattern = group.patternList->GetPattern();
  SendCommandWithData(group.patternId, KVPanelRecord(group.pattern));
}
