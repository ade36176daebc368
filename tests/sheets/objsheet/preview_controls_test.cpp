// The preview controls: live sample shapes on the shared preview page, drawn by the program's own
// drawing code; an attribute applied through one control reaches every shape of that page; the
// samples leave the page with their control. The picture control shows a rendered picture scaled
// down to fit and centred. The default-attribute snapshot lends a document the standard defaults
// while samples are made.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <algorithm>
#include <functional>
#include <limits>
#include <memory>
#include <vector>

#include "formula/live/live_formula_context.h"
#include "model/base/draw/system_colors.h"
#include "model/cells/objects/change_tracker.h"
#include "model/cells/objects/document_defaults.h"
#include "model/document/containers/containers.h"
#include "model/document/document.h"
#include "model/drawables/shapes/shape.h"
#include "model/text/text_block.h"
#include "render/ports/install_ports.h"
#include "sheets/preview/bitmap_preview_control.h"
#include "sheets/preview/default_attribute_snapshot.h"
#include "sheets/preview/preview_control.h"
#include "shell/app_context.h"
#include "tests/app/support/app_qt_application.h"

namespace {

// Opaque magenta, matching ARGB32 exactly, so a pixel that still equals it after rendering was
// left unpainted. It is neither the white ground nor the black frame, so it can't be mistaken for
// either.
constexpr QRgb kUntouched = 0xFFFF00FF;

// Each test gets its own preview page, document and host widget. The controls are children of the
// host, so a control the test doesn't delete goes away in TearDown.
class PreviewControlTest : public ::testing::Test {
 protected:
  void SetUp() override {
    EnsureAppQtApplication();
    InstallDrawingPorts();
    InstallFormulaEngine();
    AppContext().scratchPage = std::make_unique<CKVPage>();
    m_document = std::make_unique<CKVDocument>();
    m_document->InitNewDocument();
    m_host = std::make_unique<QWidget>();
  }
  // The order matters: the host goes first, so its controls can take their samples off a page that
  // still exists, then the page, and last the document its shapes refer to. Resetting a pointer
  // that a test has already emptied does nothing.
  void TearDown() override {
    m_host.reset();
    AppContext().scratchPage.reset();
    m_document.reset();
  }

  // The page is dereferenced without a check, so this must not be called once a test has reset the
  // scratch page.
  static CKVPage& Page() { return *GetPreviewPage(); }

  CKVPreviewControl* MakeControl(bool withDocument = true) {
    // A raw pointer is enough because the host owns the control. A test may still delete it early,
    // since a Qt child takes itself out of its parent's list when destroyed.
    auto* control = new CKVPreviewControl(m_host.get());
    control->setGeometry(0, 0, 120, 80);
    if (withDocument) control->SetDocument(m_document.get());
    // The zoom is fixed before samples are placed, because AddSampleBox reads the tool's scale at
    // the moment it draws.
    control->GetTool().SetZoom(1.0, 1.0);
    return control;
  }
  // A box on the preview page over the device rectangle, added to the control.
  CKVShape* AddSampleBox(CKVPreviewControl& control, QRect device) {
    // Set on each call and not once in SetUp, because a page emptied by a control's deletion drops
    // its document, and the shape's id comes from that document.
    Page().SetDocument(m_document.get());
    // The device position of model coordinate 1.0 serves as the number of pixels per model unit,
    // which holds as long as model 0 lies at device 0. With a factor of 2, device column 20 would
    // become model 10.
    const double sx = control.GetTool().ModelToDeviceX(1.0);
    const double sy = control.GetTool().ModelToDeviceY(1.0);
    // QRect's right and bottom are inclusive: QRect(20, 20, 80, 40) has right 99 and bottom 59, so
    // the box's corners lie at device (20, 20) and (99, 59).
    CKVShape* shape = Page().DrawRect({device.left() / sx, device.top() / sy},
                                      {device.right() / sx, device.bottom() / sy});
    control.AddSample(shape);
    return shape;
  }
  // The control painted over a magenta background that it should cover where it draws.
  static QImage Paint(CKVPreviewControl& control) {
    QImage image(control.size(), QImage::Format_ARGB32);
    image.fill(kUntouched);
    // DrawChildren alone leaves out the window background flag, which render sets by default. With
    // it, Qt could fill the widget's background and hide the pixels the control never painted.
    control.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
  }

  std::unique_ptr<CKVDocument> m_document;
  std::unique_ptr<QWidget> m_host;
};

TEST_F(PreviewControlTest, WithoutADocumentNothingIsDrawn) {
  CKVPreviewControl* control = MakeControl();
  AddSampleBox(*control, QRect(20, 20, 80, 40));
  // The sample is added while the document is still set, and the frame is switched on afterwards,
  // so an unchanged image shows that a missing document suppresses both the samples and the frame.
  control->SetDocument(nullptr);
  control->SetFramed(true);
  const QImage image = Paint(*control);
  for (int y = 0; y < image.height(); ++y) {
    // The fatal assertion stops at the first painted pixel; the image has 120 x 80 = 9600 of them.
    for (int x = 0; x < image.width(); ++x) ASSERT_EQ(image.pixel(x, y), kUntouched) << x << "," << y;
  }
}

TEST_F(PreviewControlTest, DrawsItsSamplesOnWhiteInsideAnOptionalFrame) {
  for (const bool framed : {false, true}) {
    SCOPED_TRACE(framed);
    CKVPreviewControl* control = MakeControl();
    CKVShape* box = AddSampleBox(*control, QRect(20, 20, 80, 40));
    // Without a fill, the white found at the box's centre is the control's own ground and not the
    // box's interior.
    box->SetFillPattern(nullptr, 0);
    control->SetFramed(framed);
    const QImage image = Paint(*control);
    // Both sides are truth values: unframed, the corner is untouched and !framed is true; framed,
    // both are false. So even without a frame the control leaves the corner pixel alone.
    EXPECT_EQ(image.pixel(0, 0) == kUntouched, !framed) << "the frame is the outermost pixel row";
    EXPECT_EQ(QColor(image.pixel(5, 5)), QColor(Qt::white));
    EXPECT_EQ(QColor(image.pixel(60, 40)), QColor(Qt::white)) << "an unfilled box";
    // Counts the rows from 30 to 49 that have a non-white pixel in columns 19 to 21. The box's
    // left side is at column 20, so one column of rounding either way is accepted, and more than
    // 15 of the 20 rows must be hit.
    int lined = 0;
    for (int y = 30; y < 50; ++y) {
      bool any = false;
      for (int x = 19; x <= 21; ++x) any = any || QColor(image.pixel(x, y)) != QColor(Qt::white);
      lined += any;
    }
    EXPECT_GT(lined, 15) << "the box's left side is drawn";
    // Deleting the control takes its box off the shared page, so the framed round doesn't start
    // with the unframed round's sample.
    delete control;
  }
}

TEST_F(PreviewControlTest, AnAttributeReachesEveryShapeOfThePreviewPage) {
  // One row per attribute: the kind and value to apply, and a predicate that reads the result back
  // from a shape.
  struct Case {
    int32_t kind;
    KVSampleValue value;
    std::function<bool(const CKVPaint&)> holds;
  };
  // One colour word carries both the index 9 and the transparency 35. The predicates expect them
  // apart, the stored colour being the plain word 9 and the alpha 35, so a setter that kept the
  // whole word would fail.
  KV_COLOR_WA seeThrough(KV_COLOR::FromIndex(9).GetWord());
  seeThrough.transparency = 35;
  const Case cases[] = {
      {kSampleLineColor, KVSampleValue::Color(seeThrough),
       [](const CKVPaint& p) { return p.GetLineColor()->GetWord() == 9 && p.GetLineAlpha() == 35; }},
      {kSampleLineWeight, KVSampleValue::Number(17), [](const CKVPaint& p) { return p.GetLineWeight() == 17; }},
      {kSampleLinePattern, KVSampleValue::Number(0), [](const CKVPaint& p) { return p.GetLinePattern() == 0; }},
      {kSampleLineBegin, KVSampleValue::Number(6), [](const CKVPaint& p) { return p.GetLineBegin() == 6; }},
      {kSampleLineEnd, KVSampleValue::Number(8), [](const CKVPaint& p) { return p.GetLineEnd() == 8; }},
      {kSampleLineEndsSize, KVSampleValue::Number(3), [](const CKVPaint& p) { return p.GetLineEndsSize() == 3; }},
      {kSampleCornersRounding, KVSampleValue::Real(25.0),
       [](const CKVPaint& p) { return p.GetCornersRounding() == 25.0; }},
      {kSampleFillPattern, KVSampleValue::Number(0), [](const CKVPaint& p) { return p.GetFillPattern() == 0; }},
      {kSampleFillPatColor, KVSampleValue::Color(seeThrough),
       [](const CKVPaint& p) { return p.GetFillPatColor()->GetWord() == 9 && p.GetFillPatAlpha() == 35; }},
      {kSampleFillColor, KVSampleValue::Color(seeThrough),
       [](const CKVPaint& p) { return p.GetFillColor()->GetWord() == 9 && p.GetFillAlpha() == 35; }},
      {kSampleShadowPattern, KVSampleValue::Number(2), [](const CKVPaint& p) { return p.GetShadowPattern() == 2; }},
      {kSampleShadowPatColor, KVSampleValue::Color(seeThrough),
       [](const CKVPaint& p) { return p.GetShadowPatColor()->GetWord() == 9 && p.GetShadowPatAlpha() == 35; }},
      {kSampleShadowColor, KVSampleValue::Color(seeThrough),
       [](const CKVPaint& p) { return p.GetShadowColor()->GetWord() == 9 && p.GetShadowAlpha() == 35; }},
      {kSampleText, KVSampleValue::Text(u"Sample"),
       [](const CKVPaint& p) { return p.FindTextBlock() != nullptr && p.FindTextBlock()->GetText() == u"Sample"; }},
  };
  // The attributes go through the first control only. The second control's box and the loose shape
  // show that the change covers the page and not just the control's own samples.
  CKVPreviewControl* first = MakeControl();
  CKVPreviewControl* second = MakeControl();
  AddSampleBox(*first, QRect(10, 10, 30, 20));
  AddSampleBox(*second, QRect(50, 10, 30, 20));
  // A shape of the page that is no control's sample.
  Page().DrawRect({0, 0}, {50, 50});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    first->ApplySampleAttribute(c.kind, c.value);
    // The loop would pass without checking anything on an empty page; the three shapes drawn above
    // prevent that.
    for (const auto& shape : Page().Children()) EXPECT_TRUE(c.holds(*shape));
  }
}

TEST_F(PreviewControlTest, TextFormatsReachTheSamplesText) {
  CKVPreviewControl* control = MakeControl();
  CKVShape* box = AddSampleBox(*control, QRect(10, 10, 60, 30));
  // The text comes first because the box starts without a text block, and the three formats that
  // follow need one to land in.
  control->ApplySampleAttribute(kSampleText, KVSampleValue::Text(u"Abc"));
  CKVCharacterRow character;
  character.SetSize(24);
  character.SetStyle(1);
  control->ApplySampleAttribute(kSampleCharFormat, KVSampleValue::CharFormat(character));
  CKVParagraphRow paragraph;
  paragraph.m_hAlign.SetValue(2);
  control->ApplySampleAttribute(kSampleParaFormat, KVSampleValue::ParaFormat(paragraph));
  CKVTextBlockFormat block;
  block.m_verticalAlign.SetValue(2);
  control->ApplySampleAttribute(kSampleTextBlockFormat, KVSampleValue::BlockFormat(block));
  CKVText* text = box->FindTextBlock();
  // Fatal checks, because the lines below dereference the text and read row 0, which exists only
  // when the row counts are above zero.
  ASSERT_NE(text, nullptr);
  ASSERT_GT(text->GetCharacterRowCount(), 0);
  EXPECT_EQ(text->GetCharacterRow(0)->GetSize(), 24);
  EXPECT_EQ(text->GetCharacterRow(0)->GetStyle(), 1);
  ASSERT_GT(text->GetParagraphRowCount(), 0);
  EXPECT_EQ(text->GetParagraphRow(0)->m_hAlign.GetValue(), 2);
  EXPECT_EQ(text->GetFormat().m_verticalAlign.GetValue(), 2);
}

TEST_F(PreviewControlTest, KindsOutsideTheTableAndAnEmptyPageChangeNothing) {
  CKVPreviewControl* control = MakeControl();
  CKVShape* box = AddSampleBox(*control, QRect(10, 10, 60, 30));
  // Gathers the numeric attributes in one vector so that a single comparison covers them. Exact
  // equality of doubles is fine here, since both sides come from the same getters and no
  // arithmetic is done on them.
  const auto look = [](const CKVPaint& p) {
    return std::vector<double>{double(p.GetLinePattern()), double(p.GetLineWeight()), double(p.GetLineColor()->GetWord()),
                               double(p.GetLineBegin()),   double(p.GetLineEnd()),    double(p.GetLineEndsSize()),
                               p.GetCornersRounding(),     double(p.GetFillPattern()), double(p.GetShadowPattern())};
  };
  const std::vector<double> before = look(*box);
  // One negative kind and two beyond the known ones. The value 0 would show if a kind were wrongly
  // mapped, for example as a line weight or a pattern.
  for (const int32_t kind : {-1, 17, 1000}) {
    control->ApplySampleAttribute(kind, KVSampleValue::Number(0));
    EXPECT_EQ(look(*box), before) << kind;
  }
  EXPECT_EQ(box->FindTextBlock(), nullptr) << "no text was made";

  // This destroys the box, so its pointer must not be read from here on. The two calls that follow
  // have no expectation: the test passes if they return, first with an empty page and then with no
  // page at all.
  Page().DestroyChildren(true);
  control->ApplySampleAttribute(kSampleLineWeight, KVSampleValue::Number(9));
  AppContext().scratchPage.reset();
  control->ApplySampleAttribute(kSampleLineWeight, KVSampleValue::Number(9));
}

TEST_F(PreviewControlTest, SamplesLeaveThePageWithTheirControl) {
  CKVPreviewControl* control = MakeControl();
  // The ids are kept instead of the shapes, because ClearSamples destroys the shapes.
  const int32_t firstId = AddSampleBox(*control, QRect(10, 10, 30, 20))->GetId();
  const int32_t secondId = AddSampleBox(*control, QRect(50, 10, 30, 20))->GetId();
  CKVShape* stays = Page().DrawRect({0, 0}, {50, 50});
  control->ClearSamples();
  ASSERT_EQ(Page().Children().size(), 1u);
  EXPECT_EQ(Page().Children()[0].get(), stays);
  EXPECT_TRUE(control->GetSamples().empty());
  // Either id is accepted, since the order in which freed ids are handed out again is not part of
  // what is tested.
  const int32_t reused = m_document->GetIdManager().AllocateId();
  EXPECT_TRUE(reused == firstId || reused == secondId) << "the ids went back to the document";
  // The control has no samples left at this point, so its destructor must not touch the one shape
  // that remains.
  delete control;
  EXPECT_EQ(Page().Children().size(), 1u);

  // Once the page is empty it holds no document: the drawing may close first.
  CKVPreviewControl* last = MakeControl();
  // Removes the loose shape, so that the last control's box is the only child and deleting that
  // control really empties the page.
  Page().DestroyChildren(true);
  AddSampleBox(*last, QRect(10, 10, 30, 20));
  delete last;
  EXPECT_TRUE(Page().Children().empty());
  EXPECT_EQ(Page().GetDocument(), nullptr);
  // The reverse of TearDown's order: the document goes while the page still exists. This works
  // because the emptied page no longer points to it.
  m_document.reset();
  AppContext().scratchPage.reset();
}

TEST_F(PreviewControlTest, ClearedSamplesLeaveNoEntryInTheDocumentsTracker) {
  const CKVChangeTracker& tracker = *m_document->GetChangeTracker();
  // The count is compared with its value before the samples, not with zero, so entries the
  // document already has don't matter.
  const size_t before = tracker.GetEntryCount();
  CKVPreviewControl* control = MakeControl();
  AddSampleBox(*control, QRect(10, 10, 30, 20));
  AddSampleBox(*control, QRect(50, 10, 30, 20));
  // Without this check the final comparison could pass simply because the boxes never registered
  // anything.
  ASSERT_GT(tracker.GetEntryCount(), before) << "a drawn box's geometry reads its size";
  control->ClearSamples();
  EXPECT_EQ(tracker.GetEntryCount(), before);
  delete control;
}

TEST_F(PreviewControlTest, ASampleThePageNoLongerHoldsIsLeftAlone) {
  CKVPreviewControl* control = MakeControl();
  AddSampleBox(*control, QRect(10, 10, 30, 20));
  // The page goes first, taking its shapes with it.
  AppContext().scratchPage = std::make_unique<CKVPage>();
  Page().SetDocument(m_document.get());
  // The control still remembers a box that died with the old page. Its destructor must therefore
  // find out whether the present page holds the sample before touching it.
  delete control;
  EXPECT_TRUE(Page().Children().empty());
}

TEST_F(PreviewControlTest, AScopeTheDocumentHasOpenKeepsWhatItCollected) {
  CKVPreviewControl* control = MakeControl();
  AddSampleBox(*control, QRect(10, 10, 30, 20));
  CKVShape* drawn = m_document->GetPageAt(0)->DrawRect({0, 0}, {100, 100});
  CKVChangeTracker& tracker = *m_document->GetChangeTracker();
  // Drops what drawing the box and the sample collected, so the list below comes from the line
  // weight change alone.
  tracker.Clear();
  drawn->SetLineWeight(nullptr, 9);
  // A copy, because the tracker's own list may change while the attribute is applied.
  const std::vector<CKVSIOwner*> collected = tracker.GetChangedOwners();
  ASSERT_FALSE(collected.empty());
  control->ApplySampleAttribute(kSampleLineWeight, KVSampleValue::Number(5));
  // Applying an attribute must leave exactly the document's own scope open, neither closing it nor
  // leaving another behind.
  EXPECT_EQ(tracker.GetOpenScopeCount(), 1);
  for (CKVSIOwner* owner : collected) {
    const auto& now = tracker.GetChangedOwners();
    EXPECT_NE(std::find(now.begin(), now.end(), owner), now.end()) << "a change of the drawing was dropped";
  }
  // The sample is the page's only shape, so back() is that box; it shows that the attribute still
  // took effect beside the open scope.
  EXPECT_EQ(Page().Children().back()->GetLineWeight(), 5);
  tracker.CommitFlush();
}

TEST_F(PreviewControlTest, ExtremeLineWeightsDrawWithoutHarm) {
  struct Case {
    int32_t weight;
    int32_t pattern;
  };
  // The 32-bit minimum has no positive counterpart and the maximum overflows when doubled, so
  // integer arithmetic on the weight would break at these ends. The patterns vary so that
  // different line styles meet the extremes.
  const Case cases[] = {
      {-5, 1},
      {-5, 3},
      {std::numeric_limits<int32_t>::min(), 1},
      {std::numeric_limits<int32_t>::min(), 4},
      {std::numeric_limits<int32_t>::max(), 1},
      {std::numeric_limits<int32_t>::max(), 4},
      {1000000, 2},
  };
  CKVPreviewControl* control = MakeControl();
  control->SetFramed(true);
  AddSampleBox(*control, QRect(20, 20, 80, 40));
  Page().SetDocument(m_document.get());
  CKVShape* line = Page().DrawLine({10, 10}, {60, 30});
  control->AddSample(line);
  // Line ends and rounded corners are switched on first, so that each extreme weight is also drawn
  // together with them.
  control->ApplySampleAttribute(kSampleLineBegin, KVSampleValue::Number(4));
  control->ApplySampleAttribute(kSampleLineEnd, KVSampleValue::Number(7));
  control->ApplySampleAttribute(kSampleLineEndsSize, KVSampleValue::Number(4));
  control->ApplySampleAttribute(kSampleCornersRounding, KVSampleValue::Real(20.0));
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.weight << " pattern " << c.pattern);
    control->ApplySampleAttribute(kSampleLineWeight, KVSampleValue::Number(c.weight));
    control->ApplySampleAttribute(kSampleLinePattern, KVSampleValue::Number(c.pattern));
    const QImage image = Paint(*control);
    // This is checked for every weight, so even a case with no expectation about the line shows
    // that painting took place.
    EXPECT_EQ(QColor(image.pixel(0, 0)), QColor(Qt::black)) << "the frame";
    // Only the 32-bit maximum with pattern 1 gets here, because the weight of 1000000 is paired
    // with pattern 2. The pixel is the centre of the 120 x 80 control.
    if (c.weight >= 1000000 && c.pattern == 1) {
      // Far wider than the preview: the line covers it, it is never drawn as a hairline.
      EXPECT_EQ(QColor(image.pixel(60, 40)), QColor(Qt::black));
    }
  }
}

// ---- the picture control ----

TEST(PicturePlacementTest, APictureFitsItsAreaScaledByOneFactorAndCentred) {
  struct Case {
    QRect area;
    int width;
    int height;
    QRect placed;
  };
  // The factor is the smaller of the two ratios and never above 1: 200 x 60 gives min(0.5, 1), so
  // 100 x 30 at top 2 + 15 = 17. Unscaled pictures halve the spare in whole numbers, 2 + 59 / 2 =
  // 31, while scaled ones round the exact position, 2 + 37.5 = 39.5 to 40. A zero width gives an
  // empty rectangle.
  const Case cases[] = {
      {QRect(2, 2, 100, 60), 40, 20, QRect(32, 22, 40, 20)},   // smaller: unscaled, centred
      {QRect(2, 2, 100, 60), 41, 21, QRect(31, 21, 41, 21)},   // odd spare: halves round down
      {QRect(2, 2, 100, 60), 200, 60, QRect(2, 17, 100, 30)},  // twice as wide: half size
      {QRect(2, 2, 100, 60), 50, 120, QRect(40, 2, 25, 60)},   // twice as tall: 39.5 rounds up
      {QRect(2, 2, 100, 60), 100, 60, QRect(2, 2, 100, 60)},   // exactly the area
      {QRect(0, 0, 99, 10), 300, 20, QRect(0, 2, 99, 7)},      // 6.6 rounds up, 1.7 to 2
      {QRect(2, 2, 100, 60), 0, 20, QRect()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
    EXPECT_EQ(FitPictureInArea(c.area, c.width, c.height), c.placed);
  }
}

class PictureControlTest : public ::testing::Test {
 protected:
  void SetUp() override {
    EnsureAppQtApplication();
    InstallDrawingPorts();
    // Two pixels off each side leave an area of 100 x 60 at (2, 2), the same one the placement
    // cases use.
    m_control.setGeometry(0, 0, 104, 64);
  }
  static QImage* Picture(int width, int height, QColor colour) {
    // Allocated on the heap because the control may be told to delete a picture it replaces.
    auto* picture = new QImage(width, height, QImage::Format_RGB32);
    picture->fill(colour);
    return picture;
  }
  QImage Paint() {
    QImage image(m_control.size(), QImage::Format_ARGB32);
    image.fill(kUntouched);
    m_control.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
  }

  // The host must be declared before the control: members are destroyed in reverse, so the control
  // leaves its parent first. The other way round, the host would delete a child that is not on the
  // heap.
  QWidget m_host;
  CPreviewControl m_control{&m_host};
};

TEST_F(PictureControlTest, ThePictureAreaLeavesTwoPixelsEachSide) {
  EXPECT_EQ(m_control.GetPreviewArea(), QRect(2, 2, 100, 60));
}

TEST_F(PictureControlTest, AWidePictureIsDrawnAtHalfSizeCentredOnTheButtonFace) {
  // The picture lands on QRect(2, 17, 100, 30), that is columns 2 to 101 and rows 17 to 46. The
  // checks below take two opposite corners and the rows just outside, 16 and 47.
  m_control.SetBitmap(Picture(200, 60, Qt::red), true);
  const QImage image = Paint();
  // The system colour holds red in its lowest byte, then green, then blue, so it is taken apart by
  // hand; QRgb has red and blue the other way round.
  const QColor face = QColor::fromRgb(KVGetSysColor(kSysButtonFace) & 0xFF, (KVGetSysColor(kSysButtonFace) >> 8) & 0xFF,
                                      (KVGetSysColor(kSysButtonFace) >> 16) & 0xFF);
  EXPECT_EQ(QColor(image.pixel(0, 0)), face);
  EXPECT_EQ(QColor(image.pixel(50, 16)), face) << "above the picture";
  EXPECT_EQ(QColor(image.pixel(2, 17)), QColor(Qt::red));
  EXPECT_EQ(QColor(image.pixel(101, 46)), QColor(Qt::red));
  EXPECT_EQ(QColor(image.pixel(50, 47)), face) << "below the picture";
}

TEST_F(PictureControlTest, ReplacingThePictureDeletesTheOldOneOnlyWhenAskedAndNeverTheSame) {
  QImage* first = Picture(10, 10, Qt::green);
  m_control.SetBitmap(first, true);
  // The flag asks for the replaced picture to be deleted, but here old and new are the same
  // object, and deleting it would leave the control with a dangling pointer.
  m_control.SetBitmap(first, true);
  EXPECT_EQ(m_control.GetBitmap(), first);
  EXPECT_EQ(first->width(), 10) << "the same picture again is kept";
  QImage* second = Picture(20, 20, Qt::blue);
  m_control.SetBitmap(second, false);
  EXPECT_EQ(first->pixelColor(0, 0), QColor(Qt::green)) << "without the flag the caller keeps the old one";
  delete first;
  // The flag makes the control delete the second picture, so the test must not delete it as it did
  // the first.
  m_control.SetBitmap(nullptr, true);
  EXPECT_EQ(m_control.GetBitmap(), nullptr);
  const QImage image = Paint();
  // At 20 x 20 the blue picture covered columns 42 to 61 and rows 22 to 41, so this pixel was
  // inside it.
  EXPECT_NE(QColor(image.pixel(50, 30)), QColor(Qt::blue));
}

// ---- the default-attribute snapshot ----

TEST_F(PreviewControlTest, TheSnapshotLendsTheStandardDefaultsAndGivesTheDocumentsBack) {
  CKVDocument& document = *m_document;
  CKVDocumentDefaults& defaults = document.GetDefaults();
  // The document's own defaults are moved away from the standard ones, for example weight 7
  // against 1, so that both lending and giving back are visible.
  defaults.SetLineWeight(nullptr, 7);
  defaults.SetLinePattern(nullptr, 5);
  defaults.SetLineColor(nullptr, KV_COLOR::FromIndex(4));
  defaults.SetFillPattern(nullptr, 9);
  defaults.SetFillColor(nullptr, KV_COLOR::FromIndex(3));
  defaults.SetShadowPattern(nullptr, 2);
  defaults.SetBeginArrow(nullptr, 3);
  defaults.SetEndArrow(nullptr, 11);
  defaults.SetLineEndSize(nullptr, 4);
  document.GetTextDefaults().character.SetSize(24);
  document.GetTextDefaults().character.SetFaceIndex(2);
  document.GetTextDefaults().paragraph.m_hAlign.SetValue(2);

  // Each reader looks the value up when it is called, so the same table serves before, during and
  // after the loan.
  struct Look {
    const char* what;
    std::function<int64_t()> read;
    int64_t standard;
  };
  const Look looks[] = {
      {"line weight", [&] { return defaults.GetLine().GetWeight(); }, 1},
      {"line pattern", [&] { return defaults.GetLine().GetPattern(); }, 1},
      {"line colour", [&] { return defaults.GetLine().GetColor().GetWord(); }, KV_COLOR::FromIndex(0).GetWord()},
      {"fill pattern", [&] { return defaults.GetFill().GetPattern(); }, 1},
      {"fill pattern colour", [&] { return defaults.GetFill().GetPatColor().GetWord(); }, KV_COLOR::FromIndex(0).GetWord()},
      {"fill colour", [&] { return defaults.GetFill().GetFillColor().GetWord(); }, KV_COLOR::FromIndex(15).GetWord()},
      {"shadow pattern", [&] { return defaults.GetShadow().GetPattern(); }, CKVPropShadow().GetPattern()},
      {"begin arrow", [&] { return defaults.GetBeginArrow(); }, 0},
      {"end arrow", [&] { return defaults.GetEndArrow(); }, 0},
      {"line-end size", [&] { return defaults.GetLineEndSize(); }, 0},
      {"text size", [&] { return document.GetTextDefaults().character.GetSize(); }, 10},
      {"text face", [&] { return document.GetTextDefaults().character.GetFaceIndex(); }, 0},
      {"paragraph alignment", [&] { return document.GetTextDefaults().paragraph.m_hAlign.GetValue(); },
       KVDocumentTextDefaults().paragraph.m_hAlign.GetValue()},
  };
  std::vector<int64_t> own;
  for (const Look& look : looks) own.push_back(look.read());

  std::unique_ptr<KVDefaultAttributeSnapshot> snapshot = KVDefaultAttributeSnapshot::CaptureAndReset(document);
  for (const Look& look : looks) EXPECT_EQ(look.read(), look.standard) << look.what << " while lent";
  snapshot->RestoreAndFree();
  for (size_t i = 0; i < std::size(looks); ++i) EXPECT_EQ(looks[i].read(), own[i]) << looks[i].what << " given back";

  // A snapshot dropped without RestoreAndFree gives the defaults back too.
  KVDefaultAttributeSnapshot::CaptureAndReset(document).reset();
  // In the statement above, reset destroys the snapshot at once, so the restored values come from
  // its destructor.
  for (size_t i = 0; i < std::size(looks); ++i) EXPECT_EQ(looks[i].read(), own[i]) << looks[i].what;
}

}  // namespace
