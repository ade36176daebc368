// The "Text Properties" sheet: font, paragraph, text block and tab-stop pages of the text being
// edited, of the selected shapes' text, or of a style. The pages never change the model: each
// holds its values and change flags for the owner to apply after OK. Apply Now hands the whole
// sheet to the active drawing view between the two commands that make it one undo step.
#pragma once

#include <cstdint>
#include <string>

#include "dialogs/base/property_sheet.h"

class CKVFontPage;
class CKVParagraphPage;
class CKVTextBlockPage;
class CTabPage;

// Bits of the page mask; the pages appear in this order.
inline constexpr int32_t kTextSheetFontPage = 0x1;
inline constexpr int32_t kTextSheetParagraphPage = 0x2;
inline constexpr int32_t kTextSheetTextBlockPage = 0x4;
inline constexpr int32_t kTextSheetTabsPage = 0x8;
inline constexpr int32_t kTextSheetAllPages = 0xFF;

class CKVTextDlgSheet : public CKVPropertySheet {
 public:
  // `startPage` is an index among the pages present.
  CKVTextDlgSheet(std::u16string caption, QWidget* parent, int32_t startPage, int32_t pageMask);
  ~CKVTextDlgSheet() override;

  // Null for a page the mask left out.
  CKVFontPage* GetFontPage() const { return m_fontPage; }
  CKVParagraphPage* GetParagraphPage() const { return m_paragraphPage; }
  CKVTextBlockPage* GetTextBlockPage() const { return m_textBlockPage; }
  CTabPage* GetTabPage() const { return m_tabPage; }
  // The view runs the sheet only with every page present.
  bool HasAllPages() const;

  // For an owner that reads the pages' values itself (a style editor): no Apply Now button.
  void KeepValuesForOwner();

  // OK only reads the active page: the owner applies the pages once the sheet has closed.
  void OnOK() override;
  // Hands the sheet to the active drawing view, then clears every page's change flags so a
  // second Apply Now without new edits changes nothing; false, with nothing sent, without a view.
  bool ApplyPages() override;

  // The help of the active page, by its place in the sheet.
  int32_t GetHelpId() const override;

 private:
  CKVFontPage* m_fontPage = nullptr;  // each owned by the sheet's page stack
  CKVParagraphPage* m_paragraphPage = nullptr;
  CKVTextBlockPage* m_textBlockPage = nullptr;
  CTabPage* m_tabPage = nullptr;
  bool m_keptForOwner = false;
};
