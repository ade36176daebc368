/*
 * Turns shapes, groups, connectors and metafile pictures into vector pictures, and a vector
 * picture back into shapes, and checks the outcome on a page. The first tests call
 * ConvertPaintToVFPicture directly: the caller owns what comes back, and null means there was
 * nothing to record. The later ones go through the document inside a user action, where the result
 * takes the source's place among the page's members and Undo and Redo swap the two. Places are
 * compared by world centre, so a result may differ from its source in size or nesting.
 */
#include "model/drawables/shapes/shape.h"
#include "model/document/export/picture_conversion.h"

#include <gtest/gtest.h>

#include <functional>

#include "model/pictures/picture/picture.h"
#include "tests/model/pictures/vector/emf_builder.h"
#include "tests/model/document/vector/conversion_fixture.h"

namespace {

struct PictureConversionFixture : ConversionFixture {
  CKVGroup* AddGroup(CKVMasterGroup& container, KV_DPOINT pin, double width, double height) {
    auto group = CKVGroup::CreateGroup(&container, document.NewObjectId(), pin, width, height);
    CKVGroup* added = group.get();
    container.AppendPaint(std::move(group));
    return added;
  }
  // The centre is in world coordinates even when the container is a nested group, so callers need
  // not work out the group's own frame. The helper sets no id on the picture.
  CKVRasterPicture* AddRaster(CKVMasterGroup& container, KV_DPOINT worldCentre) {
    auto picture = std::make_unique<CKVRasterPicture>(&container);
    // One row of two 4-byte pixels, hence 8 bytes in all and 8 bytes per row.
    const uint8_t pixels[8] = {1, 2, 3, 0, 4, 5, 6, 0};
    EXPECT_TRUE(picture->PlaceFromPixels(pixels, 8, worldCentre, {40, 20}, 2, 1, 8, 0.0));
    CKVRasterPicture* added = picture.get();
    container.AppendPaint(std::move(picture));
    return added;
  }
  static void ExpectWorldCentre(CKVPaint& paint, double x, double y) {
    // Half the size in local coordinates is the middle of the box wherever the local pin lies; the
    // mapping to the world then takes in the placement of the object and of its parents.
    const KV_DPOINT centre = paint.LocalToWorldPoint(
        {paint.GetWidthCell().GetDouble() / 2, paint.GetHeightCell().GetDouble() / 2});
    EXPECT_NEAR(centre.x, x, 1e-6);
    EXPECT_NEAR(centre.y, y, 1e-6);
  }
};

TEST_F(PictureConversionFixture, AShapeBecomesOneVectorPictureOverItsBounds) {
  CKVShape* shape = AddRectangle(*page, {300, 200}, 80, 40);
  std::unique_ptr<CKVPaint> result = ConvertPaintToVFPicture(*shape);
  ASSERT_NE(result, nullptr);
  CKVVFPicture* picture = result->AsVFPicture();
  ASSERT_NE(picture, nullptr);
  // The bounds take in half the line weight all round.
  EXPECT_NEAR(picture->GetWidthCell().GetDouble(), 83, 1e-9);
  // 40 + 2 x 1.5: the line weight is 3, and the box grows evenly, so the centre stays at (300,
  // 200).
  EXPECT_NEAR(picture->GetHeightCell().GetDouble(), 43, 1e-9);
  ExpectWorldCentre(*picture, 300, 200);
  ASSERT_NE(picture->GetVectorLink(), nullptr);
  EXPECT_TRUE(picture->GetVectorLink()->IsBound());
  // The parent is already the page although the caller still owns the picture through the
  // unique_ptr.
  EXPECT_EQ(result->GetParent(), page);
  result->Clear(false);
}

TEST_F(PictureConversionFixture, AGroupOfShapesBecomesOneVectorPicture) {
  CKVGroup* group = AddGroup(*page, {500, 500}, 200, 100);
  // Side by side the two squares fill the 200 x 100 group: x runs from 0 to 100 and from 100 to
  // 200.
  AddRectangle(*group, {50, 50}, 100, 100);
  AddRectangle(*group, {150, 50}, 100, 100);
  group->UpdateLocalFrame();
  std::unique_ptr<CKVPaint> result = ConvertPaintToVFPicture(*group);
  ASSERT_NE(result, nullptr);
  ASSERT_NE(result->AsVFPicture(), nullptr);
  ExpectWorldCentre(*result, 500, 500);
  result->Clear(false);
}

TEST_F(PictureConversionFixture, RasterPicturesOfAGroupStayBesideTheVectorPicture) {
  CKVGroup* group = AddGroup(*page, {500, 500}, 200, 100);
  AddRectangle(*group, {50, 50}, 100, 100);
  CKVGroup* inner = AddGroup(*group, {150, 50}, 100, 100);
  // The inner group is centred at world (550, 500). The raster lies off that centre, so a copy
  // placed by its group's position instead of its own would be noticed.
  AddRaster(*inner, {560, 480});
  // Frames are brought up to date from the inside out, the member group before the one that holds
  // it.
  inner->UpdateLocalFrame();
  group->UpdateLocalFrame();
  std::unique_ptr<CKVPaint> result = ConvertPaintToVFPicture(*group);
  ASSERT_NE(result, nullptr);
  CKVGroup* made = result->AsGroup();
  ASSERT_NE(made, nullptr);
  // The nested raster is a direct member, first; the vector picture comes last.
  ASSERT_EQ(made->GetPaintCount(), 2);
  CKVPaint* copy = made->GetPaintAt(0);
  ASSERT_NE(copy->AsRasterPicture(), nullptr);
  EXPECT_NE(copy->GetId(), 0);
  ExpectWorldCentre(*copy, 560, 480);
  ASSERT_NE(made->GetPaintAt(1)->AsVFPicture(), nullptr);
  // The rectangle alone is centred at world (450, 500). The expected (500, 500) is the centre of
  // the whole group, so the picture covers the source's full box and not just the recorded part.
  ExpectWorldCentre(*made->GetPaintAt(1), 500, 500);
  result->Clear(false);
}

TEST_F(PictureConversionFixture, NothingToRecordGivesNoPicture) {
  std::unique_ptr<CKVShape> bare = CKVShape::CreatePlainShape(page, document.NewObjectId());
  Place(*bare, {10, 10}, 20, 20);
  bare->UpdateLocalFrame();
  // The shape has a 20 x 20 box, but a box alone gives nothing to record, so callers must be ready
  // for null.
  EXPECT_EQ(ConvertPaintToVFPicture(*bare), nullptr);
  bare->Clear(false);
}

}  // namespace

namespace {

struct ConversionUndoFixture : PictureConversionFixture {
  // Runs a conversion as one user action.
  template <typename Convert>
  CKVPaint* AsUserAction(Convert convert) {
    // Whatever convert changes between these two calls is one step for Undo. The returned pointer
    // is borrowed and may be null.
    document.BeginUserAction(true);
    CKVPaint* made = convert();
    document.EndUserAction(false);
    return made;
  }
};

TEST_F(ConversionUndoFixture, UndoOfAConversionBringsTheOriginalBackAndRedoTheResult) {
  // A neighbour on each side puts the shape at index 1; a result appended at the end would land at
  // index 2 and fail.
  AddRectangle(*page, {100, 100}, 20, 20);
  CKVShape* shape = AddRectangle(*page, {300, 200}, 80, 40);
  AddRectangle(*page, {500, 100}, 20, 20);
  const int32_t id = shape->GetId();
  CKVPaint* picture =
      AsUserAction([&] { return document.ConvertPaintToVectorPicture(*shape, true); });
  ASSERT_NE(picture, nullptr);
  ASSERT_EQ(page->GetPaintCount(), 3);
  EXPECT_EQ(page->GetPaintAt(1), picture);
  EXPECT_NE(picture->AsVFPicture(), nullptr);

  EXPECT_EQ(document.FindObjectById(id), nullptr);
  EXPECT_EQ(document.FindObjectById(picture->GetId()), picture);

  ASSERT_TRUE(document.Undo());
  ASSERT_EQ(page->GetPaintCount(), 3);
  EXPECT_EQ(page->GetPaintAt(1), shape);
  EXPECT_EQ(shape->GetId(), id);
  EXPECT_EQ(document.FindObjectById(id), shape);
  // The picture is read here after it has left the page, so the undo history has to keep removed
  // objects alive. The shape likewise comes back as the same object, not as a copy.
  EXPECT_EQ(document.FindObjectById(picture->GetId()), nullptr);
  EXPECT_EQ(shape->GetParent(), page);
  ExpectWorldCentre(*shape, 300, 200);

  ASSERT_TRUE(document.Redo());
  ASSERT_EQ(page->GetPaintCount(), 3);
  EXPECT_EQ(page->GetPaintAt(1), picture);
  ASSERT_TRUE(document.Undo());
  EXPECT_EQ(page->GetPaintAt(1), shape);
}

TEST_F(ConversionUndoFixture, APictureBecomesAGroupOfShapesAndUndoRestoresIt) {
  CKVShape* shape = AddRectangle(*page, {300, 200}, 80, 40);
  CKVPaint* picture =
      AsUserAction([&] { return document.ConvertPaintToVectorPicture(*shape, true); });
  ASSERT_NE(picture, nullptr);
  CKVPaint* group = AsUserAction([&] { return document.ConvertPictureToShapes(*picture, true); });
  ASSERT_NE(group, nullptr);
  ASSERT_NE(group->AsGroup(), nullptr);
  ASSERT_EQ(group->AsGroup()->GetPaintCount(), 1);
  CKVPaint* copy = group->AsGroup()->GetPaintAt(0);
  ASSERT_NE(copy->AsShape(), nullptr);
  // 80, not 83: the line weight that widened the picture is not part of the recovered shape's
  // width.
  EXPECT_NEAR(copy->GetWidthCell().GetDouble(), 80, 1e-6);
  ExpectWorldCentre(*copy, 300, 200);
  EXPECT_EQ(page->GetPaintAt(0), group);

  // Two user actions come undone in reverse order: first the group gives way to the picture, then
  // the picture to the shape.
  ASSERT_TRUE(document.Undo());
  EXPECT_EQ(page->GetPaintAt(0), picture);
  ASSERT_TRUE(document.Undo());
  EXPECT_EQ(page->GetPaintAt(0), shape);
  EXPECT_EQ(page->GetPaintCount(), 1);
}

// Connectors, smart connectors and metafile pictures draw themselves into a vector picture as
// shapes and groups do; the picture takes the source's place.
TEST_F(ConversionUndoFixture, ConnectorsAndMetafilePicturesBecomeVectorPictures) {
  struct VectorSourceCase {
    const char* name;
    std::function<CKVPaint*()> make;
  };
  const std::vector<VectorSourceCase> cases = {
      {"connector", [&] { return page->DrawConnector({100, 100}, {400, 300}); }},
      {"smart connector", [&] { return page->DrawSmartConnector({100, 400}, {400, 600}); }},
      {"metafile picture",
       [&]() -> CKVPaint* {
         const std::vector<uint8_t> emf = BlackRectangleEmf();
         auto metafile = std::make_unique<CKVMFPicture>(page);
         if (!metafile->PlaceFromEmfBits(emf.data(), static_cast<int32_t>(emf.size()), {600, 600})) return nullptr;
         metafile->SetId(document.NewObjectId());
         CKVPaint* placed = metafile.get();
         page->AppendPaint(std::move(metafile));
         return placed;
       }},
  };
  for (const VectorSourceCase& sourceCase : cases) {
    SCOPED_TRACE(sourceCase.name);
    // The source is made in a user action of its own, so the Undo below takes back only the
    // conversion and leaves the source on the page.
    document.BeginUserAction(true);
    CKVPaint* source = sourceCase.make();
    document.EndUserAction(false);
    ASSERT_NE(source, nullptr);
    // Read afresh for each case, since the sources of earlier cases stay on the page.
    const int32_t index = page->IndexOfMember(source);
    CKVPaint* picture = AsUserAction([&] { return document.ConvertPaintToVectorPicture(*source, true); });
    ASSERT_NE(picture, nullptr);
    EXPECT_NE(picture->AsVFPicture(), nullptr);
    EXPECT_EQ(page->IndexOfMember(picture), index);
    ASSERT_TRUE(document.Undo());
    EXPECT_EQ(page->IndexOfMember(source), index) << "Undo brings the source back";
  }
}

TEST_F(ConversionUndoFixture, PicturesThatDoNotConvertChangeNothing) {
  // A raster picture has no vector records; a metafile picture with damaged bytes none either.
  CKVRasterPicture* raster = AddRaster(*page, {100, 100});
  auto metafile = std::make_unique<CKVMFPicture>(page);
  const uint8_t damaged[96] = {1, 0, 0, 0, 88, 0, 0, 0};
  CKVMFPicture* mf = metafile.get();
  // The result is not looked at: the picture joins the page whether or not the bytes were taken,
  // and both conversions have to cope with it.
  mf->PlaceFromEmfBits(damaged, sizeof damaged, {200, 200});
  page->AppendPaint(std::move(metafile));
  for (CKVPaint* paint : {static_cast<CKVPaint*>(raster), static_cast<CKVPaint*>(mf)}) {
    EXPECT_EQ(AsUserAction([&] { return document.ConvertPictureToShapes(*paint, true); }), nullptr);
    EXPECT_EQ(AsUserAction([&] { return document.ConvertPaintToVectorPicture(*paint, true); }),
              nullptr);
  }
  // A refused conversion neither removes nor replaces a member.
  EXPECT_EQ(page->GetPaintCount(), 2);
  EXPECT_EQ(page->GetPaintAt(0), raster);
}

}  // namespace
