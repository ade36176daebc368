// The section grids of a paint's object table: protection, controls, miscellaneous, connection
// points, variables, actions and custom properties; the text sections come from the text block.
#include <string>

#include "model/base/app_strings.h"
#include "model/drawables/paint/paint.h"
#include "model/cells/objects/si_table.h"
#include "model/text/text_block.h"

namespace {

// Texts of the grids by their user-interface number.
enum : int32_t {
  // Some of these numbers are used as the start of a run by AddColumnCaptions, so neighbouring
  // texts must keep their order. This one and the next caption the X and Y columns of both
  // controls and connection points.
  kTextX = 65,
  kTextY = 66,
  kTextControls = 71,
  // First of five consecutive texts, 72 to 76, for the control columns after X and Y.
  kTextXDyn = 72,
  kTextConnect = 77,
  kTextActions = 79,
  // First of five consecutive texts, 80 to 84, one for each cell of an action row.
  kTextAction = 80,
  kTextCustomProperties = 85,
  // First of seven consecutive texts, 86 to 92, for the custom property columns.
  kTextLabel = 86,
  kTextMiscellaneous = 112,
  kTextObjHandles = 113,
  kTextAlignBox = 114,
  kTextNonPrinting = 115,
  kTextCtrlHandles = 117,
  kTextShowText = 118,
  kTextProtection = 119,
};

std::unique_ptr<CKVSITable> NewPaintGrid(int32_t sectionBit, const std::u16string& title) {
  auto grid = std::make_unique<CKVSITable>(sectionBit);
  grid->SetCaption(title);
  return grid;
}

// Both ends are included, so 80 to 84 adds five captions. The order of the text numbers is the
// order of the columns.
void AddColumnCaptions(CKVSITable& grid, int32_t firstText, int32_t lastText) {
  for (int32_t text = firstText; text <= lastText; ++text) {
    grid.GetCaptionRow().AddCaptionCell(GetAppString(text));
  }
}

// One captioned cell of a grid that is not a row list. The cell is only pointed to and belongs to
// the paint; display is the kind of presentation handed to the grid.
struct PaintGridPair {
  std::u16string caption;
  CKVProperty* cell;
  KVPropertyId id;
  int32_t display;
};

// Each call makes one grid row, with caption and value alternating: two pairs give four cells side
// by side.
void AddPaintGridPairs(CKVSIOwner& owner, CKVSITable& grid,
                       std::initializer_list<PaintGridPair> pairs) {
  CKVTableRow& row = grid.AddRow();
  for (const PaintGridPair& pair : pairs) {
    row.AddCaptionCell(pair.caption);
    row.AddOwnedPropertyCell(owner, *pair.cell, pair.id, pair.display);
  }
}

// One grid row per list row: its 1-based number, then its cells with the display kinds given in
// the cells' visiting order.
template <class Row, class Visit>
std::unique_ptr<CKVSITable> BuildRowListGrid(CKVSIOwner& owner, int32_t sectionBit,
                                             const std::u16string& title,
                                             const std::vector<std::unique_ptr<Row>>& rows,
                                             std::initializer_list<int32_t> displays,
                                             Visit visitCells) {
  // An empty list yields no grid at all, so callers must test the result before they add column
  // captions.
  if (rows.empty()) return nullptr;
  auto grid = NewPaintGrid(sectionBit, title);
  for (size_t i = 0; i < rows.size(); ++i) {
    CKVTableRow& gridRow = grid->AddRow();
    gridRow.AddCaptionCell(GridNumberText(static_cast<int64_t>(i) + 1));
    // Restarted for every row, since the kinds are matched to the cells purely by position. A cell
    // added to a row's ForEachCell therefore needs a kind at the same place in the caller's list,
    // or the later cells are shown with the wrong one.
    const int32_t* display = displays.begin();
    visitCells(*rows[i], [&](CKVProperty& cell, KVPropertyId id) {
      // Cells beyond the end of the list get display 0 instead of reading past it.
      gridRow.AddOwnedPropertyCell(owner, cell, id, display != displays.end() ? *display++ : 0);
    });
  }
  return grid;
}

}  // namespace

// Entry point that sorts a section to one of three builders: text sections to the text block,
// transform, end points and glue to BuildSectionGrid, and everything else to the paint's own
// grids. The result can be null, for a section the paint doesn't know as well as for one with
// nothing to show.
std::unique_ptr<CKVSITable> CKVPaint::BuildSectionTable(int32_t sectionBit) {
  switch (sectionBit) {
    case kSectionCharacter:
    case kSectionParagraph:
    case kSectionTextBlock:
    case kSectionTextTransform:
    case kSectionTextField:
    case kSectionTabs:
      return BuildTextSectionTable(sectionBit);
    default:
      break;
  }
  if (sectionBit == kSectionTransform || sectionBit == kSectionEndPoints || sectionBit == kSectionGlueInfo) {
    return BuildSectionGrid(sectionBit);
  }
  return BuildOwnSectionTable(sectionBit);
}

std::unique_ptr<CKVSITable> CKVPaint::BuildTextSectionTable(int32_t sectionBit) {
  // A paint holds a text block only when it has text, so without one there are no text sections.
  if (!m_text) return nullptr;
  switch (sectionBit) {
    case kSectionCharacter: return m_text->BuildCharacterGrid();
    case kSectionParagraph: return m_text->BuildParagraphGrid();
    case kSectionTextBlock: return m_text->BuildTextBlockFormatGrid();
    case kSectionTextTransform: return m_text->BuildTextTransformGrid();
    case kSectionTextField: return m_text->BuildTextFieldGrid();
    case kSectionTabs: return m_text->BuildTabsGrid();
    default: return nullptr;
  }
}

// Protection and miscellaneous always give a grid, because their cells don't come from a list. The
// five row-list sections give null while their list is empty.
std::unique_ptr<CKVSITable> CKVPaint::BuildOwnSectionTable(int32_t sectionBit) {
  auto rowCells = [](auto& row, auto&& f) { row.ForEachCell(f); };
  switch (sectionBit) {
    case kSectionProtection: {
      auto grid = NewPaintGrid(sectionBit, GetAppString(kTextProtection));
      // Captions a lock with its property name rather than a user-interface text, so name, cell
      // and id all follow from the one id and cannot drift apart.
      auto lock = [this](KVPropertyId id) {
        std::u16string name;
        FormatPropertyName(name, id, 0, 0);
        return PaintGridPair{name, GetLockCell(id), id, kGridFlag};
      };
      // The thirteen locks fill seven rows, the last with a single pair. This order is layout
      // only; SerializeLocksAndBehaviour stores the locks in an order of its own.
      AddPaintGridPairs(*this, *grid, {lock(kPropLockWidth), lock(kPropLockFlipX)});
      AddPaintGridPairs(*this, *grid, {lock(kPropLockHeight), lock(kPropLockFlipY)});
      AddPaintGridPairs(*this, *grid, {lock(kPropLockMoveX), lock(kPropLockRotate)});
      AddPaintGridPairs(*this, *grid, {lock(kPropLockMoveY), lock(kPropLockDelete)});
      AddPaintGridPairs(*this, *grid, {lock(kPropLockBegin), lock(kPropLockAspect)});
      AddPaintGridPairs(*this, *grid, {lock(kPropLockEnd), lock(kPropLockCalcWH)});
      AddPaintGridPairs(*this, *grid, {lock(kPropLockVertex)});
      return grid;
    }
    case kSectionControls: {
      // The kinds follow CKVControlRow::ForEachCell: x, y, xDyn and yDyn as lengths, the two
      // behaviours plain, the comment as text.
      auto grid = BuildRowListGrid(*this, sectionBit, GetAppString(kTextControls), m_controls,
                                   {kGridLength, kGridLength, kGridLength, kGridLength,
                                    kGridPlain, kGridPlain, kGridText},
                                   rowCells);
      if (grid) {
        // Two runs are needed because the texts are not adjacent: 65 and 66, then 72 to 76,
        // together seven captions for seven cells.
        AddColumnCaptions(*grid, kTextX, kTextY);
        AddColumnCaptions(*grid, kTextXDyn, kTextXDyn + 4);
      }
      return grid;
    }
    case kSectionMiscellaneous: {
      auto grid = NewPaintGrid(sectionBit, GetAppString(kTextMiscellaneous));
      std::u16string dblClick;
      std::u16string actionDblClick;
      // The two double-click cells are captioned with their property names, while the flags above
      // them use user-interface texts.
      FormatPropertyName(dblClick, kPropDblClick, 0, 0);
      FormatPropertyName(actionDblClick, kPropActionDblClick, 0, 0);
      AddPaintGridPairs(*this, *grid, {{GetAppString(kTextObjHandles), &m_showObjHandles,
                                        kPropShowObjHandles, kGridFlag}});
      AddPaintGridPairs(*this, *grid,
                        {{GetAppString(kTextAlignBox), &m_showAlignBox, kPropShowAlignBox, kGridFlag},
                         {GetAppString(kTextCtrlHandles), &m_showCtrlHandles, kPropShowCtrlHandles,
                          kGridFlag}});
      AddPaintGridPairs(*this, *grid,
                        {{GetAppString(kTextNonPrinting), &m_nonPrinting, kPropNonPrinting, kGridFlag},
                         {GetAppString(kTextShowText), &m_showText, kPropShowText, kGridFlag}});
      AddPaintGridPairs(*this, *grid,
                        {{dblClick, &m_dblClick, kPropDblClick, kGridPlain},
                         {actionDblClick, &m_actionDblClick, kPropActionDblClick, kGridPlain}});
      return grid;
    }
    case kSectionConnect: {
      auto grid = BuildRowListGrid(*this, sectionBit, GetAppString(kTextConnect), m_connections,
                                   {kGridLength, kGridLength}, rowCells);
      if (grid) AddColumnCaptions(*grid, kTextX, kTextY);
      return grid;
    }
    case kSectionVariables: {
      // Title and column captions are fixed strings here, so this grid takes nothing from the
      // user-interface texts. The values are plain, unlike the lengths of connection points.
      auto grid = BuildRowListGrid(*this, sectionBit, u"Variables", m_variables,
                                   {kGridPlain, kGridPlain}, rowCells);
      if (grid) {
        grid->GetCaptionRow().AddCaptionCell(u"X");
        grid->GetCaptionRow().AddCaptionCell(u"Y");
      }
      return grid;
    }
    case kSectionActions: {
      // In visiting order: the action plain, menu and prompt as text, checked and disabled as
      // flags.
      auto grid = BuildRowListGrid(*this, sectionBit, GetAppString(kTextActions), m_actions,
                                   {kGridPlain, kGridText, kGridText, kGridFlag, kGridFlag},
                                   rowCells);
      if (grid) AddColumnCaptions(*grid, kTextAction, kTextAction + 4);
      return grid;
    }
    case kSectionCustomProperties: {
      // Seven kinds for the cells in the order CKVCustomProp::ForEachCell visits them, which must
      // also be the order of the seven captions added below.
      auto grid = BuildRowListGrid(
          *this, sectionBit, GetAppString(kTextCustomProperties), m_customProps,
          {kGridText, kGridText, kGridPlain, kGridText, kGridText, kGridFlag, kGridFlag},
          [](CKVCustomProp& prop, auto&& f) { prop.ForEachCell(f); });
      if (grid) AddColumnCaptions(*grid, kTextLabel, kTextLabel + 6);
      return grid;
    }
    default:
      return nullptr;
  }
}
