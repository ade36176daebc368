#include "dialogs/base/help_table.h"

#include <array>

namespace {

constexpr std::array<KVHelpEntry, 54> kDialogHelpRows = {{
    {504, u"DlgMPalette.htm", u""},
    {492, u"DlgMSnapGlueSet.htm", u""},
    {496, u"DlgMLibItem.htm", u""},
    {6000, u"", u""},
    {129, u"DlgMTmplGallery.htm", u""},
    {551, u"DlgMImpOutlineSet.htm", u""},
    {147, u"DlgMPictProp.htm", u""},
    {626, u"DlgMFlashProp.htm", u""},
    {554, u"DlgMXMLParse.htm", u""},
    {553, u"DlgMEditUser.htm", u""},
    {494, u"DlgMGridSet.htm", u""},
    {555, u"DlgMLogin.htm", u""},
    {557, u"DlgMHTMLProp.htm", u""},
    {500, u"DlgMBasicGotoLine.htm", u""},
    {550, u"DlgMExpOutlineSet.htm", u""},
    {18904, u"DlgMReorderPage.htm", u""},
    {521, u"DlgMPageProp.htm", u""},
    {522, u"DlgMGotoPage.htm", u""},
    {489, u"DlgMDefStyles.htm", u""},
    {491, u"DlgMPasteSpec.htm", u""},
    {504, u"DlgMPalette.htm", u""},
    {498, u"DlgMLibProp.htm", u""},
    {496, u"DlgMLibItem.htm", u""},
    {461, u"DlgMHyperlink.htm", u""},
    {556, u"DlgMHTMLProp.htm", u""},
    {552, u"DlgMFlowFormSet.htm", u""},
    {482, u"DlgMViewSect.htm", u""},
    {492, u"DlgMSnapGlueSet.htm", u""},
    {485, u"DlgMInsTablSect.htm", u""},
    {502, u"DlgMDefCustProp.htm", u""},
    {501, u"DlgMCustProp.htm", u""},
    {489, u"DlgMDefStyles.htm", u""},
    {499, u"DlgMColor.htm", u""},
    {528, u"DlgMPref.htm", u""},
    {529, u"DlgMPref.htm", u""},
    {18906, u"DlgMPref.htm", u""},
    {18907, u"DlgMPref.htm", u""},
    {18908, u"DlgMPref.htm", u""},
    {486, u"DlgMObjProp.htm", u""},
    {490, u"DlgMObjProp.htm", u""},
    {487, u"DlgMObjProp.htm", u""},
    {488, u"DlgMObjProp.htm", u""},
    {493, u"DlgMObjProp.htm", u""},
    {18900, u"DlgMTextProp.htm", u""},
    {18901, u"DlgMTextProp.htm", u""},
    {18902, u"DlgMTextProp.htm", u""},
    {505, u"DlgMTextProp.htm", u""},
    {112, u"DlgMDocProp.htm", u""},
    {110, u"DlgMDocProp.htm", u""},
    {114, u"DlgMDocProp.htm", u""},
    {115, u"DlgMDocProp.htm", u""},
    {18903, u"DlgMDocProp.htm", u""},
    {523, u"DlgMDocProp.htm", u""},
    {427, u"DlgMFindRepl.htm", u""},
}};

}  // namespace

std::span<const KVHelpEntry> GetDialogHelpTable() { return kDialogHelpRows; }

const KVHelpEntry* FindHelpEntry(int32_t id) {
  if (id == -1) return nullptr;
  for (const KVHelpEntry& entry : kDialogHelpRows) {
    if (entry.id == id) return &entry;
  }
  return nullptr;
}
