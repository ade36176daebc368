// The help's page for each dialog: what the dialog is for and how it is used, one page a dialog
// (the pages of one sheet share theirs). Dialogs name their page through the dialog help table.
#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "tools/kvhelpgen/reference_pages.h"

struct KVDialogTopic {
  std::string_view page;   // the file name in the help's topic folder
  std::string_view title;
  std::string_view text;   // one paragraph or more, separated by blank lines
};

std::span<const KVDialogTopic> DialogTopics();
// The pages of every topic, in the table's order.
std::vector<KVHelpPage> BuildDialogHelpPages();
