// The text block of a drawable: a placed object inside its paint that holds the text, its
// character-format and paragraph-format rows and the format of the block.
//
// The counts of the character rows add up to the text length, and so do the counts of the
// paragraph rows. ReplaceText keeps both in step; any other change of the text is repaired after
// the commit (RepairRowCounts).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "model/placed/place_object.h"
#include "model/text/text_block_format.h"
#include "model/text/text_lines.h"
#include "model/text/text_rows.h"
#include "model/base/url_prefix.h"

class CKVCommand;
class CKVHyperLink;
class CKVTextHost;
class CKVSITable;
class CKVTool;
struct FontSpec;

// One change of the text: [start, end) is replaced by the inserted characters.
struct KVTextEdit {
  int32_t start = 0;
  int32_t end = 0;  // -1: the text length
  int32_t insertedLength = 0;
  const char16_t* inserted = nullptr;
  bool merge = false;       // continues the previous edit (typing): undo records coalesce
  bool noteChange = false;  // note TheText as changing even when nothing depends on it
  CKVCommandHistory* history = nullptr;
  int32_t kind = 0;         // 0, or the command type of a replayed edit (191-196)
  int32_t caret = 0;        // kept in the undo record for the editor
};

// The tab stops a tab request asks for.
struct KVTabList {
  static constexpr uint8_t kHasDefaultStep = 0x01;
  static constexpr uint8_t kHasStops = 0x02;
  struct Entry {
    uint8_t align = 0;
    float position = 0.0f;
  };
  uint8_t flags = 0;
  float defaultStep = 0.0f;
  std::vector<Entry> stops;
};

// A format request: the kind says which of the value fields is read.
struct KVTextFormatRequest {
  int32_t kind = 0;
  int32_t start = 0;
  int32_t end = 0;
  CKVCommandHistory* history = nullptr;
  int32_t intValue = 0;
  double doubleValue = 0.0;
  const KV_COLOR* color = nullptr;
  const CKVCharacterRow* charRow = nullptr;
  const CKVParagraphRow* paraRow = nullptr;
  const CKVTextBlockFormat* format = nullptr;
  const KVTabList* tabs = nullptr;
};

// The style request of ApplyTextStyle.
struct KVTextStyleRequest {
  static constexpr uint32_t kCharacter = 0x10;
  static constexpr uint32_t kParagraph = 0x20;
  static constexpr uint32_t kTextBlock = 0x40;
  uint32_t flags = 0;
  std::u16string styleName;
};

// Pairs of (old id, new id) for fonts (bit 0) and hyperlinks (bit 1).
struct KVFontLinkRemap {
  uint32_t flags = 0;
  std::vector<std::pair<int32_t, int32_t>> fonts;
  std::vector<std::pair<int32_t, int32_t>> links;
};

class CKVText : public CKVPlaceObject {
 public:
  // Bits of the change word.
  static constexpr uint32_t kCellChanged = 0x00000004;
  static constexpr uint32_t kCharRowsChanged = 0x01000000;
  static constexpr uint32_t kLinesChanged = 0x02000000;
  static constexpr uint32_t kTextChanged = 0x04000000;
  static constexpr uint32_t kReplacing = 0x08000000;

  // Undo command types.
  enum : int32_t {
    kCmdCharStyleBits = 152,
    kCmdCharStyle = 153,
    kCmdCharFont = 154,
    kCmdCharLanguage = 155,
    kCmdCharSize = 156,
    kCmdCharSizeStep = 157,
    kCmdCharColor = 158,
    kCmdCharPos = 159,
    kCmdCharSpacing = 160,
    kCmdCharAll = 161,
    kCmdCharHyperlink = 162,
    kCmdParaHAlign = 163,
    kCmdParaFirstInd = 164,
    kCmdParaLeftInd = 165,
    kCmdParaRightInd = 166,
    kCmdParaBefore = 167,
    kCmdParaAfter = 168,
    kCmdParaLineSpacing = 169,
    kCmdParaAll = 170,
    kCmdVerticalAlign = 171,
    kCmdTopMargin = 172,
    kCmdBottomMargin = 173,
    kCmdLeftMargin = 174,
    kCmdRightMargin = 175,
    kCmdTextBkgnd = 176,
    kCmdTextBlockAll = 177,
    kCmdDefTabStop = 178,
    kCmdTabPos = 179,
    kCmdTabAlign = 180,
    kCmdCharRowDeleted = 182,
    kCmdParaRowDeleted = 183,
    kCmdTabRemoved = 184,
    kCmdCharRowInserted = 185,
    kCmdParaRowInserted = 186,
    kCmdTabInserted = 187,
    kCmdRowCount = 188,
    kCmdTextRemovedRedo = 191,
    kCmdTextInserted = 192,
    kCmdTextInsertedRedo = 193,
    kCmdTextRemoved = 194,
    kCmdTextReplacedRedo = 195,
    kCmdTextReplaced = 196,
    kCmdCharAlpha = 280,
    kCmdTextBkgndAlpha = 286,
  };

  explicit CKVText(CKVTextHost* host);
  ~CKVText() override;

  CKVText* AsText() override { return this; }
  CKVIdObj* AsIdObject() override;
  bool IsKindOf(int32_t kind) const override { return KVKindTreeContains(kKindText, kind); }
  int32_t GetKindCode() const override { return kKindText; }
  // Its storage comes with the binary storage of text; until then saving one is refused.
  // The block as one section (text_storage.cpp): its placement, the character and paragraph
  // rows, the text and the block format, every cell through the block itself so formulas are
  // stored in id form. Read formulas stay in id form until BindStoredFormulas.
  void Serialize(CKVBinArch& archive) override;
  void BindStoredFormulas();

  // The drawable that holds the block, as a placed object; null for a block of none.
  CKVPlaceObject* GetHostObject() const { return m_hostObject; }

  // ---- life cycle ----
  // One character row and one paragraph row, then the placed object's set-up.
  void Initialize() override;
  void Clear(bool detach) override;
  // Placement, text, rows and format of the source.
  void AssignText(const CKVText& source);
  // The same, keeping this block's own size and position.
  void AssignTextContent(const CKVText& source);

  // ---- cells ----
  CKVProperty* GetPropertyCell(KVPropertyId id, int32_t row, int32_t section,
                               const std::u16string* styleName) override;
  // The row of a character, paragraph or tab-stop cell, so formulas naming one can be stored
  // by name (text_storage.cpp).
  bool FindCellIndexes(const CKVProperty* cell, KVPropertyId id, int32_t& row,
                       int32_t& section) override;
  void RecalcAll() override;
  // The placement cells under the ids the paint knows them by (TextWidth ...), then the events.
  void RecompileFormulas(CKVSIOwner* source, CKVCommandHistory* history) override;
  bool MarkChanged(CKVProperty* cell) override;
  bool OnChangesCommitted() override;
  void ReleaseCells(CKVCommandHistory* history);
  // The id under which the owning paint knows one of this block's cells (Width -> TextWidth).
  static KVPropertyId TranslateId(KVPropertyId id);

  CKVQuickStringProp& GetTextCell() { return m_text; }
  const std::u16string& GetText() const { return m_text.GetValue().Text(); }
  int32_t GetTextLength() const { return m_text.GetValue().GetLength(); }
  CKVEventProp& GetCharPropEventCell() { return m_charPropEvent; }
  CKVTextBlockFormat& GetFormat() { return m_format; }

  // ---- rows ----
  int32_t GetCharacterRowCount() const { return static_cast<int32_t>(m_charRows.size()); }
  int32_t GetParagraphRowCount() const { return static_cast<int32_t>(m_paraRows.size()); }
  CKVCharacterRow* GetCharacterRow(int32_t index) const;
  CKVParagraphRow* GetParagraphRow(int32_t index) const;
  int32_t FindCharacterRowAt(int32_t position) const;
  int32_t FindParagraphRowAt(int32_t position) const;
  int32_t FindRowFromPosition(int32_t position, int32_t from, int32_t& runningEnd) const;
  int32_t FindParagraphRowFromPosition(int32_t position, int32_t from,
                                       int32_t& runningEnd) const;
  CKVCharacterRow* GetLargestCharRow(int32_t start, int32_t end) const;
  CKVCharacterRow* GetCommonCharFormat(int32_t start, int32_t end, uint32_t& mask) const;
  CKVParagraphRow* GetCommonParagraphFormat(int32_t start, int32_t end, uint32_t& mask) const;

  // ---- hyperlinks ----
  int32_t GetHyperlinkAt(int32_t position) const;
  int32_t GetHyperlinkRange(int32_t position, int32_t& start, int32_t& end) const;
  bool HasHyperlinks() const;
  bool ContainsHyperlink(int32_t linkId) const;
  // `state` starts at 0; each call answers the next linked row's id, 0 at the end.
  int32_t FirstHyperlinkRun(int32_t& state) const;
  int32_t NextHyperlinkRun(int32_t& state) const;
  void RemapFontsAndLinks(const KVFontLinkRemap& remap);

  // ---- placement ----
  // Text never reads mirrored: a point is unmirrored inside the box before (after) the placed
  // object's step. Angles and flips are the owning paint's.
  void LocalToParent(KV_DPOINT& point) override;
  void ParentToLocal(KV_DPOINT& point) override;
  double AngleToWorld(double angle) override;
  double AngleFromWorld(double angle) override;
  void FlipsToWorld(bool& flipX, bool& flipY) override;
  void Unmirror(KV_DPOINT& point);
  // Laid out first; the frame becomes the bounds of the lines.
  void UpdateLocalFrame() override;
  // Refused when the cell holds a user formula, is locked or guarded.
  bool SetWidth(double value, CKVCommandHistory* history);
  bool SetHeight(double value, CKVCommandHistory* history);
  bool SetPinX(double value, CKVCommandHistory* history);
  bool SetPinY(double value, CKVCommandHistory* history);
  void ApplyTextStyle(const KVTextStyleRequest* request, CKVCommandHistory* history);

  // ---- editing (text_editing.cpp) ----
  bool ReplaceText(const KVTextEdit& edit, bool precedingRun);
  bool SetText(const char16_t* chars, int32_t length, CKVCommandHistory* history);
  void ApplyTextChange(const KVTextEdit& edit);
  void RepairRowCounts();
  int32_t SetTextDirect(const char16_t* chars, int32_t length);
  int32_t GetTextAsMultiByte(char* buffer, int32_t size) const;

  void InsertCharacterRow(int32_t index, std::unique_ptr<CKVCharacterRow> row,
                          CKVCommandHistory* history);
  void InsertParagraphRow(int32_t index, std::unique_ptr<CKVParagraphRow> row,
                          CKVCommandHistory* history);
  void DeleteCharacterRow(int32_t index, CKVCommandHistory* history);
  void DeleteParagraphRow(int32_t index, CKVCommandHistory* history);
  void InsertTabStop(int32_t index, const CKVTabStop& cells, CKVCommandHistory* history);
  void RemoveTabStop(int32_t index, CKVCommandHistory* history);
  void SetCharacterCount(CKVCharacterRow* row, int32_t count, CKVCommandHistory* history);
  void SetParagraphCount(CKVParagraphRow* row, int32_t count, CKVCommandHistory* history);
  int32_t SplitCharacterRows(int32_t start, int32_t end, int32_t& last,
                             CKVCommandHistory* history);
  int32_t SplitParagraphRows(int32_t start, int32_t end, int32_t& last,
                             CKVCommandHistory* history);
  // Widens [start, end) to whole hard paragraphs.
  void ExpandToParagraphs(int32_t& start, int32_t& end) const;

  // ---- format requests (text_format.cpp) ----
  void ApplyCharFormat(const KVTextFormatRequest& request);
  void ApplyRangeFormat(const KVTextFormatRequest& request);
  void ApplyTextBlockFormat(const KVTextFormatRequest& request);
  void ApplyTabRequest(const KVTextFormatRequest& request);
  void ApplyHyperlinkRequest(const KVTextFormatRequest& request);
  // Addresses typed into [start, end) become hyperlinks; true when one was made.
  bool DetectHyperlinks(int32_t start, int32_t end, CKVCommandHistory* history);

  void SetBoldRange(bool on, CKVCommandHistory* history, int32_t start, int32_t end);
  void SetItalicRange(bool on, CKVCommandHistory* history, int32_t start, int32_t end);
  void SetUnderlineRange(bool on, CKVCommandHistory* history, int32_t start, int32_t end);
  void SetFontRange(int32_t fontId, CKVCommandHistory* history, int32_t start, int32_t end);
  void SetSizeRange(int32_t size, CKVCommandHistory* history, int32_t start, int32_t end);
  void SetColorRange(const KV_COLOR& color, CKVCommandHistory* history, int32_t start,
                     int32_t end);
  void AlignRangeLeft(CKVCommandHistory* history, int32_t start, int32_t end);
  void AlignRangeCenter(CKVCommandHistory* history, int32_t start, int32_t end);
  void AlignRangeRight(CKVCommandHistory* history, int32_t start, int32_t end);
  void SetLineSpacingPercent(double percent, CKVCommandHistory* history, int32_t start,
                             int32_t end);
  void AlignTextTop(CKVCommandHistory* history);
  void SetTopMargin(double value, CKVCommandHistory* history);
  void SetBottomMargin(double value, CKVCommandHistory* history);
  void SetLeftMargin(double value, CKVCommandHistory* history);
  void SetRightMargin(double value, CKVCommandHistory* history);
  void SetTextBackground(const KV_COLOR& color, CKVCommandHistory* history);

  // ---- undo (text_undo.cpp) ----
  // Replays a command this block recorded, recording the way back into the history; false for
  // a command of another type or target.
  bool ReplayCommand(CKVCommand& command, CKVCommandHistory* history);

  // ---- section grids (text_grids.cpp) ----
  std::unique_ptr<CKVSITable> BuildTextTransformGrid();
  std::unique_ptr<CKVSITable> BuildCharacterGrid();
  std::unique_ptr<CKVSITable> BuildParagraphGrid();
  std::unique_ptr<CKVSITable> BuildTextBlockFormatGrid();
  std::unique_ptr<CKVSITable> BuildTabsGrid();
  std::unique_ptr<CKVSITable> BuildTextFieldGrid();

  // ---- layout (text_layout*.cpp) ----
  // The caches the layout code keeps current; every change of text, rows or format here only
  // invalidates them.
  KVCharAdvances& GetCharAdvances() { return m_advances; }
  KVTextLines& GetLines() { return m_lines; }
  bool AreCharAdvancesValid() const { return m_advances.valid; }
  bool IsLineListValid() const { return m_lines.valid; }
  void InvalidateCharAdvances() {
    m_advances.valid = false;
    m_lines.valid = false;
  }
  void InvalidateLineList() { m_lines.valid = false; }
  void EnsureLayout();
  double GetDrawingScale();
  // The natural width of the own text, or of another text in this block's formats.
  double GetNaturalWidth();
  double MeasureTextWidth(const std::u16string& text);
  // The height at a width plus the top and bottom margins, for the own text or another one.
  double MeasureHeightForWidth(double width);
  double MeasureHeightForWidth(const std::u16string& text, double width);
  // The natural width of the own text and the height it takes at that width.
  KV_DPOINT GetNaturalSize();
  // The x of a character on a line and the line's top, laid out first.
  KV_DPOINT GetCaretPoint(int32_t line, int32_t position);

  // ---- hit tests on the laid-out text (text_layout_hits.cpp); points in world coordinates ----
  // This block when a character lies under the point; null for an empty or hidden text.
  CKVText* HitTestText(KV_DPOINT point);
  // This block when the point lies in its box or its laid-out text.
  CKVText* HitTestTextBox(KV_DPOINT point);
  // The hyperlink id of the character under the point, 0 for none.
  int32_t HitTestHyperlink(KV_DPOINT point);
  // One clickable area per run box whose hyperlink the document knows: the box's corners and the
  // first corner again. Answers the number of areas appended.
  struct HyperlinkArea {
    std::vector<KV_DPOINT> outline;
    std::u16string name;
    CKVHyperLink* link = nullptr;
  };
  int32_t CollectHyperlinkAreas(std::vector<HyperlinkArea>& areas);

  // ---- drawing (text_draw.cpp) ----
  // Flag bit of a block whose text is kept but not shown.
  static constexpr uint8_t kHiddenText = 0x02;
  bool IsHidden() const { return (m_textFlags & kHiddenText) != 0; }
  void SetHidden(bool hidden) {
    m_textFlags = hidden ? m_textFlags | kHiddenText : m_textFlags & ~kHiddenText;
  }
  // Draws the laid-out lines onto the tool's port; small screen text as greeked cells. With an
  // override colour every glyph, decoration and the background take it (shadows); the clip is in
  // the block's local frame. False only without a port.
  bool Draw(CKVTool* tool, const KV_COLOR* overrideColour, const KV_DRECT* clip);
  // Whether the block has something to draw where the tool repaints; flags bit 0 skips the
  // dirty-area and skip-list tests.
  bool IsVisibleIn(CKVTool* tool, int32_t flags);
  void DrawIfVisible(CKVTool* tool, int32_t flags);
  // The text while it is dragged: real text with the WYSIWYG setting, else a grey XOR bar per line.
  void DrawDragFeedback(CKVTool* tool);
  // Kinds 2 and 3 unite the box grown by half a handle glyph into `bounds` (local frame); kind 3
  // also takes in the local pin.
  void AddSelectionBounds(CKVTool* tool, int32_t kind, KV_DRECT* bounds);
  // The font of a character row: face, bold and italic, character set, script position,
  // transparency and RGB colour through the document's tables; the size is the caller's.
  static void BuildRunFont(FontSpec& font, const CKVCharacterRow& row, CKVDocumentServices* document);
  // The text's angle on the tool's device: relative to the view's rotation, negated by each of
  // its flips, folded into [-pi, pi].
  double GetAngleInView(const CKVTool& tool);
  // The drawing steps.
  void FillBackground(CKVTool* tool, const KV_COLOR* colour, const KV_DRECT* clip);
  // Underline and strike-out of characters [from, to) of a line, stopping before a closing break.
  void DrawRunDecorations(CKVTool* tool, int32_t line, int32_t from, int32_t to,
                          const FontSpec& font, uint8_t style,
                          const KVFontMetricsEntry* rowMetrics);
  // A band (local frame) thicker than a device pixel is filled; a thinner one is a pen line.
  void DrawDecorationLine(CKVTool* tool, KV_DPOINT a, KV_DPOINT b, double thickness,
                          uint32_t colour);
  // Fills a character cell (local frame) with the port's current brush.
  void FillGreekCell(CKVTool* tool, KV_DPOINT topLeft, KV_DPOINT bottomRight);

 private:
  struct RowEditStep;
  template <class Row>
  void FixRows(std::vector<std::unique_ptr<Row>>& rows, const KVTextEdit& edit,
               bool precedingRun);
  void FixRowsForEdit(const KVTextEdit& edit, bool precedingRun);
  template <class Row>
  void DeleteRow(std::vector<std::unique_ptr<Row>>& rows, int32_t index, int32_t commandType,
                 uint32_t changeFlags, CKVCommandHistory* history);
  void RecordReplaceTextUndo(const KVTextEdit& edit);
  void NoteRowChange(uint32_t flags);
  void CopyRowsAndFormat(const CKVText& source);
  bool SetPlacementValue(CKVDoubleProp& cell, KVPropertyId id, int32_t lockIndex, double value,
                         CKVCommandHistory* history, bool needsNoUserFormula);
  void ApplyCharRequestToRow(CKVCharacterRow& row, const KVTextFormatRequest& request);
  void ApplyParaRequestToRow(CKVParagraphRow& row, const KVTextFormatRequest& request);
  template <class Row, class Split, class Apply>
  void ApplyOverRows(std::vector<std::unique_ptr<Row>>& rows, const KVTextFormatRequest& request,
                     Split split, Apply apply);
  bool ApplyDetectedLink(const std::u16string& target, int32_t start, int32_t end,
                         CKVCommandHistory* history);

  CKVTextHost* m_host;           // the owning drawable, not owned
  CKVPlaceObject* m_hostObject;  // the same drawable as a placed object
  KVCharAdvances m_advances;
  KVTextLines m_lines;
  CKVQuickStringProp m_text;  // TheText
  std::vector<std::unique_ptr<CKVCharacterRow>> m_charRows;
  std::vector<std::unique_ptr<CKVParagraphRow>> m_paraRows;
  CKVTextBlockFormat m_format;
  CKVEventProp m_charPropEvent;  // CharPropEvent
  uint8_t m_textFlags = 0;
};

// Whether a hyperlink request also colours and underlines the text (the application's setting).
bool& FormatHyperlinkText();
// Adds a link to a target text to the document's hyperlink book and answers its id (0: none).
// Empty by default: detected addresses then go into the document's own book.
using KVTextLinkAdder = std::function<int32_t(CKVDocumentServices&, const std::u16string&)>;
KVTextLinkAdder& TextLinkAdder();
// The font sizes the grow and shrink requests step to.
int16_t NextFontSize(int16_t size);
int16_t PrevFontSize(int16_t size);

// A new text block for the drawable: the drawable's size, the pin at its centre, angle 0,
// initialized.
std::unique_ptr<CKVText> CreateTextBlock(CKVTextHost* host);
