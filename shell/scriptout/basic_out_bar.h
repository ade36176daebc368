// The script engine's output window: a sizing bar whose one tab, "Output", is the output list.
// The engine, the script editor and running scripts write lines to it; an error line asks the
// application, through a callback, to show the script line it names.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include <QPointer>

#include "shell/scriptout/output_list.h"
#include "toolkit/docking/sizing_control_bar.h"

class CKVSTabWnd;

inline constexpr uint32_t kOutputTabStripId = 101;
inline constexpr uint32_t kOutputListId = 1101;

class CBasicOutBar : public CKVSSizingControlBar {
 public:
  explicit CBasicOutBar(QWidget* parent = nullptr);

  // Puts the tab strip with the list in the bar's client area; false when either cannot be made.
  bool CreateOutputList();
  COutputList* GetList() const { return m_list; }

  // Appends a line (scrolled into view); nothing while there is no list.
  void AddLine(const std::u16string& text, std::optional<KVScriptErrorPlace> place = std::nullopt);
  void Clear();
  void UpdateExtent();

  // Where a double-click on an error line goes (the script editor connects the application's
  // ShowScriptLocation here).
  void SetErrorLineHandler(COutputList::ErrorLineHandler handler);
  // What the close button does instead of hiding the bar itself (the application hides it and
  // remembers that it is hidden).
  void SetHideHandler(std::function<void()> handler) { m_onHide = std::move(handler); }
  bool CanHide() const override;

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  QPointer<CKVSTabWnd> m_tabs;
  QPointer<COutputList> m_list;
  COutputList::ErrorLineHandler m_onErrorLine;
  std::function<void()> m_onHide;
};
