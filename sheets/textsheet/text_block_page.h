// The text sheet's "Text Block" page: vertical alignment, the four margins and the background
// colour or transparency of a text block. The page never changes the model: it holds the values
// and a flag for each one the user touched, for the sheet's owner to apply.
#pragma once

#include <QPointer>
#include <cstdint>

#include "dialogs/base/property_sheet.h"
#include "model/base/color/color.h"

class CCommonColorComboBox;
class CKVDocument;
class CKVTextBlockFormat;

// Change flags of the text block page.
inline constexpr uint32_t kTextBlockAlignChanged = 0x1;
inline constexpr uint32_t kTextBlockLeftMarginChanged = 0x2;
inline constexpr uint32_t kTextBlockRightMarginChanged = 0x4;
inline constexpr uint32_t kTextBlockTopMarginChanged = 0x8;
inline constexpr uint32_t kTextBlockBottomMarginChanged = 0x10;
inline constexpr uint32_t kTextBlockColorChanged = 0x20;
inline constexpr uint32_t kTextBlockTransparencyChanged = 0x40;

class CKVTextBlockPage : public CKVPropertyPage {
 public:
  CKVTextBlockPage();
  ~CKVTextBlockPage() override;

  // A null document keeps the unit held and draws no colour swatches.
  void Load(const CKVTextBlockFormat& format, CKVDocument* document);
  void SetDocumentUnit(int unit) { m_unit = unit; }

  bool OnInitDialog() override;
  void OnCommand(int32_t id) override;
  // Reads every item back; a margin that is no length is refused with a message and keeps the
  // page, and every value, as it was.
  bool OnKillActive() override;
  // After Apply Now: the values count as unchanged again.
  void AfterApply();
  uint32_t GetChangeFlags() const { return m_changeFlags; }

  // 0 top, 1 middle, 2 bottom, -1 none chosen.
  int32_t GetVerticalAlign() const { return m_verticalAlign; }
  double GetLeftMargin() const { return m_leftMargin; }
  double GetRightMargin() const { return m_rightMargin; }
  double GetTopMargin() const { return m_topMargin; }
  double GetBottomMargin() const { return m_bottomMargin; }
  bool IsTransparent() const { return m_transparent != 0; }
  const KV_COLOR_WA& GetColor() const { return m_color; }
  // The background as the text takes it: the colour with the no-colour bit set when
  // transparent and cleared otherwise.
  uint32_t GetBackgroundWord() const;

  CCommonColorComboBox* GetColorList() const;

 private:
  void MarkChanged(uint32_t flag);
  void OnColorChosen();
  bool CommitValues();

  QPointer<CCommonColorComboBox> m_colorList;  // an item of the page
  int32_t m_verticalAlign = -1;
  double m_leftMargin = 0.0;
  double m_rightMargin = 0.0;
  double m_topMargin = 0.0;
  double m_bottomMargin = 0.0;
  KV_COLOR_WA m_color;
  uint8_t m_transparent = 1;
  int m_unit = 0;
  CKVDocument* m_document = nullptr;  // not owned
  uint32_t m_changeFlags = 0;
};
