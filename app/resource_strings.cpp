/*
 * Looks texts up by id in a table built on first use; an unknown id gives one shared empty string,
 * so the returned reference outlives the call.
 */
#include "app/resource_strings.h"

#include <map>

namespace {

const std::map<int32_t, std::u16string>& ResourceStringTable() {
  static const std::map<int32_t, std::u16string> table{
      {kResourceStringAppTitle, u"Kalvenstrom Wirelattice"},
      {kResourceStringSaveChanges, u"Save changes to %1?"},
  };
  return table;
}

}  // namespace

const std::u16string& LoadResourceString(int32_t id) {
  static const std::u16string empty;
  const auto& table = ResourceStringTable();
  const auto found = table.find(id);
  return found != table.end() ? found->second : empty;
}
