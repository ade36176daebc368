// The page dialog of "Add Page" and "Page Properties": the page's name, whether it is a
// background page, and which background page a normal page shows behind it.
#pragma once

#include <QAbstractButton>  // the base dialog's help-button pointer needs the complete class
#include <cstdint>
#include <string>

#include "dialogs/base/dialog.h"

class CKVDocument;

inline constexpr int32_t kPagePropsDialogId = 521;
inline constexpr int32_t kPageNameEdit = 1218;
inline constexpr int32_t kPageMakeBackgroundCheck = 1276;
inline constexpr int32_t kPageBackgroundList = 1272;
// The captions.
inline constexpr int32_t kAppStringAddPage = 390;
inline constexpr int32_t kAppStringPageProperties = 393;
// The background list's first row.
inline constexpr char16_t kNoBackgroundPage[] = u"None";
inline constexpr char16_t kPageNameEmptyMessage[] = u"Type a name for the page.";

// Why the name cannot be given to the page at pageIndex (-1 for a new page): it is blank, or
// another page of the document has it. Empty when the name is fine.
std::u16string RefusedPageName(const CKVDocument* document, const std::u16string& name, int32_t pageIndex);

class CDlgPageProps : public CKVDialog {
 public:
  CDlgPageProps(CKVDocument* document, int32_t captionId, QWidget* parent = nullptr);

  bool OnInitDialog() override;
  void OnOK() override;
  void OnCommand(int32_t id) override;
  // 390 for a new page, 393 for an existing one.
  int32_t GetCaptionId() const { return m_captionId; }

  // Read back only from a name RefusedPageName accepts.
  std::u16string m_pageName;
  bool m_makeBackground = false;
  // The page edited, never offered as its own background; -1 for a new page.
  int32_t m_currentPageIndex = -1;
  // 0: none.
  int32_t m_backgroundPageId = 0;

 private:
  void FillBackgroundList();

  CKVDocument* m_document;  // not owned
  int32_t m_captionId;
};
