// A few scenes drawn through the Qt port and compared with the reference pictures beside this
// file (scenes/<name>.png), within a tolerance for antialiasing and font hinting. Run the test
// with KV_WRITE_SCENES=1 to write the pictures anew after a deliberate change of the drawing.
#include <gtest/gtest.h>

#include <QImage>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "model/containers.h"
#include "model/document.h"
#include "model/geometry_section.h"
#include "model/draw/measure_port.h"
#include "model/draw/tool.h"
#include "model/text_block.h"
#include "model/text_layout.h"
#include "model/text_rows.h"
#include "render/gdiplus_dc.h"
#include "render/install_ports.h"
#include "render/port_dc.h"

namespace {

constexpr int kSceneWidth = 240;
constexpr int kSceneHeight = 180;

// One scene: what it is called and how its shapes are made on the page.
struct ReferenceScene {
  const char* name;
  std::function<void(CKVDocument&, CKVPage&)> build;
};

CKVShape* AddSceneShape(CKVDocument& document, CKVPage& page, KV_DPOINT pin, double width,
                        double height) {
  std::unique_ptr<CKVShape> owned =
      CKVShape::CreateShapeWithGeometry(&page, document.NewObjectId(), pin, width, height);
  CKVShape* shape = owned.get();
  page.AppendPaint(std::move(owned));
  return shape;
}

const std::vector<ReferenceScene>& AllReferenceScenes() {
  static const std::vector<ReferenceScene> scenes = {
      {"dashed_box_with_shadow",
       [](CKVDocument& document, CKVPage& page) {
         CKVShape* box = AddSceneShape(document, page, {100, 70}, 140, 90);
         box->BuildRectangleGeometry(30, 25, 170, 115);
         box->GetFillPart().SetPattern(1);
         box->GetFillPart().SetFillColorRGB(0x60C0F0);
         box->GetLinePart().SetPattern(2);
         box->GetLinePart().SetWeight(6);
         box->GetLinePart().SetColorRGB(0x202080);
         box->GetShadowPart().SetPattern(1);
         box->GetShadowPart().SetFillColorRGB(0x909090);
       }},
      {"rounded_polygon",
       [](CKVDocument& document, CKVPage& page) {
         CKVShape* polygon = AddSceneShape(document, page, {110, 80}, 160, 120);
         polygon->PathMoveTo(0, 120);
         polygon->PathLineTo(40, 0);
         polygon->PathLineTo(160, 20);
         polygon->PathLineTo(120, 120);
         polygon->PathLineTo(0, 120);
         polygon->GetGeometry(0)->FlattenAll();
         polygon->SetCornersRounding(nullptr, 25);
         polygon->RecomputeGeometry();
         polygon->GetFillPart().SetPattern(1);
         polygon->GetFillPart().SetFillColorRGB(0x40B040);
         polygon->GetLinePart().SetWeight(3);
       }},
      {"line_with_two_ends",
       [](CKVDocument& document, CKVPage& page) {
         CKVShape* line = AddSceneShape(document, page, {110, 80}, 160, 100);
         line->BuildLineGeometry({30, 130}, {190, 30});
         line->SetLineBegin(nullptr, 4);
         line->SetLineEnd(nullptr, 13);
         line->SetLineEndsSize(nullptr, 2);
         line->GetLinePart().SetWeight(3);
         line->GetLinePart().SetColorRGB(0xC02020);
       }},
      {"text_in_turned_shape",
       [](CKVDocument& document, CKVPage& page) {
         CKVShape* shape = AddSceneShape(document, page, {120, 90}, 200, 60);
         shape->BuildRectangleGeometry(20, 60, 220, 120);
         shape->GetFillPart().SetPattern(1);
         shape->GetFillPart().SetFillColorRGB(0xF0E060);
         const std::u16string text = u"Wirelattice";
         shape->GetTextBlock()->SetText(text.data(), static_cast<int32_t>(text.size()), nullptr);
         // A face the install step provides, so the glyphs do not depend on what else the
         // machine has installed.
         const int32_t face = document.GetIndexDecoder().FindOrAddFace(u"Liberation Sans");
         shape->GetTextBlock()->GetCharacterRow(0)->SetFaceIndex(face);
         shape->GetAngleCell().SetDouble(0.4);
         shape->UpdateLocalFrame();
       }},
  };
  return scenes;
}

QImage RenderScene(const ReferenceScene& scene) {
  CKVDocument document;
  document.InitNewDocument();
  CKVPage& page = *document.GetPageAt(0);
  scene.build(document, page);
  const RECT size{0, 0, kSceneWidth, kSceneHeight};
  CKVBmpDC port(&document, &size);
  port.FillSolidRect(0, 0, kSceneWidth, kSceneHeight, 0xFFFFFF);
  port.ExchangeWidthScale(1.0);
  CKVTool tool(254.0, 254.0, &port);  // one pixel a model unit
  for (const auto& member : page.Children()) {
    if (CKVShape* shape = member->AsShape()) shape->Draw(port, tool);
  }
  QImage image = port.TakeImage().convertToFormat(QImage::Format_RGB32);
  return image;
}

std::filesystem::path ScenePath(const char* name) {
  return std::filesystem::path(__FILE__).parent_path() / "scenes" / (std::string(name) + ".png");
}

// The share of pixels whose channels differ by more than `channelSlack`.
double DifferingShare(const QImage& a, const QImage& b, int channelSlack) {
  int differing = 0;
  for (int y = 0; y < a.height(); ++y) {
    for (int x = 0; x < a.width(); ++x) {
      const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
      if (std::abs(qRed(p) - qRed(q)) > channelSlack || std::abs(qGreen(p) - qGreen(q)) > channelSlack ||
          std::abs(qBlue(p) - qBlue(q)) > channelSlack) {
        ++differing;
      }
    }
  }
  return static_cast<double>(differing) / (a.width() * a.height());
}

class ReferenceScenesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    EnsureGuiApplication();
    InstallDrawingPorts();
    TheFontMetricsCache().Forget();
  }
  void TearDown() override {
    DrawContext().measurePort = nullptr;
    TheFontMetricsCache().Forget();
  }
};

}  // namespace

TEST_F(ReferenceScenesTest, DrawLikeTheirPictures) {
  const char* write = std::getenv("KV_WRITE_SCENES");
  for (const ReferenceScene& scene : AllReferenceScenes()) {
    SCOPED_TRACE(scene.name);
    const QImage drawn = RenderScene(scene);
    const std::filesystem::path path = ScenePath(scene.name);
    if (write != nullptr && std::string(write) == "1") {
      std::filesystem::create_directories(path.parent_path());
      ASSERT_TRUE(drawn.save(QString::fromStdString(path.string()), "PNG"));
      continue;
    }
    QImage reference(QString::fromStdString(path.string()));
    ASSERT_FALSE(reference.isNull()) << path;
    reference = reference.convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(reference.size(), drawn.size());
    // Antialiased edges and glyphs may shift by a shade; a misplaced part moves many pixels.
    EXPECT_LT(DifferingShare(drawn, reference, 40), 0.01);
    // The scene is not blank, so the comparison means something.
    QImage blank(drawn.size(), QImage::Format_RGB32);
    blank.fill(Qt::white);
    EXPECT_GT(DifferingShare(drawn, blank, 40), 0.02);
  }
}
