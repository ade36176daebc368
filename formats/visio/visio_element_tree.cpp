/*
 * Builds the table of elements a Visio XML drawing may contain: which parent each may stand under,
 * what its cell keeps, which unit or formula it starts with, and which handlers run at its start
 * and end tags. RegisterVisioTags runs five steps that feed a TreeBuilder, and the builder asks
 * DelegateFor for the handlers when an element is first added. Later mentions of the same element
 * add only a further parent, so flags, defaults and handlers are those of its first registration.
 * That makes the order of the steps, and of many lines inside them, part of the table's meaning.
 */
#include "formats/visio/visio_element_tree.h"

#include <initializer_list>

namespace {

// The flags say what an element's cell keeps: its attributes, its text or both. A handler can only
// look up what was kept, so an element whose handler reads Del, IX or ID needs at least the
// attributes.
constexpr int32_t kNoFlags = 0;
constexpr int32_t kAttributes = CNewParamCell::kKeepAttributes;
constexpr int32_t kText = CNewParamCell::kKeepText;
constexpr int32_t kAll = CNewParamCell::kKeepAll;

using Names = std::initializer_list<std::string_view>;

// The sections a shape, a page sheet, a style sheet and the document sheet may hold.
constexpr std::string_view kSections[] = {
    "DocProps", "Act", "Align", "Char", "Connection", "ConnectionABCD", "Control", "Data1",
    "Data2", "Data3", "Event", "Field", "Fill", "Foreign", "ForeignData", "Geom", "Group",
    "Help", "Hyperlink", "Image", "Layer", "LayerMem", "Layout", "Line", "Misc", "PageLayout",
    "PageProps", "Para", "Prop", "Protection", "RulerGrid", "Scratch", "StyleProp", "Tabs",
    "Text", "TextBlock", "TextXForm", "User", "XForm", "XForm1D"};

// Registers the elements of one row, keeping the AND of every addition.
class TreeBuilder {
 public:
  // The builder keeps a reference to the tags and must not outlive them; in RegisterVisioTags it
  // is a local that ends with the call.
  TreeBuilder(CVisioTags& tags, std::function<CTagDelegate(std::string_view)> delegateFor)
      : m_tags(tags), m_delegateFor(std::move(delegateFor)) {}

  // Elements met for the first time, without defaults.
  void Add(std::string_view parent, int32_t flags, Names names) {
    // The result is gathered with &= on the call itself, which does not short-circuit: after a
    // failed addition the remaining names are still registered, and only Ok() tells that something
    // went wrong.
    for (std::string_view name : names) {
      m_ok &= m_tags.AddTag(name, parent, m_delegateFor(name), flags);
    }
  }
  // Elements met for the first time whose cell starts with a Unit attribute (and a formula).
  void AddUnit(std::string_view parent, std::u16string_view unit, Names names) {
    // These cells keep everything and start with a default Unit, so a cell that comes without the
    // attribute still has a unit.
    for (std::string_view name : names) {
      m_ok &= m_tags.AddTag(name, parent, m_delegateFor(name), kAll, {}, {{u"Unit", unit}});
    }
  }
  void AddUnitFormula(std::string_view parent, std::u16string_view unit,
                      std::u16string_view formula, Names names) {
    // As AddUnit, with a default formula in F as well. TxtWidth, for example, starts as Unit DL
    // and F Width*1.
    for (std::string_view name : names) {
      m_ok &= m_tags.AddTag(name, parent, m_delegateFor(name), kAll, {},
                            {{u"Unit", unit}, {u"F", formula}});
    }
  }
  // Elements registered before: only the parent is added.
  void Also(std::string_view parent, Names names) {
    // The handlers and flags are passed empty, as they were settled when the name was first added.
    // A name that has not been through one of the Add methods yet must not be used here.
    for (std::string_view name : names) m_ok &= m_tags.AddTag(name, parent, {}, kNoFlags);
  }
  void AlsoSections(std::string_view parent) {
    // Every name in kSections is first registered under DocumentSheet, so this may only be called
    // after AddDocument. A section added to the list needs an entry there too.
    for (std::string_view name : kSections) m_ok &= m_tags.AddTag(name, parent, {}, kNoFlags);
  }

  // True only if every addition so far succeeded; one failure keeps it false for good.
  bool Ok() const { return m_ok; }

 private:
  CVisioTags& m_tags;
  std::function<CTagDelegate(std::string_view)> m_delegateFor;
  bool m_ok = true;
};

void AddDocument(TreeBuilder& t) {
  // NULL is the parent name of the root element and is used for nothing else.
  t.Add("NULL", kNoFlags, {"VisioDocument"});
  // Pure containers: their own cells keep nothing, and the content sits in the elements below
  // them.
  t.Add("VisioDocument", kNoFlags,
        {"DocumentProperties", "Colors", "Fonts", "Masters", "Pages", "PrintSetup",
         "StyleSheets", "EventList"});
  t.Add("VisioDocument", kAttributes,
        {"DocumentSettings", "DocumentSheet", "HeaderFooter", "Windows"});
  t.Add("VisioDocument", kAll, {"EmailRoutingData", "SolutionXML"});
  t.Add("VisioDocument", kText, {"VBProjectData"});
  t.Add("DocumentProperties", kText,
        {"Title", "Subject", "Creator", "Company", "Desc", "AlternateNames",
         "BuildNumberCreated", "BuildNumberEdited", "Category", "Keywords", "Manager",
         "Template", "TimeCreated", "TimeEdited", "TimePrinted", "TimeSaved"});
  t.Add("DocumentProperties", kAttributes, {"HyperlinkBase"});
  t.Add("DocumentProperties", kAll, {"PreviewPicture"});
  t.Add("DocumentProperties", kNoFlags, {"CustomProps"});
  t.Add("DocumentSettings", kNoFlags, {"GlueSettings", "SnapAngles"});
  // The values of these settings are the elements' text, so text is what their cells have to keep.
  t.Add("DocumentSettings", kText,
        {"SnapSettings", "AttachedToolbars", "CustomMenusFile", "CustomToolbarsFile",
         "DynamicGridEnabled", "ProtectBkgnds", "ProtectMasters", "ProtectShapes",
         "ProtectStyles", "SnapExtensions"});
  // This is the first registration of the sections and therefore fixes their flags for shapes,
  // pages and style sheets as well. Attributes are needed because the start handlers look for Del
  // and the row handlers for IX or ID.
  t.Add("DocumentSheet", kAttributes,
        {"DocProps", "Align", "Char", "Connection", "ConnectionABCD", "Control", "Event",
         "Field", "Fill", "Foreign", "Geom", "Group", "Help", "Hyperlink", "Image", "Layer",
         "Layout", "Line", "Misc", "PageLayout", "PageProps", "Para", "Prop", "Protection",
         "RulerGrid", "Scratch", "StyleProp", "Tabs", "TextBlock", "TextXForm", "User",
         "XForm", "XForm1D"});
  // These three keep their text besides the attributes, wherever they appear later.
  t.Add("DocumentSheet", kAll, {"Act", "ForeignData", "LayerMem"});
  // Text only, again for every later parent: a shape's Text element gets its flags from this line.
  t.Add("DocumentSheet", kText, {"Data1", "Data2", "Data3", "Text"});
  // The index and the colour are both attributes, IX and RGB, and OnColorEntryStart reads them at
  // the start tag.
  t.Add("Colors", kAttributes, {"ColorEntry"});
  t.Add("Fonts", kAttributes, {"FontEntry"});
  t.Add("Masters", kAttributes, {"Master", "MasterShortcut"});
  t.Add("Pages", kAttributes, {"Page"});
  // The print setup is read from the text of these cells, so keeping only attributes would leave
  // the page setup unchanged.
  t.Add("PrintSetup", kText,
        {"PageBottomMargin", "PageLeftMargin", "PageRightMargin", "PageTopMargin",
         "PaperHeight", "PaperSize", "PaperWidth", "PrintCenteredH", "PrintCenteredV",
         "PrintFitOnPages", "PrintLandscape", "PrintPagesAcross", "PrintPagesDown",
         "PrintScale"});
  t.Add("StyleSheets", kAttributes, {"StyleSheet"});
  t.Add("EventList", kAll, {"EventItem"});
  t.Add("HeaderFooter", kText,
        {"FooterCenter", "FooterLeft", "FooterRight", "HeaderCenter", "HeaderLeft",
         "HeaderRight"});
  t.AddUnit("HeaderFooter", u"IN", {"FooterMargin"});
  t.Add("HeaderFooter", kAll, {"HeaderFooterFont"});
  t.AddUnit("HeaderFooter", u"DP", {"HeaderMargin"});
  t.Add("Windows", kAttributes, {"Window"});
  // CustomProps was added above under DocumentProperties; the parent has to exist before this
  // line.
  t.Add("CustomProps", kAll, {"CustomProp"});
  t.Add("SnapAngles", kText, {"SnapAngle"});
}

void AddSectionCells(TreeBuilder& t) {
  // Many cell names occur in several sections. The first section that lists one registers it with
  // its unit, and later sections use Also. Moving a line up or down can therefore leave an Also
  // without its first registration, or change which unit a shared cell gets.
  t.AddUnit("Act", u"NUM", {"Action", "Checked", "Disabled"});
  t.AddUnit("Act", u"STR", {"Menu"});
  t.AddUnit("Align", u"DL",
            {"AlignBottom", "AlignCenter", "AlignLeft", "AlignMiddle", "AlignRight", "AlignTop"});
  t.AddUnit("Char", u"NUM", {"Case", "Font", "Locale", "Pos", "Style"});
  t.AddUnit("Char", u"COLOR", {"Color"});
  t.AddUnit("Char", u"PER", {"ColorTrans", "FontScale"});
  t.AddUnit("Char", u"BOOL", {"DblUnderline", "Overline", "Perpendicular", "Strikethru"});
  t.AddUnit("Char", u"DT", {"Letterspace", "Size"});
  t.AddUnit("Connection", u"BOOL", {"AutoGen"});
  // The first mention of X and Y, which ConnectionABCD, Control, Scratch and the geometry rows use
  // again. Their default unit DL is decided here for all of them.
  t.AddUnit("Connection", u"DL", {"DirX", "DirY", "X", "Y"});
  // Prompt and, on the next line, Type are first met here too; Control, Field, Prop and User add
  // only themselves as parents.
  t.AddUnit("Connection", u"STR", {"Prompt"});
  t.AddUnit("Connection", u"NUM", {"Type"});
  // A to D are first registered here without a unit, and Scratch and the geometry rows reuse them.
  // They stay without one there, since a shared name has a single set of defaults.
  t.Add("ConnectionABCD", kAll, {"A", "B", "C", "D"});
  t.Also("ConnectionABCD", {"X", "Y"});
  t.AddUnit("Control", u"BOOL", {"CanGlue"});
  t.AddUnit("Control", u"DL", {"XDyn", "YDyn"});
  t.AddUnit("Control", u"NUM", {"XCon", "YCon"});
  t.Also("Control", {"Prompt", "X", "Y"});
  t.AddUnit("DocProps", u"BOOL", {"LockPreview"});
  t.AddUnit("DocProps", u"NUM", {"OutputFormat", "PreviewQuality", "PreviewScope"});
  t.AddUnit("Event", u"NUM", {"EventDblClick", "EventDrop", "EventXFMod", "TheData", "TheText"});
  // Format and Value come from here for Prop and User, with the unit NUM as their default.
  t.AddUnit("Field", u"NUM", {"EditMode", "Format", "UICat", "UICod", "UIFmt", "Value"});
  t.Also("Field", {"Type"});
  t.AddUnit("Fill", u"COLOR", {"FillForegnd", "FillBkgnd", "ShdwForegnd", "ShdwBkgnd"});
  t.AddUnit("Fill", u"NUM", {"FillPattern", "ShdwPattern"});
  t.AddUnit("Fill", u"PER",
            {"FillForegndTrans", "FillBkgndTrans", "ShdwForegndTrans", "ShdwBkgndTrans"});
  // Without formulas of its own an image covers its shape: with Width 4 and Height 2, ImgWidth is
  // 4, ImgHeight 2, and both offsets are a size times 0, so 0.
  t.AddUnitFormula("Foreign", u"DL", u"Height*1", {"ImgHeight"});
  t.AddUnitFormula("Foreign", u"DL", u"Width*1", {"ImgWidth"});
  t.AddUnitFormula("Foreign", u"DL", u"ImgWidth*0", {"ImgOffsetX"});
  t.AddUnitFormula("Foreign", u"DL", u"ImgHeight*0", {"ImgOffsetY"});
  // The rows are registered here as children of Geom, while their coordinate cells follow in
  // AddGeometryRows. Attributes are enough for the rows themselves, as the values sit in the
  // cells.
  t.Add("Geom", kAttributes,
        {"ArcTo", "Ellipse", "EllipticalArcTo", "InfiniteLine", "LineTo", "MoveTo", "NURBSTo",
         "PolylineTo", "SplineStart", "SplineKnot"});
  t.AddUnit("Geom", u"BOOL", {"NoFill", "NoLine", "NoShow", "NoSnap"});
  t.AddUnit("Group", u"NUM", {"DisplayMode", "SelectMode"});
  t.AddUnit("Group", u"BOOL",
            {"DontMoveChildren", "IsDropTarget", "IsSnapTarget", "IsTextEditTarget"});
  t.AddUnit("Help", u"STR", {"Copyright", "HelpTopic"});
  t.AddUnit("Hyperlink", u"STR",
            {"Address", "SubAddress", "Description", "ExtraInfo", "Frame", "NewWindow"});
  t.AddUnit("Hyperlink", u"BOOL", {"Default"});
  t.AddUnit("Image", u"PER",
            {"Brightness", "Contrast", "Blur", "Sharpen", "Denoise", "Transparency"});
  t.AddUnit("Image", u"NUM", {"Gamma"});
  t.AddUnit("Layer", u"STR", {"Name", "NameUniv"});
  t.AddUnit("Layer", u"NUM", {"Active", "Glue", "Lock", "Print", "Snap", "Status", "Visible"});
  // Both cells were registered under Char, so a layer's colour shares the units COLOR and PER with
  // character colour.
  t.Also("Layer", {"Color", "ColorTrans"});
  t.AddUnit("LayerMem", u"STR", {"LayerMember"});
  t.AddUnit("Layout", u"NUM",
            {"ConFixedCode", "ConLineJumpCode", "ConLineJumpStyle", "ConLineJumpDirX",
             "ConLineJumpDirY", "ConLineRouteExt", "ShapeFixedCode", "ShapePlaceFlip",
             "ShapePlowCode", "ShapeRouteStyle"});
  t.AddUnit("Layout", u"BOOL", {"ShapePermeablePlace", "ShapePermeableX", "ShapePermeableY"});
  t.AddUnit("Line", u"NUM",
            {"BeginArrow", "BeginArrowSize", "EndArrow", "EndArrowSize", "LineColor", "LineCap",
             "LinePattern"});
  t.AddUnit("Line", u"PER", {"LineColorTrans"});
  t.AddUnit("Line", u"DT", {"LineWeight"});
  t.AddUnit("Line", u"DL", {"Rounding"});
  t.AddUnit("Misc", u"NUM",
            {"BegTrigger", "EndTrigger", "DynFeedback", "GlueType", "ObjType", "WalkPreference"});
  t.AddUnit("Misc", u"STR", {"Comment"});
  t.AddUnit("Misc", u"BOOL",
            {"IsDropSource", "HideText", "UpdateAlignBox", "NoAlignBox", "NoCtlHandles",
             "NoLiveDynamics", "NonPrinting", "NoObjHandles"});
  t.AddUnit("PageLayout", u"DL",
            {"AvenueSizeX", "AvenueSizeY", "BlockSizeX", "BlockSizeY", "LineToLineX",
             "LineToLineY", "LineToNodeX", "LineToNodeY"});
  t.AddUnit("PageLayout", u"BOOL", {"CtrlAsInput", "DynamicsOff", "EnableGrid", "ResizePage"});
  t.AddUnit("PageLayout", u"NUM",
            {"LineAdjustFrom", "LineAdjustTo", "LineJumpFactorX", "LineJumpFactorY",
             "LineJumpCode", "LineJumpStyle", "LineRouteExt", "PageLineJumpDirX",
             "PageLineJumpDirY", "PlaceDepth", "PlaceFlip", "PlowCode", "PlaceStyle",
             "RouteStyle"});
  t.AddUnit("PageProps", u"NUM",
            {"DrawingScale", "DrawingScaleType", "DrawingSizeType", "PageHeight", "PageWidth",
             "PageScale"});
  t.AddUnit("PageProps", u"BOOL", {"InhibitSnap"});
  t.AddUnit("PageProps", u"DP", {"ShdwOffsetX", "ShdwOffsetY"});
  t.AddUnit("Para", u"NUM", {"Bullet", "HorzAlign"});
  t.AddUnit("Para", u"STR", {"BulletStr"});
  t.AddUnit("Para", u"DP", {"IndFirst", "IndLeft", "IndRight"});
  t.AddUnit("Para", u"DT", {"SpAfter", "SpBefore"});
  // Kept whole but without a default unit, unlike the spacing cells on the line above.
  t.Add("Para", kAll, {"SpLine"});
  t.AddUnit("Prop", u"BOOL", {"Invisible", "Verify"});
  t.AddUnit("Prop", u"STR", {"Label", "SortKey"});
  t.Also("Prop", {"Format", "Prompt", "Type", "Value"});
  t.AddUnit("Protection", u"NUM",
            {"LockAspect", "LockBegin", "LockEnd", "LockWidth", "LockHeight", "LockMoveX",
             "LockMoveY", "LockSelect", "LockDelete", "LockRotate", "LockFormat", "LockCalcWH",
             "LockCrop", "LockGroup", "LockVtxEdit", "LockTextEdit"});
  // All six names are known by now from Connection and ConnectionABCD, so Scratch adds no cell of
  // its own.
  t.Also("Scratch", {"A", "B", "C", "D", "X", "Y"});
  t.AddUnit("StyleProp", u"BOOL",
            {"EnableFillProps", "EnableLineProps", "EnableTextProps", "HideForApply"});
  // Tab is registered here so that AddTail can hang Alignment and Position under it.
  t.Add("Tabs", kAll, {"Tab"});
  // The marks inside a text carry their data in attributes. Of the four, cp, pp and fld have an
  // end handler in DelegateFor; tp only fills its cell.
  t.Add("Text", kAttributes, {"cp", "fld", "pp", "tp"});
  t.AddUnit("TextBlock", u"DP",
            {"LeftMargin", "RightMargin", "TopMargin", "BottomMargin", "DefaultTabStop"});
  t.AddUnit("TextBlock", u"NUM", {"TextDirection", "VerticalAlign"});
  t.AddUnit("TextBlock", u"COLOR", {"TextBkgnd"});
  t.AddUnit("TextBlock", u"PER", {"TextBkgndTrans"});
  t.AddUnit("TextXForm", u"DA", {"TxtAngle"});
  // By default the text box coincides with the shape. With Width 4 and Height 2 the pin is at 2,
  // 1, the size 4 by 2 and the local pin at 2, 1. The local pin is derived from the text's own
  // size, so it stays in the middle when only TxtWidth changes.
  t.AddUnitFormula("TextXForm", u"DL", u"Width*0.5", {"TxtPinX"});
  t.AddUnitFormula("TextXForm", u"DL", u"Height*0.5", {"TxtPinY"});
  t.AddUnitFormula("TextXForm", u"DL", u"Width*1", {"TxtWidth"});
  t.AddUnitFormula("TextXForm", u"DL", u"Height*1", {"TxtHeight"});
  t.AddUnitFormula("TextXForm", u"DL", u"TxtWidth*0.5", {"TxtLocPinX"});
  t.AddUnitFormula("TextXForm", u"DL", u"TxtHeight*0.5", {"TxtLocPinY"});
  t.Also("User", {"Prompt", "Value"});
  t.AddUnit("XForm", u"DA", {"Angle"});
  t.AddUnit("XForm", u"BOOL", {"FlipX", "FlipY"});
  // The local pin defaults to the middle of the shape: a Width of 3 puts LocPinX at 1.5. Position
  // and size below get a unit but no formula, as nothing else determines them.
  t.AddUnitFormula("XForm", u"DL", u"Width*0.5", {"LocPinX"});
  t.AddUnitFormula("XForm", u"DL", u"Height*0.5", {"LocPinY"});
  t.AddUnit("XForm", u"DL", {"PinX", "PinY", "Width", "Height"});
  t.AddUnit("XForm", u"NUM", {"ResizeMode"});
  t.AddUnit("XForm1D", u"DL", {"BeginX", "BeginY", "EndX", "EndY"});
}

void AddContainers(TreeBuilder& t) {
  // Connects, Shapes and PageSheet are first registered under Master and then shared with Page, so
  // the Master lines have to stay ahead of the Page line.
  t.Add("Master", kNoFlags, {"Connects", "Shapes"});
  t.Add("Master", kAll, {"Icon"});
  t.Add("Master", kAttributes, {"PageSheet"});
  t.Also("MasterShortcut", {"Icon"});
  t.Also("Page", {"Connects", "PageSheet", "Shapes"});
  // A style sheet may hold the same sections as a shape, read by the same handlers.
  t.AlsoSections("StyleSheet");
  t.Add("Window", kText,
        {"ShowConnectionPoints", "ShowGrid", "ShowGuides", "ShowPageBreaks", "ShowRulers",
         "StencilGroup", "StencilGroupPos", "TabSplitterPos"});
  // A window can carry its own copies of these settings. They were registered under
  // DocumentSettings, and their flags come from there.
  t.Also("Window",
         {"DynamicGridEnabled", "GlueSettings", "SnapAngles", "SnapExtensions", "SnapSettings"});
}

void AddGeometryRows(TreeBuilder& t) {
  // Needs two earlier steps: AddDocument and AddSectionCells provide Geom and its rows, and the
  // latter also the cells A to D, X and Y. Each row lists only the cells it may hold, so ArcTo
  // takes A while LineTo takes just the end point.
  t.Also("ArcTo", {"A", "X", "Y"});
  t.Also("Ellipse", {"A", "B", "C", "D", "X", "Y"});
  t.Also("EllipticalArcTo", {"A", "B", "C", "D", "X", "Y"});
  t.Also("InfiniteLine", {"A", "B", "X", "Y"});
  t.Also("LineTo", {"X", "Y"});
  t.Also("MoveTo", {"X", "Y"});
  // E occurs in no other row or section, so this is its first registration and it brings its own
  // unit.
  t.AddUnit("NURBSTo", u"NUM", {"E"});
  t.Also("NURBSTo", {"A", "B", "C", "D", "X", "Y"});
  t.Also("PolylineTo", {"A", "X", "Y"});
  t.Also("SplineStart", {"A", "B", "C", "D", "X", "Y"});
  t.Also("SplineKnot", {"A", "X", "Y"});
}

void AddTail(TreeBuilder& t) {
  // SolutionXML may stand inside these cells as well. It keeps the start handler bound at its
  // first registration, which skips it there just as it does under the document.
  for (std::string_view cell : {"A", "B", "C", "D", "Value"}) t.Also(cell, {"SolutionXML"});
  t.AddUnit("Tab", u"NUM", {"Alignment", "Position"});
  // Connects was registered in AddContainers, and so were PageSheet and Shapes, which get their
  // children below; this step therefore has to come after that one.
  t.Add("Connects", kAttributes, {"Connect"});
  t.AlsoSections("PageSheet");
  // Shape becomes known here and must precede the two additions to it further down.
  t.Add("Shapes", kAttributes, {"Shape"});
  t.AddUnit("RulerGrid", u"NUM",
            {"XGridDensity", "YGridDensity", "XRulerDensity", "YRulerDensity"});
  t.AddUnit("RulerGrid", u"DL",
            {"XGridOrigin", "YGridOrigin", "XGridSpacing", "YGridSpacing", "XRulerOrigin",
             "YRulerOrigin"});
  t.AlsoSections("Shape");
  // Closes the circle that makes groups possible: Shapes holds Shape, and Shape may hold Shapes
  // again, to any depth. Both names must be registered before this line.
  t.Also("Shape", {"Shapes"});
}

}  // namespace

bool CVisioTags::RegisterVisioTags() {
  // Every parent is registered before an element names it, so the order of these steps counts.
  TreeBuilder tree(*this, [this](std::string_view name) { return DelegateFor(name); });
  // The base of everything else: it introduces the document's containers and all the sections,
  // which the later steps name as parents.
  AddDocument(tree);
  AddSectionCells(tree);
  AddContainers(tree);
  AddGeometryRows(tree);
  AddTail(tree);
  // False if any single addition in the five steps failed, although the steps after the failure
  // have still run.
  return tree.Ok();
}

CTagDelegate CVisioTags::DelegateFor(std::string_view name) {
  // The document's structure goes to the shared handlers, the sections and rows the reader
  // takes to the Visio ones; every other element only fills its cell.
  using T = CVisioTags;
  using Handler = bool (T::*)(std::u16string_view);
  // One row of the handler table. A null start or end means that nothing is called at that tag.
  struct Bound {
    std::string_view name;
    Handler start;
    Handler end;
  };
  // Elements that need the same treatment share a handler: the ten geometry rows use one pair, and
  // both kinds of connection row one end handler. Sections with SkipIfDeleted at the start are
  // dropped as a whole when Del is set. Char, Para and Layer have start handlers of their own,
  // because they must do or test more than that.
  static constexpr Bound kBound[] = {
      {"VisioDocument", &T::OnReadElement, nullptr},
      {"PreviewPicture", nullptr, &T::OnPreviewEnd},
      {"DocumentProperties", nullptr, &T::OnReadElementEnd},
      {"DocumentSettings", nullptr, &T::OnDocumentSettingsEnd},
      {"PrintSetup", nullptr, &T::OnPrintSetupEnd},
      {"Masters", nullptr, &T::OnMastersEnd},
      {"Master", &T::OnMasterStart, &T::OnMasterEnd},
      {"Page", &T::OnPageStart, &T::OnPageEnd},
      {"Shapes", &T::OnShapesStart, &T::OnShapesEnd},
      {"Shape", &T::OnShapeStart, &T::OnShapeEnd},
      {"StyleSheets", nullptr, &T::OnStyleSheetsEnd},
      {"StyleSheet", &T::OnStyleSheetStart, &T::OnStyleSheetEnd},
      {"ColorEntry", &T::OnColorEntryStart, nullptr},
      {"FontEntry", &T::OnFontEntryStart, nullptr},
      {"SolutionXML", &T::OnSolutionXmlStart, nullptr},
      {"Geom", &T::OnGeomStart, &T::OnGeomEnd},
      {"MoveTo", &T::OnGeomRowStart, &T::OnGeomRowEnd},
      {"LineTo", &T::OnGeomRowStart, &T::OnGeomRowEnd},
      {"ArcTo", &T::OnGeomRowStart, &T::OnGeomRowEnd},
      {"EllipticalArcTo", &T::OnGeomRowStart, &T::OnGeomRowEnd},
      {"Ellipse", &T::OnGeomRowStart, &T::OnGeomRowEnd},
      {"InfiniteLine", &T::OnGeomRowStart, &T::OnGeomRowEnd},
      {"PolylineTo", &T::OnGeomRowStart, &T::OnGeomRowEnd},
      {"NURBSTo", &T::OnGeomRowStart, &T::OnGeomRowEnd},
      {"SplineStart", &T::OnGeomRowStart, &T::OnGeomRowEnd},
      {"SplineKnot", &T::OnGeomRowStart, &T::OnGeomRowEnd},
      {"XForm", &T::SkipIfDeleted, &T::OnXFormEnd},
      {"XForm1D", &T::SkipIfDeleted, &T::OnXForm1DEnd},
      {"Misc", &T::SkipIfDeleted, &T::OnMiscEnd},
      {"Protection", &T::SkipIfDeleted, &T::OnProtectionEnd},
      {"TextXForm", &T::SkipIfDeleted, &T::OnTextXFormEnd},
      {"PageProps", &T::SkipIfDeleted, &T::OnPagePropsEnd},
      {"PageLayout", &T::SkipIfDeleted, &T::OnPageLayoutEnd},
      {"RulerGrid", &T::SkipIfDeleted, &T::OnRulerGridEnd},
      {"Group", &T::SkipIfDeleted, &T::OnGroupEnd},
      {"Hyperlink", &T::SkipIfDeleted, &T::OnHyperlinkEnd},
      {"StyleProp", &T::SkipIfDeleted, &T::OnStylePropEnd},
      {"TextBlock", &T::SkipIfDeleted, &T::OnTextBlockEnd},
      {"Tabs", &T::SkipIfDeleted, nullptr},
      {"Tab", &T::SkipIfDeleted, &T::OnTabEnd},
      {"Prop", &T::SkipIfDeleted, &T::OnPropEnd},
      {"Control", &T::SkipIfDeleted, &T::OnControlEnd},
      {"Connection", &T::SkipIfDeleted, &T::OnConnectionEnd},
      {"ConnectionABCD", &T::SkipIfDeleted, &T::OnConnectionEnd},
      {"Char", &T::OnCharStart, &T::OnCharEnd},
      {"Para", &T::OnParaStart, &T::OnParaEnd},
      {"Layer", &T::OnLayerStart, &T::OnLayerEnd},
      {"Line", nullptr, &T::OnLineEnd},
      {"Fill", nullptr, &T::OnFillEnd},
      {"Field", nullptr, &T::OnFieldEnd},
      {"ForeignData", nullptr, &T::OnForeignDataEnd},
      {"LayerMem", nullptr, &T::OnLayerMemEnd},
      {"Connect", nullptr, &T::OnConnectEnd},
      {"Text", &T::OnTextStart, &T::OnTextRunEnd},
      {"cp", nullptr, &T::OnTextRunEnd},
      {"fld", nullptr, &T::OnTextRunEnd},
      {"pp", nullptr, &T::OnTextRunEnd},
  };
  // A plain search is enough, as it runs only when an element is first registered and not for each
  // element read. The first match wins, so a second row for the same name would have no effect.
  for (const Bound& bound : kBound) {
    if (bound.name == name) return BindTagHandlers<T>(this, bound.start, bound.end);
  }
  // A name without a row gets an empty delegate, which is not an error. A misspelt name in the
  // table would therefore go unnoticed: the element would fill its cell and no handler would run.
  return {};
}
