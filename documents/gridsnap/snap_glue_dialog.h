// The Snap & Glue dialog: the document's snap and glue option bits as check boxes. OK writes the
// changed bits through the document's undoable setter as one user action, so one Undo takes the
// whole change back.
#pragma once

#include <QAbstractButton>  // the base dialog's help-button pointer needs the complete class
#include <cstdint>

#include "dialogs/base/dialog.h"

class CKVDocument;

inline constexpr int32_t kSnapGlueDialogId = 492;
inline constexpr int32_t kSnapCheck = 2593;
inline constexpr int32_t kGlueToGuidesCheck = 2594;
inline constexpr int32_t kSmartGuidesCheck = 2602;

struct KVSnapGlueBox {
  int32_t id;
  int32_t bit;
  const char16_t* text;
  bool shown;
};

// The boxes in the order OK writes them: snap, its targets, the smart guides, then glue.
inline constexpr KVSnapGlueBox kSnapGlueBoxes[] = {
    {kSnapCheck, 0x1, u"Snap to:", true},
    {2595, 0x2, u"Ruler subdivisions", true},
    {2596, 0x4, u"Grid", true},
    {2597, 0x8, u"Guides", true},
    {2598, 0x10, u"Geometry", true},
    {2599, 0x20, u"Handles", true},
    {2600, 0x40, u"Vertices", true},
    {2601, 0x80, u"Connection points", true},
    {kSmartGuidesCheck, 0x100, u"Smart guides", false},
    {2603, 0x200, u"to Geometry", false},
    {2604, 0x400, u"to Handles", false},
    {2605, 0x800, u"to Vertices", false},
    {2606, 0x1000, u"to Connection Points", false},
    {2607, 0x2000, u"to Page Center", false},
    {2608, 0x4000, u"to Page Diagonals", false},
    {kGlueToGuidesCheck, 0x100000, u"Glue to guides", true},
};

class CKVDlgSnapAndGlue : public CKVDialog {
 public:
  CKVDlgSnapAndGlue(CKVDocument* document, QWidget* parent = nullptr);

  bool OnInitDialog() override;
  void OnCommand(int32_t id) override;
  void OnOK() override;
  // One user action of every box whose state differs from its bit; none when nothing differs.
  void ApplyOptions();

 private:
  // Snap's targets follow "Snap to:"; the smart-guide targets follow "Smart guides" as well.
  void UpdateEnabling();

  CKVDocument* m_document;  // not owned
};
