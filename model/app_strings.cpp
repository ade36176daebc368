#include "model/app_strings.h"

#include <map>

namespace {

const std::map<int32_t, std::u16string>& BuiltInTexts() {
  static const std::map<int32_t, std::u16string> texts = {
      {8, u"Samples"},
      {9, u"Libraries"},
      {10, u"Libraries"},
      {11, u"Help"},
      {12, u"Blank Drawing.kvt"},
      {14, u"https://duckduckgo.com/?q="},
      {55, u"Geometry"},
      {56, u"Start"},
      {57, u"LineTo"},
      {58, u"ArcTo"},
      {59, u"EllipseTo"},
      {60, u"SplineStart"},
      {61, u"SplineKnot"},
      {62, u"Name"},
      {63, u"Visible"},
      {64, u"Filled"},
      {65, u"X"},
      {66, u"Y"},
      {67, u"A"},
      {68, u"B"},
      {69, u"C"},
      {70, u"D"},
      {71, u"Controls"},
      {72, u"XDyn"},
      {73, u"YDyn"},
      {74, u"XBehaviour"},
      {75, u"YBehaviour"},
      {76, u"Comment"},
      {77, u"Connect"},
      {79, u"Actions"},
      {80, u"Action"},
      {81, u"Menu"},
      {82, u"Prompt"},
      {83, u"Checked"},
      {84, u"Disabled"},
      {85, u"Custom Properties"},
      {86, u"Label"},
      {87, u"Prompt"},
      {88, u"Type"},
      {89, u"Format"},
      {90, u"Value"},
      {91, u"Invisible"},
      {92, u"Verify"},
      {112, u"Miscellaneous"},
      {113, u"ObjHandles"},
      {114, u"AlignBox"},
      {115, u"NonPrinting"},
      {117, u"CtrlHandles"},
      {118, u"ShowText"},
      {119, u"Protection"},
      {177, u"Group"},
      {178, u"Shape"},
      {179, u"Connector"},
      {180, u"Smart Connector"},
      {181, u"Paint"},
      {182, u"Draw Paint"},
      {183, u"Arrow Draw Paint"},
      {184, u"Picture"},
      {185, u"OLE Paint"},
      {186, u"Art Text"},
      {187, u"MetaFile"},
      {188, u"BMP Picture"},
      {189, u"Raster Picture"},
      {190, u"Vector Picture"},
      {191, u"Vector Picture VF"},
      {192, u"Vector Picture MF"},
      {193, u"Vector Picture PICT"},
      {209, u"Warning: The Shape with ID=%d has empty KVBasic script Source."},
      {kAppStringNoFormula, u"No Formula"},
      {kAppStringPage, u"Page"},
      {kAppStringObjId, u"ObjID"},
      {297, u"There is not enough memory to complete current operation."},
      {376, u"Untitled"},
      {386, u"Opening..."},
      {387, u"Saving..."},
      {397, u"Page"},
      {398, u"Shape"},
      {435, u"Error reading file: %s"},
      {436, u"Error writing file: %s"},
      {437, u"Can't open file: %s"},
      {439, u"Unsupported format of %s"},
      {440, u"This file was created by \"%s ver.%s\"."},
      {458, u"Opening file: "},
  };
  return texts;
}

}  // namespace

const std::u16string& GetAppString(int32_t id) {
  static const std::u16string empty;
  const auto& texts = BuiltInTexts();
  auto found = texts.find(id);
  return found == texts.end() ? empty : found->second;
}
