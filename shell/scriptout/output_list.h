// The output bar's list: one line per message, a line of a script error remembering where the
// error is, so that a double-click can ask for its source line. It never shows a horizontal
// scroll bar; the widest line's extent is kept for whoever lays it out.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <QListWidget>

#include "toolkit/commands/command_ids.h"

class CBErrItem;
class CBSrcModule;

// Where a script error is: a copy of the record's place, so a line never points into the
// engine's error list after the next compile has dropped it.
struct KVScriptErrorPlace {
  int32_t code = 0;
  int32_t line = 0;  // 1-based; 0 or less for none
  CBSrcModule* module = nullptr;

  static KVScriptErrorPlace FromRecord(const CBErrItem& item);
};

class COutputList : public QListWidget {
 public:
  using ErrorLineHandler = std::function<void(const KVScriptErrorPlace&)>;
  // Answers a command of the pop-up menu (Copy, Clear); unset, the list runs them itself.
  using CommandHandler = std::function<void(uint32_t command)>;

  explicit COutputList(QWidget* parent = nullptr);

  void AddLine(const std::u16string& text, std::optional<KVScriptErrorPlace> place = std::nullopt);
  // Forgets every line and its error place.
  void ClearLines();
  int LineCount() const { return count(); }
  std::u16string LineText(int index) const;
  // The error place of a line; nothing for a plain line or a bad index.
  std::optional<KVScriptErrorPlace> LineError(int index) const;
  // The selected line's text on the clipboard; false when no line is selected.
  bool CopySelectedLine() const;
  bool HasSelectedLine() const { return currentRow() >= 0; }

  // The widest line's width plus 10 pixels in the list's font; 0 when empty.
  int HorizontalExtent() const { return m_extent; }
  void UpdateExtent();

  // Called on a double-click on a line that carries an error place.
  void SetErrorLineHandler(ErrorLineHandler handler) { m_onErrorLine = std::move(handler); }
  void SetCommandHandler(CommandHandler handler) { m_onCommand = std::move(handler); }
  // Runs a pop-up command as the application's handlers would.
  void RunCommand(uint32_t command);
  // The double-click on the selected line (what the mouse does, callable without it).
  void ActivateSelectedLine();

 protected:
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;

 private:
  std::vector<std::optional<KVScriptErrorPlace>> m_places;
  ErrorLineHandler m_onErrorLine;
  CommandHandler m_onCommand;
  int m_extent = 0;
};
