#include "shell/resource_strings.h"

#include <map>

namespace {

const std::map<int32_t, std::u16string>& ResourceStringTable() {
  static const std::map<int32_t, std::u16string> table{
      {kResourceStringAppTitle, u"Kalvenstrom Wirelattice"},
      {kResourceStringSaveChanges, u"Save changes to %1?"},
      {kResourceStringPreferences, u"Preferences"},
      // The inspector panels' tab texts, under their dialog ids.
      {480, u"Pages"},
      {2561, u"Layers"},
      {2563, u"Protection"},
      {2581, u"Behavior"},
      {2626, u"Fill"},
      {2633, u"Line"},
      {2660, u"Information"},
      {2665, u"Click"},
      {2675, u"Geometry"},
      // Command strings: the status-bar prompt, a line feed, the tool tip.
      {35282, u"\nSearch the Internet"},
      {37413, u"\nKalvenstrom-Visio Converter"},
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
