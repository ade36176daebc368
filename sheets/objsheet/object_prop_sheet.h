// The "Shape Properties" sheet: the line, fill and shadow, behaviour and protection, information
// and double-click pages of the selected objects. The pages never change the model; applying the
// sheet sends each page's changed values to the active drawing view between the two commands
// that make them one undo step.
#pragma once

#include <cstdint>
#include <string>

#include "dialogs/base/property_sheet.h"

class CKVBihaviorPage;
class CKVDblClickPage;
class CKVFillPage;
class CKVInfoPage;
class CKVLinePage;

// Bits of the page mask. A mask of 0 means every page with every group.
inline constexpr int32_t kSheetLineGroups = 0x7;  // 1 line, 2 line ends, 4 corner rounding
inline constexpr int32_t kSheetNoLinePage = 0x8;
inline constexpr int32_t kSheetFillGroups = 0x30;  // 0x10 fill, 0x20 shadow
inline constexpr int32_t kSheetNoFillPage = 0x80;
inline constexpr int32_t kSheetBehaviourLoad = 0x700;
inline constexpr int32_t kSheetNoBehaviourPage = 0x800;
inline constexpr int32_t kSheetInfoLoad = 0x7000;
inline constexpr int32_t kSheetNoInfoPage = 0x8000;
inline constexpr int32_t kSheetDblClickLoad = 0x70000;
inline constexpr int32_t kSheetNoDblClickPage = 0x80000;
// Every page, each with all its groups.
inline constexpr int32_t kSheetAllPages = 0x77737;

// The pages' indexes when all are present.
inline constexpr int32_t kSheetLineIndex = 0;
inline constexpr int32_t kSheetFillIndex = 1;
inline constexpr int32_t kSheetBehaviourIndex = 2;
inline constexpr int32_t kSheetInfoIndex = 3;
inline constexpr int32_t kSheetDblClickIndex = 4;

class CKVObjectPropDlgSheet : public CKVPropertySheet {
 public:
  // The mask chooses the pages and the line and fill pages' groups; `firstPage` is an index among
  // the pages present.
  CKVObjectPropDlgSheet(std::u16string caption, QWidget* parent, int32_t firstPage, int32_t pageMask);
  ~CKVObjectPropDlgSheet() override;

  // Null for a page the mask left out.
  CKVLinePage* GetLinePage() const { return m_linePage; }
  CKVFillPage* GetFillPage() const { return m_fillPage; }
  CKVBihaviorPage* GetBehaviourPage() const { return m_behaviourPage; }
  CKVInfoPage* GetInfoPage() const { return m_infoPage; }
  CKVDblClickPage* GetDblClickPage() const { return m_dblClickPage; }

  // For an owner that reads the pages' values itself (a style editor): no Apply button, and OK
  // needs no drawing view.
  void KeepValuesForOwner();

  bool OnInitDialog() override;
  // OK only reads the active page: the owner applies the pages once the sheet has closed.
  void OnOK() override;
  // Sends the bracket and every present page's changes to the active drawing view; false, with
  // nothing sent, when there is none.
  bool ApplyPages() override;
  void PageModifiedChanged() override;

  // The help of the active page, by its place in the sheet.
  int32_t GetHelpId() const override;

 private:
  // Without a drawing view to take the changes, OK and Apply are disabled rather than lose them.
  bool CanApply() const;
  void EnableConfirmButtons();

  CKVBihaviorPage* m_behaviourPage = nullptr;  // each owned by the sheet's page stack
  CKVLinePage* m_linePage = nullptr;
  CKVFillPage* m_fillPage = nullptr;
  CKVInfoPage* m_infoPage = nullptr;
  CKVDblClickPage* m_dblClickPage = nullptr;
  bool m_keptForOwner = false;
};
