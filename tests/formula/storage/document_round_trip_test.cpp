// Documents built by random sequences of edits (pages, groups, shapes with geometry and text,
// glued connectors, styles, pictures) save the same bytes after they are read back.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "formula/live/live_formula_context.h"
#include "model/connectors/connector.h"
#include "model/cells/objects/change_tracker.h"
#include "model/document/containers/containers.h"
#include "model/document/doc_props.h"
#include "model/document/document.h"
#include "model/drawables/shapes/shape.h"
#include "model/placed/end_points.h"
#include "model/cells/formulas/formula_interface.h"
#include "model/drawables/rows/geometry_section.h"
#include "model/drawables/rows/line_rows.h"
#include "model/pictures/picture/picture.h"
#include "model/pictures/resource/uuid_generator.h"
#include "model/drawables/rows/start_row.h"
#include "model/document/containers/style.h"
#include "model/text/text_block.h"
#include "storage/preview_block.h"
#include "tests/support/document_bytes.h"

namespace {

// Builds documents from seeded random edits, saves them to bytes, loads them back and compares the
// two sides by bytes, by object counts and by what the change tracker holds. The builder fills a
// document through the model's own calls and finishes with the same pass a load makes, so both
// sides start from settled formulas. To compare the two ways a loaded formula can register its
// dependencies, a wrapping engine is put into the global formula context for one load. A last test
// moves a shape in a loaded document to see that glue still works there. The formula engine and
// the picture id generator are global state, which the tests have to put back.
class RandomDocumentBuilder {
 public:
  RandomDocumentBuilder(CKVDocument& document, uint32_t seed) : m_document(document), m_random(seed) {}

  void Build(int32_t edits) {
    m_document.InitNewDocument();
    m_document.GetDocProps().SetPreviewKind(kPreviewKindNone);
    for (int32_t i = 0; i < edits; ++i) Edit();
    // Compiling every formula again, as a load does, settles the marks of the cells formulas
    // read: a connector's local pin formulas, written with its ends, leave its width unmarked.
    m_document.AfterLoad();
  }

 private:
  // The distribution includes both ends, hence count - 1; count has to be at least 1.
  int32_t Pick(int32_t count) { return std::uniform_int_distribution<int32_t>(0, count - 1)(m_random); }
  // Gives 0 to 500 in steps of a quarter, such as 7 / 4 = 1.75, which a double holds exactly.
  double Coordinate() { return std::uniform_int_distribution<int32_t>(0, 2000)(m_random) / 4.0; }
  CKVPage* AnyPage() { return m_document.GetPageAt(Pick(m_document.GetPageCount())); }

  void Edit() {
    // Cases 1 and 7 both add a shape, so shapes come up twice as often as any other edit and later
    // text and glue have something to work on.
    switch (Pick(8)) {
      case 0: m_document.InsertPage(nullptr, -1, false)->SetName(u"Page " + Number()); break;
      case 1: AddShape(*AnyPage()); break;
      case 2: AddGroup(*AnyPage()); break;
      case 3: AddConnector(*AnyPage()); break;
      case 4: m_document.AddStyle(std::make_unique<CKVStyle>(u"Style " + Number()), false); break;
      case 5: AddPicture(*AnyPage()); break;
      case 6: AddText(); break;
      default: AddShape(*AnyPage()); break;
    }
  }

  std::u16string Number() {
    const std::string digits = std::to_string(Pick(100000));
    // Widening character by character is enough because the text holds nothing but decimal digits.
    return std::u16string(digits.begin(), digits.end());
  }

  // Hands the object to the container and returns a pointer that the container keeps alive. The id
  // and placement are set before it is appended, and Initialize runs after that.
  template <class T>
  T* Place(CKVMasterGroup& container, std::unique_ptr<T> owned) {
    T* raw = owned.get();
    raw->SetId(m_document.NewObjectId());
    CKVPlaceObject::Placement placement;
    placement.pinX = Coordinate();
    placement.pinY = Coordinate();
    // Sizes run from 10 to 135, so no object is without extent.
    placement.width = 10 + Coordinate() / 4;
    placement.height = 10 + Coordinate() / 4;
    placement.locPinX = placement.width / 2;
    placement.locPinY = placement.height / 2;
    placement.angle = Pick(4) == 0 ? 0.5 : 0.0;
    raw->SetPlacementDirect(placement);
    container.AppendPaint(std::move(owned));
    raw->Initialize();
    return raw;
  }

  CKVShape* AddShape(CKVMasterGroup& container) {
    CKVShape* shape = Place(container, std::make_unique<CKVShape>(&container));
    // One or two sections, each with a start row and one to four lines, which makes two to five
    // rows.
    const int32_t sections = 1 + Pick(2);
    for (int32_t s = 0; s < sections; ++s) {
      CKVGeometry& geometry = *shape->AddGeometry();
      geometry.AppendRow(std::make_unique<CKVStartSegment>(kRowStart, nullptr, KV_DPOINT{0, 0}));
      const int32_t rows = 1 + Pick(4);
      for (int32_t r = 0; r < rows; ++r) {
        geometry.AppendRow(std::make_unique<CKVLineSegment>(kRowLineTo, nullptr, KV_DPOINT{Coordinate(), Coordinate()}));
      }
    }
    // Members of groups are recorded too, so AddText can label them. The pointers stay good
    // because the builder never removes a shape.
    m_shapes.push_back(shape);
    return shape;
  }

  void AddGroup(CKVPage& page) {
    auto group = CKVGroup::CreateGroup(&page, m_document.NewObjectId(), {Coordinate(), Coordinate()}, 200, 100);
    CKVGroup* placed = group.get();
    // The group joins the page before its members are added, so they are placed and initialized
    // inside a group that already has its page.
    page.AppendPaint(std::move(group));
    const int32_t members = 1 + Pick(3);
    for (int32_t i = 0; i < members; ++i) AddShape(*placed);
  }

  void AddText() {
    // Without a shape this edit does nothing, so a document can hold fewer changes than the number
    // of edits asked for.
    if (m_shapes.empty()) return;
    CKVShape* shape = m_shapes[static_cast<size_t>(Pick(static_cast<int32_t>(m_shapes.size())))];
    // A shape can be picked again, and the new label is then set over the earlier one.
    const std::u16string text = u"Label " + Number();
    shape->GetTextBlock()->SetTextDirect(text.data(), static_cast<int32_t>(text.size()));
  }

  // A connector glued to two shapes of the page; a page with fewer shapes gets a free one.
  void AddConnector(CKVPage& page) {
    std::vector<CKVPaint*> targets;
    for (const auto& paint : page.Children()) {
      // Looks at the page's direct children alone; shapes inside groups are not glued to.
      if (paint->GetKindCode() == kKindShape) targets.push_back(paint.get());
    }
    CKVConnector* connector = Place(page, std::make_unique<CKVConnector>(&page));
    // C++ leaves the order of these four draws open, so one seed can give another document under
    // another toolchain. The tests compare documents built and read in the same run, so that does
    // not matter to them.
    connector->InitEndPoints(Coordinate(), Coordinate(), Coordinate(), Coordinate());
    if (targets.size() < 2) return;
    CKVPaint* begin = targets[static_cast<size_t>(Pick(static_cast<int32_t>(targets.size())))];
    // Drawn independently of the first, so both ends can be glued to the same shape.
    CKVPaint* end = targets[static_cast<size_t>(Pick(static_cast<int32_t>(targets.size())))];
    m_document.BeginUserAction(true);
    connector->GlueEndsToShapes(begin, end);
    m_document.EndUserAction(false);
  }

  void AddPicture(CKVPage& page) {
    auto picture = std::make_unique<CKVRasterPicture>(&page);
    const uint8_t value = static_cast<uint8_t>(Pick(256));
    // Two pixels of four bytes each, 2 by 1, which makes the 8 bytes. The random byte varies the
    // content, and equal values give equal pictures.
    const uint8_t pixels[8] = {value, 2, 3, 255, 4, value, 6, 255};
    // On failure the picture is freed here, before it has taken an object id.
    if (!picture->PlaceFromPixels(pixels, 8, {Coordinate(), Coordinate()}, {40, 20}, 2, 1, 8, 0.0)) return;
    picture->SetId(m_document.NewObjectId());
    page.AppendPaint(std::move(picture));
  }

  // Held by reference, so the document has to outlive the builder.
  CKVDocument& m_document;
  std::mt19937 m_random;
  std::vector<CKVShape*> m_shapes;
};

class DocumentRoundTripTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InstallFormulaEngine();
    // Pictures get resource ids from the generator's files, kept out of the working folder.
    ResetUuidContext();
    UuidContext().folder = std::filesystem::temp_directory_path().string();
  }
  // Drops the folder set above, so that it does not reach tests that run later.
  void TearDown() override { ResetUuidContext(); }

  RecordingFileHost host;
};

int32_t CountPageConnectors(CKVDocument& document) {
  int32_t count = 0;
  for (int32_t i = 0; i < document.GetPageCount(); ++i) {
    // The comparison adds 1 for a connector and 0 for anything else. Groups are not entered.
    for (const auto& paint : document.GetPageAt(i)->Children()) count += paint->GetKindCode() == kKindConnector;
  }
  return count;
}

// The installed engine, except that a bound formula never registers from its tokens: a load
// then compiles every formula from its text.
class TextOnlyEngine final : public KVFormulaEngine {
 public:
  explicit TextOnlyEngine(KVFormulaEngine& engine) : m_engine(engine) {}
  void EvaluateToken(const KVFormula& formula, int32_t root, KVFormulaValue& result) override {
    m_engine.EvaluateToken(formula, root, result);
  }
  std::u16string TokenText(const KVFormula& formula, int32_t index) override {
    return m_engine.TokenText(formula, index);
  }
  bool Compile(const std::u16string* text, CKVProperty* cell, CKVSIOwner* owner, int32_t propertyId,
               bool registerDependencies) override {
    return m_engine.Compile(text, cell, owner, propertyId, registerDependencies);
  }
  int32_t GetCompileError() const override { return m_engine.GetCompileError(); }
  void SetCompileError(int32_t code) override { m_engine.SetCompileError(code); }
  void ResetCompileState() override { m_engine.ResetCompileState(); }
  void AddCopiedObject(int32_t oldId, int32_t newId) override { m_engine.AddCopiedObject(oldId, newId); }
  int32_t MapCopiedObject(int32_t id) const override { return m_engine.MapCopiedObject(id); }

 private:
  // The wrapper keeps no state of its own: compile errors and the map of copied objects stay in
  // this engine, which has to outlive it.
  KVFormulaEngine& m_engine;
};

// Lists a group before its members, in page order. Two documents with the same structure thus give
// each owner the same index, which lets the descriptions be compared as text.
void CollectOwnersDeep(CKVMasterGroup& container, std::vector<CKVSIOwner*>& owners) {
  for (int32_t i = 0; i < container.GetPaintCount(); ++i) {
    CKVPaint* paint = container.GetPaintAt(i);
    owners.push_back(paint);
    if (CKVGroup* group = paint->AsGroup()) CollectOwnersDeep(*group, owners);
  }
}

// What the change tracker holds, by the places of the owners in the document: for each cell that
// formulas read, the owner of its entry and the owners of the cells that read it, sorted.
std::string DescribeDependencies(CKVDocument& document) {
  std::vector<CKVSIOwner*> owners{&document};
  for (int32_t i = 0; i < document.GetPageCount(); ++i) {
    owners.push_back(document.GetPageAt(i));
    CollectOwnersDeep(*document.GetPageAt(i), owners);
  }
  auto place = [&owners](const CKVSIOwner* owner) {
    for (size_t i = 0; i < owners.size(); ++i) {
      // Names an owner by its index instead of its address, since addresses differ between two
      // documents. An owner outside the list shows as a question mark.
      if (owners[i] == owner) return std::to_string(i);
    }
    return std::string("?");
  };
  const CKVChangeTracker& tracker = *document.GetChangeTracker();
  // The total comes first, so an entry in a cell that the loops below do not visit still shows as
  // a different count.
  std::string text = std::to_string(tracker.GetEntryCount()) + " entries;";
  for (size_t i = 0; i < owners.size(); ++i) {
    for (KVPropertyId id = 1; id <= kPropLastNamed; ++id) {
      const bool indexed = PropertyIdHasRowIndex(id) || PropertyIdHasSectionIndex(id);
      // Indexed cells are looked up in rows 0 to 2 of section 0; others have a single cell, asked
      // for with row 0.
      for (int32_t row = 0; row < (indexed ? 3 : 1); ++row) {
        const CKVProperty* cell = owners[i]->GetPropertyCellById(id, row, 0);
        const KVDependencyEntry* entry = cell != nullptr ? tracker.FindEntry(cell) : nullptr;
        if (entry == nullptr) continue;
        // An entry reads like "2.5.0 in 2 read by 3;" for property 5, row 0 of owner 2, read by a
        // cell of owner 3.
        text += " " + std::to_string(i) + "." + std::to_string(id) + "." + std::to_string(row) +
                " in " + place(entry->owner) + " read by";
        // Dependants are kept in the address order of their cells, which two documents built
        // apart do not share; recalculation orders them itself, so the readers are a set.
        std::vector<std::string> readers;
        for (const KVCellAndOwner& reader : const_cast<KVDependantList&>(entry->dependants).Items()) {
          if (reader.cell != nullptr) readers.push_back(place(reader.owner));
        }
        // The indexes are sorted as text, so 10 comes before 2. That is harmless because both
        // documents are sorted the same way.
        std::sort(readers.begin(), readers.end());
        for (const std::string& reader : readers) text += " " + reader;
        text += ";";
      }
    }
  }
  return text;
}

}  // namespace

// A read formula registers what it reads from its bound tokens; what the change tracker then
// holds is what compiling every formula from its text gives.
TEST_F(DocumentRoundTripTest, ReadFormulasRegisterWhatTheirTextWouldRegister) {
  KVFormulaEngine* installed = FormulaEngine();
  ASSERT_NE(installed, nullptr);
  TextOnlyEngine textOnly(*installed);
  for (uint32_t seed = 1; seed <= 6; ++seed) {
    SCOPED_TRACE(seed);
    CKVDocument document;
    RandomDocumentBuilder(document, seed).Build(40);
    const std::vector<uint8_t> bytes = SaveDocumentToBytes(document);
    CKVDocument fromTokens;
    ASSERT_TRUE(LoadDocumentFromBytes(bytes, fromTokens));
    CKVDocument fromText;
    // The global engine is exchanged for this one load. It has to be put back before the result is
    // asserted, because a failing ASSERT leaves the test at once and the context would go on
    // pointing at the local textOnly.
    FormulaContext().engine = &textOnly;
    const bool read = LoadDocumentFromBytes(bytes, fromText);
    FormulaContext().engine = installed;
    ASSERT_TRUE(read);
    EXPECT_EQ(DescribeDependencies(fromTokens), DescribeDependencies(fromText));
  }
}

TEST_F(DocumentRoundTripTest, RandomDocumentsSaveTheSameBytesAfterTheyAreReadBack) {
  for (uint32_t seed = 1; seed <= 12; ++seed) {
    SCOPED_TRACE(seed);
    CKVDocument document;
    RandomDocumentBuilder(document, seed).Build(40);
    const std::vector<uint8_t> first = SaveDocumentToBytes(document);
    CKVDocument loaded;
    ASSERT_TRUE(LoadDocumentFromBytes(first, loaded));
    // Page, member, connector and resource counts are compared before the bytes, so a lost object
    // is named as such and not just as a differing byte.
    ASSERT_EQ(loaded.GetPageCount(), document.GetPageCount());
    for (int32_t i = 0; i < document.GetPageCount(); ++i) {
      EXPECT_EQ(loaded.GetPageAt(i)->GetPaintCount(), document.GetPageAt(i)->GetPaintCount());
    }
    EXPECT_EQ(CountPageConnectors(loaded), CountPageConnectors(document));
    EXPECT_EQ(loaded.GetResources().CountUsed(), document.GetResources().CountUsed());
    // An empty description means that the two byte sequences are equal.
    EXPECT_EQ(DescribeByteDifference(SaveDocumentToBytes(loaded), first), "");
  }
  // Checked after the last seed: no save or load in the whole run may have raised a message.
  EXPECT_TRUE(host.messages.empty());
}

// A connector read back follows the shape it is glued to: its glue formulas name the shapes of
// the document that was read.
TEST_F(DocumentRoundTripTest, AReadConnectorFollowsItsShapes) {
  CKVDocument document;
  document.InitNewDocument();
  document.GetDocProps().SetPreviewKind(kPreviewKindNone);
  CKVPage* page = document.GetPageAt(0);
  // Makes a 40 by 40 shape pinned at its centre, so the one at x = 100 covers x from 80 to 120 and
  // the one at x = 400 covers 380 to 420.
  auto makeShape = [&](double x) {
    auto shape = std::make_unique<CKVShape>(page);
    shape->SetId(document.NewObjectId());
    CKVPlaceObject::Placement placement;
    placement.pinX = x;
    placement.pinY = 100;
    placement.width = 40;
    placement.height = 40;
    placement.locPinX = 20;
    placement.locPinY = 20;
    shape->SetPlacementDirect(placement);
    CKVShape* raw = shape.get();
    page->AppendPaint(std::move(shape));
    raw->Initialize();
    return raw;
  };
  CKVShape* left = makeShape(100);
  CKVShape* right = makeShape(400);
  auto owned = std::make_unique<CKVConnector>(page);
  owned->SetId(document.NewObjectId());
  CKVConnector* connector = owned.get();
  page->AppendPaint(std::move(owned));
  connector->Initialize();
  connector->InitEndPoints(0, 0, 10, 10);
  document.BeginUserAction(true);
  connector->GlueEndsToShapes(left, right);
  document.EndUserAction(false);

  CKVDocument loaded;
  ASSERT_TRUE(LoadDocumentFromBytes(SaveDocumentToBytes(document), loaded));
  CKVPage* readPage = loaded.GetPageAt(0);
  // Members come back in the order they were added: left shape, right shape, connector. The fixed
  // indexes below rely on it.
  ASSERT_EQ(readPage->GetPaintCount(), 3);
  CKVPaint* readRight = readPage->GetPaintAt(1);
  CKVPaint* readConnector = readPage->GetPaintAt(2);
  ASSERT_NE(readConnector->GetEndPoints(), nullptr);
  // Taken before the move, to compare with the end's position afterwards.
  const double endX = readConnector->GetEndPoints()->endX.GetDouble();
  loaded.BeginUserAction(true);
  readRight->MoveBy({0, 300}, &loaded.GetHistory());
  loaded.EndUserAction(false);
  // The connector in the first document was not moved, so its end still has the old y. A read
  // connector whose glue was lost would keep that value as well.
  EXPECT_NE(readConnector->GetEndPoints()->endY.GetDouble(), connector->GetEndPoints()->endY.GetDouble());
  // The shape moved in y alone, so the end has to stay near its old x. The tolerance of 30 leaves
  // room for the end to meet the 40 wide shape at another point.
  EXPECT_NEAR(readConnector->GetEndPoints()->endX.GetDouble(), endX, 30.0);
}
