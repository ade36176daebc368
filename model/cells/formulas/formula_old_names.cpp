/*
 * Translates a formula text in place by running through a table of name pairs and replacing each
 * occurrence of one name before going on to the next. Matching is by plain, case-sensitive text,
 * without parsing the formula.
 */
#include "model/cells/formulas/formula_old_names.h"

#include <string_view>
#include <utility>

void FormulaNamesToOld(std::u16string& formula) {
  // Order matters where one name begins another: LineEndsSize must precede LineEnd, or it would
  // turn into EndArrowsSize. ShapeID and ServiceID both become ObjID, so the result cannot be
  // mapped back.
  static constexpr std::pair<std::u16string_view, std::u16string_view> kNames[] = {
      {u"TextGPinX", u"TextOriginX"},
      {u"TextGPinY", u"TextOriginY"},
      {u"GPinX", u"OriginX"},
      {u"GPinY", u"OriginY"},
      {u"VerticalAlign", u"VAlign"},
      {u"LinePattern", u"LineStyle"},
      {u"LineWeight", u"LineWidth"},
      {u"LineBegin", u"BeginArrow"},
      {u"LineEndsSize", u"ArrowSize"},
      {u"LineEnd", u"EndArrow"},
      {u"FillPatColor", u"FillForegnd"},
      {u"FillColor", u"FillBackgnd"},
      {u"ShadowPatColor", u"ShadowForegnd"},
      {u"ShadowColor", u"ShadowBackgnd"},
      {u"ShowObjHandles", u"ObjHandles"},
      {u"ShowCtrlHandles", u"CtrlHandles"},
      {u"ShowAlignBox", u"AlignBox"},
      {u"DocTitle", u"_TITLE()"},
      {u"DocAuthor", u"_AUTHORNAME()"},
      {u"DocCompany", u"_COMPANYNAME()"},
      {u"PageName", u"_PAGENAME()"},
      {u"ShapeID", u"ObjID"},
      {u"ServiceID", u"ObjID"},
      {u"DocPageSizeY*DocScale", u"_PAGEHEIGHT()"},
      {u"DocPageSizeX*DocScale", u"_PAGEWIDTH()"},
  };
  if (formula.empty()) return;
  for (const auto& [current, older] : kNames) {
    // The search resumes after the inserted name: `LineWeight*2` becomes `LineWidth*2` and goes on
    // from index 9.
    for (size_t at = formula.find(current); at != std::u16string::npos;
         at = formula.find(current, at + older.size())) {
      formula.replace(at, current.size(), older);
    }
  }
}
