// What the organisation-chart wizard asks: where the data lies, which table, which columns hold
// each person's name, title, manager and mail, the further columns that become custom properties,
// and whether the chart goes on one page. The answers outlive a run (the wizards library keeps
// them), so a second run starts from the first run's answers; for ODBC the wizard also builds the
// SELECT.
#pragma once

#include <cstdint>
#include <functional>
#include <istream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct KVOrgChartColumns {
  std::u16string name;
  std::u16string title;
  std::u16string reportsTo;
  std::u16string mail;
};

struct KVOrgChartAnswers {
  std::u16string source;  // ODBC connect text or file path
  bool odbc = true;
  std::u16string table;  // ODBC only
  KVOrgChartColumns columns;
  std::u16string custom;  // column names joined by ", "
  bool onePage = true;
  std::u16string query;  // ODBC: the SELECT text
};

// The column names of a tab-separated file: its first line that is not empty once cut at its
// first CR, stripped of trailing CR, LF and tab characters and of leading tabs, split at tabs;
// empty pieces are left out. Lines count up to 1023 bytes; a line that is not UTF-8 is Latin-1.
std::vector<std::u16string> OrgChartHeaderColumns(std::istream& file);

// The automatic choice of the four roles among the fields, in field order: a field takes the
// first role, tried as name, title, reports to, mail, that it fits (it equals the role's stored
// column or contains its word: "Name", "Title", "Reports", "Mail") and that has no automatic
// choice yet. Roles nothing fits keep their stored column when it is one of the fields, else none.
KVOrgChartColumns ChooseOrgChartColumns(const std::vector<std::u16string>& fields, const KVOrgChartColumns& stored);

// The reports-to column is set and no two set columns are the same.
bool OrgChartColumnsValid(const KVOrgChartColumns& columns);

// The custom column text split at ", " (empty pieces left out), and its join.
std::vector<std::u16string> SplitOrgChartCustom(std::u16string_view custom);
std::u16string JoinOrgChartCustom(const std::vector<std::u16string>& columns);

// A database's quoting of one identifier; nothing when it cannot quote it.
using KVOrgChartQuote = std::function<std::optional<std::u16string>(std::u16string_view)>;

// The SELECT of the answers: reports to, name, then title and mail when set, then the custom
// columns that are none of the four; every column quoted, the table text as given. Empty when the
// table text, the name or the reports-to column is empty, or a name cannot be quoted.
std::u16string OrgChartQuery(const KVOrgChartColumns& columns, std::u16string_view custom, std::u16string_view tableText,
                             const KVOrgChartQuote& quote);

// The custom list's moves: ">>" adds the column at the end unless it is there; "Up" and "Down"
// move entry `index` one place (nothing at the ends); answer whether the list changed.
bool AddOrgChartCustom(std::vector<std::u16string>& list, const std::u16string& column);
bool MoveOrgChartCustom(std::vector<std::u16string>& list, int index, int step);
