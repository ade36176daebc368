// The two questions the database objects ask the user, through the script's user-interface host:
// which data source an empty connect text means, and which driver-manager library to load when
// the engine names none.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace kvdb {

// The data sources offered by name, or a typed connect text; a bare name means "DSN=name".
// Nothing when the user cancels or answers nothing.
std::optional<std::u16string> ChooseDataSourceThroughHost(const std::vector<std::u16string>& sources);
// The chosen library's path; empty when the user cancels.
std::u16string ChooseDriverLibraryThroughHost();

}  // namespace kvdb
