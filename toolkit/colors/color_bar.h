// A tool bar that picks a colour for one command: a grid of swatches, with an automatic choice
// above it, the document's colours and an other-colours button below. It fills the pop-up of a
// colour menu button, or stands on its own once torn off, floating or docked.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "toolkit/colors/color_model.h"
#include "toolkit/menus/popup_menu_bar.h"

class CColorButton;
class CKVSColorBarHost;
class CKVSRecordReader;
class CKVSRecordWriter;

class CKVSColorBar : public CKVSPopupMenuBar {
 public:
  // A bar re-created from its stored record.
  CKVSColorBar();
  // The bar of a colour pop-up. Absent texts leave their rows out.
  CKVSColorBar(CKVSPopupMenu* popup, const std::vector<COLORREF>& palette, COLORREF current,
               const std::u16string* automaticText, const std::u16string* otherText,
               const std::u16string* documentCaption, const std::vector<COLORREF>& documentColors,
               int columns, int rowsDockedHorz, int columnsDockedVert, COLORREF automaticColor,
               uint32_t commandId);
  // A bar of its own, torn off from `source`.
  CKVSColorBar(const CKVSColorBar& source, uint32_t commandId);
  ~CKVSColorBar() override;

  // Takes the geometry and the palette (the system's twenty colours without one) unless the
  // bar has its colours already, then creates the bar and builds its cells.
  virtual bool Create(QWidget* parent, uint32_t style, uint32_t id, const std::vector<COLORREF>* palette,
                      int columns, int rowsDockedHorz, int columnsDockedVert);
  // The colour chosen on the other-colours button; false when cancelled.
  virtual bool OpenColorDialog(COLORREF initial, COLORREF* chosen);
  void SetColor(COLORREF color);
  void RebuildButtons();

  // The palette's colours, or the system's twenty without one; returns their number.
  static int LoadPaletteColors(const std::vector<COLORREF>* palette, std::vector<COLORREF>* colors);
  static void SetColorName(COLORREF color, const std::u16string& name);

  // The stored record: geometry, texts, flags and palette; cells are built again on loading.
  // Loading throws KVSRecordError on damaged data and then changes nothing.
  void Store(CKVSRecordWriter& writer) const;
  void Load(CKVSRecordReader& reader);

  SIZE CalcSize(bool verticalDocking) override;
  void PlaceButtons() override;
  bool OnSendCommand(CKVSToolbarButton& button) override;
  bool OnKey(int key) override;
  void ShowCommandMessageString(uint32_t id) override;
  void OnUpdateCmdUI(QObject* target, bool disableIfNoHandler) override;
  bool IsListedForCustomizing() const { return true; }

  COLORREF GetColor() const { return m_current; }
  uint32_t GetCommandId() const { return m_commandId; }
  bool IsTearOff() const { return m_tearOff; }
  bool IsInPopup() const { return m_inPopup; }
  SIZE CellSize() const { return {m_cellWidth, m_cellHeight}; }
  int TextRowHeight() const { return m_textRowHeight; }
  const std::vector<COLORREF>& Palette() const { return m_palette; }
  const std::u16string& AutomaticText() const { return m_automaticText; }
  const std::u16string& OtherText() const { return m_otherText; }
  const std::u16string& DocumentCaption() const { return m_documentCaption; }
  COLORREF AutomaticColor() const { return m_automaticColor; }
  int Columns() const { return m_columns; }
  int RowsDockedHorz() const { return m_rowsDockedHorz; }
  int ColumnsDockedVert() const { return m_columnsDockedVert; }
  CColorButton* Cell(int index) const;

  bool m_useSystemDialog = false;

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;

 private:
  void OnCreate();
  void AddCell(std::unique_ptr<CColorButton> cell);
  // The colour menu button whose pop-up holds this bar; null for a bar of its own.
  CKVSColorBarHost* HostButton(uint32_t* commandId) const;
  void GiveFocusToFrame();

  int m_columns = 0;
  int m_rowsDockedHorz = 0;
  int m_columnsDockedVert = 0;
  std::vector<COLORREF> m_palette;
  int m_cellWidth = 0;
  int m_cellHeight = 0;
  int m_textRowHeight = 0;
  COLORREF m_current = kKVSAutomaticColor;
  COLORREF m_automaticColor = kKVSAutomaticColor;
  std::u16string m_automaticText;
  std::u16string m_otherText;
  std::u16string m_documentCaption;
  std::vector<COLORREF> m_documentColors;
  uint32_t m_commandId = 0;
  bool m_enabled = true;
  bool m_tearOff = true;
  bool m_inPopup = false;
  bool m_created = false;
};

// Colours a stored bar may hold.
inline constexpr uint32_t kMaxColorBarColors = 4096;
