// The plain cell groups of objects read from XML: written by the writer and read back, and
// damaged values.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "formats/xml/xml_arch.h"
#include "formula/live/live_formula_context.h"
#include "model/base/color/color.h"
#include "model/cells/property.h"
#include "model/cells/property_ids.h"
#include "model/document/containers/containers.h"
#include "model/document/document.h"
#include "model/drawables/paint/paint.h"
#include "model/drawables/paint/paint_rows.h"
#include "model/drawables/shapes/shape.h"
#include "platform/text_encoding.h"
#include "tests/formats/xml_read_support.h"

namespace {

struct XmlSectionCellName {
  const char* name;
  KVPropertyId id;
};

// The names serve only as labels in the description, so a failed comparison shows which cell
// differs. A cell added here is compared by the round trip test without further changes.
constexpr XmlSectionCellName kXmlSectionCellsCompared[] = {
    {"Width", kPropWidth},          {"Height", kPropHeight},
    {"GPinX", kPropGPinX},          {"GPinY", kPropGPinY},
    {"Angle", kPropAngle},          {"LocPinX", kPropLocPinX},
    {"LocPinY", kPropLocPinY},      {"FlipX", kPropFlipX},
    {"FlipY", kPropFlipY},          {"ShowObjHandles", kPropShowObjHandles},
    {"ShowText", kPropShowText},    {"NonPrinting", kPropNonPrinting},
    {"Resize", kPropResizeBehaviour}, {"LockWidth", kPropLockWidth},
    {"LockRotate", kPropLockRotate}, {"LockFlipY", kPropLockFlipY},
    {"LockCalcWH", kPropLockCalcWH}, {"Layer", kPropLayer},
    {"DblClick", kPropDblClick},    {"ActionDblClick", kPropActionDblClick}};

// Builds one line per cell with its value as a number, which also covers switches and byte cells,
// so two objects can be compared as text. Numbers are printed with the stream's default of six
// significant digits; smaller differences do not show.
std::string DescribeSectionCells(CKVPaint& object) {
  std::ostringstream out;
  for (const XmlSectionCellName& entry : kXmlSectionCellsCompared) {
    CKVProperty* cell = object.GetPropertyCell(entry.id, -1, -1, nullptr);
    out << entry.name << "=";
    // A cell the object does not have is written as none, so having it on one side only is a
    // difference and not a crash.
    if (cell == nullptr) {
      out << "none\n";
      continue;
    }
    out << cell->GetDouble();
    // The formula is added in brackets, so a cell that kept its value but lost or changed its
    // formula is noticed too.
    if (cell->HasFormula()) out << " [" << kvplatform::Utf16ToUtf8String(cell->GetFormulaText()) << "]";
    out << "\n";
  }
  return out.str();
}

// Gives null both for a document without pages and for an empty first page. Callers must test the
// result before they use it.
CKVPaint* FirstSectionObject(CKVDocument& document) {
  CKVPage* page = document.GetPageAt(0);
  return page != nullptr && page->GetPaintCount() > 0 ? page->GetPaintAt(0) : nullptr;
}

}  // namespace

TEST(XmlReadSections, WrittenTransformSwitchesLocksAndBehaviourReadBack) {
  // Formulas are part of the compared description, so the engine is installed before the source
  // document is built and read back.
  InstallFormulaEngine();
  CKVDocument source;
  source.InitNewDocument();
  CKVPage* page = source.GetPageAt(0);
  auto made = CKVShape::CreateShapeWithGeometry(page->GetOwnerInterface(), source.NewObjectId(), {30.0, 40.0},
                                                25.0, 15.0);
  // The plain pointer is taken before the move, because made no longer refers to the shape
  // afterwards. The page owns the shape from then on, and the pointer is usable as long as the
  // shape stays there.
  CKVShape* shape = made.get();
  page->AppendPaint(std::move(made));
  // Only one cell of some related pairs is changed, such as FlipY without FlipX and LockRotate
  // without LockWidth. The others are compared as well, so a value that is read into a
  // neighbouring cell is found.
  shape->GetPropertyCell(kPropAngle, -1, -1, nullptr)->SetDouble(0.5);
  shape->GetPropertyCell(kPropFlipY, -1, -1, nullptr)->SetBool(true);
  shape->GetPropertyCell(kPropNonPrinting, -1, -1, nullptr)->SetBool(true);
  shape->GetPropertyCell(kPropResizeBehaviour, -1, -1, nullptr)->SetByte(2);
  shape->GetPropertyCell(kPropLockRotate, -1, -1, nullptr)->SetBool(true);
  shape->GetPropertyCell(kPropLockCalcWH, -1, -1, nullptr)->SetBool(true);
  shape->GetPropertyCell(kPropDblClick, -1, -1, nullptr)->SetByte(3);
  shape->GetPropertyCell(kPropActionDblClick, -1, -1, nullptr)->SetByte(1);
  const std::string expected = DescribeSectionCells(*shape);

  CKVDocument read;
  // Writes the source and reads the text into an empty second document, so whatever the comparison
  // finds there must have come through the XML.
  XmlReadOutcome outcome = ReadXmlText(read, WriteXmlText(source));
  ASSERT_TRUE(outcome.read) << outcome.error;
  EXPECT_EQ(outcome.WarningTexts(), "");
  CKVPaint* object = FirstSectionObject(read);
  ASSERT_NE(object, nullptr);
  EXPECT_EQ(DescribeSectionCells(*object), expected);
}

struct XmlSectionDamageCase {
  const char* what;
  const char* elements;
  // The cell to look at after the read. Its value is fetched with GetDouble whatever the cell
  // holds, so switches are expected as 1.0 or 0.0.
  KVPropertyId id;
  double expected;
};

TEST(XmlReadSections, DamagedValuesEndInTheCellsDefaultsOrBounds) {
  // Unreadable values do not fail the read. A width without any digits gives 0, while 12.5mm keeps
  // the number in front of the text. The byte cell keeps only the low eight bits, so 258, which is
  // 256 + 2, ends as 2. Layers of 0, below 0 or without a number all end at 1.
  const XmlSectionDamageCase cases[] = {
      {"layer 0 becomes the first layer", "<LayerInd>0</LayerInd>", kPropLayer, 1.0},
      {"a negative layer becomes the first layer", "<LayerInd>-7</LayerInd>", kPropLayer, 1.0},
      {"a layer that is no number becomes the first layer", "<LayerInd>abc</LayerInd>", kPropLayer, 1.0},
      {"a width that is no number is 0", "<Transform><Width>wide</Width></Transform>", kPropWidth, 0.0},
      {"a width with trailing text keeps its number",
       "<Transform><Width>12.5mm</Width></Transform>", kPropWidth, 12.5},
      {"a flip that is no truth value stays off", "<Transform><FlipX>maybe</FlipX></Transform>",
       kPropFlipX, 0.0},
      {"a lock of TRUE is on", "<Protection><LockWidth>TRUE</LockWidth></Protection>", kPropLockWidth, 1.0},
      {"a byte beyond its range keeps its low byte",
       "<Misc><ResizeBehaviour>258</ResizeBehaviour></Misc>", kPropResizeBehaviour, 2.0},
  };
  for (const XmlSectionDamageCase& damage : cases) {
    CKVDocument document;
    XmlReadOutcome outcome = ReadXmlText(
        document, XmlDocumentWith(std::string("<Pages><Page ID='1' Name='Main'><Shapes>") +
                                  "<Shape ID='1' Type='Shape'>" + damage.elements +
                                  "</Shape></Shapes></Page></Pages>"));
    // A failed ASSERT leaves the whole test, including the cases still to come, whereas the EXPECT
    // at the end of the loop lets them run. The case is named in the messages, since there is no
    // trace scope here.
    ASSERT_TRUE(outcome.read) << damage.what << ": " << outcome.error;
    CKVPaint* object = FirstSectionObject(document);
    ASSERT_NE(object, nullptr) << damage.what;
    CKVProperty* cell = object->GetPropertyCell(damage.id, -1, -1, nullptr);
    ASSERT_NE(cell, nullptr) << damage.what;
    // Exact comparison works because the expected numbers, such as 12.5, have an exact binary
    // form.
    EXPECT_EQ(cell->GetDouble(), damage.expected) << damage.what;
  }
}

namespace {

// Lists the rows of the four tables in index order, one line per row, so a lost row, an extra one
// or a changed order alters the text as much as a wrong value does.
std::string DescribeTableRows(CKVPaint& object) {
  std::ostringstream out;
  for (int32_t i = 0; i < object.GetControlCount(); ++i) {
    CKVControlRow* row = object.GetControl(i);
    // The behaviour bytes are converted to int first; a stream would print a uint8_t as a
    // character and not as a number.
    out << "control " << row->x.GetDouble() << " " << row->y.GetDouble() << " " << row->xDyn.GetDouble() << " "
        << row->yDyn.GetDouble() << " " << int(row->xBehaviour.GetByte()) << " " << int(row->yBehaviour.GetByte())
        << " " << kvplatform::Utf16ToUtf8String(row->comment.GetText()) << "\n";
  }
  for (int32_t i = 0; i < object.GetConnectionPointCount(); ++i) {
    CKVConnectionRow* row = object.GetConnectionPoint(i);
    out << "connection " << row->x.GetDouble() << " " << row->y.GetDouble() << "\n";
  }
  for (int32_t i = 0; i < object.GetVariableCount(); ++i) {
    CKVVariableRow* row = object.GetVariable(i);
    out << "variable " << row->x.GetDouble() << " " << row->y.GetDouble() << "\n";
  }
  for (int32_t i = 0; i < object.GetActionCount(); ++i) {
    CKVActionRow* row = object.GetAction(i);
    out << "action " << int(row->action.GetByte()) << " " << kvplatform::Utf16ToUtf8String(row->menu.GetText())
        << " " << kvplatform::Utf16ToUtf8String(row->prompt.GetText()) << " " << row->checked.GetBool() << " "
        << row->disabled.GetBool() << "\n";
  }
  return out.str();
}

}  // namespace

TEST(XmlReadSections, WrittenControlConnectionVariableAndActionRowsReadBack) {
  CKVDocument source;
  source.InitNewDocument();
  CKVPage* page = source.GetPageAt(0);
  auto made = CKVShape::CreateShapeWithGeometry(page->GetOwnerInterface(), source.NewObjectId(), {30.0, 40.0},
                                                25.0, 15.0);
  CKVShape* shape = made.get();
  page->AppendPaint(std::move(made));
  // The values are derived from i, so the two rows differ in their numbers. Control 1 has x 1.5, y
  // -1, dynamic position 2 and 3, and behaviours 1 and 5; control 2 has 3, -2, 4 and 6, and 2 and
  // 6. Rows or cells that were exchanged would show.
  for (int32_t i = 1; i <= 2; ++i) {
    auto control = std::make_unique<CKVControlRow>();
    control->x.SetDouble(i * 1.5);
    control->y.SetDouble(-i);
    control->xDyn.SetDouble(i * 2.0);
    control->yDyn.SetDouble(i * 3.0);
    control->xBehaviour.SetByte(static_cast<uint8_t>(i));
    control->yBehaviour.SetByte(static_cast<uint8_t>(i + 4));
    // The first comment contains characters that have a meaning in XML, so it survives only if the
    // writer escapes them and the reader turns them back. The second checks that an empty text
    // stays empty.
    control->comment.SetText(i == 1 ? u"Handle <one> & \"two\"" : u"");
    shape->AppendControl(std::move(control));
    auto connection = std::make_unique<CKVConnectionRow>();
    connection->x.SetDouble(i * 10.0);
    connection->y.SetDouble(i * 0.25);
    shape->InsertConnectionPoint(nullptr, std::move(connection), -1);
  }
  auto variable = std::make_unique<CKVVariableRow>();
  variable->x.SetDouble(7.0);
  variable->y.SetDouble(8.0);
  shape->AppendVariable(std::move(variable));
  auto action = std::make_unique<CKVActionRow>();
  action->action.SetByte(2);
  action->menu.SetText(u"&Open");
  action->prompt.SetText(u"Opens it");
  // Only disabled is set while checked stays as it was created, so the two switches cannot be
  // exchanged unnoticed.
  action->disabled.SetBool(true);
  shape->AppendAction(std::move(action));
  const std::string expected = DescribeTableRows(*shape);

  CKVDocument read;
  XmlReadOutcome outcome = ReadXmlText(read, WriteXmlText(source));
  ASSERT_TRUE(outcome.read) << outcome.error;
  EXPECT_EQ(outcome.WarningTexts(), "");
  CKVPaint* object = FirstSectionObject(read);
  ASSERT_NE(object, nullptr);
  EXPECT_EQ(DescribeTableRows(*object), expected);
}

TEST(XmlReadSections, TableRowsAreUpdatedByTheirIndexOrAppended) {
  CKVDocument document;
  // The third connection repeats index 1 with an X only, so row 1 changes from 1 1 to 5 1 and
  // keeps its Y. An absent index, 0 and junk match no row and append one. Index 9 on an empty
  // table also just appends, without filling the gap. The index with a leading blank is read as 1
  // and adds the prompt to the first action.
  XmlReadOutcome outcome = ReadXmlText(
      document,
      XmlDocumentWith("<Pages><Page ID='1' Name='Main'><Shapes><Shape ID='1' Type='Shape'>"
                      "<Connections><Connection IX='1'><X>1</X><Y>1</Y></Connection>"
                      "<Connection IX='2'><X>2</X><Y>2</Y></Connection>"
                      "<Connection IX='1'><X>5</X></Connection>"
                      "<Connection><X>3</X><Y>3</Y></Connection>"
                      "<Connection IX='0'><X>4</X><Y>4</Y></Connection>"
                      "<Connection IX='junk'><X>6</X><Y>6</Y></Connection></Connections>"
                      "<Variables><Variable IX='9'><X>8</X><Y>9</Y></Variable></Variables>"
                      "<Actions><Act IX='5'><Menu>First</Menu><Checked>1</Checked></Act>"
                      "<Act><Menu>Second</Menu></Act><Act IX=' 1'><Prompt>Asks</Prompt></Act></Actions>"
                      "</Shape></Shapes></Page></Pages>"));
  ASSERT_TRUE(outcome.read) << outcome.error;
  CKVPaint* object = FirstSectionObject(document);
  ASSERT_NE(object, nullptr);
  // The two blanks after Second enclose its empty prompt. Had the last Act element been appended
  // instead of matched to row 1, there would be a third action line.
  EXPECT_EQ(DescribeTableRows(*object),
            "connection 5 1\nconnection 2 2\nconnection 3 3\nconnection 4 4\nconnection 6 6\nvariable 8 9\n"
            "action 0 First Asks 1 0\naction 0 Second  0 0\n");
}

namespace {

struct XmlLookCellName {
  const char* name;
  KVPropertyId id;
  // Chooses how the cell is read: as a colour word when true, as a whole number otherwise.
  bool color;
};

constexpr XmlLookCellName kXmlLookCells[] = {
    {"LinePattern", kPropLinePattern, false},   {"LineWeight", kPropLineWeight, false},
    {"LineColor", kPropLineColor, true},        {"LineBegin", kPropLineBegin, false},
    {"LineEnd", kPropLineEnd, false},           {"LineEndsSize", kPropLineEndsSize, false},
    {"FillPattern", kPropFillPattern, false},   {"FillColor", kPropFillColor, true},
    {"FillPatColor", kPropFillPatColor, true},  {"ShadowPattern", kPropShadowPattern, false},
    {"ShadowColor", kPropShadowColor, true},    {"ShadowPatColor", kPropShadowPatColor, true}};

// Colours are printed as hexadecimal words, which include the mode bits along with the components,
// so a colour that came back in another mode is also a difference.
std::string DescribeLookCells(CKVPaint& object) {
  std::ostringstream out;
  for (const XmlLookCellName& entry : kXmlLookCells) {
    CKVProperty* cell = object.GetPropertyCell(entry.id, -1, -1, nullptr);
    out << entry.name << "=";
    if (cell == nullptr) {
      out << "none\n";
    } else if (entry.color) {
      // The switch to hexadecimal stays in force on a stream until it is undone. Without std::dec
      // the patterns and weights that follow would be printed in hexadecimal as well.
      out << std::hex << cell->GetColor().GetWord() << std::dec << "\n";
    } else {
      out << cell->GetLong() << "\n";
    }
  }
  return out.str();
}

}  // namespace

TEST(XmlReadSections, WrittenLineFillAndShadowReadBack) {
  CKVDocument source;
  source.InitNewDocument();
  CKVPage* page = source.GetPageAt(0);
  auto made = CKVShape::CreateShapeWithGeometry(page->GetOwnerInterface(), source.NewObjectId(), {30.0, 40.0},
                                                25.0, 15.0);
  CKVShape* shape = made.get();
  page->AppendPaint(std::move(made));
  // Cells that are not set here, such as LineBegin and ShadowPatColor, keep their defaults and are
  // compared too.
  shape->GetPropertyCell(kPropLinePattern, -1, -1, nullptr)->SetLong(3);
  shape->GetPropertyCell(kPropLineWeight, -1, -1, nullptr)->SetLong(4);
  // The three bytes of the colour differ from one another, so components stored in the wrong order
  // would not go unnoticed.
  shape->GetPropertyCell(kPropLineColor, -1, -1, nullptr)->SetColor(KV_COLOR::FromRgb(0x102030));
  shape->GetPropertyCell(kPropLineEnd, -1, -1, nullptr)->SetLong(5);
  shape->GetPropertyCell(kPropFillPattern, -1, -1, nullptr)->SetLong(2);
  shape->GetPropertyCell(kPropFillColor, -1, -1, nullptr)->SetColor(KV_COLOR::FromRgb(0xA0B0C0));
  shape->GetPropertyCell(kPropFillPatColor, -1, -1, nullptr)->SetColor(KV_COLOR::FromRgb(0x0A0B0C));
  shape->GetPropertyCell(kPropShadowPattern, -1, -1, nullptr)->SetLong(1);
  shape->GetPropertyCell(kPropShadowColor, -1, -1, nullptr)->SetColor(KV_COLOR::FromRgb(0x445566));
  const std::string expected = DescribeLookCells(*shape);

  CKVDocument read;
  XmlReadOutcome outcome = ReadXmlText(read, WriteXmlText(source));
  ASSERT_TRUE(outcome.read) << outcome.error;
  EXPECT_EQ(outcome.WarningTexts(), "");
  CKVPaint* object = FirstSectionObject(read);
  ASSERT_NE(object, nullptr);
  EXPECT_EQ(DescribeLookCells(*object), expected);
}

struct XmlFillVersionCase {
  const char* version;
  const char* pattern;
  bool traded;
};

TEST(XmlReadSections, OldDocumentsTradeTheColoursOfPatternedFills) {
  // The colours change places only when both conditions hold: the version is the older 150 and the
  // pattern is 2. Version 201 with the same pattern, and version 150 with pattern 1, keep them as
  // written.
  const XmlFillVersionCase cases[] = {{"201", "2", false}, {"150", "2", true}, {"150", "1", false}};
  CKVXmlArch parser;
  KV_COLOR first;
  KV_COLOR second;
  // The expected colours come from the same texts as in the document, passed through
  // ParseColorText, so the test does not depend on how a colour word is laid out.
  ASSERT_TRUE(parser.ParseColorText("RGB(17,34,51)", first));
  ASSERT_TRUE(parser.ParseColorText("RGB(68,85,102)", second));
  for (const XmlFillVersionCase& fill : cases) {
    CKVDocument document;
    // The whole document is written out here because its Version attribute has to change from case
    // to case.
    const std::string xml =
        std::string("<?xml version='1.0' encoding='utf-8' ?>\n<KalvenstromDocument Version=\"") + fill.version +
        "\"><Pages><Page ID='1' Name='Main'><Shapes><Shape ID='1' Type='Shape'><FillFormat><Fill>"
        "<Pattern>" + fill.pattern + "</Pattern><Color>RGB(17,34,51)</Color><PatColor>RGB(68,85,102)</PatColor>"
        "</Fill></FillFormat></Shape></Shapes></Page></Pages></KalvenstromDocument>";
    XmlReadOutcome outcome = ReadXmlText(document, xml);
    ASSERT_TRUE(outcome.read) << fill.version << ": " << outcome.error;
    CKVPaint* object = FirstSectionObject(document);
    ASSERT_NE(object, nullptr);
    // When traded, the text from Color must be found in the pattern colour cell and the one from
    // PatColor in the fill colour cell. Checking both cells tells a real exchange from one colour
    // copied over the other.
    EXPECT_EQ(object->GetPropertyCell(kPropFillColor, -1, -1, nullptr)->GetColor().GetWord(),
              (fill.traded ? second : first).GetWord())
        << fill.version << " pattern " << fill.pattern;
    EXPECT_EQ(object->GetPropertyCell(kPropFillPatColor, -1, -1, nullptr)->GetColor().GetWord(),
              (fill.traded ? first : second).GetWord())
        << fill.version << " pattern " << fill.pattern;
  }
}

TEST(XmlReadSections, APlainGlueIdGetsTheLinkFormulaAndAWrittenFormulaStays) {
  // Needed before the read, because the link formula is checked by the text the cell gives back
  // for it.
  InstallFormulaEngine();
  CKVDocument document;
  // The begin is given as the bare id 12 and must gain a formula that refers to shape 12. The end
  // has the same value but brings its own formula, 5+7, which also yields 12, so its number is 12
  // whether it is taken from the text or calculated.
  XmlReadOutcome outcome = ReadXmlText(
      document,
      XmlDocumentWith("<Pages><Page ID='1' Name='Main'><Shapes><Shape ID='12' Type='Shape'/>"
                      "<Shape ID='1' Type='Connector'><ConnectInfo><ConnectBegin>12</ConnectBegin>"
                      "<ConnectEnd F='5+7'>12</ConnectEnd><ConnectTypeBegin>3</ConnectTypeBegin>"
                      "</ConnectInfo></Shape></Shapes></Page></Pages>"));
  ASSERT_TRUE(outcome.read) << outcome.error;
  // Index 1 is the connector; shape 12, to which both ends refer, comes first in the list and has
  // already been read when the connector's cells arrive.
  CKVPaint* connector = document.GetPageAt(0)->GetPaintAt(1);
  ASSERT_NE(connector, nullptr);
  CKVProperty* begin = connector->GetPropertyCell(kPropConnectObjBegin, -1, -1, nullptr);
  CKVProperty* end = connector->GetPropertyCell(kPropConnectObjEnd, -1, -1, nullptr);
  ASSERT_NE(begin, nullptr);
  ASSERT_NE(end, nullptr);
  EXPECT_EQ(kvplatform::Utf16ToUtf8String(begin->GetFormulaText()), "12;ShapeID12.EventMove")
      << outcome.WarningTexts();
  // An element with its own formula is not taken for a plain id.
  EXPECT_NE(kvplatform::Utf16ToUtf8String(end->GetFormulaText()), "12;ShapeID12.EventMove");
  EXPECT_EQ(end->GetLong(), 12);
  EXPECT_EQ(connector->GetPropertyCell(kPropConnectTypeBegin, -1, -1, nullptr)->GetLong(), 3);
}

struct XmlDescriptionCase {
  const char* what;
  // The complete Shape element and not only its content, since the cases also differ in the Type
  // attribute.
  const char* shape;
  const char* description;
  int32_t hyperlink;
};

TEST(XmlReadSections, DescriptionsHyperlinksAndThePlaceholderMark) {
  // The last two cases differ only in the Transform element. With it, the object of unknown type
  // ends with an empty description; without it, the mark $REM$ remains.
  const XmlDescriptionCase cases[] = {
      {"a description and a hyperlink are read as values",
       "<Shape ID='1' Type='Shape'><Desc>Valve &lt;A&gt;</Desc><Hyperlink>4</Hyperlink></Shape>", "Valve <A>", 4},
      {"a placeholder placed by its transform loses its mark",
       "<Shape ID='1' Type='Mystery'><Transform><Width>5</Width></Transform></Shape>", "", 0},
      {"a placeholder without a transform keeps its mark", "<Shape ID='1' Type='Mystery'/>", "$REM$", 0},
  };
  for (const XmlDescriptionCase& entry : cases) {
    CKVDocument document;
    XmlReadOutcome outcome = ReadXmlText(
        document,
        XmlDocumentWith(std::string("<Pages><Page ID='1' Name='Main'><Shapes>") + entry.shape +
                        "</Shapes></Page></Pages>"));
    ASSERT_TRUE(outcome.read) << entry.what << ": " << outcome.error;
    CKVPaint* object = FirstSectionObject(document);
    ASSERT_NE(object, nullptr) << entry.what;
    // The escaped &lt; and &gt; of the first case must arrive as plain characters, so the expected
    // text is Valve <A>.
    EXPECT_EQ(kvplatform::Utf16ToUtf8String(
                  object->GetPropertyCell(kPropObjDescription, -1, -1, nullptr)->GetText()),
              entry.description)
        << entry.what;
    // Checked for the placeholders too, where no Hyperlink element is given and the cell must stay
    // at 0.
    EXPECT_EQ(object->GetHyperlinkCell().GetLong(), entry.hyperlink) << entry.what;
  }
}
