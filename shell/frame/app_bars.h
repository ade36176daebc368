// The application's bars on the main frame: the status bar with its seven panes, the sixteen tool
// bars and six palettes of the tool-bar table, and the script output bar. The bars are the
// toolkit's; the buttons and palettes they will carry, the output list and the panel containers
// come with their own parts of the program, so for now the tool bars hold no buttons.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <QWidget>

#include "shell/scriptout/basic_out_bar.h"  // the script output bar
#include "toolkit/commands/command_ids.h"
#include "toolkit/docking/sizing_control_bar.h"

// A row of the tool-bar table.
struct KVToolBarRow {
  uint32_t resourceId;
  uint32_t controlId;
  int32_t captionId;  // an application text
  bool visible;
  bool locked;
};

inline constexpr size_t kToolBarCount = 16;
extern const KVToolBarRow kToolBarTable[kToolBarCount];
// The rows after the table: the library bars' id and caption, and the output bar's.
extern const KVToolBarRow kLibraryBarRow;
extern const KVToolBarRow kOutputBarRow;

// The palettes that drop down from tool-bar buttons.
struct KVPaletteBarRow {
  uint32_t controlId;
  uint32_t resourceId;
};
inline constexpr size_t kPaletteBarCount = 6;
extern const KVPaletteBarRow kPaletteBarTable[kPaletteBarCount];

// Tool-bar toggles: command = control id - this.
inline constexpr uint32_t kToolBarToggleOffset = 24552;
inline constexpr uint32_t kFirstToolBarToggle = 35400;
inline constexpr uint32_t kLastToolBarToggle = 35417;
inline constexpr uint32_t kStatusBarId = 59393;

class CKalvenStatusBar : public QWidget {
 public:
  struct Pane {
    uint32_t id;
    std::u16string text;
    int width;
    bool stretch;
  };

  explicit CKalvenStatusBar(QWidget* parent = nullptr);
  // The seven panes with their first texts and widths.
  bool SetIndicators();
  int GetPaneCount() const { return static_cast<int>(m_panes.size()); }
  uint32_t GetItemID(int index) const;
  std::u16string GetPaneText(int index) const;
  void SetPaneText(int index, const std::u16string& text);
  // Simple mode: one text across the whole bar in place of the panes (a preview's page numbers).
  bool IsSimple() const { return m_simple; }
  void SetSimple(bool simple);
  std::u16string GetSimpleText() const { return m_simpleText; }
  void SetSimpleText(const std::u16string& text);

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  std::vector<Pane> m_panes;
  bool m_simple = false;
  std::u16string m_simpleText;
};

