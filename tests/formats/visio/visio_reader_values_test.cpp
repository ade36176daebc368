// The reader's cell values: y values turn over against the height the reader has at that moment
// (the page's for a shape's pin, the shape's own for its local pin) and angles turn the other way.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/cells/property.h"
#include "model/cells/property_ids.h"
#include "model/drawables/paint/paint.h"
#include "tests/formats/visio/visio_reader_fixture.h"

namespace {

struct CellCase {
  KVPropertyId id;
  const char16_t* text;
  double expected;
};

// Sets the cells of each shape's XForm from the cases, in order, and keeps what they hold.
struct CellProbe : CVisioXmlSerializer {
  std::vector<CellCase> cases;
  std::vector<double> values;
  double pageHeight = 0.0;

  bool ReadXForm(CNewXmlArch&, std::u16string_view) override {
    CKVPaint* object = GetCurrentObject();
    if (object == nullptr) return true;
    pageHeight = GetDocument()->GetPageHeight();
    for (const CellCase& c : cases) {
      CKVProperty* cell = object->GetPropertyCell(c.id, -1, -1, nullptr);
      const std::u16string text(c.text);
      EXPECT_TRUE(SetCellValue(cell, &text, c.id, nullptr, false));
      values.push_back(cell != nullptr ? cell->GetDouble() : -1.0);
    }
    return true;
  }
};

TEST(VisioReaderValues, CellsConvertAgainstTheHeightsOfTheMoment) {
  VisioRead file;
  CellProbe probe;
  probe.cases = {{kPropHeight, u"1", 254.0},
                 {kPropLocPinY, u"0.25", 254.0 - 63.5},
                 {kPropAngle, u"0.5", -0.5}};
  file.ReadWith(VisioDrawing("<Pages><Page ID='0'><Shapes><Shape ID='1'><XForm/></Shape>"
                             "</Shapes></Page></Pages>"),
                probe);
  ASSERT_TRUE(file.read) << file.errors;
  ASSERT_EQ(probe.values.size(), probe.cases.size());
  for (size_t i = 0; i < probe.cases.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_DOUBLE_EQ(probe.values[i], probe.cases[i].expected);
  }
}

TEST(VisioReaderValues, AShapesPinTurnsOverAgainstThePage) {
  VisioRead file;
  CellProbe probe;
  probe.cases = {{kPropGPinY, u"2", 0.0}};
  file.ReadWith(VisioDrawing("<Pages><Page ID='0'><Shapes><Shape ID='1'><XForm/></Shape>"
                             "</Shapes></Page></Pages>"),
                probe);
  ASSERT_TRUE(file.read) << file.errors;
  ASSERT_EQ(probe.values.size(), 1u);
  ASSERT_GT(probe.pageHeight, 508.0);
  const double scale = file.document->GetDrawingScale();
  EXPECT_DOUBLE_EQ(probe.values[0], probe.pageHeight / (scale != 0.0 ? scale : 1.0) - 508.0);
}

}  // namespace
