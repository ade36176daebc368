// What the PDF export collects of small documents before anything is written: the device's
// tables and what each page lists, written out as one line to compare.
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "formats/pdf/collection_walk.h"
#include "formats/pdf/pdf_export_device.h"
#include "formats/pdf/resource_keys.h"
#include "model/cells/hyperlink.h"
#include "model/document/containers/containers.h"
#include "model/document/document.h"
#include "model/drawables/shapes/shape.h"
#include "model/pictures/picture/picture.h"
#include "model/pictures/resource/resource_kinds.h"
#include "model/pictures/resource/resource_links.h"
#include "model/pictures/vector/vector_format.h"
#include "model/text/text_block.h"
#include "model/text/text_rows.h"

namespace {

// A drawing of one or two pages that the cases fill.
struct CollectedDrawing {
  CKVDocument document;
  // The document has to be initialised before the paper is set and before a case adds anything to
  // it.
  CollectedDrawing() {
    document.InitNewDocument();
    document.SetCustomPaper(u"100 mm", u"50 mm", false);
  }
  // Pages are made on demand: asking for index 1 adds pages until the document has two. The index
  // counts from 0.
  CKVPage& Page(int index = 0) {
    while (document.GetPageCount() <= index) document.InsertPage(nullptr, -1, false);
    return *document.GetPageAt(index);
  }
  // The owner may be a page or a group. Boxes share one position, since the cases look only at
  // patterns, links and text. In the expected lines pattern 1 yields neither a hatch nor a
  // gradient, so it serves as the neutral fill.
  CKVShape& Box(CKVMasterGroup& owner, int fill, int shadow = 0) {
    CKVShape* box = owner.DrawRect({100, 100}, {300, 200});
    box->GetFillPart().SetPattern(fill);
    box->GetShadowPart().SetPattern(shadow);
    return *box;
  }
  // A raster picture bound to the given pixel data, or to a new 2 x 1 image.
  CKVRasterPicture& Raster(CKVPage& page, int32_t handle = 0) {
    auto picture = std::make_unique<CKVRasterPicture>(page.GetOwnerInterface(), &document.GetResources());
    picture->SetId(document.NewObjectId());
    // Ownership moves to the page in the next statement; the plain pointer keeps the picture
    // reachable for binding its data.
    CKVRasterPicture* made = picture.get();
    page.AppendPaint(std::move(picture));
    const uint8_t pixels[8] = {10, 20, 30, 255, 40, 50, 60, 255};
    // Binding by handle makes two pictures share one resource, which is how a case gets the same
    // image twice. The pixels above are used only for a new image.
    if (handle != 0) {
      made->GetLink()->BindByHandle(handle);
    } else {
      made->PlaceFromPixels(pixels, 8, {100, 80}, {40, 20}, 2, 1, 8, 0.0);
    }
    return *made;
  }
  // A vector picture of the given records; id 0 takes a fresh one.
  CKVVFPicture& Vector(CKVPage& page, std::vector<std::unique_ptr<VF_RECORD>> records, int32_t id = 0) {
    auto picture = std::make_unique<CKVVFPicture>(page.GetOwnerInterface(), &document.GetResources());
    // A case can force the id, to make it equal to a number already used for something else.
    picture->SetId(id != 0 ? id : document.NewObjectId());
    CKVVFPicture* made = picture.get();
    page.AppendPaint(std::move(picture));
    // Ownership passes along a chain: records into the list, the list into the resource data, and
    // the data into the link of the picture already on the page.
    auto list = std::make_unique<CKVVectorFormat>();
    for (auto& record : records) list->AppendRecord(std::move(record));
    auto data = std::make_unique<CKVResDataVF>();
    data->SetList(std::move(list));
    made->GetVectorLink()->BindNewData(std::move(data));
    return *made;
  }
  // The description is stored in the document's book, and the paint gets what AddLink returns for
  // it.
  void Link(CKVPaint& paint, const KVHyperlinkDesc& desc) {
    paint.SetHyperlink(document.GetHyperlinkBook().AddLink(desc), nullptr);
  }
  // A fresh layer per call keeps the other objects of the drawing visible.
  void Hide(CKVPaint& paint) {
    const int32_t layer = document.AddLayer(nullptr);
    paint.SetLayer(nullptr, layer);
    document.SetLayerVisible(nullptr, layer, false);
  }
};

// The low byte of the colour is red: the default 0x0000FF is expected as 255 0 0 in the collected
// line.
std::unique_ptr<VF_RECORD> Brush(int pattern, KV_COLOR fore = KV_COLOR(KV_COLOR::kRgb | 0x0000FF),
                                 KV_COLOR back = KV_COLOR(KV_COLOR::kRgb)) {
  auto brush = std::make_unique<VF_BRUSH>();
  brush->pattern = pattern;
  brush->foreColor = fore;
  brush->backColor = back;
  return brush;
}

// The pixel count is given apart from width and height, so that a record can claim more pixels
// than it holds.
std::unique_ptr<VF_RECORD> Raster(int32_t width, int32_t height, size_t pixels) {
  auto raster = std::make_unique<VF_RASTER>();
  raster->width = width;
  raster->height = height;
  raster->pixels.assign(pixels, 0x00FF00);
  return raster;
}

std::unique_ptr<VF_RECORD> Font(const char16_t* face, uint8_t style) {
  auto font = std::make_unique<VF_FONT>();
  font->face = face;
  font->style = style;
  return font;
}

std::unique_ptr<VF_RECORD> Text(const char16_t* text) {
  auto record = std::make_unique<VF_TEXT>();
  record->text = text;
  return record;
}

// The records are taken by value and moved one by one, because an initializer list would have to
// copy the unique_ptrs. The comma fold keeps the argument order, which matters for fonts and the
// text after them.
template <typename... R>
std::vector<std::unique_ptr<VF_RECORD>> Records(R... records) {
  std::vector<std::unique_ptr<VF_RECORD>> list;
  (list.push_back(std::move(records)), ...);
  return list;
}

std::string List(const std::vector<int>& indexes) {
  std::string text;
  for (int index : indexes) text += (text.empty() ? "" : ",") + std::to_string(index);
  return text;
}

// An empty list adds no space, so it reads "hatches |" with a single blank.
std::string Spaced(const std::string& text) { return text.empty() ? text : " " + text; }

// The tables and the pages' lists: "hatches 5 | gradients 102:55 | images 3 | fonts Arial/1:ab |
// links 3>0 | page h0 g0 i0 f0 l0".
std::string Collected(const PDFExportDevice& device) {
  // The pages' numbers are indexes into the device's tables, not keys: with "hatches 5", a page's
  // "h0" means the first hatch entry, pattern 5.
  std::string text = "hatches" + Spaced(List(device.hatches)) + " | gradients";
  for (const GradientEntry& g : device.gradients) {
    char colour[64];
    // Only the first colour is written, and %g prints whole components without decimals.
    std::snprintf(colour, sizeof colour, "(%g %g %g %d)", g.color1.c0, g.color1.c1, g.color1.c2, g.color1.mode);
    text += " " + std::to_string(g.key) + ":" + std::to_string(g.pattern) + colour;
  }
  text += " | images";
  for (const ImageEntry& i : device.images)
    text += " " + std::to_string(i.key) + ":" + std::to_string(i.width) + "x" + std::to_string(i.height);
  text += " | fonts";
  // Face and characters are narrowed to char one by one, which suits the ASCII names and texts of
  // the cases.
  for (const FontEntry& f : device.fonts)
    text += " " + std::string(f.face.begin(), f.face.end()) + "/" + std::to_string(f.style) + ":" +
            std::string(f.characters.begin(), f.characters.end());
  text += " | links";
  // A page link shows the index of its target page; other kinds show their target text.
  for (const LinkEntry& l : device.links)
    text += " " + std::to_string(l.kind) + ">" + (l.kind == kLinkPage ? std::to_string(l.targetPage) : l.target);
  for (const PageEntry& page : device.pages)
    text += " | page h" + List(page.hatches) + " g" + List(page.gradients) + " i" + List(page.images) + " f" +
            List(page.fonts) + " l" + List(page.links);
  return text;
}

struct CollectionCase {
  const char* label;
  // Runs before the collection, while the function for the expected line runs after it on the same
  // drawing and can therefore read the ids that were given out.
  std::function<void(CollectedDrawing&)> build;
  // Ids in the expected line are written as keys of the shapes the case makes: the first box
  // has id 1 in a new drawing.
  std::function<std::string(CollectedDrawing&)> expected;
};

std::string Key(int32_t id, bool shadow = false) { return std::to_string(PaintGradientKey(id, shadow)); }

// Fits only cases whose first object on the page is the shape with the gradient.
int32_t FirstId(CollectedDrawing& d, int page = 0) { return d.Page(page).GetPaintAt(0)->GetId(); }

TEST(ExportCollection, TablesAndPageListsOfSmallDrawings) {
  const CollectionCase cases[] = {
      {"two shapes hatched alike: one number, listed once",
       [](CollectedDrawing& d) {
         d.Box(d.Page(), 5);
         d.Box(d.Page(), 5);
       },
       [](CollectedDrawing&) { return std::string("hatches 5 | gradients | images | fonts | links | page h0 g i f l"); }},
      {"gradient fill and hatched shadow",
       [](CollectedDrawing& d) { d.Box(d.Page(), 55, 9); },
       [](CollectedDrawing& d) {
         return "hatches 9 | gradients " + Key(FirstId(d)) + ":55(0 0 0 0) | images | fonts | links | page h0 g0 i f l";
       }},
      {"gradient shadow: an odd key",
       [](CollectedDrawing& d) { d.Box(d.Page(), 1, 60); },
       [](CollectedDrawing& d) {
         return "hatches | gradients " + Key(FirstId(d), true) + ":60(0 0 0 0) | images | fonts | links | page h g0 i f l";
       }},
      {"one raster picture twice on a page: one entry, listed once",
       [](CollectedDrawing& d) {
         CKVRasterPicture& first = d.Raster(d.Page());
         d.Raster(d.Page(), first.GetLink()->GetHandle());
       },
       [](CollectedDrawing&) { return std::string("hatches | gradients | images 1:2x1 | fonts | links | page h g i0 f l"); }},
      {"a raster picture's handle equal to a vector picture's id: two images",
       [](CollectedDrawing& d) {
         // The vector picture takes the raster's handle as its id. If images were keyed by the
         // bare number, the second would be taken for the first and the page would list one image.
         const int32_t handle = d.Raster(d.Page()).GetLink()->GetHandle();
         d.Vector(d.Page(), Records(Raster(1, 1, 1)), handle);
       },
       [](CollectedDrawing&) {
         return "hatches | gradients | images 1:2x1 " + std::to_string(VectorPictureImageKey(1)) +
                ":1x1 | fonts | links | page h g i0,1 f l";
       }},
      {"raster records shorter than their size are left out",
       [](CollectedDrawing& d) {
         // 4 x 4 needs 16 pixels and has 15. 0x40000000 squared is 2^60, which wraps to 0 in 32
         // bits, so a narrow product would let the single pixel pass. The negative width gives -6,
         // which a plain "fewer than" test against 6 pixels would accept.
         d.Vector(d.Page(), Records(Raster(4, 4, 15), Raster(0x40000000, 0x40000000, 1), Raster(-2, 3, 6)));
       },
       [](CollectedDrawing&) { return std::string("hatches | gradients | images | fonts | links | page h g i f l"); }},
      {"two gradient brushes of a picture: a shading each, CMYK brushes in RGB",
       [](CollectedDrawing& d) {
         // The CMYK colour has no ink in any component, so its RGB form is white, 255 255 255.
         // Pattern 7 is a hatch and goes to the other table.
         d.Vector(d.Page(), Records(Brush(52), Brush(53, KV_COLOR(KV_COLOR::kCmyk)), Brush(7)));
       },
       [](CollectedDrawing&) {
         // Brush gradients have negative keys, which keeps them apart from the keys of shapes.
         return std::string("hatches 7 | gradients -1:52(255 0 0 0) -2:53(255 255 255 0) | images | fonts | links"
                            " | page h0 g0,1 i f l");
       }},
      {"text before a picture's first font is not collected",
       [](CollectedDrawing& d) { d.Vector(d.Page(), Records(Text(u"xy"), Font(u"Arial", 1), Text(u"aba"))); },
       [](CollectedDrawing&) {
         return std::string("hatches | gradients | images | fonts Arial/1:ab | links | page h g i f0 l");
       }},
      {"links: to a page, to a page that is gone, on a hidden layer, inside a hidden group",
       [](CollectedDrawing& d) {
         CKVPage& page = d.Page();
         // The link names its page by id, and the collected entry holds the page's index, 0.
         d.Link(d.Box(page, 1), {kLinkPage, u"", false, page.GetId(), -1});
         // No page of this drawing has the id 999, so the link is dropped instead of being listed
         // without a target.
         d.Link(d.Box(page, 1), {kLinkPage, u"", false, 999, -1});
         CKVShape& hidden = d.Box(page, 1);
         d.Link(hidden, {kLinkAddress, u"http://hidden.example/", false, 0, 0});
         d.Hide(hidden);
         // The box inside is not put on the hidden layer itself; only its group is. Leaving out
         // its link takes a look at the enclosing group as well.
         CKVGroup* group = page.DrawGroup({0, 0}, {500, 500});
         d.Link(d.Box(*group, 1), {kLinkAddress, u"http://inside.example/", false, 0, 0});
         d.Hide(*group);
         d.Link(d.Box(page, 1), {kLinkAddress, u"http://shown.example/", false, 0, 0});
       },
       [](CollectedDrawing&) {
         // Kind 3 is the page link and kind 2 the address; the two that remain keep the order of
         // their shapes.
         return std::string("hatches | gradients | images | fonts | links 3>0 2>http://shown.example/ | page h g i f l0,1");
       }},
      {"a background page's resources are listed with the page that shows it",
       [](CollectedDrawing& d) {
         d.Box(d.Page(0), 5);
         d.Box(d.Page(1), 55);
         // The first page serves as background of the second. Its hatch is entered once in the
         // table, but both pages list it, as the second page draws it too.
         d.document.GetPageAt(1)->SetBackgroundId(d.Page(0).GetId());
       },
       [](CollectedDrawing& d) {
         return "hatches 5 | gradients " + Key(FirstId(d, 1)) +
                ":55(0 0 0 0) | images | fonts | links | page h0 g i f l | page h0 g0 i f l";
       }},
  };
  for (const CollectionCase& c : cases) {
    SCOPED_TRACE(c.label);
    // A new drawing per case makes the ids start over, which the literal image key 1 relies on.
    CollectedDrawing drawing;
    drawing.document.BeginUserAction(true);
    c.build(drawing);
    // The edits are closed as one user action before anything is collected.
    drawing.document.EndUserAction(false);
    PDFExportDevice device;
    // The device holds a plain pointer, so the document must be set before collecting and must
    // outlive the device's use of it.
    device.document = &drawing.document;
    device.CollectResources();
    EXPECT_EQ(Collected(device), c.expected(drawing));
  }
}

TEST(ExportCollection, TextRunsCoverTheTextAndNoMore) {
  CollectedDrawing drawing;
  drawing.document.BeginUserAction(true);
  CKVShape& box = drawing.Box(drawing.Page(), 1);
  CKVText* text = box.GetTextBlock();
  ASSERT_NE(text, nullptr);
  ASSERT_TRUE(text->SetText(u"aba", 3, nullptr));
  ASSERT_GE(text->GetCharacterRowCount(), 1);
  // A damaged row that counts far past the end of the text.
  text->GetCharacterRow(0)->SetCount(1 << 30);
  drawing.document.EndUserAction(false);
  PDFExportDevice device;
  device.document = &drawing.document;
  device.CollectResources();
  ASSERT_EQ(device.fonts.size(), 1u);
  // Three characters of text give two entries, as the repeated a is kept once. The count of 2^30
  // must not lead the collection past the third character.
  EXPECT_EQ(device.fonts[0].characters, (std::vector<uint16_t>{u'a', u'b'}));
  // Without a collision the key is the plain face key.
  EXPECT_EQ(device.fonts[0].key, FaceKey(device.fonts[0].face, device.fonts[0].style));
}

TEST(ExportCollection, TheLastRunCoversTheRestOfTheTextAndCollidingKeysTakeTheNextFree) {
  CollectedDrawing drawing;
  drawing.document.BeginUserAction(true);
  CIndexDecoder& faces = drawing.document.GetIndexDecoder();
  // "Ab" bold, "Ac" regular and "Aa" italic: one face key for all three.
  const struct {
    const char16_t* face;
    uint8_t style;
    const char16_t* text;
  } runs[] = {{u"Ab", 1, u"ab"}, {u"Ac", 0, u"cd"}, {u"Ab", 1, u"ba"}};
  // The face "Ab" comes twice with the same style, so its two runs merge into one font and three
  // entries remain from four boxes.
  for (const auto& run : runs) {
    CKVText* text = drawing.Box(drawing.Page(), 1).GetTextBlock();
    ASSERT_TRUE(text->SetText(run.text, 2, nullptr));
    // The row stores what the document's face table returns for the name, not the name itself.
    text->GetCharacterRow(0)->m_font.SetValue(faces.FindOrAddFace(run.face));
    text->GetCharacterRow(0)->m_style.SetValue(run.style);
  }
  // A row that counts short, as the last one: the layout draws the rest in it.
  CKVText* shortRun = drawing.Box(drawing.Page(), 1).GetTextBlock();
  ASSERT_TRUE(shortRun->SetText(u"xyz", 3, nullptr));
  shortRun->GetCharacterRow(0)->m_font.SetValue(faces.FindOrAddFace(u"Aa"));
  shortRun->GetCharacterRow(0)->m_style.SetValue(2);
  // The count covers only x; y and z still have to reach the font, as the last check on characters
  // shows.
  shortRun->GetCharacterRow(0)->SetCount(1);
  drawing.document.EndUserAction(false);
  PDFExportDevice device;
  device.document = &drawing.document;
  device.CollectResources();
  ASSERT_EQ(device.fonts.size(), 3u);
  const int32_t key = FaceKey(u"Ab", 1);
  // These two checks secure the premise: 'b' + 1, 'c' + 0 and 'a' + 2 are all 0x63 in the low
  // half. If the key formula changed, the test would stop here instead of passing without a
  // collision.
  ASSERT_EQ(FaceKey(u"Ac", 0), key);
  ASSERT_EQ(FaceKey(u"Aa", 2), key);
  EXPECT_EQ(device.fonts[0].key, key);
  // Keys are given in the order of collection, so the second font moves up by one and the third,
  // finding that taken too, by two.
  EXPECT_EQ(device.fonts[1].key, key + 1);
  EXPECT_EQ(device.fonts[2].key, key + 2);
  EXPECT_EQ(device.fonts[0].characters, (std::vector<uint16_t>{u'a', u'b'}));
  EXPECT_EQ(device.fonts[2].characters, (std::vector<uint16_t>{u'x', u'y', u'z'}));
  // Lookup by face and style returns the moved key, not the computed one. A font that was not
  // collected gets its plain face key.
  EXPECT_EQ(device.FontKeyOf(u"Ac", 0), key + 1);
  EXPECT_EQ(device.FontKeyOf(u"Unused", 0), FaceKey(u"Unused", 0));
}

// Two characters form a 32-bit number, the first in the high half, and the pairs are combined by
// exclusive or. "Arial" gives 0x00410072 ^ 0x00690061 = 0x00280013; the odd last letter is left
// out, so "A" alone gives 0 plus its style.
TEST(ExportCollection, FaceKeysFoldThePairsOfTheFaceAndAddTheStyle) {
  const struct {
    const char16_t* face;
    uint8_t style;
    uint32_t key;
  } cases[] = {{u"Ab", 1, 0x00410063}, {u"Arial", 0, 0x00280013}, {u"Arial", 1, 0x00280014}, {u"A", 3, 3}, {u"", 0, 0}};
  for (const auto& c : cases) EXPECT_EQ(static_cast<uint32_t>(FaceKey(c.face, c.style)), c.key) << c.key;
}

TEST(ExportCollection, BrushKeysAreTheirOwnAndStayTheSame) {
  PDFExportDevice device;
  // Changing either argument alone must give a new key.
  const int32_t a = device.BrushGradientKey(7, 0), b = device.BrushGradientKey(7, 1), c = device.BrushGradientKey(8, 0);
  EXPECT_NE(a, b);
  EXPECT_NE(a, c);
  EXPECT_NE(b, c);
  // Asked again after another key was handed out, the same pair must return its first key, so that
  // definition and later use agree.
  EXPECT_EQ(device.BrushGradientKey(7, 1), b);
  // Staying below the key of paint id 0 is what separates brush gradients from shape gradients in
  // the shared table.
  for (int32_t key : {a, b, c}) EXPECT_LT(key, PaintGradientKey(0, false));
}

}  // namespace
