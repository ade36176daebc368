// The five-page organisation-chart wizard: source, table (ODBC only), the four role columns,
// custom columns, and one page or several. Each page is a dialog of its own on the program's
// dialog bases, run through the dialog runner; Back and Next move between them and the answers
// go into the library's answers as each page is left. Finish builds the SELECT (ODBC) and closes
// the data source.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "wizards/orgchart/org_chart_answers.h"
#include "wizards/orgchart/org_chart_source.h"

class QWidget;

inline constexpr int32_t kOrgChartCaptionId = 1245;
inline constexpr int32_t kOrgChartSourcePageId = 157;
inline constexpr int32_t kOrgChartTablePageId = 158;
inline constexpr int32_t kOrgChartFieldsPageId = 159;
inline constexpr int32_t kOrgChartCustomPageId = 160;
inline constexpr int32_t kOrgChartPagesPageId = 161;
inline constexpr int32_t kOrgChartHintId = 1226;
inline constexpr int32_t kOrgChartSourceEditId = 1227;
inline constexpr int32_t kOrgChartSelectId = 1228;
inline constexpr int32_t kOrgChartOdbcId = 1229;
inline constexpr int32_t kOrgChartFileId = 1230;
inline constexpr int32_t kOrgChartTableListId = 1231;
inline constexpr int32_t kOrgChartNameListId = 1232;
inline constexpr int32_t kOrgChartTitleListId = 1233;
inline constexpr int32_t kOrgChartReportsToListId = 1234;
inline constexpr int32_t kOrgChartMailListId = 1235;
inline constexpr int32_t kOrgChartFieldsHintId = 1236;
inline constexpr int32_t kOrgChartColumnsListId = 1237;
inline constexpr int32_t kOrgChartCustomListId = 1238;
inline constexpr int32_t kOrgChartAddId = 1239;
inline constexpr int32_t kOrgChartRemoveId = 1240;
inline constexpr int32_t kOrgChartUpId = 1241;
inline constexpr int32_t kOrgChartDownId = 1242;
inline constexpr int32_t kOrgChartOnePageId = 1243;
inline constexpr int32_t kOrgChartFewPagesId = 1244;
// The wizard buttons: Back; Next and Finish are the pages' OK.
inline constexpr int32_t kOrgChartBackId = 12323;

inline constexpr std::u16string_view kOrgChartCaption = u"Organization Chart Wizard";
inline constexpr std::u16string_view kOrgChartOdbcHint = u"Choose the ODBC-compiliant data source tour data is stored in.";
inline constexpr std::u16string_view kOrgChartFileHint = u"Locate the file that contains your data.";
inline constexpr std::u16string_view kOrgChartNameHint =
    u"The 'Name' column contains data that identifies the person. Required.";
inline constexpr std::u16string_view kOrgChartTitleHint =
    u"The 'Title' column contains data that identifies the person's title. Optional.";
inline constexpr std::u16string_view kOrgChartReportsToHint =
    u"The 'Reports To' column contains data that identifies the person's manager. Required.";
inline constexpr std::u16string_view kOrgChartMailHint =
    u"The 'Mail' column contains data that identifies the person's mail. Optional. Set if you want to append "
    u"hyperlinks to shapes.";
inline constexpr std::u16string_view kOrgChartSameFields = u"Some field are equvivalent.";
inline constexpr std::u16string_view kOrgChartNoData = u"Some error occurs while getting data from selected source.";

class CDBOrgChartWizard {
 public:
  CDBOrgChartWizard(KVOrgChartAnswers& answers, QWidget* parent);
  ~CDBOrgChartWizard();

  // Runs the pages modally; 0 when the user cancelled, 1 otherwise.
  int32_t Run();

  KVOrgChartAnswers& Answers() { return m_answers; }
  KVOrgChartSource& Source() { return m_source; }
  QWidget* Parent() const { return m_parent; }
  // Set when the source or the table changed; the page that refilled its lists clears it.
  bool changed = true;

  // The fields of the chosen table (ODBC) or of the file.
  bool ReadFields(std::vector<std::u16string>* fields);
  // Shows a failure of the data source in a box with OK.
  void ShowFailure(const std::u16string& text) const;

 private:
  KVOrgChartAnswers& m_answers;
  QWidget* m_parent;
  KVOrgChartSource m_source;
};
