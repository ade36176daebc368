/*
 * Holds the starting contents of the tool bars and palettes as constant tables. Each array lists
 * commands in bar order, kResources pairs each array with its resource id, and the two functions
 * at the end give out the whole table or one row of it. The rows only view the arrays; as
 * everything is static and constant, spans and pointers handed out stay valid for the whole run.
 */
#include "shell/toolbars/toolbar_resources.h"

#include <algorithm>
#include <array>

#include "toolkit/commands/command_ids.h"

namespace {

// Zero marks a gap and not a button, so no real command in these tables may have the id 0.
constexpr uint32_t kSeparator = 0;

// A separator takes an array place but is no command, so places and command counts drift apart:
// kCommandFilePrint is at index 4 yet is the fourth command. Since the image strip goes by
// command, adding, removing or moving one here needs the same change in the strip.
constexpr uint32_t kMain[] = {kCommandFileNew,  kCommandFileOpen,  kCommandFileSave,  kSeparator,       kCommandFilePrint,
                              kCommandFilePrintPreview, kSeparator, kCommandEditCut, kCommandEditCopy, kCommandEditPaste,
                              kSeparator,       kCommandEditUndo,  kCommandEditRedo,  kSeparator,       kCommandHelp};
constexpr uint32_t kDrawingTools[] = {
    kCommandToolSelect,      kCommandToolText,         kCommandToolTextBox,       kSeparator,
    kCommandToolLineSegment, kCommandToolArcSegment,   kCommandToolSplineSegment, kCommandToolRectangle,
    kCommandToolEllipse,     kCommandToolSectorSegment, kSeparator,               kCommandToolSmartConnector,
    kCommandToolDirectConnector, kCommandToolConnectionPoint, kCommandToolVertex, kSeparator,
    kCommandToolRotate,      kCommandToolStamp,        kCommandToolScrollHand};
// The zoom field comes last so the Formatting bar's colour buttons follow it.
constexpr uint32_t kZoom[] = {kCommandZoomIn, kCommandZoomOut, kCommandZoomWholePage, kCommandZoomPageWidth,
                              kCommandZoomActualSize, kCommandZoomCombo};
// The line weight, line pattern, line end and fill pattern entries are the menus' buttons; the
// rows inside those menus have command ids of their own, which StyleMenuSampleIndex recognises.
constexpr uint32_t kFormatting[] = {kCommandStyleCombo,     kCommandLineColor,       kCommandFillColor,
                                    kCommandShadowColor,    kSeparator,              kCommandLineWeightMenu,
                                    kCommandLinePatternMenu, kCommandLineEndMenu,    kCommandFillPatternMenu,
                                    kSeparator,             kCommandFormatText,      kCommandDefineStyles};
// The first three entries are single buttons for palettes. The commands inside the palettes are in
// kAlignPalette, kDistributePalette and kMakeSamePalette, which have their own resource ids; these
// tables don't record which button opens which palette.
constexpr uint32_t kArrange[] = {kCommandAlignPalette, kCommandDistributePalette, kCommandMakeSamePalette, kSeparator,
                                 kCommandBringToFront, kCommandSendToBack,        kSeparator,              kCommandGroup,
                                 kCommandUngroup,      kSeparator,                kCommandRotateLeft,      kCommandRotateRight,
                                 kCommandFlipHorizontal, kCommandFlipVertical};
// Six consecutive ids counted from kCommandFirstAction, offsets 0 to 5, so the five ids after the
// first must stay reserved for actions.
constexpr uint32_t kAction[] = {kCommandFirstAction,     kCommandFirstAction + 1, kCommandFirstAction + 2,
                                kCommandFirstAction + 3, kCommandFirstAction + 4, kCommandFirstAction + 5};
constexpr uint32_t kConnectShapes[] = {kCommandSmartConnectionMode, kCommandDirectConnectionMode, kSeparator,
                                       kCommandConnectSmart,        kCommandConnectDirect,        kSeparator,
                                       kCommandSelectConnected};
constexpr uint32_t kSnapAndGlue[] = {kCommandSnap, kCommandGlue, kCommandSnapAndGlue, kSeparator, kCommandConnectionPoints,
                                     kCommandConnectionPointsInGroups};
constexpr uint32_t kWeb[] = {kCommandOpenHyperlink, kCommandEditHyperlink, kCommandRemoveHyperlink, kSeparator,
                             kCommandExportHtml,    kCommandGenerateWebSiteMap, kSeparator,
                             kCommandSearchInternet, kCommandConverterPage};
constexpr uint32_t kView[] = {kCommandRulers, kCommandGrid, kCommandGuides, kCommandPageBreaks, kSeparator,
                              kCommandShowFloatingDialogs};
constexpr uint32_t kLayers[] = {kCommandLayersCombo, kCommandFloatingLayers, kCommandBackgroundPage};
// The two palette buttons go with kLineJumpShapePalette and kLineJumpStylePalette below.
constexpr uint32_t kRouting[] = {kCommandLineJumpShapePalette, kCommandLineJumpStylePalette, kSeparator,
                                 kCommandDisableAutoRouting,   kCommandFlowAround};
constexpr uint32_t kFont[] = {kCommandFontNameCombo, kCommandFontSizeCombo, kCommandGrowFont, kCommandShrinkFont,
                              kCommandItalic,        kSeparator,            kCommandTextColor, kCommandTextBackColor};
// The one separator divides nine commands on libraries and their objects from the three that
// choose how a library is shown.
constexpr uint32_t kLibraries[] = {kCommandLibraryNew,        kCommandLibraryOpen,       kCommandLibrarySave,
                                   kCommandLibraryClose,      kCommandLibraryObjectCut,  kCommandLibraryObjectCopy,
                                   kCommandLibraryObjectPaste, kCommandLibraryObjectProperties,
                                   kCommandLibraryObjectRemove, kSeparator,              kCommandLibraryViewIcons,
                                   kCommandLibraryViewIconsAndText, kCommandLibraryViewText};
constexpr uint32_t kPages[] = {kCommandFirstPage, kCommandPreviousPage, kCommandNextPage, kCommandLastPage, kSeparator,
                               kCommandAddPage,   kCommandDeletePage,   kCommandPageProperties};
constexpr uint32_t kBasic[] = {kCommandRunScript, kCommandPauseScript, kCommandStopScript, kSeparator,
                               kCommandToggleOutputBar};

// The palettes the drop-down buttons open.
constexpr uint32_t kAlignPalette[] = {kCommandAlignLeft, kCommandAlignCentre, kCommandAlignRight,
                                      kCommandAlignTop,  kCommandAlignMiddle, kCommandAlignBottom};
// The first four entries work across the page and the last four down it, each half starting with
// its spacing command. Like the other palettes it has no separators, so an entry's index is also
// its command number counted from 0.
constexpr uint32_t kDistributePalette[] = {kCommandDistributeHorizontalSpacing, kCommandDistributeLeftEdges,
                                           kCommandDistributeCenters,           kCommandDistributeRightEdges,
                                           kCommandDistributeVerticalSpacing,   kCommandDistributeTopEdges,
                                           kCommandDistributeMiddle,            kCommandDistributeBottomEdges};
constexpr uint32_t kMakeSamePalette[] = {kCommandMakeSameHeight, kCommandMakeSameWidth, kCommandMakeSameSize,
                                         kCommandMakeSameStyle};
constexpr uint32_t kLineJumpShapePalette[] = {kCommandLineJumpSquare, kCommandLineJumpArc, kCommandLineJumpTwoSides,
                                              kCommandLineJumpThreeSides, kCommandLineJumpGap};
constexpr uint32_t kLineJumpStylePalette[] = {kCommandLineJumpNone, kCommandLineJumpHorizontal,
                                              kCommandLineJumpVertical};

// The sixteen bars come first, then the five palettes. The array takes its size from the rows, so
// a new one needs no count changed. Ids must be unique, since a search stops at the first match
// and a second row with the same id would never be found. They are in no numeric order, which
// rules out a binary search.
constexpr std::array kResources = {
    KVToolBarResource{2537, kMain},           KVToolBarResource{2540, kDrawingTools},
    KVToolBarResource{2543, kZoom},           KVToolBarResource{2535, kFormatting},
    KVToolBarResource{2532, kArrange},        KVToolBarResource{2530, kAction},
    KVToolBarResource{2531, kConnectShapes},  KVToolBarResource{2539, kSnapAndGlue},
    KVToolBarResource{2542, kWeb},            KVToolBarResource{2541, kView},
    KVToolBarResource{2536, kLayers},         KVToolBarResource{472, kRouting},
    KVToolBarResource{2534, kFont},           KVToolBarResource{477, kLibraries},
    KVToolBarResource{2546, kPages},          KVToolBarResource{2547, kBasic},
    KVToolBarResource{2516, kAlignPalette},   KVToolBarResource{2517, kDistributePalette},
    KVToolBarResource{2518, kMakeSamePalette}, KVToolBarResource{474, kLineJumpShapePalette},
    KVToolBarResource{476, kLineJumpStylePalette},
};

}  // namespace

// Gives a view in table order without copying; the caller owns nothing.
std::span<const KVToolBarResource> AllToolBarResources() { return kResources; }

const KVToolBarResource* FindToolBarResource(uint32_t resourceId) {
  // Compares the id member of each row in turn. 2543 finds the row of kZoom with its six commands,
  // while an id in no row ends at end() and gives null.
  const auto found = std::ranges::find(kResources, resourceId, &KVToolBarResource::resourceId);
  return found == kResources.end() ? nullptr : &*found;
}
