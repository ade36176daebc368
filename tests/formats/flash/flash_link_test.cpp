// Links in the Flash movie: the addresses a click loads, the buttons and their release actions,
// the text of objects with the links of its characters, and the navigation strip of every page.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "formats/export/flash_export_params.h"
#include "formats/flash/export/flash_export.h"
#include "formats/flash/flash_frame.h"
#include "formats/flash/flash_hyperlink.h"
#include "formats/flash/flash_movie.h"
#include "formats/flash/flash_object.h"
#include "formats/flash/flash_picture.h"
#include "formats/flash/swf/swf_actions.h"
#include "formats/flash/swf/swf_bit_stream.h"
#include "formats/flash/swf/swf_button.h"
#include "formats/flash/swf/swf_control_tags.h"
#include "formats/flash/swf/swf_movie.h"
#include "formats/flash/swf/swf_shape.h"
#include "model/cells/hyperlink.h"
#include "model/cells/index_decoder.h"
#include "model/document/containers/containers.h"
#include "model/document/document.h"
#include "model/drawables/rows/geometry_section.h"
#include "model/drawables/rows/line_rows.h"
#include "model/drawables/rows/start_row.h"
#include "model/drawables/shapes/shape.h"
#include "model/text/text_block.h"
#include "model/text/text_rows.h"
#include "platform/memory_settings_store.h"
#include "platform/settings_store.h"
#include "tests/formats/flash/swf/swf_movie_walker.h"
#include "tests/formats/flash/flash_test_shapes.h"
#include "tests/formats/flash/swf/swf_peer_run.h"
#include "tests/model/document/text/fixed_measure_port.h"
#include "tests/support/temp_folder.h"

namespace {

// Every character a small square.
class FlashLinkTestGlyphs : public FGlyphOutlineSource {
 public:
  // Returns the same outline for any character: (0, 0), (h/2, 0), (h/2, h) and back. The advance
  // is h/2, so at height 12 a character moves on by 6. Text tests thus do not depend on installed
  // fonts.
  bool GetGlyphOutline(const FGlyphRequest& request, FGlyphOutline& outline) override {
    const double h = request.height;
    outline.elements = {{FGlyphElement::Kind::Move, {{0, 0}}},
                        {FGlyphElement::Kind::Line, {{h / 2, 0}}},
                        {FGlyphElement::Kind::Line, {{h / 2, h}}},
                        {FGlyphElement::Kind::Line, {{0, 0}}}};
    outline.advance = h / 2;
    outline.cellHeight = h;
    return true;
  }
};

// The release actions of a button, one readable line each.
std::vector<std::string> FlashLinkReleaseOf(FLinkButton& button) {
  // Turns the actions into text so that a whole sequence can be compared at once. Pushes and
  // addresses are recognised by type, the rest by code; an unknown action appears as its number
  // and so breaks the comparison instead of being dropped.
  std::vector<std::string> out;
  // Relies on the button having handlers and on the release handler being the first of them.
  const FButtonCondAction& release = *button.Button().condActions.front();
  for (const auto& action : release.actions) {
    if (auto* push = dynamic_cast<const FActionPush*>(action.get())) out.push_back("Push " + push->value.bytes());
    else if (auto* url = dynamic_cast<const FActionGetURL*>(action.get()))
      out.push_back("GetURL " + url->url.bytes() + " [" + url->target.bytes() + "]");
    else if (action->Code() == 0x20) out.push_back("SetTarget2");
    else if (action->Code() == 0x1D) out.push_back("SetVariable");
    else if (action->Code() == 0x06) out.push_back("Play");
    else out.push_back("code " + std::to_string(action->Code()));
  }
  return out;
}

// 4000 x 3000 is given in twips and lies within the stage limits, so nothing is scaled:
// coordinates used with this movie are stage twips as they stand.
std::unique_ptr<CFlashMovie> FlashLinkTwipsMovie() {
  return std::make_unique<CFlashMovie>(
      *CFlashMovieUnits::Make(4000, 3000, kFlashUnitsTwips, kFlashFrameRate, 1.0, 1.0, nullptr));
}

// A document of content pages with rectangles, measured by a port of fixed metrics.
struct FlashLinkDrawing {
  // The current port is saved in the initialiser, before the body replaces it. The metrics cache
  // is emptied after the switch, so that no widths measured through the earlier port are reused.
  FlashLinkDrawing() : previousPort(DrawContext().measurePort) {
    DrawContext().measurePort = &port;
    TheFontMetricsCache().Forget();
    kvplatform::SetCurrentUserSettings(std::make_unique<kvplatform::MemorySettingsStore>());
    params = std::make_unique<FlashExportParams>();
    document.InsertPage(nullptr, -1, false);
    page = document.GetPageAt(0);
  }
  // The context points at the member `port`, so the previous port has to be back before the
  // members are destroyed. The cache is emptied again, or later tests would see the fixed metrics.
  ~FlashLinkDrawing() {
    params.reset();
    kvplatform::SetCurrentUserSettings(nullptr);
    DrawContext().measurePort = previousPort;
    TheFontMetricsCache().Forget();
  }

  // `corner` is in the coordinates of `on`, which may be a page or a group. The container owns the
  // box; the returned pointer is borrowed.
  CKVShape* AddBox(CKVMasterGroup* on, KV_DPOINT corner, double w, double h, double angle = 0.0) {
    std::unique_ptr<CKVShape> shape = MakeFlashTestRectangle(on, document, corner, w, h, angle);
    CKVShape* added = shape.get();
    on->AppendPaint(std::move(shape));
    return added;
  }
  CKVShape* AddLabelledBox(const std::u16string& label) {
    // All labelled boxes share this place and size. Tests tell them apart by their order among the
    // clips, not by position.
    CKVShape* box = AddBox(page, {100, 100}, 1000, 400);
    EXPECT_TRUE(box->GetTextBlock()->SetText(label.c_str(), static_cast<int32_t>(label.size()), nullptr));
    return box;
  }
  // Returns the link's index in the document's link book. It has no effect until a test stores it
  // in an object's hyperlink cell or in a character row. `pageId` is a page's id, not its
  // position.
  int32_t AddLink(int32_t kind, const std::u16string& text, int32_t pageId = 0) {
    KVHyperlinkDesc desc;
    desc.kind = kind;
    desc.text = text;
    desc.pageId = pageId;
    return document.GetIndexDecoder().GetHyperlinkBook().AddLink(desc);
  }
  std::unique_ptr<CFlashMovie> Build() {
    CFlashExport run;
    run.SetGlyphSource(&glyphs);
    std::u16string error;
    auto movie = run.BuildMovie(document, *params, &error);
    // A function that returns a value cannot use ASSERT, so a failed build is recorded here and
    // callers assert on the movie before using it.
    EXPECT_TRUE(movie) << std::string(error.begin(), error.end());
    return movie;
  }
  const CFlashObject& Clip(const CFlashMovie& movie, size_t frame, size_t index) {
    return *movie.PageFrames()[frame]->Clips()[index];
  }

  // The port that was active before this fixture; borrowed, and put back by the destructor.
  CKVMetaDC* previousPort;
  kvtest::FixedMeasurePort port;
  FlashLinkTestGlyphs glyphs;
  CKVDocument document;
  CKVPage* page = nullptr;
  std::unique_ptr<FlashExportParams> params;
  TempFolder folder;
};

}  // namespace

TEST(FlashLinks, AddressesKeepTheirCaseAndOnlySafeSchemesAreLinked) {
  struct Case {
    int32_t kind;
    std::u16string address;
    std::optional<std::string> loaded;
  } cases[] = {
      {kFlashLinkWeb, u"WWW.Example.com/Path?Q=A", "http://WWW.Example.com/Path?Q=A"},
      {kFlashLinkWeb, u"https://Example.com/A", "https://Example.com/A"},
      {kFlashLinkWeb, u"HTTP://Example.com", "HTTP://Example.com"},
      {kFlashLinkWeb, u"MAILTO:Someone@Example.com", "MAILTO:Someone@Example.com"},
      {kFlashLinkWeb, u"ftp://Host/F", "ftp://Host/F"},
      // A scheme counts only at the start.
      {kFlashLinkWeb, u"see ftp://Host", "http://see ftp://Host"},
      {kFlashLinkWeb, u"localhost:8080/x", "http://localhost:8080/x"},
      {kFlashLinkWeb, u"", "http://"},
      {kFlashLinkWeb, u"javascript:alert(1)", std::nullopt},
      {kFlashLinkWeb, u"JavaScript:alert(1)", std::nullopt},
      {kFlashLinkWeb, u"data:text/html,x", std::nullopt},
      {kFlashLinkPlain, u"C:\\Docs\\Plan.kvd", "C:\\Docs\\Plan.kvd"},
      {kFlashLinkPlain, u"../Other/Plan.kvd", "../Other/Plan.kvd"},
      {kFlashLinkPlain, u"file:///home/Plan.kvd", "file:///home/Plan.kvd"},
      {kFlashLinkPlain, u"vbscript:x", std::nullopt},
      // The movie's code page, and escapes for what it lacks.
      {kFlashLinkWeb, u"http://x/caf\u00e9\u20ac", "http://x/caf\xe9\x80"},
      {kFlashLinkWeb, u"http://x/\u4e2d", "http://x/%E4%B8%AD"},
      {kFlashLinkWeb, u"http://x/\U0001F600", "http://x/%F0%9F%98%80"},
      {kFlashLinkFrame, u"anything", ""},
  };
  for (const Case& c : cases) {
    // Characters outside the code page become percent escapes of their UTF-8 bytes: U+4E2D gives
    // %E4%B8%AD. The pair of UTF-16 units of U+1F600 must be joined first, giving one four-byte
    // escape.
    EXPECT_EQ(FlashLinkAddress(c.address, c.kind), c.loaded) << std::string(c.address.begin(), c.address.end());
    const CFlashHyperLink link(c.address, c.kind);
    // The constructor applies the same rules: a refused address turns the link's kind into none,
    // and that is how the rest of the export sees it.
    EXPECT_EQ(link.Kind(), c.loaded ? c.kind : kFlashLinkNone);
  }
  const std::u16string long300(300, u'A');
  // A long address is neither shortened nor changed in case; 300 letters come back whole behind
  // the added scheme.
  EXPECT_EQ(CFlashHyperLink(long300, kFlashLinkWeb).Address(), "http://" + std::string(300, 'A'));
  // Past what a button's action can hold: no link, rather than a movie that cannot be written.
  EXPECT_EQ(CFlashHyperLink(std::u16string(70000, u'A'), kFlashLinkWeb).Kind(), kFlashLinkNone);
}

TEST(FlashLinks, ReleaseActionsByKind) {
  // Each sequence first targets "/", the main timeline, because the button may sit inside nested
  // sprites. A frame link then sets the variable NF to the frame's label and plays; an address is
  // loaded with an empty target. An unknown kind does nothing more.
  struct Case {
    CFlashHyperLink link;
    std::vector<std::string> release;
  } cases[] = {
      {CFlashHyperLink(4, kFlashLinkFrame), {"Push /", "SetTarget2", "Push NF", "Push Frame4", "SetVariable", "Play"}},
      {CFlashHyperLink(u"Example.org/A", kFlashLinkWeb), {"Push /", "SetTarget2", "GetURL http://Example.org/A []"}},
      {CFlashHyperLink(u"C:\\A.kvd", kFlashLinkPlain), {"Push /", "SetTarget2", "GetURL C:\\A.kvd []"}},
      {CFlashHyperLink(0, 7), {"Push /", "SetTarget2"}},
  };
  for (Case& c : cases) {
    // A new movie for each case, so the tag count below is that of this one button.
    FMovie movie;
    c.link.BuildButton(movie, 1);
    ASSERT_NE(c.link.Button(), nullptr);
    EXPECT_EQ(FlashLinkReleaseOf(*c.link.Button()), c.release);
    // The roll-over and roll-out handlers keep "Btn" for the page's click controller.
    EXPECT_EQ(c.link.Button()->Button().condActions.size(), 3u);
    EXPECT_EQ(movie.Tags().size(), 1u);
  }
  // No link, and an address refused: no button, no tags.
  for (CFlashHyperLink none : {CFlashHyperLink(), CFlashHyperLink(u"javascript:x", kFlashLinkWeb)}) {
    FMovie movie;
    none.BuildButton(movie, 1);
    EXPECT_EQ(none.Button(), nullptr);
    EXPECT_TRUE(movie.Tags().empty());
  }
  // An area that was given no kind writes neither a hot shape nor a button.
  CFlashHyperLinkAria emptyArea;
  FMovie movie;
  emptyArea.ExportArea(movie);
  EXPECT_TRUE(movie.Tags().empty());
}

TEST(FlashLinks, AnAreaReactsOnlyAndAnObjectLinkDrawsInEveryState) {
  auto movie = FlashLinkTwipsMovie();
  CFlashHyperLinkAria area(u"http://a", kFlashLinkWeb);
  // The converter is set before the corners, as they are held in whole twips: 100.7 becomes 100.
  area.m_converter = movie.get();
  area.SetCorners(100.7, 200, 300, 200, 300, 260, 100, 260);
  EXPECT_EQ(area.Corners()[0].x, 100);  // whole twips
  EXPECT_EQ(area.Corners()[2].y, 260);
  area.ExportArea(movie->Swf());
  ASSERT_NE(area.Button(), nullptr);
  const auto& tags = movie->Swf().Tags();
  ASSERT_EQ(tags.size(), 2u);
  auto* shape = dynamic_cast<const FDTDefineShape*>(tags[0].get());
  // A player reads tags in order, so a character has to be defined before another one refers to
  // it.
  ASSERT_NE(shape, nullptr);  // the hot area is defined ahead of its button
  const auto& records = area.Button()->Button().records;
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0]->characterId, shape->GetCharacterId());
  // The shape serves the hit test alone and is not drawn in the up, over or down state, so the
  // area reacts without covering the text beneath it.
  EXPECT_TRUE(records[0]->hitTest);
  EXPECT_FALSE(records[0]->up || records[0]->over || records[0]->down);

  CFlashHyperLink whole(2, kFlashLinkFrame);
  whole.BuildButton(movie->Swf(), 9);
  const auto& drawn = whole.Button()->Button().records;
  ASSERT_EQ(drawn.size(), 1u);
  // An object's own link is the opposite case: the button replaces the object on the stage, so its
  // content must be drawn in all the states or it would vanish.
  EXPECT_TRUE(drawn[0]->hitTest && drawn[0]->up && drawn[0]->over && drawn[0]->down);
}

// A linked object is placed as its button over its parts, its text lines further hit areas. A
// link of its text is a button above the text: inside the parts, or beside the object's own
// button (buttons inside a button do not react). The movie stays whole either way.
TEST(FlashLinks, ALinkedObjectIsItsButtonAndItsTextLinksSitAboveTheText) {
  for (const bool ownLink : {false, true}) {
    SCOPED_TRACE(ownLink ? "own link" : "text link only");
    auto movie = FlashLinkTwipsMovie();
    FlashLinkTestGlyphs glyphs;
    auto frame = std::make_unique<CFlashFrame>();
    // The root has to be attached before `AddClip` below can name it as the parent.
    frame->AttachRoot(std::make_unique<CFlashGroup>(), *movie);
    auto box = std::make_unique<CFlashObject>();
    auto outline = std::make_unique<CFlashShapeBuilder>();
    outline->m_path.Add(CFlashCurve::Point({0, 0}));
    outline->m_path.Add(CFlashCurve::Line({0, 0}, {1000, 0}));
    outline->m_path.Add(CFlashCurve::Line({1000, 0}, {1000, 500}));
    outline->m_path.Add(CFlashCurve::Line({1000, 500}, {0, 0}));
    box->AddPath(std::move(outline));
    box->SetBounds(*movie, 0, 0, 1000, 500);
    std::vector<CFlashTextLine> lines(2);
    // Position, then first character and end, the end being exclusive. In "Hi there" the lines
    // cover 0 to 2 and 3 to 8; the space at 2 belongs to neither.
    lines[0] = {100, 100, 0, 2};
    lines[1] = {100, 300, 3, 8};
    for (CFlashTextLine& line : lines) {
      // Corners run from the top left clockwise to the bottom left, the same order that
      // `SetCorners` takes.
      line.corners = {KV_DPOINT{line.x, line.y}, {line.x + 400, line.y}, {line.x + 400, line.y + 150},
                      {line.x, line.y + 150}};
      line.hasCorners = true;
    }
    FTextStyle run;
    // `runPosition` is where the run ends, so 8 makes a single run cover the whole text.
    run.runPosition = 8;
    box->SetText(*movie, glyphs, u"Hi there", {run}, lines);
    box->SetTextRect(*movie, 0, 0, 1000, 500);
    if (ownLink) box->SetHyperLink(CFlashHyperLink(u"example.org", kFlashLinkWeb));
    CFlashHyperLinkAria area(1, kFlashLinkFrame);
    area.m_converter = movie.get();
    // Exactly the rectangle of the second line, 400 x 150 from (100, 300), so that the link lies
    // over "there".
    area.SetCorners(100, 300, 500, 300, 500, 450, 100, 450);
    box->AddTextLink(*movie, area);
    box->AddTextLink(*movie, CFlashHyperLinkAria());  // of no kind: left out
    ASSERT_EQ(box->TextLinks().size(), 1u);
    // The frame takes over the object; the returned pointer stays usable for the checks because
    // the frame in turn goes to the movie, which lives to the end of the pass.
    CFlashObject* object = frame->AddClip(std::move(box), frame->Root());
    movie->AddFrame(std::move(frame), -1);
    // Run after the frame is complete: the button and sprite ids compared below are read once the
    // tags have been built.
    movie->Build();

    const FLinkButton* areaButton = object->TextLinks()[0]->Button();
    ASSERT_NE(areaButton, nullptr);
    // The placements inside each sprite, by the sprite's id.
    std::map<uint16_t, std::vector<uint16_t>> placed;
    // Ids are collected in tag order within each sprite, so the last entries of a list are the
    // ones placed last.
    for (const auto& tag : movie->Swf().Tags())
      if (auto* sprite = dynamic_cast<const FDTSprite*>(tag.get()))
        for (const auto& inner : sprite->Tags())
          if (auto* p = dynamic_cast<const FCTPlaceObject2*>(inner.get()))
            placed[sprite->GetCharacterId()].push_back(p->characterId);
    // The map is indexed again further down, which may insert an entry. References into a
    // `std::map` survive that; with another container this one might not.
    const std::vector<uint16_t>& parts = placed[object->PartsSpriteId()];
    ASSERT_GE(parts.size(), 2u);
    if (!ownLink) {
      EXPECT_EQ(object->HyperLink(), nullptr);
      // Without a link of its own the object is placed as its parts sprite, and the text link's
      // button follows the text inside it.
      EXPECT_EQ(object->PlacedCharacterId(), object->PartsSpriteId());
      EXPECT_EQ(parts[parts.size() - 2], object->TextSpriteId());
      EXPECT_EQ(parts.back(), areaButton->GetCharacterId());
    } else {
      ASSERT_NE(object->HyperLink()->Button(), nullptr);
      const uint16_t buttonId = object->HyperLink()->Button()->GetCharacterId();
      // The button draws the parts sprite and reacts over each text line as well.
      const auto& records = object->HyperLink()->Button()->Button().records;
      // One record for the parts sprite and one for each of the two text lines.
      ASSERT_EQ(records.size(), 3u);
      EXPECT_EQ(records[0]->characterId, object->PartsSpriteId());
      for (size_t i = 1; i < 3; ++i) {
        EXPECT_TRUE(records[i]->hitTest);
        EXPECT_FALSE(records[i]->up);
      }
      EXPECT_EQ(parts.back(), object->TextSpriteId());
      // With its own link the object is placed as a further sprite that holds its button and,
      // after it, the text link's button. The parts then end with the text, since a button nested
      // in a button would get no clicks.
      EXPECT_EQ(placed[object->PlacedCharacterId()], (std::vector<uint16_t>{buttonId, areaButton->GetCharacterId()}));
    }
    // The root's sprite places what the object shows at the object's depth.
    bool atDepth = false;
    for (const auto& tag : movie->Swf().Tags())
      if (auto* sprite = dynamic_cast<const FDTSprite*>(tag.get()))
        for (const auto& inner : sprite->Tags())
          if (auto* p = dynamic_cast<const FCTPlaceObject2*>(inner.get()); p && p->depth == object->m_depth)
            atDepth = atDepth || p->characterId == object->PlacedCharacterId();
    EXPECT_TRUE(atDepth);

    FBitStream stream;
    std::string failure;
    ASSERT_TRUE(movie->Swf().WriteSwf(stream, movie->StageTwipsWidth(), movie->StageTwipsHeight(), kFlashFrameRate,
                                      &failure))
        << failure;
    // The walker reads the bytes independently of the writer's own structures, so a broken tag
    // length or reference can show up here even if the checks above pass.
    const SwfMovieWalk walk = WalkSwfMovie(stream.Bytes());
    EXPECT_TRUE(walk.ok) << walk.problem;
  }
}

TEST(FlashLinks, ALinkedPictureIsItsButtonToo) {
  auto movie = FlashLinkTwipsMovie();
  auto frame = std::make_unique<CFlashFrame>();
  frame->AttachRoot(std::make_unique<CFlashGroup>(), *movie);
  auto picture = std::make_unique<CFlashPicture>();
  picture->SetPixels(std::vector<uint32_t>(4 * 4, 0xFF0000FFu), 4, 4);
  // The 4 x 4 pixels are stretched over a square of 400 twips; the corners, size, origin and
  // bounds all describe that same square and have to agree.
  picture->m_corners = {KV_DPOINT{100, 100}, {500, 100}, {500, 500}, {100, 500}};
  picture->m_width = picture->m_height = 400;
  picture->m_originX = picture->m_originY = 100;
  picture->m_fill.type = kFlashFillNone;
  picture->SetBounds(*movie, 100, 100, 500, 500);
  picture->SetHyperLink(CFlashHyperLink(u"https://example.org/Pic", kFlashLinkWeb));
  CFlashObject* placed = frame->AddClip(std::move(picture), frame->Root());
  movie->AddFrame(std::move(frame), -1);
  movie->Build();
  ASSERT_NE(placed->HyperLink()->Button(), nullptr);
  // There is no text link to sit beside it, so the button itself is placed, with no further sprite
  // around it.
  EXPECT_EQ(placed->PlacedCharacterId(), placed->HyperLink()->Button()->GetCharacterId());
  FBitStream stream;
  ASSERT_TRUE(movie->Swf().WriteSwf(stream, movie->StageTwipsWidth(), movie->StageTwipsHeight(), kFlashFrameRate));
  const SwfMovieWalk walk = WalkSwfMovie(stream.Bytes());
  EXPECT_TRUE(walk.ok) << walk.problem;
  EXPECT_EQ(walk.tagCounts.at(kSwfTagDefineButton2), 1);
}

TEST(FlashLinks, TextOfAnObjectWithItsFormatsAndBackground) {
  FlashLinkDrawing d;
  CKVShape* box = d.AddLabelledBox(u"abcdefg");
  CKVText* text = box->GetTextBlock();
  // Ranges are half open: characters 0 to 2 get colour, bold and size, 3 to 6 italic. The low byte
  // of the colour is red, which is why the run reads back as red 255 and blue 0.
  text->SetColorRange(KV_COLOR(0x100000FF), nullptr, 0, 3);
  text->SetBoldRange(true, nullptr, 0, 3);
  text->SetSizeRange(12, nullptr, 0, 3);
  text->SetItalicRange(true, nullptr, 3, 7);
  // The order in which objects are added fixes their clip index: labelled box 0, this one 1,
  // hidden 2, tinted 3, rotated 4.
  d.AddBox(d.page, {2000, 100}, 300, 300);  // no text
  CKVShape* hidden = d.AddLabelledBox(u"hidden");
  hidden->GetShowTextCell().SetValue(false);
  CKVShape* tinted = d.AddLabelledBox(u"x");
  tinted->GetTextBlock()->GetFormat().m_background.SetValue(KV_COLOR(0x1000FF00));
  CKVShape* rotated = d.AddBox(d.page, {2000, 1000}, 600, 200, std::acos(0.0));
  ASSERT_TRUE(rotated->GetTextBlock()->SetText(u"up", 2, nullptr));
  auto movie = d.Build();
  ASSERT_TRUE(movie);

  const CFlashObject& o = d.Clip(*movie, 0, 0);
  ASSERT_TRUE(o.HasText());
  const auto& runs = o.TextRuns();
  // Three formats on the same range make a single run, so two remain, identified by their ends at
  // 3 and 7.
  ASSERT_EQ(runs.size(), 2u);
  EXPECT_EQ(runs[0].runPosition, 3);
  EXPECT_EQ(runs[1].runPosition, 7);
  EXPECT_TRUE(runs[0].IsBold());
  EXPECT_FALSE(runs[0].IsItalic());
  EXPECT_EQ(runs[0].size, 12);
  EXPECT_EQ(runs[0].colour.red, 255);
  EXPECT_EQ(runs[0].colour.blue, 0);
  EXPECT_TRUE(runs[1].IsItalic());
  EXPECT_FALSE(runs[1].IsBold());
  // A text without background colour lets the shape's fill show through.
  EXPECT_FALSE(o.HasTextBackground());
  // Lines are the layout's runs from their top-left corners, in page units.
  ASSERT_FALSE(o.TextLines().empty());
  for (const CFlashTextLine& line : o.TextLines()) {
    EXPECT_TRUE(line.hasCorners);
    EXPECT_EQ(line.x, line.corners[0].x);
    // The box spans x from 100 to 1100, and the text has to stay within it. Page units are meant,
    // not twips.
    EXPECT_GE(line.x, 100);
    EXPECT_LE(line.corners[2].x, 1100);
  }
  // First start 0 and last end 7 together show that no character at either end of the text is lost
  // in the layout.
  EXPECT_EQ(o.TextLines().front().start, 0);
  EXPECT_EQ(o.TextLines().back().end, 7);
  EXPECT_NEAR(o.TextAngle(), 0.0, 1e-9);
  EXPECT_EQ(o.HyperLink(), nullptr);

  // A turned shape turns its text: the glyphs run along its lines.
  const CFlashObject& turned = d.Clip(*movie, 0, 4);
  ASSERT_TRUE(turned.HasText());
  const CFlashTextLine& along = turned.TextLines().front();
  // The first check fixes the size of the turn, a quarter; the second fixes its direction by
  // comparing it with the top edge of the line, from its top left to its top right corner.
  EXPECT_NEAR(std::fabs(turned.TextAngle()), std::acos(0.0), 1e-9);
  EXPECT_NEAR(turned.TextAngle(),
              std::atan2(along.corners[1].y - along.corners[0].y, along.corners[1].x - along.corners[0].x), 1e-9);

  EXPECT_FALSE(d.Clip(*movie, 0, 1).HasText()) << "no text";
  EXPECT_FALSE(d.Clip(*movie, 0, 1).HasTextBackground());
  EXPECT_FALSE(d.Clip(*movie, 0, 2).HasText()) << "text that is not shown";
  ASSERT_TRUE(d.Clip(*movie, 0, 3).HasTextBackground());
  EXPECT_EQ(d.Clip(*movie, 0, 3).TextBackground().r, 0);
  EXPECT_EQ(d.Clip(*movie, 0, 3).TextBackground().g, 255);
}

TEST(FlashLinks, ObjectAndCharacterLinksFromTheDocument) {
  FlashLinkDrawing d;
  d.document.InsertPage(nullptr, -1, false);
  CKVPage* second = d.document.GetPageAt(1);
  // The left columns are the link as the document stores it, the right ones what the clip must
  // carry. A page is stored by id but exported by number: the second page's id becomes frame 1.
  struct Case {
    int32_t modelKind;
    std::u16string text;
    int32_t pageId;
    int32_t kind;
    std::string address;
    int32_t frame;
  } cases[] = {
      {kLinkAddress, u"Example.org/A?B", 0, kFlashLinkWeb, "http://Example.org/A?B", 0},
      {kLinkAddress, u"https://example.org", 0, kFlashLinkWeb, "https://example.org", 0},
      {kLinkFile, u"C:\\Plans\\Rack.kvd", 0, kFlashLinkPlain, "C:\\Plans\\Rack.kvd", 0},
      {kLinkPage, u"", second->GetId(), kFlashLinkFrame, "", 1},
      {kLinkPage, u"", 987654, kFlashLinkFrame, "", 0},  // a page gone: the first frame
      {kLinkAddress, u"javascript:alert(1)", 0, kFlashLinkNone, "", 0},
  };
  // One box per row, appended in order, so clip i belongs to case i and the labelled box added
  // next has the index after them.
  for (const Case& c : cases) d.AddBox(d.page, {100, 100}, 100, 100)->GetHyperlinkCell().SetValue(d.AddLink(c.modelKind, c.text, c.pageId));
  // A run's page link is an area over the run; its object keeps no link of its own.
  CKVShape* labelled = d.AddLabelledBox(u"go on");
  // The link is put on the text's character row and not in the shape's hyperlink cell, so the two
  // can be told apart in the movie.
  labelled->GetTextBlock()->GetCharacterRow(0)->SetHyperlink(d.AddLink(kLinkPage, u"", second->GetId()));
  auto movie = d.Build();
  ASSERT_TRUE(movie);
  for (size_t i = 0; i < std::size(cases); ++i) {
    const CFlashHyperLink* link = d.Clip(*movie, 0, i).HyperLink();
    if (cases[i].kind == kFlashLinkNone) {
      // A refused address leaves no link object at all, so code that places the clip can treat it
      // like an unlinked one.
      EXPECT_EQ(link, nullptr) << i;
      continue;
    }
    ASSERT_NE(link, nullptr) << i;
    EXPECT_EQ(link->Kind(), cases[i].kind) << i;
    EXPECT_EQ(link->Address(), cases[i].address) << i;
    EXPECT_EQ(link->FrameNumber(), cases[i].frame) << i;
  }
  const CFlashObject& text = d.Clip(*movie, 0, std::size(cases));
  EXPECT_EQ(text.HyperLink(), nullptr);
  ASSERT_EQ(text.TextLinks().size(), 1u);
  const CFlashHyperLinkAria& area = *text.TextLinks()[0];
  EXPECT_EQ(area.Kind(), kFlashLinkFrame);
  EXPECT_EQ(area.FrameNumber(), 1);
  const CFlashTextLine& line = text.TextLines()[0];
  // The area takes the first line's corners, converted by the movie. The same conversion is
  // applied here, so the values match exactly, truncation included.
  EXPECT_EQ(area.Corners()[0].x, movie->ToTwipsX(line.corners[0].x));
  EXPECT_EQ(area.Corners()[2].y, movie->ToTwipsY(line.corners[2].y));

  // Moved to the front, the second page is frame 0, whatever its id.
  ASSERT_TRUE(d.document.MovePage(1, 0, false));
  auto moved = d.Build();
  ASSERT_TRUE(moved);
  EXPECT_EQ(moved->PageFrames()[1]->Clips()[3]->HyperLink()->FrameNumber(), 0);
}

// A group's link goes to its text and to its members without a link of their own, at any depth.
TEST(FlashLinks, AGroupsLinkGoesToItsMembersWithoutOne) {
  FlashLinkDrawing d;
  auto made = CKVGroup::CreateGroup(d.page, d.document.NewObjectId(), {500, 500}, 400, 400);
  // The pointer is taken before the page takes over the group; the members below are added through
  // it.
  CKVGroup* group = made.get();
  d.page->AppendPaint(std::move(made));
  ASSERT_TRUE(group->GetTextBlock()->SetText(u"Rack", 4, nullptr));
  group->GetHyperlinkCell().SetValue(d.AddLink(kLinkAddress, u"example.org/rack"));
  d.AddBox(group, {0, 0}, 100, 100);
  d.AddBox(group, {200, 0}, 100, 100)->GetHyperlinkCell().SetValue(d.AddLink(kLinkAddress, u"example.org/own"));
  // The inner group gets no link, so its box can only receive one from the outer group, two levels
  // up.
  auto inner = CKVGroup::CreateGroup(group, d.document.NewObjectId(), {100, 300}, 100, 100);
  CKVGroup* nested = inner.get();
  group->AppendPaint(std::move(inner));
  d.AddBox(nested, {0, 0}, 50, 50);
  auto movie = d.Build();
  ASSERT_TRUE(movie);
  const auto& clips = movie->PageFrames()[0]->Clips();
  // The group's text, the group, its two boxes, the nested group and its box.
  ASSERT_EQ(clips.size(), 6u);
  // A null entry marks a group's own clip, which the loop skips: its link is not checked, neither
  // for presence nor for absence. The fourth entry shows that a member's own link wins over the
  // group's.
  const char* expected[] = {"http://example.org/rack", nullptr, "http://example.org/rack", "http://example.org/own",
                            nullptr, "http://example.org/rack"};
  for (size_t i = 0; i < clips.size(); ++i) {
    if (!expected[i]) continue;
    ASSERT_NE(clips[i]->HyperLink(), nullptr) << i;
    EXPECT_EQ(clips[i]->HyperLink()->Address(), expected[i]) << i;
  }
  EXPECT_TRUE(clips[0]->HasText());
}

TEST(FlashNavigation, ContentPageRangeAndNeighbours) {
  // Ranges and neighbours are page numbers, -1 standing for none. With a background at 1 of three
  // pages, the neighbour after 0 is 2. If all pages are backgrounds, the range is the whole
  // document and there are no neighbours.
  struct Case {
    std::vector<bool> background;
    int32_t page;
    std::pair<int32_t, int32_t> range;
    std::pair<int32_t, int32_t> neighbours;
  } cases[] = {
      {{false}, 0, {0, 0}, {-1, -1}},
      {{false, true}, 0, {0, 0}, {-1, -1}},
      {{false, true, false}, 0, {0, 2}, {-1, 2}},
      {{false, true, false}, 2, {0, 2}, {0, -1}},
      {{true, false, false, true}, 2, {1, 2}, {1, -1}},
      {{true, true}, 0, {0, 1}, {-1, -1}},
  };
  for (const Case& c : cases) {
    FlashLinkDrawing d;
    // The fixture brings the first page, so one page fewer than the row asks for is inserted.
    for (size_t i = 1; i < c.background.size(); ++i) d.document.InsertPage(nullptr, -1, false);
    for (size_t i = 0; i < c.background.size(); ++i)
      if (c.background[i]) ASSERT_TRUE(d.document.SetPageIsBackground(static_cast<int32_t>(i), true, false));
    EXPECT_EQ(CFlashExport::FindContentPageRange(d.document), c.range);
    EXPECT_EQ(CFlashExport::FindNeighbourPages(d.document, c.page), c.neighbours);
  }
}

TEST(FlashNavigation, FourButtonsAtTheRightOfTheStripWithTheirLinks) {
  struct Case {
    double scale;
    bool threePages;
  } cases[] = {{1.0, false}, {1.0, true}, {2.0, true}};
  for (const Case& c : cases) {
    FlashLinkDrawing d;
    // The setter is skipped when the scale is already right, as its result is asserted. It comes
    // before any drawing, so that the page is laid out at the final scale.
    if (c.scale != d.document.GetDrawingScale()) ASSERT_TRUE(d.document.SetDrawingScale(c.scale));
    d.params->m_useNavigationButtons = 1;
    d.AddBox(d.page, {0, 0}, 100, 100);
    if (c.threePages) {
      d.document.InsertPage(nullptr, -1, false);
      d.document.InsertPage(nullptr, -1, false);
      ASSERT_TRUE(d.document.SetPageIsBackground(1, true, false));
    }
    auto movie = d.Build();
    ASSERT_TRUE(movie);
    const double s = c.scale;
    // The strip is added below the page, so the stage is the page's height plus 150 units times
    // the scale, and its width stays the same.
    const double strip = 150 * s;
    const double width = d.document.GetPageWidth() * s;
    const double height = d.document.GetPageHeight() * s;
    ASSERT_NEAR(movie->Units().StageHeight(), height + strip, 1e-9);
    for (size_t f = 0; f < movie->PageFrames().size(); ++f) {
      const auto& clips = movie->PageFrames()[f]->Clips();
      ASSERT_EQ(clips.size(), (f == 0 ? 5u : 4u));
      // The four buttons come after the page's own objects. Only the first page has a box, which
      // explains 5 clips there and 4 elsewhere.
      const size_t base = clips.size() - 4;
      for (int k = 0; k < 4; ++k) {
        const CFlashObject& b = *clips[base + k];
        // The buttons sit in square cells as wide as the strip is high, flush with the right edge.
        // At scale 1 the first cell starts 600 before the edge; the square is inset by 18.75 on
        // each side and so is 112.5 wide.
        const double cx = width - 4 * strip + k * strip;
        const CFlashTwipsRect expected{movie->ToTwipsX(cx + strip / 8), movie->ToTwipsY(height + strip / 8),
                                       movie->ToTwipsX(cx + 7 * strip / 8), movie->ToTwipsY(height + 7 * strip / 8)};
        EXPECT_EQ(b.m_bounds.xmin, expected.xmin);
        EXPECT_EQ(b.m_bounds.ymax, expected.ymax);
        EXPECT_EQ(b.m_pen.width, 8 * s);
        EXPECT_EQ(b.m_fill.first.r, 255);
        // The square first, filled; the glyph's strokes open.
        ASSERT_EQ(b.Paths().size(), (k == 0 || k == 3) ? 3u : 2u);
        const CFlashPath& square = b.Paths()[0]->m_path;
        EXPECT_TRUE(b.Paths()[0]->m_filledOutline);
        EXPECT_NEAR(square.Segments()[0].p[0].x, cx + strip / 8, 1e-9);
        EXPECT_NEAR(square.Segments()[2].GetEnd().y, height + 7 * strip / 8, 1e-9);
        EXPECT_FALSE(b.Paths()[1]->m_filledOutline);
        if (k == 0) EXPECT_NEAR(b.Paths()[1]->m_path.Segments()[0].p[0].x, cx + 3 * strip / 8, 1e-9);  // the bar
      }
      // Pages 0 and 2 of content around a background page: each other's first/last and neighbour.
      const int32_t here = movie->PageFrames()[f]->m_pageNumber;
      const bool first = here == 0;
      const bool last = !c.threePages || here == 2;
      // In order: first, previous, next and last page. With content on pages 0 and 2, the first
      // two share one target and so do the last two. A button that would lead to the page already
      // shown gets -1.
      const int32_t targets[4] = {first ? -1 : 0, first ? -1 : 0, last ? -1 : 2, last ? -1 : 2};
      for (int k = 0; k < 4; ++k) {
        const CFlashObject& b = *clips[base + k];
        const CFlashHyperLink* link = b.HyperLink();
        EXPECT_EQ(link != nullptr, targets[k] >= 0) << k;
        if (link) EXPECT_EQ(link->FrameNumber(), targets[k]);
        // A button without a target is still drawn, with its pen at 128 instead of 0, so the strip
        // looks alike on all pages.
        EXPECT_EQ(b.m_pen.colour.r, targets[k] >= 0 ? 0 : 128) << k;
      }
    }
  }
}

// The written movie of two pages with links, text and the navigation strip: whole for the
// walker, and swf-parser finds the buttons and their GetURL and page-frame actions.
TEST(FlashNavigation, WrittenMovieWithLinksAndButtonsReadsBack) {
  FlashLinkDrawing d;
  d.params->m_useNavigationButtons = 1;
  d.params->m_slideShow = kFlashSlideShowMouseClick;
  d.document.InsertPage(nullptr, -1, false);
  CKVPage* second = d.document.GetPageAt(1);
  CKVShape* linked = d.AddLabelledBox(u"Open the site");
  linked->GetHyperlinkCell().SetValue(d.AddLink(kLinkAddress, u"example.org/Plan"));
  // The same shape now has a link of its own and one on its text, the combination that needs a
  // sprite holding two buttons.
  linked->GetTextBlock()->GetCharacterRow(0)->SetHyperlink(d.AddLink(kLinkPage, u"", second->GetId()));
  d.AddBox(second, {300, 300}, 200, 200);
  const std::filesystem::path target = d.folder.path() / "links.swf";
  // The exporter is used directly, since the fixture's `Build` stops at the movie in memory. The
  // glyph source has to be set before the export, as text is drawn from its outlines.
  CFlashExport run;
  run.SetGlyphSource(&d.glyphs);
  std::u16string error;
  ASSERT_TRUE(run.ExportFlashMovie(target.u16string(), d.document, *d.params, &error));
  std::ifstream in(target, std::ios::binary);
  // The extra parentheses around the first iterator keep the line from being parsed as a function
  // declaration.
  const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const SwfMovieWalk walk = WalkSwfMovie(bytes);
  ASSERT_TRUE(walk.ok) << walk.problem;
  // Per page the two navigation buttons that lead somewhere; on the first the object's and its
  // run's buttons too.
  EXPECT_EQ(walk.tagCounts.at(kSwfTagDefineButton2), 6);

  ASSERT_TRUE(FlashPeerInstalled()) << "node or swf-parser is missing: run scripts/install-deps.sh";
  const FlashPeerSummary peer = FlashPeerSummaryOf(target);
  ASSERT_EQ(peer.status, 0) << peer.output;
  // These are action codes in decimal, in the order the button runs them: 150 pushes "/", 32 is
  // SetTarget2 and 131 GetURL.
  EXPECT_NE(peer.output.find("[150,32,131]"), std::string::npos) << "Push, SetTarget2, GetURL";
  // The same start, then two pushes for the variable's name and the frame's label, 29 for
  // SetVariable and 6 for Play.
  EXPECT_NE(peer.output.find("[150,32,150,150,29,6]"), std::string::npos) << "to a page frame";
  EXPECT_NE(peer.output.find("\"texts\":[{"), std::string::npos);
}
