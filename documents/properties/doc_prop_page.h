// What every page of the document properties sheet answers to. The sheet applies in two passes
// so that a refusal writes nothing: first every shown page checks its fields (ValidateValues),
// then, inside one user action of the document, every page writes (ApplyToDocument) in the
// sheet's order: General, Page, Settings, Printing, Preview, Advanced.
#pragma once

#include <cstdint>

#include "dialogs/base/property_sheet.h"

class CDocPropDlg;
class CKalvenDoc;

class CDocPropPage : public CKVPropertyPage {
 public:
  using CKVPropertyPage::CKVPropertyPage;

  // The sheet the page was added to; null before.
  CDocPropDlg* GetDocSheet() const;

  // Reads the page's fields into the sheet's working state and checks them. A field that cannot
  // be taken shows its message, keeps the focus and answers false: the sheet stays open and
  // writes nothing of any page. Called only for a page that was shown.
  virtual bool ValidateValues() { return true; }
  // The sheet's validation pass: a page that refuses becomes the active page.
  bool OnApply() final { return ValidateValues(); }
  // Writes the page's values to the document through its undoable setters. Called inside the
  // sheet's user action, after every shown page validated; pages decide themselves whether a
  // page that was never shown writes anything (the Printing values are written always).
  virtual void ApplyToDocument(CKalvenDoc& document) { (void)document; }
};
