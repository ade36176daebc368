// The "Line" page of the shape property sheet: pattern, colour, weight and corner rounding of one
// object's line and its line ends, with a live preview. Every change is applied to all shapes of
// the preview page, so the sheet's other pages and any preview behind the sheet show the same
// line; on Apply the changed values go to the active view as one line record. A corner rounding
// typed without a number, or below 0, is refused with a message and the rounding keeps.
#pragma once

#include <QPointer>
#include <cstdint>
#include <memory>

#include "dialogs/base/property_sheet.h"
#include "dialogs/styles/color_combo_box.h"
#include "dialogs/styles/line_combo_boxes.h"
#include "model/base/color/color.h"
#include "sheets/preview/preview_control.h"

class CKVDocument;
class CKVEditControl;
class CKVPlaceObject;
class CKVSpinButtonControl;
class CStyleComboBox;
class KVUpDownWidget;
class QLineEdit;
struct KVLineValues;

inline constexpr int32_t kLinePageTemplateId = 486;
// Items of the page.
inline constexpr int32_t kLinePagePatternList = 2638;
inline constexpr int32_t kLinePageWeightList = 2639;
inline constexpr int32_t kLinePageColorList = 2640;
inline constexpr int32_t kLinePageRoundingEdit = 2641;
inline constexpr int32_t kLinePageRoundingSpin = 2642;
inline constexpr int32_t kLinePageBeginList = 2647;
inline constexpr int32_t kLinePageEndList = 2648;
inline constexpr int32_t kLinePageSizeList = 2649;
inline constexpr int32_t kLinePageRoundingLabel = 1177;
inline constexpr int32_t kLinePagePreview = 1192;

// Bits of the group mask: which groups of the page are enabled.
inline constexpr int32_t kLinePageLineGroup = 0x1;
inline constexpr int32_t kLinePageLineEndsGroup = 0x2;
inline constexpr int32_t kLinePageRoundingGroup = 0x4;

// Bits of the change mask: the fields the user changed.
inline constexpr int32_t kLineChangedPattern = 0x01;
inline constexpr int32_t kLineChangedColor = 0x02;
inline constexpr int32_t kLineChangedWeight = 0x04;
inline constexpr int32_t kLineChangedBegin = 0x08;
inline constexpr int32_t kLineChangedEnd = 0x10;
inline constexpr int32_t kLineChangedSize = 0x20;
inline constexpr int32_t kLineChangedRounding = 0x40;

class CKVLinePage : public CKVPropertyPage {
 public:
  explicit CKVLinePage(int32_t groupMask);
  ~CKVLinePage() override;

  // The document and the object whose values the page shows; the object may be null. Without a
  // document the page shows no preview and draws no list entries.
  void SetSource(CKVDocument* document, CKVPlaceObject* object) {
    m_document = document;
    m_object = object;
  }
  // Sends the changed values to the active view; nothing when nothing changed.
  void Apply();
  int32_t GetChangeMask() const { return m_changeMask; }

  bool OnInitDialog() override;
  // Reads a corner rounding still being typed; false, with the page kept, when it is refused.
  bool OnKillActive() override;

  // The page's items, null before it was first shown.
  CStyleComboBox* GetList(int32_t id) const;
  QLineEdit* GetRoundingEdit() const;
  KVUpDownWidget* GetRoundingSpin() const;
  CKVPreviewControl* GetPreview() const { return m_preview.data(); }
  // A move of the spin as it reports it (-1 a step up, +1 a step down): the rounding loses the
  // active view's length step per step, never going below 0.
  void OnSpinDelta(int delta);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void MakeItems();
  void LoadLineValues();
  void LoadLineEnds();
  void ShowRounding();
  void BuildPreviewShape();
  void ApplyAllToPreview();
  void ApplyToPreview(int32_t kind, int32_t value);
  void ApplyColorToPreview(int32_t kind, const KV_COLOR_WA& color);
  // Marks the page modified and repaints the preview.
  void Changed();

  void OnPatternChosen();
  void OnColorChosen();
  void OnWeightChosen(int position);
  void OnLineEndChosen(int32_t id);
  void OnRoundingEdited();
  // Reads the typed rounding; false when it is refused.
  bool ReadRoundingText();
  int LengthUnit() const;
  KVLineValues MakeRecord() const;

  CKVDocument* m_document = nullptr;   // not owned
  CKVPlaceObject* m_object = nullptr;  // not owned
  int32_t m_groupMask = 0;
  int32_t m_changeMask = 0;

  int32_t m_pattern = 0;
  int32_t m_weight = 0;
  KV_COLOR_WA m_lineColor;
  int32_t m_begin = 0;
  int32_t m_end = 0;
  int32_t m_size = 0;
  double m_rounding = -2.0;  // model units; below 0: the object has no rounding
  // Only to dress the preview shape; never sent.
  int32_t m_fillPattern = 0;
  KV_COLOR_WA m_fillPatColor;
  KV_COLOR_WA m_fillColor;
  int32_t m_shadowPattern = 0;
  KV_COLOR_WA m_shadowPatColor;
  KV_COLOR_WA m_shadowColor;

  bool m_loading = false;

  // Items of the page, made when it is first shown and owned by it.
  QPointer<CCommonColorComboBox> m_colorList;
  QPointer<CLinePatternComboBox> m_patternList;
  QPointer<CLineWidthComboBox> m_weightList;
  QPointer<CLineBeginComboBox> m_beginList;
  QPointer<CLineEndComboBox> m_endList;
  QPointer<CLineSizeComboBox> m_sizeList;
  QPointer<CKVPreviewControl> m_preview;
  std::unique_ptr<CKVEditControl> m_roundingEdit;
  std::unique_ptr<CKVSpinButtonControl> m_roundingSpin;
};
