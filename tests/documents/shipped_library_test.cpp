// The network library the build makes for the program reads back as a native library whose
// masters are the shipped devices and links, each with its drawing, cells and icon.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "formula/live/live_formula_context.h"
#include "model/cells/property_ids.h"
#include "model/connectors/smart_connector.h"
#include "model/document/containers/library.h"
#include "model/drawables/paint/paint.h"
#include "model/drawables/rows/geometry_section.h"
#include "model/drawables/shapes/shape.h"
#include "panels/library/library_files.h"
#include "platform/text_encoding.h"
#include "platform/ui_host.h"
#include "shell/app_context.h"
#include "shell/message_box.h"

#ifdef KV_BUILT_LIBRARIES_DIR
namespace {

class SilentBoxes : public KVMessageBoxFactory {
 public:
  int ShowMessageBox(const KVMessageBoxRequest& request) override {
    asked.push_back(request.text);
    return kvplatform::kAnswerNo;
  }
  std::vector<std::u16string> asked;
};

// The colour word of "_RGB(r;g;b)".
uint32_t FillFromFormula(const std::u16string& formula) {
  uint32_t parts[3] = {0, 0, 0};
  size_t part = 0;
  for (char16_t c : formula.substr(5)) {
    if (c == u';') ++part;
    if (c >= u'0' && c <= u'9' && part < 3) parts[part] = parts[part] * 10 + static_cast<uint32_t>(c - u'0');
  }
  return parts[0] | parts[1] << 8 | parts[2] << 16;
}

TEST(ShippedLibraryTest, TheNetworkLibraryHoldsTheDevicesAndLinksWithTheirDrawings) {
  // The masters' formulas read back as text through the formula engine.
  InstallFormulaEngine();
  SilentBoxes boxes;
  SetMessageBoxFactory(&boxes);
  const std::u16string path =
      (std::filesystem::path(KV_BUILT_LIBRARIES_DIR) / "network.kvl").u16string();
  {
    CKVLibraryFiles files;
    CKVLibrary* library = files.OpenLibrary(path, true, true);
    ASSERT_NE(library, nullptr) << (boxes.asked.empty() ? std::string() : kvplatform::Utf16ToUtf8String(boxes.asked[0]));
    EXPECT_EQ(library->GetStorageKind(), kLibraryFormatNative);
    EXPECT_EQ(library->GetTitleCell().GetText(), u"Network");
    EXPECT_FALSE(library->GetDescriptionCell().GetText().empty());

    struct Expected {
      const char16_t* name;
      bool shape;            // a closed outline; otherwise a link between two devices
      const char16_t* fill;  // the fill colour's formula, for the devices
    };
    const Expected expected[] = {
        {u"Router", true, u"_RGB(70;130;200)"},     {u"Switch", true, u"_RGB(90;170;110)"},
        {u"Server", true, u"_RGB(170;170;180)"},    {u"Workstation", true, u"_RGB(210;210;230)"},
        {u"Printer", true, u"_RGB(240;240;240)"},   {u"Firewall", true, u"_RGB(200;80;60)"},
        {u"Cloud", true, u"_RGB(225;235;250)"},     {u"Ethernet link", false, nullptr},
        {u"Fiber link", false, nullptr},           {u"Wireless link", false, nullptr},
    };
    ASSERT_EQ(library->GetMasterCount(), static_cast<int32_t>(std::size(expected)));
    for (int32_t i = 0; i < library->GetMasterCount(); ++i) {
      const Expected& e = expected[i];
      const CKVMasterObject* master = library->GetMaster(i);
      SCOPED_TRACE(kvplatform::Utf16ToUtf8String(e.name));
      EXPECT_EQ(master->GetName(), e.name);
      EXPECT_FALSE(master->GetDescription().empty());
      ASSERT_NE(master->GetContent(), nullptr);
      CKVPaint& content = *master->GetContent();
      ASSERT_NE(master->GetIcon(), nullptr);
      EXPECT_EQ(master->GetIcon()->rowCount, CKVMasterObject::kIconSide);
      EXPECT_GT(content.GetWidthCell().GetDouble(), 0.0);
      if (!e.shape) {
        // A link dropped between two devices leads round the others in its way.
        CKVSmartConnector* link = content.AsSmartConnector();
        ASSERT_NE(link, nullptr);
        EXPECT_NE(link->GetRouteState().options & kSmartFlowAround, 0);
        continue;
      }
      CKVShape* shape = content.AsShape();
      ASSERT_NE(shape, nullptr);
      ASSERT_GE(shape->GetGeometryCount(), 1);
      EXPECT_GE(shape->GetGeometry(0)->RowCount(), 2);
      EXPECT_GT(content.GetHeightCell().GetDouble(), 0.0);
      std::u16string fill;
      ASSERT_TRUE(content.GetFormulaTextById(fill, kPropFillColor));
      EXPECT_EQ(fill, e.fill);
      // The formula's value is in the cell too: red, green and blue from the low byte.
      EXPECT_EQ(shape->GetFillPart().GetFillColorRGB(&library->GetColorTable()), FillFromFormula(e.fill));
    }
  }
  EXPECT_TRUE(boxes.asked.empty());
  SetMessageBoxFactory(nullptr);
  ResetAppContext();
}

}  // namespace
#endif
