// The text sections of a drawable's object table, one grid per operation.
#include <string>

#include "model/cells/formulas/formula.h"
#include "model/cells/objects/si_table.h"
#include "model/text/text_block.h"

namespace {

// The section bit gives the grid both its identity and its caption. Every builder below starts
// here, fills the rows and hands the grid over to its caller.
std::unique_ptr<CKVSITable> NewGrid(int32_t sectionBit) {
  auto grid = std::make_unique<CKVSITable>(sectionBit);
  grid->SetCaption(SectionCaption(sectionBit));
  return grid;
}

// One cell on its way into a grid row. It lives only while the row is being built and does not own
// the cell it points at.
struct GridEntry {
  // Null in the character and paragraph grids, where a heading row names the columns and the
  // caption is not read.
  const char16_t* caption;
  CKVProperty* cell;
  KVPropertyId id;
  // One of the kGrid constants, passed on with the cell to say how its value is shown.
  int32_t display;
};

// A row of (caption, cell) pairs.
void AddPairs(CKVSIOwner& owner, CKVSITable& grid, std::initializer_list<GridEntry> entries) {
  CKVTableRow& row = grid.AddRow();
  for (const GridEntry& entry : entries) {
    // Each entry fills two columns, caption then value, so a call with two entries makes a row of
    // four cells.
    row.AddCaptionCell(entry.caption);
    row.AddOwnedPropertyCell(owner, *entry.cell, entry.id, entry.display);
  }
}

// Makes the heading row for grids with one row per record. The captions must stand in the same
// order as the cells added below them, since nothing but the position links the two.
void AddCaptions(CKVSITable& grid, std::initializer_list<const char16_t*> captions) {
  CKVTableRow& row = grid.AddRow();
  for (const char16_t* caption : captions) row.AddCaptionCell(caption);
}

}  // namespace

// Mind the crossed names: the caption TextPinX shows the local pin cell, and TextGPinX shows the
// pin cell itself. The same holds for Y. Captions, cells and property ids have to be changed
// together.
std::unique_ptr<CKVSITable> CKVText::BuildTextTransformGrid() {
  auto grid = NewGrid(kSectionTextTransform);
  AddPairs(*this, *grid, {{u"TextWidth", &GetWidthCell(), kPropTextWidth, kGridLength},
                          {u"TextAngle", &GetAngleCell(), kPropTextAngle, kGridAngle}});
  AddPairs(*this, *grid, {{u"TextHeight", &GetHeightCell(), kPropTextHeight, kGridLength},
                          {u"TextPinX", &GetLocPinXCell(), kPropTextPinX, kGridLength}});
  AddPairs(*this, *grid, {{u"TextGPinX", &GetPinXCell(), kPropTextGPinX, kGridLength},
                          {u"TextPinY", &GetLocPinYCell(), kPropTextPinY, kGridLength}});
  // Seven cells in pairs leave the last row with a single one.
  AddPairs(*this, *grid, {{u"TextGPinY", &GetPinYCell(), kPropTextGPinY, kGridLength}});
  return grid;
}

// One grid row per character row, in text order. Besides the count there are eight cells, and
// their order in the array repeats the headings.
std::unique_ptr<CKVSITable> CKVText::BuildCharacterGrid() {
  auto grid = NewGrid(kSectionCharacter);
  AddCaptions(*grid, {u"CharCount", u"Font", u"Size", u"Color", u"Alpha", u"Style", u"Language",
                      u"Pos", u"Spacing"});
  for (auto& charRow : m_charRows) {
    CKVTableRow& row = grid->AddRow();
    // The count goes in as plain text and not as a property cell. It follows from how the text is
    // divided into rows, and this grid offers no cell for it.
    row.AddCaptionCell(GridNumberText(charRow->GetCount()));
    const GridEntry cells[] = {{nullptr, &charRow->m_font, kPropCharFont, kGridPlain},
                               {nullptr, &charRow->m_size, kPropCharSize, kGridPlain},
                               {nullptr, &charRow->m_color, kPropCharColor, kGridColor},
                               {nullptr, &charRow->m_alpha, kPropCharAlpha, kGridPlain},
                               {nullptr, &charRow->m_style, kPropCharStyle, kGridPlain},
                               {nullptr, &charRow->m_language, kPropCharLanguage, kGridPlain},
                               {nullptr, &charRow->m_pos, kPropCharPos, kGridPlain},
                               {nullptr, &charRow->m_spacing, kPropCharSpacing, kGridPlain}};
    // Adds the values without captions, which is why AddPairs is not used here.
    for (const GridEntry& entry : cells) {
      row.AddOwnedPropertyCell(*this, *entry.cell, entry.id, entry.display);
    }
  }
  return grid;
}

// Built like the character grid, with the count as text and then seven cells. The first-line
// indent comes third, after left and right, to match the headings.
std::unique_ptr<CKVSITable> CKVText::BuildParagraphGrid() {
  auto grid = NewGrid(kSectionParagraph);
  AddCaptions(*grid, {u"CharCount", u"HAlign", u"LeftInd", u"RightInd", u"FirstInd",
                      u"BeforeSpacing", u"AfterSpacing", u"LineSpacing"});
  for (auto& paraRow : m_paraRows) {
    CKVTableRow& row = grid->AddRow();
    row.AddCaptionCell(GridNumberText(paraRow->GetCount()));
    const GridEntry cells[] = {
        {nullptr, &paraRow->m_hAlign, kPropParaHAlign, kGridPlain},
        {nullptr, &paraRow->m_leftIndent, kPropParaLeftInd, kGridPlain},
        {nullptr, &paraRow->m_rightIndent, kPropParaRightInd, kGridPlain},
        {nullptr, &paraRow->m_firstIndent, kPropParaFirstInd, kGridPlain},
        {nullptr, &paraRow->m_spaceBefore, kPropParaBeforeSpacing, kGridPlain},
        {nullptr, &paraRow->m_spaceAfter, kPropParaAfterSpacing, kGridPlain},
        {nullptr, &paraRow->m_lineSpacing, kPropParaLineSpacing, kGridPlain}};
    for (const GridEntry& entry : cells) {
      row.AddOwnedPropertyCell(*this, *entry.cell, entry.id, entry.display);
    }
  }
  return grid;
}

// Shows the cells that ApplyTextBlockFormat changes, two to a row. The tab stops of the same
// format have a grid of their own.
std::unique_ptr<CKVSITable> CKVText::BuildTextBlockFormatGrid() {
  auto grid = NewGrid(kSectionTextBlock);
  // A reference, so the grid is given the block's own cells and not those of a copy that would die
  // with this call.
  CKVTextBlockFormat& f = m_format;
  AddPairs(*this, *grid, {{u"VAlign", &f.m_verticalAlign, kPropVerticalAlign, kGridPlain},
                          {u"TextBkgnd", &f.m_background, kPropTextBkgnd, kGridColor}});
  AddPairs(*this, *grid, {{u"TopMargin", &f.m_topMargin, kPropTopMargin, kGridPlain},
                          {u"LeftMargin", &f.m_leftMargin, kPropLeftMargin, kGridPlain}});
  AddPairs(*this, *grid, {{u"BottomMargin", &f.m_bottomMargin, kPropBottomMargin, kGridPlain},
                          {u"RightMargin", &f.m_rightMargin, kPropRightMargin, kGridPlain}});
  AddPairs(*this, *grid,
           {{u"TextBkgndAlpha", &f.m_backgroundAlpha, kPropTextBkgndAlpha, kGridPlain}});
  return grid;
}

// Two layouts in one grid: first a caption and value pair for the default step, then a table of
// the stops. With no stops the heading row still appears.
std::unique_ptr<CKVSITable> CKVText::BuildTabsGrid() {
  auto grid = NewGrid(kSectionTabs);
  AddPairs(*this, *grid,
           {{u"DefaultTabStop", &m_format.m_defTabStop, kPropDefTabStop, kGridPlain}});
  // Three headings for the three columns filled below: the stop's number, its position and its
  // alignment.
  AddCaptions(*grid, {u"", u"TabPos", u"TabAlign"});
  int32_t number = 1;
  for (auto& tab : m_format.m_tabs) {
    CKVTableRow& row = grid->AddRow();
    // Numbers count from 1 for display, so the stop shown as 1 has index 0 in m_tabs.
    row.AddCaptionCell(GridNumberText(number++));
    row.AddOwnedPropertyCell(*this, tab->m_pos, kPropTabPos, kGridPlain);
    row.AddOwnedPropertyCell(*this, tab->m_align, kPropTabAlign, kGridPlain);
  }
  return grid;
}

// The smallest grid: a single pair that holds the whole text cell.
std::unique_ptr<CKVSITable> CKVText::BuildTextFieldGrid() {
  auto grid = NewGrid(kSectionTextField);
  AddPairs(*this, *grid, {{u"TheText", &m_text, kPropTheText, kGridText}});
  return grid;
}
