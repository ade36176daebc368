/*
 * Checks the chained hash table of the script engine and the tables that work like it: pending
 * label uses, symbols and functions. Entries are handed over as unique_ptr, so a table owns what
 * it accepts, and ForEach walks the chains in order. Several tests therefore use a single bucket,
 * which makes the order of entries predictable. The plain table refuses a second entry with the
 * same key, while the table of pending labels keeps all uses of one label side by side. The later
 * tests cover what compiling needs from these tables: resolving or reporting labels, moving
 * offsets and code positions, and purging what belongs to one script.
 */
#include <gtest/gtest.h>

#include "script/compiler/compile_context.h"
#include "script/function_table.h"
#include "script/hash_table.h"
#include "script/instruction.h"
#include "script/script_error.h"
#include "script/compiler/symbol_table.h"
#include "tests/script/script_test_support.h"

namespace {

TEST(HashTable, HashesFollowTheRotationAndTheShiftPair) {
  // For "AB" the bucket hash turns 65 left by one bit to 130, and XOR with 66 gives 192; the key
  // hash shifts 65 left by three to 520, and XOR with 66 gives 586. The alphabet row fills the key
  // hash with ones before the last letter, so XOR with 90 leaves 4294967205.
  struct Row {
    std::string key;
    uint16_t bucketHash;
    uint32_t keyHash;
  };
  // The bucket hash rotates within 16 bits; the key hash shifts, losing the bits pushed out left.
  // Bytes above 0x7F count sign-extended.
  const Row rows[] = {{"", 0, 0},
                      {"A", 65, 65},
                      {"AB", 192, 586},
                      {"HELLO", 1871, 269119},
                      {"ABCDEFGHIJKLMNOPQRSTUVWXYZ", 51144, 4294967205u},
                      {"\xff\x80x", 134, 896}};
  // The last row depends on sign extension: 0xFF counts as 0xFFFF in 16 bits and stays so when
  // rotated, XOR with 0xFF80 leaves 0x7F, and doubling that to 0xFE and XOR with 'x' (0x78) gives
  // 134. With unsigned bytes the result would differ.
  for (const Row& row : rows) {
    EXPECT_EQ(CHashTable::BucketHash(row.key), row.bucketHash) << row.key;
    EXPECT_EQ(CHashTable::KeyHash(row.key), row.keyHash) << row.key;
  }
  CHashTable table(7);
  // 1871 % 7 is 2: the index is the bucket hash modulo the bucket count.
  EXPECT_EQ(table.BucketIndex("HELLO"), 1871u % 7);
}

TEST(HashTable, KeysAreUniqueExactAndRemovedOneByOne) {
  CHashTable table(1);  // one chain: every entry shares it
  EXPECT_TRUE(table.AddKey("ONE"));
  EXPECT_TRUE(table.AddKey("TWO"));
  EXPECT_TRUE(table.AddKey("THREE"));
  EXPECT_TRUE(table.AddKey("two"));  // keys are compared exactly
  EXPECT_FALSE(table.AddKey("TWO"));
  // AddItem applies the same rule to duplicates as AddKey, though it is given a finished item.
  EXPECT_FALSE(table.AddItem(std::make_unique<CHashItem>("ONE")));
  ASSERT_NE(table.Find("TWO"), nullptr);
  // The item carries the key hash of its own key.
  EXPECT_EQ(table.Find("TWO")->GetKeyHash(), CHashTable::KeyHash("TWO"));

  EXPECT_TRUE(table.RemoveKey("ONE"));  // the chain's head goes alone
  EXPECT_EQ(table.Find("ONE"), nullptr);
  EXPECT_NE(table.Find("TWO"), nullptr);
  EXPECT_NE(table.Find("THREE"), nullptr);
  EXPECT_FALSE(table.RemoveKey("ONE"));
  std::vector<std::string> order;
  table.ForEach([&](CHashItem& item) { order.push_back(item.GetKey()); });
  // The remaining entries keep the order in which they were added; removing the head must relink
  // the chain without disturbing it.
  EXPECT_EQ(order, (std::vector<std::string>{"TWO", "THREE", "two"}));
}

TEST(HashTable, ZeroBucketsHoldNothing) {
  // 0x10000 has no bits set in its low half, so the count becomes 0. Each operation must then
  // return before taking a hash modulo the count, which would divide by zero.
  CHashTable table(0x10000);  // only the low 16 bits of the count are used
  EXPECT_EQ(table.GetBucketCount(), 0);
  EXPECT_FALSE(table.AddKey("A"));
  EXPECT_FALSE(table.AddItem(std::make_unique<CHashItem>("A")));
  EXPECT_EQ(table.Find("A"), nullptr);
  EXPECT_FALSE(table.RemoveKey("A"));
}

TEST(HashTable, LongKeysAreCut) {
  // The 100 characters only test the cut as long as kMaxKeyLength is below 100.
  CHashItem item(std::string(100, 'K'));
  EXPECT_EQ(item.GetKey().size(), CHashItem::kMaxKeyLength);
}

// Adds nothing to ScriptTest; it groups the label tests that need the script engine set up.
class UndefRefs : public ScriptTest {};

TEST_F(UndefRefs, UsesOfOneLabelStayTogetherAndResolveTogether) {
  CBUndefRefTable table(1);
  // The table's entries hold pointers to these operands and resolving writes through them, so the
  // operands must stay in place while entries refer to them.
  CBOperand operands[5];
  const char* names[] = {"A", "L", "B", "L", "L"};
  for (int i = 0; i < 5; ++i) {
    operands[i].SetPendingLabel(names[i]);
    // Unlike the plain table, this one accepts a key again. The last argument is the source line
    // that an error message would name.
    table.AddItem(std::make_unique<CBUndefRef>(names[i], &operands[i], i + 1));
  }
  std::vector<std::string> order;
  table.ForEach([&](CHashItem& item) { order.push_back(item.GetKey()); });
  // The uses were added as A, L, B, L, L; a later L goes in behind the earlier ones and not at the
  // chain's end, so B moves to the back.
  EXPECT_EQ(order, (std::vector<std::string>{"A", "L", "L", "L", "B"}));

  CBInstruction target(kOpLabel, 0);
  EXPECT_TRUE(table.ResolveReferences("L", &target));
  // These are the positions of "L" in names; all three must point to the one target.
  for (int i : {1, 3, 4}) {
    EXPECT_EQ(operands[i].kind, CBOperand::kLabel);
    EXPECT_EQ(operands[i].LabelTarget(), &target);  // its index is set when the code is laid out
  }
  EXPECT_EQ(operands[0].kind, CBOperand::kPendingLabel);
  // Resolving also takes the entries out, so a second attempt finds nothing and returns false.
  EXPECT_FALSE(table.ResolveReferences("L", &target));
  // This second use of B gives RemoveKey two entries to remove at once.
  table.AddItem(std::make_unique<CBUndefRef>("B", &operands[2], 9));
  EXPECT_TRUE(table.RemoveKey("B"));  // every entry of the key
  EXPECT_EQ(table.Find("B"), nullptr);
}

TEST_F(UndefRefs, UnresolvedUsesReportTheErrorOfTheirKindOfLabel) {
  struct Row {
    const char* name;
    std::string message;
  };
  // Names with a leading digit are treated as labels made by the compiler, and the rest of the
  // name selects the message about the unclosed block. LOOP1 starts with a letter, so it is
  // reported by name as undefined. "40" and "4case1" have a digit in front but match no block
  // ending and fall back to the syntax error.
  const Row rows[] = {
      {"4for1_endfor", "Compile error 79: 'Next' is missing , line 3"},
      {"LOOP1", "Compile error 23: Undefined label 'LOOP1' , line 3"},
      {"40", "Compile error 2: Syntax error , line 3"},  // a numeric label that looks generated
      {"4else2", "Compile error 77: 'Else' or 'End If' are missing , line 3"},
      {"4endif2", "Compile error 78: 'End If' is missing , line 3"},
      {"4do1_end", "Compile error 80: 'Loop' is missing , line 3"},
      {"4while1_end", "Compile error 81: 'Wend' is missing , line 3"},
      {"4end_localarea", "Compile error 32: Illegal statement  after begining of procedure ('End Sub' or "
                         "'End Function' is missing) , line 3"},
      {"4end_sub", "Compile error 82: 'End Sub' is missing , line 3"},
      {"4end_function", "Compile error 83: 'End Function' is missing , line 3"},
      {"4selectend1", "Compile error 84: 'End Select' is missing , line 3"},
      {"4case1", "Compile error 2: Syntax error , line 3"},
  };
  for (const Row& row : rows) {
    // Each row starts from a reset engine, so an error reported for one label cannot affect the
    // message for the next.
    ResetScriptEngine();
    std::vector<std::string> messages;
    // The callback is set for each row because it writes into that row's own messages vector.
    GetScriptError().SetCallback([&](const std::u16string& text, const CBErrItem*) {
      messages.push_back(kvplatform::Utf16ToUtf8String(text));
    });
    CBUndefRefTable table(32);
    CBOperand operand;
    operand.SetPendingLabel(row.name);
    table.AddItem(std::make_unique<CBUndefRef>(row.name, &operand, 3));
    table.ReportUnresolved();
    EXPECT_EQ(messages, std::vector<std::string>{row.message}) << row.name;
    // Reporting empties the table of the label as well, so the same use is not reported twice.
    EXPECT_EQ(table.Find(row.name), nullptr);
  }
}

TEST(SymbolsTable, OffsetsLabelsAndPurge) {
  CSymbolsTable table(4);
  const struct {
    const char* name;
    uint8_t kind;
    bool permanent;
  } symbols[] = {{"LOCAL", kSymStackVariable, false},  {"ALIAS", kSymStaticAlias, false},
                 {"GLOBAL", kSymProgramVariable, false}, {"PI", kSymProgramConstant, true},
                 {"THISDOC", kSymProgramVariable, true}, {"HERE", kSymLabel, false}};
  for (const auto& s : symbols) {
    auto item = std::make_unique<CSymbolItem>(s.name, s.kind, s.permanent);
    // All symbols start at 10, so any difference afterwards comes from the kind of symbol.
    item->value = 10;
    table.AddItem(std::move(item));
  }
  // Stack variables and static aliases move together, 10 + 3 - 1 = 12, while program variables
  // keep their value.
  table.AddToStackOffsets(3);
  table.SubtractFromStackOffsets(1);
  EXPECT_EQ(table.FindSymbol("LOCAL")->value, 12);
  EXPECT_EQ(table.FindSymbol("ALIAS")->value, 12);
  EXPECT_EQ(table.FindSymbol("GLOBAL")->value, 10);
  // The first argument is the lowest position that moves, itself included: a label at 10 stays put
  // for 11 and goes to 15 for 10.
  table.ShiftLabels(11, 5);
  EXPECT_EQ(table.FindSymbol("HERE")->value, 10);
  table.ShiftLabels(10, 5);
  EXPECT_EQ(table.FindSymbol("HERE")->value, 15);

  // The permanent flag decides, not the kind: GLOBAL and THISDOC are both program variables, and
  // only THISDOC stays.
  table.PurgeTemporary();
  std::vector<std::string> left;
  table.ForEach([&](CHashItem& item) { left.push_back(item.GetKey()); });
  // With four buckets the walk follows the hashes, not the order of adding, so the names are
  // sorted before comparing.
  std::sort(left.begin(), left.end());
  EXPECT_EQ(left, (std::vector<std::string>{"PI", "THISDOC"}));
  EXPECT_TRUE(table.FindSymbol("PI")->IsPermanent());
  EXPECT_TRUE(table.FindSymbol("PI")->IsConstant());
}

TEST(FunctionTable, PurgeKeepsBuiltinsAndShiftMovesScriptEntries) {
  CFunctionTable table(8);
  table.AddItem(std::make_unique<CFunctionItem>("LEFT", CFunctionItem::kBuiltin, kVtText, 2, std::nullopt));
  auto early = std::make_unique<CFunctionItem>("EARLY", CFunctionItem::kScript, kVtNoResult, 0, std::nullopt);
  early->SetEntryIndex(3);
  auto late = std::make_unique<CFunctionItem>("LATE", CFunctionItem::kScript, kVtNoResult, 0, std::nullopt);
  late->SetEntryIndex(9);
  table.AddItem(std::move(early));
  table.AddItem(std::move(late));
  table.AddItem(std::make_unique<CFunctionItem>("EXT", CFunctionItem::kExternal, kVtLong, 0, u"lib"));
  // Entries from position 5 on move by 2: 9 becomes 11, and 3 lies before the change and stays.
  table.ShiftEntries(5, 2);
  EXPECT_EQ(table.FindProcedure("EARLY")->GetEntryIndex(), 3);
  EXPECT_EQ(table.FindProcedure("LATE")->GetEntryIndex(), 11);
  // Procedures declared from an outside library go together with the script's own; the builtin
  // remains.
  table.PurgeScriptProcedures();
  EXPECT_NE(table.FindProcedure("LEFT"), nullptr);
  EXPECT_EQ(table.FindProcedure("EARLY"), nullptr);
  EXPECT_EQ(table.FindProcedure("EXT"), nullptr);
}

}  // namespace
