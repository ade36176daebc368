// Every command id of the program, each under one name. The values are fixed: tool-bar records
// and key customisations saved in the settings carry the numbers, so a value never changes and
// one number never gets a second name. The label and the rest of a command's description live in
// command_registry.h.
#pragma once

#include <cstdint>

// The File menu: documents, import, export, printing.
inline constexpr uint32_t kCommandDocumentProperties = 32965;
// The File ids are scattered from 32965 to 57665 with other menus' ids among them: 33169, between
// kCommandTemplateGallery and kCommandSendMail, is kCommandSelectNext. A range test can't pick out
// this menu.
inline constexpr uint32_t kCommandSaveWorkspace = 33030;
inline constexpr uint32_t kCommandSaveAsTemplate = 33036;
inline constexpr uint32_t kCommandExportGraphic = 33059;
inline constexpr uint32_t kCommandImportGraphic = 33064;
inline constexpr uint32_t kCommandTemplateGallery = 33167;
inline constexpr uint32_t kCommandSendMail = 33228;
// 36596 falls between the last library object command (36595) and kCommandEditPageScript (36597),
// so neither of those groups can grow across it.
inline constexpr uint32_t kCommandAutoBackup = 36596;
inline constexpr uint32_t kCommandImportPowerPoint = 37406;
inline constexpr uint32_t kCommandImportNativeXml = 37407;
inline constexpr uint32_t kCommandExportHtml = 37409;
inline constexpr uint32_t kCommandExportPowerPoint = 37410;
inline constexpr uint32_t kCommandExportPdf = 37411;
inline constexpr uint32_t kCommandExportXml = 37412;
// The two FTP ids are followed at once by kCommandPreferencesDialog (37473), so a third FTP
// command would need a number from elsewhere.
inline constexpr uint32_t kCommandOpenFromFtp = 37471;
inline constexpr uint32_t kCommandSaveToFtp = 37472;
inline constexpr uint32_t kCommandImportOutlineText = 37475;
inline constexpr uint32_t kCommandExportOutline = 37476;
inline constexpr uint32_t kCommandImportFlowText = 37477;
inline constexpr uint32_t kCommandExportFlowData = 37478;
inline constexpr uint32_t kCommandSaveTable = 37495;
inline constexpr uint32_t kCommandExportFlash = 37501;
inline constexpr uint32_t kCommandExportEps = 37502;
inline constexpr uint32_t kCommandImportVisioXml = 37506;
// An export id can't be worked out from its import id, as the distance differs by format: 4 for
// PowerPoint (37406 and 37410), 18 for Visio XML (37506 and 37524).
inline constexpr uint32_t kCommandExportVisioXml = 37524;
inline constexpr uint32_t kCommandGenerateWebSiteMap = 37526;
inline constexpr uint32_t kCommandScanWebSiteStructure = 37528;
inline constexpr uint32_t kCommandPrintCurrentPage = 37533;
inline constexpr uint32_t kCommandControlPanel = 37536;
// 57600 is 0xE100. The ids from here to kCommandFilePrintPreview (57609) rise by one, except that
// no constant has 57605, so a position in the menu can't be turned into an id by adding.
inline constexpr uint32_t kCommandFileNew = 57600;
inline constexpr uint32_t kCommandFileOpen = 57601;
inline constexpr uint32_t kCommandFileClose = 57602;
inline constexpr uint32_t kCommandFileSave = 57603;
inline constexpr uint32_t kCommandFileSaveAs = 57604;
inline constexpr uint32_t kCommandPageSetup = 57606;
inline constexpr uint32_t kCommandFilePrint = 57607;
inline constexpr uint32_t kCommandFilePrintDirect = 57608;
inline constexpr uint32_t kCommandFilePrintPreview = 57609;
inline constexpr uint32_t kCommandFileSaveCopyAs = 57611;
// No constant in this list has a value from 57617 to 57631; the next one up is kCommandEditErase
// (57632).
inline constexpr uint32_t kCommandRecentFiles = 57616;
// Exit is numbered right after kCommandAbout (57664), which is declared with the Help menu.
inline constexpr uint32_t kCommandAppExit = 57665;

// Undo, the clipboard, selection and the Edit menu.
inline constexpr uint32_t kCommandEscape = 32769;
// Three deleting commands have ids of their own: this one, kCommandCtrlDelete (33206) and the
// script editor's kCommandEditErase (57632). A handler for one doesn't receive the others.
inline constexpr uint32_t kCommandEditDelete = 32775;
inline constexpr uint32_t kCommandDuplicate = 32820;
inline constexpr uint32_t kCommandSelectNext = 33169;
inline constexpr uint32_t kCommandSelectPrevious = 33204;
inline constexpr uint32_t kCommandCtrlDelete = 33206;
// Copying has a separate id for each place it is offered: 35292 here, 57634 for the Edit menu,
// 36547 for the object table, 36591 for a library object and 37401 for the output list.
inline constexpr uint32_t kCommandObjectCopy = 35292;
inline constexpr uint32_t kCommandObjectPaste = 35293;
inline constexpr uint32_t kCommandPutIntoLibrary = 35320;
inline constexpr uint32_t kCommandReplaceFromLibrary = 35321;
inline constexpr uint32_t kCommandSelectConnected = 36528;
inline constexpr uint32_t kCommandFirstAction = 36567;
// With kCommandFirstAction this bounds fifteen ids, both ends included, so id - 36567 gives an
// index from 0 to 14. The next number, 36582, is already kCommandLibraryClose, so the range can't
// be extended upwards.
inline constexpr uint32_t kCommandLastAction = 36581;
// 37402 lies between kCommandOutputCopy (37401) and kCommandOutputClear (37403). A range test for
// the output list's commands would catch Preferences too.
inline constexpr uint32_t kCommandPreferences = 37402;
inline constexpr uint32_t kCommandPasteInPlace = 37414;
inline constexpr uint32_t kCommandSubstitute = 37499;
inline constexpr uint32_t kCommandPasteAsPrevious = 37512;
inline constexpr uint32_t kCommandEditCopy = 57634;
// Copy comes before Cut in number (57634, then 57635), so a table indexed by id must keep that
// order.
inline constexpr uint32_t kCommandEditCut = 57635;
inline constexpr uint32_t kCommandFindReplace = 57636;
inline constexpr uint32_t kCommandEditPaste = 57637;
inline constexpr uint32_t kCommandPasteSpecial = 57639;
inline constexpr uint32_t kCommandSelectAll = 57642;
inline constexpr uint32_t kCommandEditUndo = 57643;
inline constexpr uint32_t kCommandEditRedo = 57644;
inline constexpr uint32_t kCommandLinks = 57857;
// The highest id in the list. 57872 fits an unsigned 16-bit field but not a signed one, where it
// would read back as -7664; this matters wherever an id is stored or cast.
inline constexpr uint32_t kCommandObjectVerbs = 57872;

// Zoom, rulers, grid, guides and the windows the View menu shows or hides.
inline constexpr uint32_t kCommandSnap = 32843;
inline constexpr uint32_t kCommandRulers = 32921;
inline constexpr uint32_t kCommandGrid = 32922;
inline constexpr uint32_t kCommandPageBreaks = 32923;
inline constexpr uint32_t kCommandGuides = 33037;
inline constexpr uint32_t kCommandConnectionPoints = 33038;
inline constexpr uint32_t kCommandGlue = 33159;
inline constexpr uint32_t kCommandToggleOutputBar = 33196;
// The output list's pop-up menu.
inline constexpr uint32_t kCommandOutputCopy = 37401;
inline constexpr uint32_t kCommandOutputClear = 37403;
// The floating window ids run from 33417 to 33429 with gaps at 33419, 33420, 33425 and 33426, so
// code that loops over the range must expect numbers without a command.
inline constexpr uint32_t kCommandFloatingLayers = 33417;
inline constexpr uint32_t kCommandFloatingProtection = 33418;
inline constexpr uint32_t kCommandFloatingBehavior = 33421;
inline constexpr uint32_t kCommandFloatingDoubleClick = 33422;
inline constexpr uint32_t kCommandFloatingFillAndShadow = 33423;
inline constexpr uint32_t kCommandFloatingLine = 33424;
inline constexpr uint32_t kCommandFloatingInformation = 33427;
inline constexpr uint32_t kCommandFloatingPages = 33428;
inline constexpr uint32_t kCommandFloatingGeometry = 33429;
inline constexpr uint32_t kCommandShowLibraryWindow = 35133;
inline constexpr uint32_t kCommandFontNameCombo = 35150;
inline constexpr uint32_t kCommandFontSizeCombo = 35151;
// The zoom commands fill 35210 to 35224 without a gap, but the first of them is the combo box, not
// a zoom step.
inline constexpr uint32_t kCommandZoomCombo = 35210;
inline constexpr uint32_t kCommandZoomIn = 35211;
inline constexpr uint32_t kCommandZoomOut = 35212;
inline constexpr uint32_t kCommandZoomBox = 35213;
// The fixed levels go down as the ids go up, from 400 at 35214 to 50 at 35220. The percentage is
// not part of the number, so each id needs its own mapping.
inline constexpr uint32_t kCommandZoom400 = 35214;
inline constexpr uint32_t kCommandZoom200 = 35215;
inline constexpr uint32_t kCommandZoom150 = 35216;
inline constexpr uint32_t kCommandZoom125 = 35217;
inline constexpr uint32_t kCommandZoom100 = 35218;
inline constexpr uint32_t kCommandZoom75 = 35219;
inline constexpr uint32_t kCommandZoom50 = 35220;
inline constexpr uint32_t kCommandZoomLast = 35221;
inline constexpr uint32_t kCommandZoomActualSize = 35222;
inline constexpr uint32_t kCommandZoomPageWidth = 35223;
inline constexpr uint32_t kCommandZoomWholePage = 35224;
inline constexpr uint32_t kCommandScrollToPageStart = 35250;
inline constexpr uint32_t kCommandScrollToPageEnd = 35251;
inline constexpr uint32_t kCommandCustomize = 35340;
inline constexpr uint32_t kCommandFirstUserToolbar = 35341;
// The user tool bars have ten ids, 35341 to 35350, so id - 35341 gives an index from 0 to 9. Both
// neighbours are taken, by kCommandCustomize (35340) and kCommandAllToolbars (35351), so an
// eleventh bar has no number next to the others.
inline constexpr uint32_t kCommandLastUserToolbar = 35350;
inline constexpr uint32_t kCommandAllToolbars = 35351;
inline constexpr uint32_t kCommandConnectionPointsInGroups = 35352;
inline constexpr uint32_t kCommandStatusBar = 37424;
// These ids, up to kCommandToolbarsMakeSame (37434), are a different family from the kCommandBar
// toggles below. The main bar has 37425 here and 35401 there, and the two families list their bars
// in different orders, so one can't be converted to the other by a fixed offset.
inline constexpr uint32_t kCommandToolbarsMain = 37425;
inline constexpr uint32_t kCommandToolbarsDrawingTools = 37426;
inline constexpr uint32_t kCommandToolbarsZoom = 37427;
inline constexpr uint32_t kCommandToolbarsView = 37428;
inline constexpr uint32_t kCommandToolbarsFormatting = 37429;
inline constexpr uint32_t kCommandToolbarsAdditionalTools = 37430;
inline constexpr uint32_t kCommandToolbarsText = 37431;
inline constexpr uint32_t kCommandToolbarsDistribute = 37432;
inline constexpr uint32_t kCommandToolbarsAlign = 37433;
inline constexpr uint32_t kCommandToolbarsMakeSame = 37434;
inline constexpr uint32_t kCommandZoomAllObjects = 37445;
inline constexpr uint32_t kCommandShowFloatingDialogs = 37507;
inline constexpr uint32_t kCommandScrollPageUp = 37508;
inline constexpr uint32_t kCommandScrollPageDown = 37509;

// Tool-bar toggles: a bar's control id less the toggle offset.
inline constexpr uint32_t kCommandBarDrawingTools = 35400;
// Adding the offset back gives the control id, so a bar's control id and its toggle can't be
// changed separately.
inline constexpr uint32_t kCommandBarMain = 35401;
inline constexpr uint32_t kCommandBarZoom = 35402;
inline constexpr uint32_t kCommandBarFormatting = 35403;
inline constexpr uint32_t kCommandBarArrange = 35404;
inline constexpr uint32_t kCommandBarAction = 35405;
inline constexpr uint32_t kCommandBarConnectShapes = 35406;
inline constexpr uint32_t kCommandBarSnapAndGlue = 35407;
inline constexpr uint32_t kCommandBarWeb = 35408;
inline constexpr uint32_t kCommandBarView = 35409;
inline constexpr uint32_t kCommandBarLayers = 35410;
inline constexpr uint32_t kCommandBarRouting = 35411;
inline constexpr uint32_t kCommandBarText = 35412;
// The toggles skip 35413: kCommandBarText is 35412 and this one 35414. A loop over the toggles
// meets one number without a bar here.
inline constexpr uint32_t kCommandBarLibraries = 35414;
inline constexpr uint32_t kCommandBarPages = 35415;
// The last toggle. The numbers 35417 to 35419 are not used in this list, and 35420 is
// kCommandLineColor, so a fifth bar after this one would collide with a colour button.
inline constexpr uint32_t kCommandBarBasic = 35416;

// The Insert menu beyond the drawing tools.
inline constexpr uint32_t kCommandInsertPicture = 35290;
inline constexpr uint32_t kCommandInsertObject = 35291;

// Drawing tools and the modes of the Tools menu.
inline constexpr uint32_t kCommandToolSelect = 35180;
// The ids from kCommandToolSelect (35180) to kCommandToolVertex (35197) have no gap.
inline constexpr uint32_t kCommandToolRotate = 35181;
inline constexpr uint32_t kCommandToolScrollHand = 35182;
inline constexpr uint32_t kCommandToolLineSegment = 35183;
inline constexpr uint32_t kCommandToolSectorSegment = 35184;
inline constexpr uint32_t kCommandToolArcSegment = 35185;
inline constexpr uint32_t kCommandToolSplineSegment = 35186;
inline constexpr uint32_t kCommandToolRectangle = 35187;
inline constexpr uint32_t kCommandToolEllipse = 35188;
inline constexpr uint32_t kCommandToolSmartConnector = 35189;
inline constexpr uint32_t kCommandToolConnectionPoint = 35190;
inline constexpr uint32_t kCommandToolDirectConnector = 35191;
inline constexpr uint32_t kCommandToolStamp = 35192;
inline constexpr uint32_t kCommandToolText = 35193;
inline constexpr uint32_t kCommandToolTextBox = 35194;
// The two connect commands sit among the tools, between kCommandToolTextBox (35194) and
// kCommandToolVertex (35197). A test for 35180 to 35197 therefore accepts them as well.
inline constexpr uint32_t kCommandConnectSmart = 35195;
inline constexpr uint32_t kCommandConnectDirect = 35196;
inline constexpr uint32_t kCommandToolVertex = 35197;
inline constexpr uint32_t kCommandColorPalette = 35231;
inline constexpr uint32_t kCommandGridAndRulers = 35232;
inline constexpr uint32_t kCommandSnapAndGlue = 35233;
inline constexpr uint32_t kCommandTextAutoExpand = 36429;
inline constexpr uint32_t kCommandSmartConnectionMode = 36526;
inline constexpr uint32_t kCommandDirectConnectionMode = 36527;
// The line jump commands run from 36532 to 36540, but 36537 in the middle is
// kCommandLineJumpShapePalette, a place for a drop-down button. A range test over the jumps has to
// leave that number out.
inline constexpr uint32_t kCommandLineJumpSquare = 36532;
inline constexpr uint32_t kCommandLineJumpArc = 36533;
inline constexpr uint32_t kCommandLineJumpTwoSides = 36534;
inline constexpr uint32_t kCommandLineJumpThreeSides = 36535;
inline constexpr uint32_t kCommandLineJumpGap = 36536;
inline constexpr uint32_t kCommandLineJumpNone = 36538;
inline constexpr uint32_t kCommandLineJumpHorizontal = 36539;
inline constexpr uint32_t kCommandLineJumpVertical = 36540;
// Places on the bars' resources that the application fills with drop-down buttons of palettes.
inline constexpr uint32_t kCommandAlignPalette = 35000;
// This palette and the align and make same ones take the number just below their first command:
// 35010 here, with kCommandDistributeHorizontalSpacing at 35011. A range meant for the commands
// must start one higher. kCommandArrangePalette (35060) doesn't follow this, as its neighbour
// 35061 has no constant.
inline constexpr uint32_t kCommandDistributePalette = 35010;
inline constexpr uint32_t kCommandMakeSamePalette = 35020;
inline constexpr uint32_t kCommandArrangePalette = 35060;
inline constexpr uint32_t kCommandLineJumpShapePalette = 36537;
inline constexpr uint32_t kCommandLineJumpStylePalette = 36531;
// Places on the Formatting bar's resource that the application fills with the style menus.
inline constexpr uint32_t kCommandLineEndMenu = 35030;
// Each style menu's own id is one below its first row, 35050 against 35051 here, so a row range
// must not start at the menu's id.
inline constexpr uint32_t kCommandFillPatternMenu = 35050;
inline constexpr uint32_t kCommandLineWeightMenu = 35070;
inline constexpr uint32_t kCommandLinePatternMenu = 35090;
// The rows of the tool bars' style menus, each from its "None" to its "More..." entry.
inline constexpr uint32_t kCommandFirstLineEndItem = 35031;
// Fourteen rows, 35031 to 35044, counting the "None" and "More..." entries. Row n of the menu,
// from 0, is 35031 + n; n = 13 gives this last one.
inline constexpr uint32_t kCommandLastLineEndItem = 35044;
inline constexpr uint32_t kCommandFirstFillPatternItem = 35051;
// Nine rows, 35051 to 35059. The range is full: 35060 is kCommandArrangePalette, so another
// pattern row can't be added at the end.
inline constexpr uint32_t kCommandLastFillPatternItem = 35059;
inline constexpr uint32_t kCommandFirstLineWeightItem = 35071;
// Eleven rows, 35071 to 35081, of which nine are left between the first and last entries.
inline constexpr uint32_t kCommandLastLineWeightItem = 35081;
inline constexpr uint32_t kCommandFirstLinePatternItem = 35091;
// Seven rows, 35091 to 35097. The next constant above is kCommandBringToFront (35120).
inline constexpr uint32_t kCommandLastLinePatternItem = 35097;

// The Format menu and its combo boxes.
inline constexpr uint32_t kCommandFormatText = 35272;
inline constexpr uint32_t kCommandFormatShortcutR = 35273;
inline constexpr uint32_t kCommandSetDoubleClick = 35274;
// The shape property sheet opened on one of its pages.
inline constexpr uint32_t kCommandLineProperties = 35270;
// The property pages are not one run: 35270 opens the line page, then 35276 to 35279 the others,
// while 35272 to 35274 are other Format commands.
inline constexpr uint32_t kCommandBehaviourProperties = 35276;
inline constexpr uint32_t kCommandInfoProperties = 35277;
inline constexpr uint32_t kCommandFillProperties = 35279;
// Declared after kCommandFillProperties but numbered one below it, so the order of the
// declarations is not the order of the ids.
inline constexpr uint32_t kCommandCustomProperties = 35278;
inline constexpr uint32_t kCommandOpenHyperlink = 35280;
inline constexpr uint32_t kCommandEditHyperlink = 35281;
inline constexpr uint32_t kCommandLayersCombo = 36517;
inline constexpr uint32_t kCommandStyleCombo = 36525;
inline constexpr uint32_t kCommandShapeProperties = 36556;
inline constexpr uint32_t kCommandDefineStyles = 36557;
// An object sheet's pages send their values between these two, as one undo step.
inline constexpr uint32_t kCommandBeginDialogAction = 36558;
inline constexpr uint32_t kCommandEndDialogAction = 36559;
// This id is far from the other two hyperlink commands (35280 and 35281), so handling those as a
// pair leaves removal out.
inline constexpr uint32_t kCommandRemoveHyperlink = 37437;

// Arranging shapes: order, rotation, groups, alignment, connectors.
inline constexpr uint32_t kCommandAlignLeft = 35001;
// The horizontal and vertical alignments are parallel: left, centre and right are 35001 to 35003,
// and adding 3 gives top, middle and bottom.
inline constexpr uint32_t kCommandAlignCentre = 35002;
inline constexpr uint32_t kCommandAlignRight = 35003;
inline constexpr uint32_t kCommandAlignTop = 35004;
inline constexpr uint32_t kCommandAlignMiddle = 35005;
inline constexpr uint32_t kCommandAlignBottom = 35006;
// The first four distribute across and the next four down, in the same order, so adding 4 turns
// one into the other: left edges 35012 and top edges 35016.
inline constexpr uint32_t kCommandDistributeHorizontalSpacing = 35011;
inline constexpr uint32_t kCommandDistributeLeftEdges = 35012;
inline constexpr uint32_t kCommandDistributeCenters = 35013;
inline constexpr uint32_t kCommandDistributeRightEdges = 35014;
inline constexpr uint32_t kCommandDistributeVerticalSpacing = 35015;
inline constexpr uint32_t kCommandDistributeTopEdges = 35016;
inline constexpr uint32_t kCommandDistributeMiddle = 35017;
inline constexpr uint32_t kCommandDistributeBottomEdges = 35018;
// Height comes before width here (35021, then 35022), which is easy to swap when a table is filled
// by position.
inline constexpr uint32_t kCommandMakeSameHeight = 35021;
inline constexpr uint32_t kCommandMakeSameWidth = 35022;
inline constexpr uint32_t kCommandMakeSameSize = 35023;
// Make Same of the line, the fill and shadow, or the text alone: no menu row, keys and scripts.
inline constexpr uint32_t kCommandMakeSameLine = 35024;
inline constexpr uint32_t kCommandMakeSameFill = 35025;
inline constexpr uint32_t kCommandMakeSameText = 35026;
inline constexpr uint32_t kCommandMakeSameStyle = 35027;
// The order is front, back, backward, forward. The two commands that move a shape up are the outer
// ones, 35120 and 35123, so neither odd or even nor a simple split gives the direction.
inline constexpr uint32_t kCommandBringToFront = 35120;
inline constexpr uint32_t kCommandSendToBack = 35121;
inline constexpr uint32_t kCommandSendBackward = 35122;
inline constexpr uint32_t kCommandBringForward = 35123;
inline constexpr uint32_t kCommandFlipHorizontal = 35124;
inline constexpr uint32_t kCommandFlipVertical = 35125;
// Right is numbered before left, 35126 and then 35127.
inline constexpr uint32_t kCommandRotateRight = 35126;
inline constexpr uint32_t kCommandRotateLeft = 35127;
inline constexpr uint32_t kCommandEditText = 35128;
inline constexpr uint32_t kCommandShowTable = 35129;
inline constexpr uint32_t kCommandGroup = 35130;
inline constexpr uint32_t kCommandUngroup = 35131;
inline constexpr uint32_t kCommandEditGroup = 35132;
inline constexpr uint32_t kCommandRotateStepFirst = 35134;
// With kCommandRotateStepFirst this bounds four ids, 35134 to 35137. The number just below the
// first, 35133, is kCommandShowLibraryWindow, so a range that starts one too low opens the wrong
// command.
inline constexpr uint32_t kCommandRotateStepLast = 35137;
inline constexpr uint32_t kCommandCombine = 35140;
inline constexpr uint32_t kCommandJoin = 35141;
inline constexpr uint32_t kCommandSeparate = 35142;
inline constexpr uint32_t kCommandConvertPictureToShapes = 35143;
inline constexpr uint32_t kCommandConvertToVectorPicture = 35144;
// The three centring ids end at 35230, and kCommandColorPalette follows at 35231.
inline constexpr uint32_t kCommandCenterPage = 35228;
inline constexpr uint32_t kCommandCenterVertically = 35229;
inline constexpr uint32_t kCommandCenterHorizontally = 35230;
inline constexpr uint32_t kCommandReverseLink = 35283;
inline constexpr uint32_t kCommandFitToText = 36428;
inline constexpr uint32_t kCommandDisableAutoRouting = 36530;
inline constexpr uint32_t kCommandFlowAround = 36542;
// The sides come in the same order for both ends of a connector: left, right, top, bottom,
// automatic. Adding 5 to a begin id gives the matching end id, so begin top (37516) goes with end
// top (37521). A side inserted in one half would break this.
inline constexpr uint32_t kCommandRouteBeginLeft = 37514;
inline constexpr uint32_t kCommandRouteBeginRight = 37515;
inline constexpr uint32_t kCommandRouteBeginTop = 37516;
inline constexpr uint32_t kCommandRouteBeginBottom = 37517;
inline constexpr uint32_t kCommandRouteBeginAutomatic = 37518;
inline constexpr uint32_t kCommandRouteEndLeft = 37519;
inline constexpr uint32_t kCommandRouteEndRight = 37520;
inline constexpr uint32_t kCommandRouteEndTop = 37521;
inline constexpr uint32_t kCommandRouteEndBottom = 37522;
inline constexpr uint32_t kCommandRouteEndAutomatic = 37523;

// Character formatting keys.
inline constexpr uint32_t kCommandGrowFont = 35152;
inline constexpr uint32_t kCommandShrinkFont = 35153;
inline constexpr uint32_t kCommandItalic = 35156;
// Bold is 35155 and italic 35156, though italic is declared first. The number before them, 35154,
// is kCommandTextColor, so the character keys from 35152 to 35157 are not all toggles of a style.
inline constexpr uint32_t kCommandBold = 35155;
inline constexpr uint32_t kCommandUnderline = 35157;
// The ids 8041 to 8044, with 8046 and 8047 for superscript and subscript, are the only ones in the
// list below 32768. A check that takes commands to start at 32768 would drop them.
inline constexpr uint32_t kCommandOutlineStyle = 8041;
inline constexpr uint32_t kCommandShadowStyle = 8042;
inline constexpr uint32_t kCommandCondensedStyle = 8043;
inline constexpr uint32_t kCommandExtendedStyle = 8044;
// Paragraph and vertical alignment of the text in its box.
inline constexpr uint32_t kCommandTextAlignLeft = 35163;
// The paragraph alignments are 35163 to 35165 and the vertical ones 35167 to 35169. No constant
// has 35166, so the two groups are 4 apart, not 3 as with the shape alignments.
inline constexpr uint32_t kCommandTextAlignCentre = 35164;
inline constexpr uint32_t kCommandTextAlignRight = 35165;
inline constexpr uint32_t kCommandTextTop = 35167;
inline constexpr uint32_t kCommandTextMiddle = 35168;
inline constexpr uint32_t kCommandTextBottom = 35169;

// The colour buttons of the Font and Formatting bars.
inline constexpr uint32_t kCommandTextColor = 35154;
inline constexpr uint32_t kCommandTextBackColor = 35175;
// The line, fill and shadow colours are consecutive, but the two text colours are at 35154 and
// 35175. Code that handles all five colour buttons has to name the text ones separately.
inline constexpr uint32_t kCommandLineColor = 35420;
inline constexpr uint32_t kCommandFillColor = 35421;
inline constexpr uint32_t kCommandShadowColor = 35422;

// Pages of a drawing.
inline constexpr uint32_t kCommandAddPage = 35240;
inline constexpr uint32_t kCommandDeletePage = 35241;
// No constant has 35242, so the page commands from 35240 to 35245 have one gap.
inline constexpr uint32_t kCommandReorderPages = 35243;
inline constexpr uint32_t kCommandGoToPage = 35244;
inline constexpr uint32_t kCommandPageProperties = 35245;
inline constexpr uint32_t kCommandPreviousPage = 37418;
inline constexpr uint32_t kCommandNextPage = 37419;
inline constexpr uint32_t kCommandBackgroundPage = 37423;
// First and last page (37446, 37447) are numbered apart from previous and next (37418, 37419), so
// the four moves can't share one range.
inline constexpr uint32_t kCommandFirstPage = 37446;
inline constexpr uint32_t kCommandLastPage = 37447;

// The object table window.
inline constexpr uint32_t kCommandTableValues = 36548;
inline constexpr uint32_t kCommandTableFormulas = 36549;
inline constexpr uint32_t kCommandTableInsertSection = 36550;
inline constexpr uint32_t kCommandTableSections = 36551;
inline constexpr uint32_t kCommandTableAddRow = 36552;
inline constexpr uint32_t kCommandTableDeleteRow = 36553;
// Cancel, accept, the edit box and copy come just below the table's menu commands: 36544 to 36547,
// then kCommandTableValues at 36548.
inline constexpr uint32_t kCommandTableCancel = 36544;
inline constexpr uint32_t kCommandTableAccept = 36545;
inline constexpr uint32_t kCommandTableEditBox = 36546;
inline constexpr uint32_t kCommandTableCopy = 36547;
// The edit box's change has an id of its own, apart from the box itself (36546). It is also the
// last table id, as 36556 is kCommandShapeProperties.
inline constexpr uint32_t kCommandTableEditChanged = 36555;

// Libraries and their objects.
inline constexpr uint32_t kCommandLibraryClose = 36582;
// The library and library object commands are fourteen ids in a row, 36582 to 36595. The first
// nine of them with their views end at 36589 and the object commands start at 36590, so a target
// can tell the two kinds apart by that boundary.
inline constexpr uint32_t kCommandLibraryCloseAll = 36583;
inline constexpr uint32_t kCommandLibrarySave = 36584;
inline constexpr uint32_t kCommandLibrarySaveAs = 36585;
inline constexpr uint32_t kCommandLibraryProperties = 36586;
inline constexpr uint32_t kCommandLibraryViewIcons = 36587;
inline constexpr uint32_t kCommandLibraryViewText = 36588;
inline constexpr uint32_t kCommandLibraryViewIconsAndText = 36589;
inline constexpr uint32_t kCommandLibraryObjectCut = 36590;
inline constexpr uint32_t kCommandLibraryObjectCopy = 36591;
inline constexpr uint32_t kCommandLibraryObjectPaste = 36592;
inline constexpr uint32_t kCommandLibraryObjectRemove = 36593;
inline constexpr uint32_t kCommandLibraryObjectChangeIcon = 36594;
inline constexpr uint32_t kCommandLibraryObjectProperties = 36595;
// New and Open are outside the run above, so a test for 36582 to 36595 misses them.
inline constexpr uint32_t kCommandLibraryNew = 37449;
inline constexpr uint32_t kCommandLibraryOpen = 37450;

// Scripts and the menus scripts add.
inline constexpr uint32_t kCommandRemoveDocumentScript = 33272;
inline constexpr uint32_t kCommandRemoveShapeScript = 33273;
inline constexpr uint32_t kCommandEditApplicationScript = 33274;
inline constexpr uint32_t kCommandEditDocumentScript = 33275;
inline constexpr uint32_t kCommandEditShapeScript = 33276;
inline constexpr uint32_t kCommandRunScript = 35235;
inline constexpr uint32_t kCommandStopScript = 35236;
inline constexpr uint32_t kCommandPauseScript = 35237;
// Removing the application's script is 35271, far from the other removals (33272 and 33273) and
// between kCommandLineProperties and kCommandFormatText. Remove ids can't be derived from the edit
// ids 33274 to 33276.
inline constexpr uint32_t kCommandRemoveApplicationScript = 35271;
inline constexpr uint32_t kCommandEditPageScript = 36597;
// The page script's two commands are 2 apart; no constant has 36598.
inline constexpr uint32_t kCommandRemovePageScript = 36599;
inline constexpr uint32_t kCommandAppCustomMenu = 36606;
inline constexpr uint32_t kCommandDocCustomMenu = 36607;

// Windows of the frame.
inline constexpr uint32_t kCommandNextWindowKey = 33063;
// 33205 lies between kCommandSelectPrevious (33204) and kCommandCtrlDelete (33206), so it must not
// be caught by a range over those selection keys.
inline constexpr uint32_t kCommandTableCloseAll = 33205;
inline constexpr uint32_t kCommandTableCloseWindow = 37440;
inline constexpr uint32_t kCommandCloseWindow = 37464;
inline constexpr uint32_t kCommandCloseAllWindows = 37465;
// Next Window from the menu (37503) and kCommandNextWindowKey (33063) are two ids, so a target
// needs a case for each.
inline constexpr uint32_t kCommandNextWindow = 37503;
inline constexpr uint32_t kCommandPreviousWindow = 37504;
inline constexpr uint32_t kCommandNewWindow = 57648;
// No constant has 57649, so New Window (57648) and the three arranging commands are not one
// unbroken run.
inline constexpr uint32_t kCommandWindowCascade = 57650;
inline constexpr uint32_t kCommandWindowTileHorizontally = 57651;
inline constexpr uint32_t kCommandWindowTileVertically = 57652;
inline constexpr uint32_t kCommandNextPane = 57680;
inline constexpr uint32_t kCommandPreviousPane = 57681;

// The Help menu.
inline constexpr uint32_t kCommandProductWebSite = 33208;
inline constexpr uint32_t kCommandManual = 37441;
inline constexpr uint32_t kCommandXmlReference = 37442;
inline constexpr uint32_t kCommandGetLatestUpdate = 37443;
inline constexpr uint32_t kCommandAbout = 57664;
inline constexpr uint32_t kCommandHelp = 57670;
// Web pages of the Web tool bar: the search page of the preferences, the converter's page.
inline constexpr uint32_t kCommandSearchInternet = 35282;
// 37413 directly follows kCommandExportXml (37412) and comes before kCommandPasteInPlace (37414),
// so a range over the export commands must stop at 37412.
inline constexpr uint32_t kCommandConverterPage = 37413;

// Script position keys of the text.
inline constexpr uint32_t kCommandSuperscript = 8046;
inline constexpr uint32_t kCommandSubscript = 8047;

// The script editor and its text view (33204, Select Previous in a drawing, un-indents there).
inline constexpr uint32_t kCommandGoToLine = 33240;
// Falls between kCommandPasteSpecial (57639) and kCommandSelectAll (57642), so a range over the
// Edit menu's ids would take it in.
inline constexpr uint32_t kCommandReplaceIgnored = 57641;
inline constexpr uint32_t kCommandEditErase = 57632;
// The four caret moves are 37529 to 37532, followed at once by kCommandPrintCurrentPage (37533).
inline constexpr uint32_t kCommandGoToFirstLine = 37529;
inline constexpr uint32_t kCommandGoToLastLineEnd = 37530;
inline constexpr uint32_t kCommandGoToLineStart = 37531;
inline constexpr uint32_t kCommandGoToLineEnd = 37532;
inline constexpr uint32_t kCommandApplyEditorFormat = 32772;
// Continues from the drawing's kCommandScrollToPageStart and kCommandScrollToPageEnd (35250 and
// 35251), while the drawing's page scrolling is at 37508 and 37509.
inline constexpr uint32_t kCommandPassPageUp = 35252;
inline constexpr uint32_t kCommandPassPageDown = 35253;
inline constexpr uint32_t kCommandOpenScript = 33243;
inline constexpr uint32_t kCommandCloseScript = 33244;
inline constexpr uint32_t kCommandSaveScript = 33245;
inline constexpr uint32_t kCommandSaveScriptAs = 33246;
inline constexpr uint32_t kCommandSaveScriptDocument = 33247;
inline constexpr uint32_t kCommandOpenSource = 33241;
// The source commands are 33239, 33241 and 33242, and 33240 between them is kCommandGoToLine, so
// they can't be tested as a range.
inline constexpr uint32_t kCommandIncludeSource = 33239;
inline constexpr uint32_t kCommandExcludeSource = 33242;
inline constexpr uint32_t kCommandCompileScript = 33286;
// One id for both running and stopping, beside the separate kCommandRunScript (35235) and
// kCommandStopScript (35236). Its handler has to decide between the two itself.
inline constexpr uint32_t kCommandRunOrStopScript = 33284;
inline constexpr uint32_t kCommandBasicReference = 33268;
// A second id beside kCommandPreferences (37402); a target that answers one is not reached by the
// other.
inline constexpr uint32_t kCommandPreferencesDialog = 37473;
