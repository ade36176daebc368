// Documents written as XML, read back and written again give the same bytes: whatever the file
// holds comes back into the model. Fixed documents cover each part of the format; random ones
// mix shapes, texts and rows.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "formats/xml/xml_arch.h"
#include "formula/live/live_formula_context.h"
#include "model/cells/objects/change_tracker.h"
#include "model/base/color/color.h"
#include "model/cells/hyperlink.h"
#include "model/cells/objects/custom_prop.h"
#include "model/cells/objects/document_defaults.h"
#include "model/cells/property.h"
#include "model/cells/property_ids.h"
#include "model/connectors/smart_connector.h"
#include "model/document/containers/containers.h"
#include "model/document/containers/style.h"
#include "model/base/number_text.h"
#include "model/document/doc_props.h"
#include "model/document/document.h"
#include "model/document/document_file_state.h"
#include "model/document_storage/document_file_state.h"
#include "model/drawables/paint/paint.h"
#include "model/drawables/paint/paint_rows.h"
#include "model/drawables/shapes/shape.h"
#include "model/pictures/ole_item.h"
#include "model/pictures/ole_paint.h"
#include "model/pictures/picture/picture.h"
#include "model/pictures/resource/resource_kinds.h"
#include "model/pictures/resource_table.h"
#include "model/text/document_text_defaults.h"
#include "model/text/text_block.h"
#include "model/text/text_block_format.h"
#include "model/text/text_rows.h"
#include "tests/formats/xml_read_support.h"

namespace {

// Builds documents through the model's own calls, writes them as XML, reads the text into a second
// document and compares the two. Each builder fills a part of the format on the first page of a
// fresh document, and the last test runs them all from one list of fixtures. The id test instead
// edits the written text before reading it and compares cell values. WriteXmlText and the
// ReadXmlText used here make a new archive on every call, so only the text passes from one step to
// the next.
CKVShape* AddRewriteShape(CKVDocument& document, CKVMasterGroup& owner, KV_DPOINT pin, const std::u16string& name) {
  auto made = CKVShape::CreateShapeWithGeometry(&owner, document.NewObjectId(), pin, 40, 20);
  // Taken before the move below, which leaves made empty. The group owns the shape from then on,
  // and callers get a plain pointer to change it through.
  CKVShape* shape = made.get();
  shape->SetName(nullptr, name);
  owner.AppendPaint(std::move(made));
  return shape;
}

// The length passed along counts UTF-16 units, not characters or bytes.
void SetRewriteText(CKVShape& shape, const std::u16string& text) {
  shape.GetTextBlock()->SetText(text.data(), static_cast<int32_t>(text.size()), nullptr);
}

// The line where two texts first differ, with the one before it, for the failure message.
std::string FirstRewriteDifference(const std::string& a, const std::string& b) {
  // Ends at the first differing character, or at the shorter text's length when one text begins
  // the other.
  size_t at = 0;
  while (at < a.size() && at < b.size() && a[at] == b[at]) ++at;
  // Steps back over two line ends. For "one\ntwo\nsix" against "one\ntwo\nsit" the difference is
  // at 10, the first search finds 7, the second 3, and the excerpt shows the lines "two" and
  // "six". With fewer line ends before the difference it starts at 0.
  size_t from = a.rfind('\n', at > 0 ? at - 1 : 0);
  from = from == std::string::npos ? 0 : a.rfind('\n', from > 0 ? from - 1 : 0);
  from = from == std::string::npos ? 0 : from;
  // The start never lies past the difference, so it is within both texts and substr cannot throw,
  // even when the second text is the shorter.
  return "first:\n" + a.substr(from, 300) + "\nagain:\n" + b.substr(from, 300);
}

// The label names the fixture in failure messages; build receives the new document and its first
// page.
struct XmlRewriteFixture {
  const char* what;
  std::function<void(CKVDocument&, CKVPage&)> build;
};

void BuildRewriteText(CKVDocument& document, CKVPage& page) {
  CKVShape* shape = AddRewriteShape(document, page, {100, 100}, u"Label");
  SetRewriteText(*shape, u"First line\nSecond  line with  blanks \u00e9\u4e2d");
  CKVText& text = *shape->GetTextBlock();
  text.GetParagraphRow(0)->m_hAlign.SetValue(2);
  text.GetParagraphRow(0)->m_leftIndent.SetValue(12.5F);
  text.InsertParagraphRow(1, std::make_unique<CKVParagraphRow>(), nullptr);
  // Eleven is the ten characters of "First line" and its line end, so the first paragraph row
  // covers exactly the first paragraph.
  text.SetParagraphCount(text.GetParagraphRow(0), 11, nullptr);
  CKVCharacterRow* first = text.GetCharacterRow(0);
  first->SetSize(14);
  first->m_color.SetColor(KV_COLOR::FromRgb(0x0000FF));
  text.InsertCharacterRow(1, std::make_unique<CKVCharacterRow>(), nullptr);
  // The first character row covers only "First", which makes the formatting change in the middle
  // of a line.
  text.SetCharacterCount(first, 5, nullptr);
  text.GetCharacterRow(1)->SetStyle(3);
  CKVTabStop stop;
  stop.m_align.SetValue(2);
  stop.m_pos.SetValue(50.0F);
  text.InsertTabStop(0, stop, nullptr);
  // The same stop object is passed again with only its position changed, so both stops have
  // alignment 2.
  stop.m_pos.SetValue(90.0F);
  text.InsertTabStop(1, stop, nullptr);
  text.GetFormat().m_background.SetColor(KV_COLOR::FromRgb(0x00FFFF));
  text.GetFormat().m_topMargin.SetValue(3.5F);
  text.GetPropertyCell(kPropTextAngle, -1, -1, nullptr)->SetDouble(0.25);
  CKVShape* plain = AddRewriteShape(document, page, {200, 100}, u"Plain");
  // Blanks at both ends belong to the text and must come back, although the reader drops leading
  // blanks before other values.
  SetRewriteText(*plain, u"  leading and trailing  ");
}

// The page goes unused, since styles and defaults belong to the document; the parameter is there
// to fit the fixture's signature.
void BuildRewriteStyles(CKVDocument& document, CKVPage&) {
  auto style = std::make_unique<CKVStyle>(u"Heading", CKVStyle::kLine | CKVStyle::kFill | CKVStyle::kCharacter |
                                                          CKVStyle::kParagraph | CKVStyle::kTextBlock |
                                                          CKVStyle::kShadow | CKVStyle::kLineEnds);
  style->line.pattern.SetValue(3);
  style->line.weight.SetValue(7);
  style->line.color.SetColor(KV_COLOR::FromRgb(0x123456));
  style->lineBegin.SetValue(4);
  style->lineEnd.SetValue(5);
  style->lineEndsSize.SetValue(2);
  style->fill.pattern.SetValue(2);
  style->fill.color.SetColor(KV_COLOR::FromRgb(0x00FF00));
  style->fill.patternColor.SetColor(KV_COLOR::FromRgb(0xFF0000));
  style->shadow.pattern.SetValue(1);
  style->paragraph.m_leftIndent.SetValue(12.5F);
  style->character.m_size.SetValue(48);
  style->textBlock.m_topMargin.SetValue(3.0F);
  CKVTabStop& tab = style->textBlock.AddTabStop();
  tab.m_pos.SetValue(33.0F);
  // The style is handed over here, so every change to it, and the use of the tab reference, has to
  // come before this line.
  document.GetStyles().Append(std::move(style));
  // This style carries a single part, unlike the first, and its name holds characters that XML
  // must escape.
  document.GetStyles().Append(std::make_unique<CKVStyle>(u"Second <&>", CKVStyle::kFill));
  CKVDocumentDefaults& defaults = document.GetDefaults();
  defaults.SetLinePattern(nullptr, 2);
  defaults.SetLineWeight(nullptr, 5);
  defaults.SetLineColor(nullptr, KV_COLOR::FromRgb(0x804020));
  defaults.SetFillPattern(nullptr, 3);
  defaults.SetFillColor(nullptr, KV_COLOR::FromRgb(0x204080));
  defaults.SetShadowColor(nullptr, KV_COLOR::FromRgb(0x101010));
  defaults.SetBeginArrow(nullptr, 6);
  defaults.SetLineEndSize(nullptr, 3);
  // Text defaults are kept in an object apart from the line, fill and shadow defaults above.
  KVDocumentTextDefaults& text = document.GetTextDefaults();
  text.character.SetSize(16);
  text.paragraph.m_hAlign.SetValue(0);
  text.textBlock.m_verticalAlign.SetValue(2);
  document.SetActiveLayerId(2);
}

void BuildRewriteRows(CKVDocument& document, CKVPage& page) {
  CKVShape* shape = AddRewriteShape(document, page, {50, 60}, u"Pump");
  // The rows differ so that a mixed-up order or a flag on the wrong row changes the bytes: row 0
  // alone is verified, row 1 alone has a format, row 2 alone is invisible, and the types run 0, 1,
  // 2.
  for (int32_t i = 0; i < 3; ++i) {
    auto prop = std::make_unique<CKVCustomProp>();
    prop->label.SetText(u"Label " + std::u16string(1, static_cast<char16_t>(u'A' + i)));
    prop->prompt.SetText(u"Prompt \"quoted\"");
    prop->type.SetValue(static_cast<uint8_t>(i));
    prop->format.SetText(i == 1 ? u"0.00" : u"");
    // Holds both list separators, which must survive as plain text although the reader turns
    // commas into semicolons in formulas.
    prop->value.SetText(u"value, with; separators");
    prop->invisible.SetValue(i == 2);
    prop->verify.SetValue(i == 0);
    shape->AppendCustomProp(std::move(prop));
  }
  auto action = std::make_unique<CKVActionRow>();
  action->menu.SetText(u"&Open");
  shape->AppendAction(std::move(action));
  auto control = std::make_unique<CKVControlRow>();
  control->x.SetDouble(5.5);
  control->comment.SetText(u"drag me");
  shape->AppendControl(std::move(control));
  shape->SetDescription(nullptr, u"A pump with rows");
}

void BuildRewriteSettings(CKVDocument& document, CKVPage& page) {
  document.SetTitle(u"Plant <1>");
  document.SetSubject(u"Pipes");
  document.SetAuthor(u"K. \u00c5berg");
  document.SetCompany(u"Works & Co");
  // The line end inside the description has to come back as part of the value.
  document.SetDescription(u"Line one\nline two");
  CKVDocProps& props = document.GetDocProps();
  document.SetUnit(4, false);
  document.SetScaleTexts(u"1 in", u"10 ft", false);
  document.SetCustomPaper(u"30 in", u"20 in", false);
  document.SetUndoLimit(17);
  document.SetSnapSensitivity(9, false);
  document.SetShadowOffset(12.5, -3, false);
  CKVDocProps::PrintLayout& layout = props.GetPrintLayout();
  layout.sizeType = 1;
  layout.zoom = 75;
  layout.justification = 4;
  layout.placementMethod = 1;
  layout.usePlacing = 0;
  props.SetStoredPaperSize(2100, 2970);
  KVExportSettings& settings = document.GetFileState().exportSettings;
  settings.sizeType = 2;
  settings.imageMode = 4;
  settings.imageFormat = 1;
  settings.width = 640;
  settings.quality = 60;
  settings.navButtons = 0;
  settings.backgroundColor = KV_COLOR::FromRgb(0x336699);
  CKVHyperlinkBook& links = document.GetIndexDecoder().GetHyperlinkBook();
  // The index returned is what the shape refers to below, so the file must keep the links in their
  // order as well as their content.
  const int32_t fileLink = links.AddLink({kLinkFile, u"C:\\plans\\caf\u00e9.kvx", true, -1, 7});
  links.AddLink({kLinkAddress, u"https://example.org/?a=1&b=<2>", false, 0, 0});
  links.AddLink({kLinkPage, u"", false, page.GetId(), -1});
  CKVShape* shape = AddRewriteShape(document, page, {70, 70}, u"Linked");
  shape->SetHyperlink(fileLink, nullptr);
  // The shape's fill names entry 20 and not a colour of its own, so both the changed table entry
  // and the index have to be in the file.
  document.GetIndexDecoder().GetColorTable()[20].color = KV_COLOR::FromRgb(0x445566);
  shape->GetPropertyCell(kPropFillColor, -1, -1, nullptr)->SetColor(KV_COLOR::FromIndex(20));
}

void BuildRewritePictures(CKVDocument& document, CKVPage& page) {
  // Three by two pixels of four bytes make 24 bytes in rows of 12, the last argument of SetPixels.
  // The largest value is 23 * 11 = 253, which fits a byte, so all the bytes differ and a shifted
  // or swapped one shows.
  std::vector<uint8_t> pixels(3 * 2 * 4);
  for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<uint8_t>(i * 11);
  auto raster = std::make_unique<CKVResDataRaster>();
  ASSERT_TRUE(raster->SetPixels(pixels.data(), static_cast<int64_t>(pixels.size()), 3, 2, 12));
  raster->m_name = u"caf\u00e9.png";
  raster->m_creationTime = 1234;
  raster->m_sourceLength = 5678;
  const int32_t handle = document.GetResources().Add(std::move(raster));
  // Both pictures are bound to one handle, so the sharing of a single resource has to survive the
  // file too.
  for (KV_DPOINT at : {KV_DPOINT{20, 20}, KV_DPOINT{80, 20}}) {
    auto picture = std::make_unique<CKVRasterPicture>(&page, &document.GetResources());
    picture->SetId(document.NewObjectId());
    // A failed ASSERT leaves only this builder; the test that called it has to look for the
    // failure itself.
    ASSERT_TRUE(picture->BindByHandleAndPlace(handle, at));
    page.AppendPaint(std::move(picture));
  }
  std::unique_ptr<CKVOlePaint> ole = CKVOlePaint::CreateOlePaint(&page, document.NewObjectId());
  ASSERT_NE(ole, nullptr);
  // The zero and the 255 show that the stored bytes are carried as binary data, neither cut at a
  // zero nor treated as text.
  ole->GetItem()->SetStoredBytes({'o', 'l', 'e', '!', 0, 255});
  page.AppendPaint(std::move(ole));
}

void BuildRewriteConnectors(CKVDocument& document, CKVPage& page) {
  CKVShape* a = AddRewriteShape(document, page, {50, 50}, u"From");
  CKVShape* b = AddRewriteShape(document, page, {300, 200}, u"To");
  // Made as the editor makes it: in a change scope, so its cells hold what their formulas give.
  CKVChangeScope scope;
  BeginChangeScope(scope, &document);
  CKVSmartConnector* connector = CreateSmartConnectorBetween(&page, document.NewObjectId(), a, b);
  // A null connector is passed over here and not asserted, so that the commit below is still
  // reached.
  if (connector != nullptr) RecomputeRoute(*connector);
  CommitChangeScope(scope);
  // Asserted only after the commit, because a failed ASSERT returns at once and would leave the
  // change scope open.
  ASSERT_NE(connector, nullptr);
}

// A page of shapes with random cells, texts, rows and groups.
void BuildRandomRewriteDocument(CKVDocument& document, CKVPage& page, uint32_t seed) {
  std::mt19937 random(seed);
  // Gives 0 to count - 1, so count must be above zero. The standard fixes the numbers mt19937
  // gives for a seed, and a plain remainder keeps the picks as repeatable, while the library's
  // distributions may differ between implementations.
  auto pick = [&random](int32_t count) { return static_cast<int32_t>(random() % static_cast<uint32_t>(count)); };
  const std::u16string words[] = {u"pump", u"caf\u00e9", u"<tag>", u"a & b", u"line\nbreak", u"\"q\"", u"tab\there"};
  int32_t shapes = 3 + pick(6);
  for (int32_t i = 0; i < shapes; ++i) {
    // The x position moves in eighths, which a double holds exactly. The digit at the end of the
    // name keeps the names of a page apart; there are 3 to 8 shapes, so i stays at 7 or below and
    // one digit is enough.
    CKVShape* shape = AddRewriteShape(document, page, {double(pick(500)) + 0.125 * pick(8), double(pick(300))},
                                      words[pick(7)] + u" " + std::u16string(1, static_cast<char16_t>(u'0' + i)));
    // Sevenths have no finite decimal or binary form, so the number's text must read back to a
    // value that is written the same way again.
    shape->GetWidthCell().SetDouble(1.0 + pick(1000) / 7.0);
    if (pick(2) == 0) SetRewriteText(*shape, words[pick(7)] + words[pick(7)]);
    if (pick(2) == 0) {
      auto prop = std::make_unique<CKVCustomProp>();
      prop->value.SetText(words[pick(7)]);
      shape->AppendCustomProp(std::move(prop));
    }
    if (pick(3) == 0) {
      auto variable = std::make_unique<CKVVariableRow>();
      variable->x.SetDouble(pick(100) / 3.0);
      shape->AppendVariable(std::move(variable));
    }
    shape->GetPropertyCell(kPropFillPattern, -1, -1, nullptr)->SetLong(pick(4));
  }
}

void ReplaceAll(std::string& text, const std::string& from, const std::string& to) {
  // The search goes on behind the inserted text, so a replacement that contains the searched text
  // is not replaced again. The searched text must not be empty, since an empty one is found
  // everywhere and the loop would not end.
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
}

// The cells a formula of the test reads, of the page's shape of that name.
std::vector<double> RewriteCellsOf(CKVDocument& document, int32_t pageIndex, const std::u16string& name) {
  CKVPage* page = document.GetPageAt(pageIndex);
  for (int32_t i = 0; page != nullptr && i < page->GetPaintCount(); ++i) {
    CKVPaint* paint = page->GetPaintAt(i);
    if (paint->GetNameCell().GetText() != name) continue;
    return {paint->GetWidthCell().GetDouble(), paint->GetHeightCell().GetDouble(),
            paint->GetPropertyCell(kPropGPinX, -1, -1, nullptr)->GetDouble()};
  }
  // A missing page or name gives an empty list, which fails the caller's comparison instead of
  // reading through a null pointer.
  return {};
}

}  // namespace

// Ids count on each page of a file: an object that shares its id with one of another page takes
// a fresh id, and the formulas of its page that name the shared id still read it.
TEST(XmlRewrite, ARenumberedObjectStaysTheOneTheFormulasOfItsPageRead) {
  InstallFormulaEngine();
  CKVDocument source;
  source.InitNewDocument();
  CKVPage* second = source.InsertPage(nullptr, -1, false);
  ASSERT_NE(second, nullptr);
  CKVShape* first = AddRewriteShape(source, *source.GetPageAt(0), {700, 500}, u"Other");
  // These cells differ from those of the shape on the second page in all three values, so a
  // formula that reads the wrong shape shows: it would give 1400, 1000, 700 instead of 2000, 1500,
  // 1400.
  first->GetWidthCell().SetDouble(1400);
  first->GetHeightCell().SetDouble(1000);
  CKVShape* named = AddRewriteShape(source, *second, {1400, 750}, u"Named");
  named->GetWidthCell().SetDouble(2000);
  named->GetHeightCell().SetDouble(1500);
  CKVShape* reader = AddRewriteShape(source, *second, {3000, 3000}, u"Reader");
  const std::u16string id = FormatDecimalText(named->GetId());
  ASSERT_TRUE(reader->SetFormulaById(u"ShapeID" + id + u".Width", kPropWidth));
  ASSERT_TRUE(reader->SetFormulaById(u"ShapeID" + id + u".Height", kPropHeight));
  ASSERT_TRUE(reader->SetFormulaById(u"ShapeID" + id + u".GPinX", kPropGPinX));
  std::string text = WriteXmlText(source);
  // The second page's shape takes the id of the first page's, as a file may give it.
  const std::string namedId = std::to_string(named->GetId());
  const std::string sharedId = std::to_string(first->GetId());
  // The closing quote here and the dot in the next call end the number, so that id 1 does not also
  // match the start of 12. Both replacements are needed: the shape and the formulas that name it
  // must carry the same shared id.
  ReplaceAll(text, "<Shape ID='" + namedId + "'", "<Shape ID='" + sharedId + "'");
  ReplaceAll(text, "ShapeID" + namedId + ".", "ShapeID" + sharedId + ".");

  CKVDocument read;
  ASSERT_TRUE(ReadXmlText(read, text).read);
  const std::vector<double> expected = {2000, 1500, 1400};
  EXPECT_EQ(RewriteCellsOf(read, 1, u"Named"), expected);
  EXPECT_EQ(RewriteCellsOf(read, 1, u"Reader"), expected);
  CKVDocument again;
  // The second round writes the file after the renumbering, so the formulas must have been stored
  // with an id that finds the shape again.
  ASSERT_TRUE(ReadXmlText(again, WriteXmlText(read)).read);
  EXPECT_EQ(RewriteCellsOf(again, 1, u"Reader"), expected);
  // The first page's shape keeps its own values: renumbering on the second page must not reach it.
  EXPECT_EQ(RewriteCellsOf(again, 0, u"Other"), (std::vector<double>{1400, 1000, 700}));
}

TEST(XmlRewrite, WrittenDocumentsReadBackAndWriteTheSameBytesAgain) {
  InstallFormulaEngine();
  std::vector<XmlRewriteFixture> fixtures = {
      {"text with rows, tabs and a background", BuildRewriteText},
      {"styles and document defaults", BuildRewriteStyles},
      {"custom properties and other rows", BuildRewriteRows},
      {"properties, settings and tables", BuildRewriteSettings},
      {"shared pictures and an embedded object", BuildRewritePictures},
      {"a connector routed between two shapes", BuildRewriteConnectors},
  };
  for (uint32_t seed = 1; seed <= 8; ++seed) {
    // The seed is captured by value, because the function runs in the later loop, when this loop's
    // variable is gone.
    fixtures.push_back({"random", [seed](CKVDocument& document, CKVPage& page) {
                          BuildRandomRewriteDocument(document, page, seed);
                        }});
  }
  for (const XmlRewriteFixture& fixture : fixtures) {
    SCOPED_TRACE(fixture.what);
    CKVDocument source;
    source.InitNewDocument();
    // A file without a title takes its path as title; these keep their own.
    source.SetTitle(u"Fixture");
    // Runs after the title is set, so a builder may replace the title with its own.
    fixture.build(source, *source.GetPageAt(0));
    // Without this check a builder that stopped at a failed ASSERT would be followed by a
    // comparison of a half-built document.
    if (testing::Test::HasFatalFailure()) return;
    const std::string first = WriteXmlText(source);
    // Left without InitNewDocument, unlike the source, so that its content comes from the file.
    CKVDocument read;
    XmlReadOutcome outcome = ReadXmlText(read, first);
    ASSERT_TRUE(outcome.read) << outcome.error;
    // A warning would mean that the writer puts out something the reader does not take, even if
    // the bytes happened to agree.
    EXPECT_EQ(outcome.WarningTexts(), "");
    const std::string again = WriteXmlText(read);
    // Compared as a truth value so that a failure prints the short excerpt and not both whole
    // files; the excerpt is worked out only when the comparison fails.
    EXPECT_TRUE(first == again) << FirstRewriteDifference(first, again);
  }
}
