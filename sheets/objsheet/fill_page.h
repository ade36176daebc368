// The "Fill && Shadow" page of the shape property sheet: pattern, pattern colour and colour of
// the fill and of the shadow, each colour with its transparency. The values start from the last
// preview shape, else the object, else the document's defaults; what the user changed goes to the
// active view as one fill record.
#pragma once

#include <QPointer>
#include <cstdint>

#include "dialogs/base/property_sheet.h"
#include "dialogs/styles/color_combo_box.h"
#include "dialogs/styles/fill_pattern_combo_box.h"
#include "model/base/color/color.h"
#include "sheets/preview/preview_control.h"

class CKVDocument;
class CKVPaint;
class CKVPlaceObject;

// Bits of the fill page's change mask.
inline constexpr int32_t kFillPageFillPattern = 0x1;
inline constexpr int32_t kFillPageFillPatColor = 0x2;
inline constexpr int32_t kFillPageFillColor = 0x4;
inline constexpr int32_t kFillPageShadowPattern = 0x8;
inline constexpr int32_t kFillPageShadowPatColor = 0x10;
inline constexpr int32_t kFillPageShadowColor = 0x20;

// Bits of the sheet's page mask that show the page's two groups.
inline constexpr int32_t kFillPageFillGroup = 0x10;
inline constexpr int32_t kFillPageShadowGroup = 0x20;

// What the page starts from: the fill and shadow, and the line that dresses the preview shape.
struct KVFillPageValues {
  struct Brush {
    int32_t pattern = 0;
    KV_COLOR_WA patternColor;
    KV_COLOR_WA color;
  };
  Brush fill;
  Brush shadow;
  int32_t linePattern = 0;
  int32_t lineWeight = 0;
  KV_COLOR_WA lineColor;
  double cornerRounding = -1.0;
};

// The drawable's fill and line, each part the document's default when the drawable (or a value
// of it) is missing; the shadow likewise on its own.
KVFillPageValues LoadFillPageValues(const CKVPaint* source, CKVDocument* document);

class CKVFillPage : public CKVPropertyPage {
 public:
  explicit CKVFillPage(int32_t groupMask);
  ~CKVFillPage() override;

  // The document and the object whose values the page shows; the object may be null.
  void SetSource(CKVDocument* document, CKVPlaceObject* object) {
    m_document = document;
    m_object = object;
  }
  // Sends the changed values to the active view; nothing when nothing changed.
  void Apply();
  int32_t GetChangeMask() const { return m_changeMask; }
  const KVFillPageValues& GetValues() const { return m_values; }

  bool OnInitDialog() override;

  // The lists by their item ids; null before the page is shown.
  CCommonColorComboBox* GetColorList(int32_t id) const;
  CFillPatComboBox* GetPatternList(int32_t id) const;
  CKVPreviewControl* GetPreview() const { return m_preview.data(); }

 private:
  // One group's three lists and the values they edit.
  struct Group {
    KVFillPageValues::Brush* values;
    int32_t colorId, patternId, patternColorId;
    int32_t colorBit, patternBit, patternColorBit;
    bool shadow;
    QPointer<CCommonColorComboBox> colorList;
    QPointer<CFillPatComboBox> patternList;
    QPointer<CCommonColorComboBox> patternColorList;
  };

  void MakeGroupLists(Group& group, bool enabled);
  void OnPatternChosen(Group& group);
  void OnColorChosen(Group& group, bool patternColor);
  // The sample shape over the middle three fifths of the preview, dressed in the page's values.
  void MakePreviewShape();
  void MarkChanged(int32_t bit);

  CKVDocument* m_document = nullptr;  // not owned
  CKVPlaceObject* m_object = nullptr;  // not owned
  int32_t m_changeMask = 0;
  int32_t m_groupMask = 0;
  KVFillPageValues m_values;
  Group m_fill;
  Group m_shadow;
  QPointer<CKVPreviewControl> m_preview;  // an item of the page
};
