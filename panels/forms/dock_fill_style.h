// The "Fill" panel: colour, pattern and pattern colour of the fill and of the shadow of the
// selected objects. It shows what the updates hand it and sends each choice to the active view
// at once; the colours it keeps are copies, the document only a marker it compares.
#pragma once

#include <cstdint>

#include "model/base/color/color.h"
#include "panels/dlg_form.h"

class CCommonColorComboBox;
class CFillPatComboBox;
class CKVDocument;
class CStyleComboBox;
struct CKVStyleSample;

class CDockFillStyle : public CDlgForm {
 public:
  CDockFillStyle(uint32_t id, QWidget* owner);

  void SetControlValue(uint32_t id, const KVPanelValue& value) override;
  void ForgetDocument(const CKVDocument* document) override;
  // The panel first, then its lists, in a fixed order.
  void UpdateControls() override;

  CCommonColorComboBox* GetColorList(uint32_t id) const;
  CFillPatComboBox* GetPatternList(uint32_t id) const;

 protected:
  bool OnInitDialog() override;

 private:
  // One colour, pattern and pattern colour: the fill's or the shadow's.
  struct Group {
    uint32_t colorId;
    uint32_t patternId;
    uint32_t patternColorId;
    KV_COLOR_WA color;
    KV_COLOR_WA patternColor;
    int32_t pattern = -1;  // none shown yet
    CCommonColorComboBox* colorList = nullptr;
    CFillPatComboBox* patternList = nullptr;
    CCommonColorComboBox* patternColorList = nullptr;
  };

  Group* GroupOf(uint32_t id);
  void SetDocument(CKVDocument* document);
  void OnColorChosen(Group& group, bool patternColor);
  void OnPatternChosen(Group& group);
  void PaintColorItem(const CStyleComboBox& list, CKVStyleSample& sample, const KV_COLOR_WA& color) const;

  Group m_fill;
  Group m_shadow;
  const CKVDocument* m_document = nullptr;  // compared only
  bool m_documentKnown = false;
};
