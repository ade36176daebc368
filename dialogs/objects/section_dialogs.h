// The object table's two section dialogs. Both only exchange bytes with their caller: the caller
// says which boxes may be used, the dialog enables those, and OK leaves one byte per box. What
// the bytes mean for the object is the caller's business.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "dialogs/base/controls.h"
#include "dialogs/base/dialog.h"

inline constexpr int32_t kInsertSectionDialogId = 485;
inline constexpr int32_t kViewSectionsDialogId = 482;

inline constexpr size_t kInsertSectionBoxCount = 7;
inline constexpr size_t kViewSectionsBoxCount = 19;

// One box of a section dialog: the section kind it stands for and its item id.
struct KVSectionBox {
  int32_t kind;
  int32_t itemId;
  const char16_t* text;
};

// In the order of the bytes: Geometry, Connection points, Control handles, Variables, Actions,
// Custom properties, Text.
extern const std::array<KVSectionBox, kInsertSectionBoxCount> kInsertSectionBoxes;
// In the order of the bytes: Object transform first, Glue info last.
extern const std::array<KVSectionBox, kViewSectionsBoxCount> kViewSectionsBoxes;

// "Insert Sections": which of the optional sections to add. Every box starts unchecked.
class CKVDlgInsSection : public CKVDialog {
 public:
  CKVDlgInsSection();
  ~CKVDlgInsSection() override;

  bool OnInitDialog() override;
  void OnOK() override;

  std::array<uint8_t, kInsertSectionBoxCount> available{};
  std::array<uint8_t, kInsertSectionBoxCount> chosen{};

 private:
  std::array<std::unique_ptr<CKVButtonControl>, kInsertSectionBoxCount> m_boxes;
};

// "View Sections": which section kinds the table shows. A box of a kind the object lacks stays
// disabled with its mark, and its byte comes back as it went in.
class CKVDlgViewSections : public CKVDialog {
 public:
  CKVDlgViewSections();
  ~CKVDlgViewSections() override;

  bool OnInitDialog() override;
  void OnOK() override;

  std::array<uint8_t, kViewSectionsBoxCount> present{};
  std::array<uint8_t, kViewSectionsBoxCount> shown{};

 private:
  std::array<std::unique_ptr<CKVButtonControl>, kViewSectionsBoxCount> m_boxes;
};
