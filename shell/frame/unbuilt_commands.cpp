/*
 * Finds a readable name for a command and tells the user, in a message box and in the log, that it
 * is not available. CommandLabel tries the text the last menu choice left in the toolkit context,
 * then the rows of the menu bar, then the command string. ReportCommandNotAvailable takes a
 * finished label, so the name has to be looked up first.
 */
#include "shell/frame/unbuilt_commands.h"

#include <QString>

#include "shell/app_log.h"
#include "shell/app_messages.h"
#include "toolkit/bars/bar_drawing.h"
#include "toolkit/menus/menu_bar.h"
#include "toolkit/menus/menu_button.h"
#include "toolkit/toolkit_context.h"

namespace {

// Menus nest a few levels; the limit keeps a damaged customised menu from running away.
constexpr int kMaxMenuDepth = 16;

// Searches depth first, the row itself before its children, so the first match in menu order wins.
const CKVSToolbarButton* FindRow(const CKVSToolbarButton& row, uint32_t id, int depth) {
  if (row.m_commandId == id && !row.IsSeparator()) return &row;
  if (depth >= kMaxMenuDepth) return nullptr;
  const auto* menu = dynamic_cast<const CKVSToolbarMenuButton*>(&row);
  if (menu == nullptr) return nullptr;
  for (const auto& child : menu->m_subItems) {
    if (const CKVSToolbarButton* found = FindRow(*child, id, depth + 1)) return found;
  }
  return nullptr;
}

std::u16string CleanLabel(const std::u16string& text) { return TextWithoutMnemonic(LabelPart(text)); }

std::string Utf8(const std::u16string& text) { return QString::fromStdU16String(text).toStdString(); }

}  // namespace

std::u16string CommandLabel(uint32_t id, const CKVSMenuBar* menuBar, const std::u16string& commandString) {
  KVSToolkitContext& context = ToolkitContext();
  if (context.chosenMenuCommand == id && !context.chosenMenuText.empty()) {
    const std::u16string label = CleanLabel(context.chosenMenuText);
    // The remembered choice is used up even if its cleaned text is empty; otherwise a later call
    // with the same id could pick up stale text.
    context.chosenMenuCommand = 0;
    context.chosenMenuText.clear();
    if (!label.empty()) return label;
  }
  for (int i = 0; menuBar != nullptr && i < menuBar->GetCount(); ++i) {
    if (const CKVSToolbarButton* row = FindRow(*menuBar->GetButton(i), id, 0)) {
      const std::u16string label = CleanLabel(row->m_text);
      if (!label.empty()) return label;
    }
  }
  // A command without a menu row: its tip names it.
  const size_t newline = commandString.find(u'\n');
  // "Draws a line\nLine" gives "Line"; a string without a line break gives an empty name.
  return newline == std::u16string::npos ? std::u16string() : commandString.substr(newline + 1);
}

std::u16string NotAvailableText(const std::u16string& label) { return u"\"" + label + u"\" is not available yet."; }

void ReportCommandNotAvailable(const std::u16string& label) {
  const std::u16string text = NotAvailableText(label);
  CKVAppLog(CKVAppLog::DefaultPath()).Write("command", Utf8(text));
  ShowAppMessage(text, kMessageIconInformation);
}
