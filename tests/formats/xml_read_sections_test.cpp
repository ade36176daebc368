// The plain cell groups of objects read from XML: written by the writer and read back, and
// damaged values.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "formats/xml/xml_arch.h"
#include "formula/live/live_formula_context.h"
#include "model/cells/property.h"
#include "model/cells/property_ids.h"
#include "model/document/containers/containers.h"
#include "model/document/document.h"
#include "model/drawables/paint/paint.h"
#include "model/drawables/shapes/shape.h"
#include "platform/text_encoding.h"
#include "tests/formats/xml_read_support.h"

namespace {

struct XmlSectionCellName {
  const char* name;
  KVPropertyId id;
};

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

std::string DescribeSectionCells(CKVPaint& object) {
  std::ostringstream out;
  for (const XmlSectionCellName& entry : kXmlSectionCellsCompared) {
    CKVProperty* cell = object.GetPropertyCell(entry.id, -1, -1, nullptr);
    out << entry.name << "=";
    if (cell == nullptr) {
      out << "none\n";
      continue;
    }
    out << cell->GetDouble();
    if (cell->HasFormula()) out << " [" << kvplatform::Utf16ToUtf8String(cell->GetFormulaText()) << "]";
    out << "\n";
  }
  return out.str();
}

CKVPaint* FirstSectionObject(CKVDocument& document) {
  CKVPage* page = document.GetPageAt(0);
  return page != nullptr && page->GetPaintCount() > 0 ? page->GetPaintAt(0) : nullptr;
}

}  // namespace

TEST(XmlReadSections, WrittenTransformSwitchesLocksAndBehaviourReadBack) {
  InstallFormulaEngine();
  CKVDocument source;
  source.InitNewDocument();
  CKVPage* page = source.GetPageAt(0);
  auto made = CKVShape::CreateShapeWithGeometry(page->GetOwnerInterface(), source.NewObjectId(), {30.0, 40.0},
                                                25.0, 15.0);
  CKVShape* shape = made.get();
  page->AppendPaint(std::move(made));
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
  KVPropertyId id;
  double expected;
};

TEST(XmlReadSections, DamagedValuesEndInTheCellsDefaultsOrBounds) {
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
    ASSERT_TRUE(outcome.read) << damage.what << ": " << outcome.error;
    CKVPaint* object = FirstSectionObject(document);
    ASSERT_NE(object, nullptr) << damage.what;
    CKVProperty* cell = object->GetPropertyCell(damage.id, -1, -1, nullptr);
    ASSERT_NE(cell, nullptr) << damage.what;
    EXPECT_EQ(cell->GetDouble(), damage.expected) << damage.what;
  }
}
