// The dialog help table: which help page belongs to a dialog or page template id.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

struct KVHelpEntry {
  int32_t id = 0;
  std::u16string_view page;   // empty: the help file itself opens
  std::u16string_view title;  // always empty; carried for the opener, which does not read it
};

// Every row in table order; some ids occur twice with the same page.
std::span<const KVHelpEntry> GetDialogHelpTable();

// The first row with the id; null for -1 and for ids without a row.
const KVHelpEntry* FindHelpEntry(int32_t id);
