// The callbacks of pages and everything inside them: objects, their transform, geometry rows,
// text, formatting and the behaviour sections. The formatting elements also stand under
// `DefaultSettings` and `Style` and are routed by the reader's context flags.
#include <cstring>
#include <string>

#include "formats/xml/reader/xml_callback_support.h"
#include "formats/xml/xml_arch.h"

namespace kvxmlread {

namespace {

// The object kinds a `Type` attribute names, compared exactly.
struct KVXmlShapeType {
  // Compared with strcmp, so case matters: "Group" is known and "group" is not.
  const char* name;
  int32_t kind;
};
// The number beside each name is the kind CreateObject receives, and the table is not in numeric
// order. A name missing here leads ShapeStart to its unknown-shape path.
constexpr KVXmlShapeType kXmlShapeTypes[] = {
    {"Group", 4},         {"Shape", 1},          {"OleObj", 8},
    {"Connector", 2},     {"VectorPicture", 6},  {"RasterPicture", 5},
    {"SmartConnector", 3}, {"VectorPictureMF", 7}, {"VectorPicturePICT", 9}};
// These repeat the numbers of three table rows, for the kinds that may hold further children. They
// must change together with the table.
constexpr int32_t kXmlGroupKind = 4;
constexpr int32_t kXmlShapeKind = 1;
constexpr int32_t kXmlSmartConnectorKind = 3;

using SlotOperation = void (CKVXmlArch::*)(CKVXmlSlotTable&);

// The three routes of a formatting element: document defaults, a style, or the current object.
End FormattingEnd(CKVXmlArch& archive, SlotOperation defaults, SlotOperation style,
                  SlotOperation object, bool clearAfterObject) {
  // The route is chosen when the element ends, from the flags at that moment, not when the
  // callback is registered. The archive is captured by reference and must outlive the engine's use
  // of the callback.
  return [&archive, defaults, style, object, clearAfterObject](CKVXmlReaderEngine& engine) {
    KVXmlReadState& state = State(archive);
    // Defaults are tested before styles, and the object is what remains when neither flag is set.
    // A null operation means the element is accepted there but does nothing at this point.
    if (state.insideDefaultSettings) {
      if (defaults != nullptr) (archive.*defaults)(engine.GetSlots());
    } else if (state.insideStyles) {
      if (style != nullptr) (archive.*style)(engine.GetSlots());
    } else {
      if (object != nullptr) (archive.*object)(engine.GetSlots());
      // Clearing belongs to the object route alone; under defaults and styles the filled slots are
      // left as they are.
      if (clearAfterObject) engine.GetSlots().ClearFilledSlots();
    }
  };
}

// A row element: its IX into the scratch slot, its cells declared.
Start RowStart(std::initializer_list<int32_t> cells) {
  // Declares is called now rather than inside the lambda, because the array behind an
  // initializer_list does not outlive the registering call. The lambda keeps its own copy of the
  // result.
  Start declare = Declares(cells);
  return [declare](CKVXmlReaderEngine& engine, const char** attributes) {
    // The index must be stored at the start, while the attributes are at hand; the row operation
    // reads it from the scratch slot when the element ends.
    IndexToScratch(engine, attributes);
    declare(engine, attributes);
  };
}

// Decides how an object comes into being: from a master when MasterName is given, otherwise by its
// Type. The object exists when this returns successfully, so the child elements have something to
// fill; EndShape closes it.
void ShapeStart(CKVXmlArch& archive, CKVXmlReaderEngine& engine, const char** attributes) {
  // These children are allowed for every kind of object. Geometries, Services and Shapes are left
  // out here and added further down for the kinds that can hold them.
  for (int32_t id : {kXmlTransform, kXmlText, kXmlEndPoints, kXmlConnectInfo, kXmlOleData, kXmlMisc,
                     kXmlPicture, kXmlLayerInd, kXmlActions, kXmlControls, kXmlLineProperties,
                     kXmlVariables, kXmlFillFormat, kXmlConnections, kXmlProtection, kXmlCustomProps,
                     kXmlHyperlink, kXmlDblClick, kXmlActionDblClick, kXmlKVBasicScript, kXmlDesc}) {
    engine.SetAllowedChildren({id});
  }
  const int32_t id = IntAttribute(attributes, "ID");
  const int32_t subId = IntAttribute(attributes, "SubID");
  const int32_t masterId = IntAttribute(attributes, "MasterID");
  const char* type = Attribute(attributes, "Type");
  const char* name = Attribute(attributes, "Name");
  const char* masterLibrary = Attribute(attributes, "MasterLibrary");
  const char* masterName = Attribute(attributes, "MasterName");
  // MasterName takes precedence, and a Type beside it is not looked at. The branch returns before
  // the kinds are compared, so it adds no permission for Geometries or Shapes.
  if (masterName != nullptr) {
    // On failure the element is abandoned, since its children would otherwise fill whatever object
    // the cursor still holds.
    if (!archive.CreateFromMaster(masterName, masterLibrary, id, subId, masterId)) {
      engine.AddXmlReaderWarning("Can not find object or library");
      engine.AbandonElement();
    }
    return;
  }
  // With neither a master nor a type there is nothing to create, so the element is dropped with a
  // warning and reading goes on.
  if (type == nullptr) {
    engine.AddXmlReaderWarning("Shape type does not specified. This shape will ignored.");
    engine.AbandonElement();
    return;
  }
  for (const KVXmlShapeType& known : kXmlShapeTypes) {
    if (std::strcmp(known.name, type) != 0) continue;
    // A group may contain objects of its own, so Shapes can nest: Shape within Shapes within a
    // Shape of type Group.
    if (known.kind == kXmlGroupKind) {
      engine.SetAllowedChildren({kXmlServices});
      engine.SetAllowedChildren({kXmlShapes});
    }
    // Only "Shape" and "SmartConnector" get geometry sections; a plain "Connector" does not,
    // although its name is close.
    if (known.kind == kXmlShapeKind || known.kind == kXmlSmartConnectorKind) {
      engine.SetAllowedChildren({kXmlGeometries});
    }
    archive.CreateObject(id, subId, known.kind, name);
    return;
  }
  // Reached when no table entry matched, for example with "shape". Unlike a missing type, this
  // does not abandon the element: the archive is given the type's text to deal with.
  engine.AddXmlReaderWarning("Unrecognized shape type");
  archive.CreateUnknownShape(type);
}

void RegisterPages(CKVXmlReaderEngine& engine, CKVXmlArch& archive) {
  // The section code is set for the whole of Pages and put back to none at its end, so the archive
  // can tell objects created here from others.
  Add(engine, kXmlPages,
      [&archive](CKVXmlReaderEngine& engine, const char** attributes) {
        Declares({kXmlPage})(engine, attributes);
        SetSection(archive, KVXmlSection::kPages);
      },
      [&archive](CKVXmlReaderEngine&) { SetSection(archive, KVXmlSection::kNone); });
  // A page has no end callback: BeginPage selects it, and it stays selected after its element has
  // ended. The attributes are passed as text, apart from the ID.
  Add(engine, kXmlPage,
      [&archive](CKVXmlReaderEngine& engine, const char** attributes) {
        Declares({kXmlShapes, kXmlServices, kXmlKVBasicScript})(engine, attributes);
        archive.BeginPage(IntAttribute(attributes, "ID"), Attribute(attributes, "Name"),
                          Attribute(attributes, "Background"), Attribute(attributes, "BackPage"),
                          Attribute(attributes, "ViewScale"), Attribute(attributes, "ViewCenterX"),
                          Attribute(attributes, "ViewCenterY"));
      },
      nullptr);
  // Used for the list of a page and for that of a group alike, so EndShapeList runs once for every
  // nested list, innermost first.
  Add(engine, kXmlShapes, Declares({kXmlShape}), [&archive](CKVXmlReaderEngine&) { archive.EndShapeList(); });
  Add(engine, kXmlServices, Declares({kXmlServObj}), nullptr);
  // A service object is created at its end, not at its start as a Shape is. Its attributes are
  // therefore kept in the slot's extras until the child cells have been read too.
  Add(engine, kXmlServObj,
      [](CKVXmlReaderEngine& engine, const char** attributes) {
        ExtrasOf(engine, kXmlServObj, attributes, {"ID", "Name", "SubID", "Type"});
        Declares({kXmlAngle, kXmlGPinX, kXmlGPinY, kXmlDesc, kXmlLayerInd})(engine, attributes);
      },
      SlotsEnd(archive, &CKVXmlArch::CreateServiceObject, true));
  Add(engine, kXmlShape,
      [&archive](CKVXmlReaderEngine& engine, const char** attributes) { ShapeStart(archive, engine, attributes); },
      [&archive](CKVXmlReaderEngine&) { archive.EndShape(); });
}

void RegisterGeometry(CKVXmlReaderEngine& engine, CKVXmlArch& archive) {
  // Transform stands under both an object and its Text with the same child tags, and insideText
  // tells them apart. The slots are cleared afterwards so that a Width of the object is not taken
  // for one of its text.
  Add(engine, kXmlTransform,
      Declares({kXmlWidth, kXmlHeight, kXmlAngle, kXmlGPinX, kXmlGPinY, kXmlFlipX, kXmlFlipY,
                kXmlLocPinX, kXmlLocPinY}),
      [&archive](CKVXmlReaderEngine& engine) {
        if (State(archive).insideText) {
          archive.ReadTextTransform(engine.GetSlots());
        } else {
          archive.ReadShapeTransform(engine.GetSlots());
        }
        engine.GetSlots().ClearFilledSlots();
      });
  Add(engine, kXmlGeometries, Declares({kXmlGeom}), nullptr);
  // BeginGeometry selects the section by IX before the rows arrive, as the row operations add to
  // the section the cursor holds.
  Add(engine, kXmlGeom,
      [&archive](CKVXmlReaderEngine& engine, const char** attributes) {
        archive.BeginGeometry(IntAttribute(attributes, "IX"));
        Declares({kXmlVisible, kXmlFilled, kXmlStart, kXmlLineTo, kXmlArcTo, kXmlEllipseTo,
                  kXmlSplineStart, kXmlSplineKnot})(engine, attributes);
      },
      nullptr);
  Add(engine, kXmlVisible, nullptr, SlotsEnd(archive, &CKVXmlArch::ReadGeometryVisible, false));
  Add(engine, kXmlFilled, nullptr, SlotsEnd(archive, &CKVXmlArch::ReadGeometryFilled, false));
  // The row kinds share the X, Y and A to D slots; which operation runs at the end decides what
  // the cells mean. Rows are added in the order their elements end, which is the drawing order.
  Add(engine, kXmlStart, RowStart({kXmlX, kXmlY}), SlotsEnd(archive, &CKVXmlArch::AddStartRow, true));
  Add(engine, kXmlLineTo, RowStart({kXmlX, kXmlY}), SlotsEnd(archive, &CKVXmlArch::AddLineToRow, true));
  Add(engine, kXmlArcTo, RowStart({kXmlX, kXmlY, kXmlA, kXmlB}), SlotsEnd(archive, &CKVXmlArch::AddArcToRow, true));
  Add(engine, kXmlSplineStart, RowStart({kXmlX, kXmlY, kXmlA, kXmlB}),
      SlotsEnd(archive, &CKVXmlArch::AddSplineStartRow, true));
  Add(engine, kXmlSplineKnot, RowStart({kXmlX, kXmlY, kXmlA, kXmlB}),
      SlotsEnd(archive, &CKVXmlArch::AddSplineKnotRow, true));
  Add(engine, kXmlEllipseTo, RowStart({kXmlX, kXmlY, kXmlA, kXmlB, kXmlC, kXmlD}),
      SlotsEnd(archive, &CKVXmlArch::AddEllipseToRow, true));
  // End points are read together once all four coordinates have been gathered, not one at a time.
  Add(engine, kXmlEndPoints, Declares({kXmlBeginX, kXmlBeginY, kXmlEndX, kXmlEndY}),
      SlotsEnd(archive, &CKVXmlArch::ReadEndPoints, true));
  Add(engine, kXmlConnectInfo,
      Declares({kXmlConnectBegin, kXmlConnectEnd, kXmlConnectTypeBegin, kXmlConnectTypeEnd}),
      SlotsEnd(archive, &CKVXmlArch::ReadConnectInfo, true));
}

// Sets up the text elements of an object along with the formatting that defaults and styles share
// with it.
void RegisterText(CKVXmlReaderEngine& engine, CKVXmlArch& archive) {
  // The insideText flag is raised for the whole element because Transform and Hyperlink mean
  // something else directly under an object. It must be lowered again at the end, or the next
  // object's Transform would be read as that of a text.
  Add(engine, kXmlText,
      [&archive](CKVXmlReaderEngine& engine, const char** attributes) {
        Declares({kXmlTransform, kXmlParagraph, kXmlCharacter, kXmlTextBlock, kXmlTheText})(engine, attributes);
        State(archive).insideText = true;
      },
      [&archive](CKVXmlReaderEngine&) { State(archive).insideText = false; });
  // Paragraph and Character keep CharCount as the scratch slot's formula and IX as its value.
  auto countedRow = [](std::initializer_list<int32_t> cells) {
    // Evaluated at registration for the same reason as in RowStart: the list does not live long
    // enough to be captured.
    Start declare = Declares(cells);
    return [declare](CKVXmlReaderEngine& engine, const char** attributes) {
      const char* count = Attribute(attributes, "CharCount");
      // InitSlot sets up the whole slot, so it has to come before IX is stored; the other way
      // round it would overwrite the index. XmlTextCharCount later reads the count from the
      // formula field.
      engine.GetSlots().MarkSlot(CKVXmlSlotTable::kIndexSlot)->InitSlot(count != nullptr ? count : "", "", "", "");
      IndexToScratch(engine, attributes);
      declare(engine, attributes);
    };
  };
  Add(engine, kXmlParagraph,
      countedRow({kXmlHAlign, kXmlLeftInd, kXmlRightInd, kXmlFirstInd, kXmlBeforeSpacing,
                  kXmlAfterSpacing, kXmlLineSpacing, kXmlBullet, kXmlBulletStr}),
      FormattingEnd(archive, &CKVXmlArch::ReadDefaultParagraph, &CKVXmlArch::ReadStyleParagraph,
                    &CKVXmlArch::ReadParagraphRow, true));
  Add(engine, kXmlCharacter,
      countedRow({kXmlColor, kXmlSize, kXmlFont, kXmlCharStyle, kXmlLanguage, kXmlPos, kXmlSpacing,
                  kXmlHyperlink}),
      FormattingEnd(archive, &CKVXmlArch::ReadDefaultCharacter, &CKVXmlArch::ReadStyleCharacter,
                    &CKVXmlArch::ReadCharacterRow, true));
  // Its cells are delivered when TextBlock ends, after the Tabs inside it. A margin that stands
  // before the tabs thus has to stay in its slot until then.
  Add(engine, kXmlTextBlock,
      RowStart({kXmlVAlign, kXmlTopMargin, kXmlBottomMargin, kXmlTextBkgnd, kXmlLeftMargin,
                kXmlRightMargin, kXmlTabs}),
      FormattingEnd(archive, &CKVXmlArch::ReadDefaultTextBlock, &CKVXmlArch::ReadStyleTextBlock,
                    &CKVXmlArch::ReadShapeTextBlock, false));
  // The engine gathers the text anew at every element start already.
  Add(engine, kXmlTheText, nullptr, SlotsEnd(archive, &CKVXmlArch::ReadShapeText, true));
  Add(engine, kXmlTabs, Declares({kXmlTab}), nullptr);
  // A tab stop forgets only its own cells: those of the text block around it are read at its end.
  Add(engine, kXmlTab, RowStart({kXmlTabAlign, kXmlTabPos}), [&archive](CKVXmlReaderEngine& engine) {
    archive.ReadTabRow(engine.GetSlots());
    for (int32_t tag : {int32_t{kXmlTabAlign}, int32_t{kXmlTabPos}, CKVXmlSlotTable::kIndexSlot}) {
      // The scratch slot is cleared too, so that a following Tab without IX does not inherit this
      // one's index.
      if (KVXmlValueSlot* slot = engine.GetSlots().GetSlot(tag)) slot->Clear();
    }
  });
  // Hyperlink has two parents. Directly under an object it is read and cleared here; within a text
  // its slot must stay filled, because ReadCharacterCells takes the value at the end of Character.
  Add(engine, kXmlHyperlink, nullptr, [&archive](CKVXmlReaderEngine& engine) {
    // Under Character the Character end reads it.
    if (State(archive).insideText) return;
    archive.ReadShapeHyperlink(engine.GetSlots());
    engine.GetSlots().ClearFilledSlots();
  });
}

void RegisterSections(CKVXmlReaderEngine& engine, CKVXmlArch& archive) {
  // A mere wrapper: Fill and Shadow are handled at their own ends, so nothing is left to do when
  // it closes.
  Add(engine, kXmlFillFormat, Declares({kXmlFill, kXmlShadow}), nullptr);
  // Fill and Shadow use the same three slots, hence the clearing after each under an object.
  // Otherwise a Shadow without a Color would take the colour of the Fill before it.
  Add(engine, kXmlFill, Declares({kXmlColor, kXmlPattern, kXmlPatColor}),
      FormattingEnd(archive, &CKVXmlArch::ReadDefaultFill, &CKVXmlArch::ReadStyleFill,
                    &CKVXmlArch::ReadShapeFill, true));
  Add(engine, kXmlShadow, Declares({kXmlColor, kXmlPattern, kXmlPatColor}),
      FormattingEnd(archive, &CKVXmlArch::ReadDefaultShadow, &CKVXmlArch::ReadStyleShadow,
                    &CKVXmlArch::ReadShapeShadow, true));
  // The pen cells and the line ends are applied to an object together at this end, so LinePen
  // below has no object operation and must not clear its slots.
  Add(engine, kXmlLineProperties, Declares({kXmlLinePen, kXmlLineBegin, kXmlLineEnd, kXmlLineEndSize}),
      SlotsEnd(archive, &CKVXmlArch::ReadLineProperties, true));
  // Under an object the LineProperties end reads the pen cells.
  Add(engine, kXmlLinePen, Declares({kXmlLinePattern, kXmlLineWeight, kXmlLineColor}),
      FormattingEnd(archive, &CKVXmlArch::ReadDefaultLinePen, &CKVXmlArch::ReadStyleLinePen, nullptr, false));
  Add(engine, kXmlMisc,
      Declares({kXmlShowShapeHandles, kXmlShowControlHandles, kXmlShowAlignBox, kXmlShowText,
                kXmlNonPrinting, kXmlResizeBehaviour}),
      SlotsEnd(archive, &CKVXmlArch::ReadMisc, true));
  Add(engine, kXmlProtection,
      Declares({kXmlLockWidth, kXmlLockHeight, kXmlLockMoveX, kXmlLockMoveY, kXmlLockBegin,
                kXmlLockEnd, kXmlLockVertex, kXmlLockFlipX, kXmlLockFlipY, kXmlLockRotate,
                kXmlLockDelete, kXmlLockAspect, kXmlLockCalcWH}),
      SlotsEnd(archive, &CKVXmlArch::ReadProtection, true));
  // LayerInd is acted on at once only under Shape; a service object does not exist yet at this
  // point and picks the value up when it is created.
  Add(engine, kXmlLayerInd, nullptr, [&archive](CKVXmlReaderEngine& engine) {
    // Under ServObj the slot waits for the ServObj end.
    if (ParentCouldBe(engine, kXmlShape)) archive.ReadLayerIndex(engine.GetSlots());
  });
  Add(engine, kXmlDblClick, nullptr, SlotsEnd(archive, &CKVXmlArch::ReadDblClick, true));
  Add(engine, kXmlActionDblClick, nullptr, SlotsEnd(archive, &CKVXmlArch::ReadActionDblClick, true));
  Add(engine, kXmlActions, Declares({kXmlAct}), nullptr);
  // Rows of the behaviour sections follow one pattern: IX to the scratch slot, cells into slots,
  // and one operation at the row's end. The wrappers around them only permit the rows.
  Add(engine, kXmlAct, RowStart({kXmlAction, kXmlMenu, kXmlPrompt, kXmlChecked, kXmlDisabled}),
      SlotsEnd(archive, &CKVXmlArch::ReadActionRow, true));
  Add(engine, kXmlCustomProps, Declares({kXmlCustomProp}), nullptr);
  // Prompt is a child of both Act and CustomProp and uses one slot for both, so the row that is
  // ending decides where it goes.
  Add(engine, kXmlCustomProp,
      RowStart({kXmlFormat, kXmlInvisible, kXmlType, kXmlLabel, kXmlValue, kXmlPrompt, kXmlVerify}),
      SlotsEnd(archive, &CKVXmlArch::ReadCustomPropRow, true));
  Add(engine, kXmlControls, Declares({kXmlControl}), nullptr);
  // X and Y are the same slots the geometry rows use, as they are for Variable and Connection
  // below.
  Add(engine, kXmlControl,
      RowStart({kXmlX, kXmlY, kXmlXDyn, kXmlYDyn, kXmlXBehaviour, kXmlYBehaviour, kXmlComment}),
      SlotsEnd(archive, &CKVXmlArch::ReadControlRow, true));
  Add(engine, kXmlVariables, Declares({kXmlVariable}), nullptr);
  Add(engine, kXmlVariable, RowStart({kXmlX, kXmlY}), SlotsEnd(archive, &CKVXmlArch::ReadVariableRow, true));
  Add(engine, kXmlConnections, Declares({kXmlConnection}), nullptr);
  Add(engine, kXmlConnection, RowStart({kXmlX, kXmlY}), SlotsEnd(archive, &CKVXmlArch::ReadConnectionRow, true));
}

}  // namespace

// Each tag is registered once here, even when it may stand under several parents. Such a callback
// has to tell its parents apart while reading, by the context flags or by ParentCouldBe. The
// callbacks refer to the archive, which must live as long as the engine uses them.
void RegisterShapeCallbacks(CKVXmlReaderEngine& engine, CKVXmlArch& archive) {
  RegisterPages(engine, archive);
  RegisterGeometry(engine, archive);
  RegisterText(engine, archive);
  RegisterSections(engine, archive);
}

}  // namespace kvxmlread
