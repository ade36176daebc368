/*
 * Pins down the runtime type system of the document's objects. A factory turns numeric kind codes
 * into objects, cast methods answer a pointer or null for each role an object can play, and kind
 * tests accept an object's own code and those of its bases. Casts and kind tests are separate
 * mechanisms and can disagree, as the document shows. The display name lookup covers some of the
 * kind codes and reports failure for others.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "model/connectors/connector.h"
#include "model/connectors/smart_connector.h"
#include "model/document/containers/containers.h"
#include "model/document/document.h"
#include "model/document/layer.h"
#include "model/document/object_factory.h"
#include "model/drawables/shapes/shape.h"
#include "model/pictures/ole_paint.h"
#include "model/pictures/picture/picture.h"
#include "model/text/text_block.h"

namespace {

TEST(CreateObjectByKind, MakesThePlaceableKinds) {
  CKVPage page;
  // These ten codes must match the set in the next test; a kind added to the factory has to be
  // added to both lists.
  for (int32_t kind : {47, 53, 59, 60, 62, 63, 64, 66, 67, 68}) {
    std::unique_ptr<CKVObject> object = CreateObjectByKind(kind, &page);
    ASSERT_NE(object, nullptr) << kind;
    EXPECT_EQ(object->GetKindCode(), kind);
    EXPECT_TRUE(object->IsKindOf(kind));
    ASSERT_NE(object->AsCommonObj(), nullptr);
    EXPECT_EQ(object->AsCommonObj()->GetParentOwner(), &page);
  }
}

TEST(CreateObjectByKind, AnswersNullForEveryOtherCode) {
  const std::set<int32_t> placeable = {47, 53, 59, 60, 62, 63, 64, 66, 67, 68};
  // The range runs past both ends of the kind codes, so negative and too large values are tried
  // too. The null parent does no harm because no object is made for these codes.
  for (int32_t kind = -2; kind <= kKindCount + 1; ++kind) {
    if (placeable.count(kind)) continue;
    EXPECT_EQ(CreateObjectByKind(kind, nullptr), nullptr) << kind;
  }
}

// Which casts answer, as a string of letters: O owner, C common, P paint, S shape, I id,
// T transformer, L place object, V service object, X text, G group, A page, D draw paint,
// R arrow draw paint, U document, N connector, M smart connector, B master group, E OLE paint,
// Y layer.
std::string Casts(CKVObject& object) {
  std::string answer;
  // A pointer converts to bool here. Letters are appended in the fixed order of the calls below,
  // so an expected string must list them in that order.
  auto add = [&answer](bool present, char letter) {
    if (present) answer += letter;
  };
  add(object.AsSIOwner(), 'O');
  add(object.AsCommonObj(), 'C');
  add(object.AsPaint(), 'P');
  add(object.AsShape(), 'S');
  add(object.AsIdObject(), 'I');
  add(object.AsTransformer(), 'T');
  add(object.AsPlaceObject(), 'L');
  add(object.AsServiceObj(), 'V');
  add(object.AsText(), 'X');
  add(object.AsGroup(), 'G');
  add(object.AsPage(), 'A');
  add(object.AsDrawPaint(), 'D');
  add(object.AsArrowDrawPaint(), 'R');
  add(object.AsDocument(), 'U');
  add(object.AsConnector(), 'N');
  add(object.AsSmartConnector(), 'M');
  add(object.AsMasterGroup(), 'B');
  add(object.AsOlePaint(), 'E');
  // Z marks a line segment. None of the strings expected below contains it, so this cast has to
  // answer null for each object tested.
  add(object.AsLineSegment(), 'Z');
  add(object.AsLayer(), 'Y');
  // Holds for whatever object is passed in: the plain object view must be the same address, even
  // where a class has several bases.
  EXPECT_EQ(object.AsObject(), &object);
  return answer;
}

TEST(ObjectCasts, EachClassAnswersThePartsItHas) {
  CKVPage page;
  CKVShape shape(&page);
  CKVConnector connector(&page);
  CKVSmartConnector smart(&page);
  CKVGroup group(&page);
  CKVGuide guide(&page);
  CKVOlePaint ole(&page);
  CKVRasterPicture raster(&page);
  CKVMFPicture metafile(&page);
  CKVDocument document;
  CKVLayer layer(1, u"Layer", KV_COLOR(), CKVLayer::kDefaultFlags);
  // No X here although the shape has text: the text block is an object of its own and answers X
  // itself, in the last check.
  EXPECT_EQ(Casts(shape), "OCPSITLDR");
  EXPECT_EQ(Casts(connector), "OCPITLDRN");
  EXPECT_EQ(Casts(smart), "OCPITLDRNM");
  EXPECT_EQ(Casts(group), "OCPITLGB");
  EXPECT_EQ(Casts(guide), "OCIV");
  EXPECT_EQ(Casts(ole), "OCPITLE");
  EXPECT_EQ(Casts(raster), "OCPITLD");
  EXPECT_EQ(Casts(metafile), "OCPITLD");
  // A page has an id and a transformer but is not a common object or a paint, hence no C or P.
  EXPECT_EQ(Casts(page), "OITAB");
  EXPECT_EQ(Casts(document), "OU");
  EXPECT_EQ(Casts(layer), "Y");
  EXPECT_EQ(Casts(*shape.GetTextBlock()), "OCILX");
}

TEST(ObjectCasts, PartsOfOneObject) {
  CKVPage page;
  CKVGroup group(&page);
  EXPECT_EQ(group.AsPaint(), static_cast<CKVPaint*>(&group));
  // The call starts from a base part and must still reach the whole group. With several bases the
  // parts can lie at different addresses, so the cast has to adjust the pointer.
  EXPECT_EQ(static_cast<CKVSubIdObj&>(group).AsGroup(), &group);
  CKVShape shape(&page);
  EXPECT_EQ(shape.AsGroup(), nullptr);
  EXPECT_EQ(static_cast<CKVSubIdObj&>(shape).AsGroup(), nullptr);
  CKVText* text = shape.GetTextBlock();
  EXPECT_EQ(text, shape.GetTextBlock());
  EXPECT_EQ(text->AsIdObject(), static_cast<CKVIdObj*>(&shape));
  // Every view of the one object answers alike.
  CKVObject& asPaint = *group.AsPaint()->AsObject();
  CKVObject& asContainer = *group.AsMasterGroup()->AsObject();
  EXPECT_EQ(&asPaint, &asContainer);
  EXPECT_EQ(asContainer.GetKindCode(), kKindGroup);
}

TEST(ObjectKinds, KindTestsFollowTheTree) {
  CKVPage page;
  CKVShape shape(&page);
  // One accepted code for each step of the shape's ancestry, ending at 0, the code of the plain
  // object.
  for (int32_t kind : {59, 57, 56, 55, 54, 2, 1, 0}) EXPECT_TRUE(shape.IsKindOf(kind)) << kind;
  EXPECT_FALSE(shape.IsKindOf(kKindConnector));
  EXPECT_FALSE(shape.IsKindOf(kKindText));
  CKVDocument document;
  // The document does answer the owner cast, yet its kind test denies the owner code. Code that
  // needs an owner should ask the cast.
  EXPECT_FALSE(document.IsKindOf(kKindSIOwner));
  EXPECT_TRUE(document.IsKindOf(kKindDocument));
  EXPECT_TRUE(document.IsKindOf(0));
  EXPECT_TRUE(page.IsKindOf(kKindMasterGroup));
  EXPECT_FALSE(page.IsKindOf(kKindCommonObj));
  // The service-object container answers the plain object's code, not its own.
  EXPECT_EQ(static_cast<CKVServiceObjContainer&>(page).CKVServiceObjContainer::GetKindCode(), 0);
  CKVLayer layer(1, u"", KV_COLOR(), 0);
  EXPECT_EQ(layer.GetKindCode(), 0);
  EXPECT_FALSE(layer.IsKindOf(1));
}

TEST(KindDisplayName, NamesThePlaceableKinds) {
  // The old content shows that a failed lookup empties the output instead of leaving it untouched.
  std::u16string name = u"stale";
  EXPECT_FALSE(GetKindDisplayName(kKindText, name));
  EXPECT_EQ(name, u"");
  EXPECT_TRUE(GetKindDisplayName(kKindShape, name));
  EXPECT_EQ(name, u"Shape");
  EXPECT_TRUE(GetKindDisplayName(kKindPictPicture, name));
  EXPECT_EQ(name, u"Vector Picture PICT");
  EXPECT_TRUE(GetKindDisplayName(kKindArrowDrawPaint, name));
  EXPECT_EQ(name, u"Arrow Draw Paint");
  // Having a kind code is not enough for a display name: the guide has one and is refused just
  // like the unknown code 1000.
  EXPECT_FALSE(GetKindDisplayName(kKindGuide, name));
  EXPECT_FALSE(GetKindDisplayName(1000, name));
}

}  // namespace
