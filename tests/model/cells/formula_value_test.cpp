/*
 * Drives a formula value through tag conversion, copy, move, typed reads and the round trip to id
 * form. Small builders each make a value with one payload, and Converted turns a copy of it into
 * the wanted tag and checks that the tag arrived. The conversion tests then read the result with
 * the reader that matches the new tag, since readers themselves do not convert. The copy and move
 * tests compare payload addresses, because a value owns its text and colour.
 */
#include "model/cells/formulas/formula_value.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <utility>

namespace {

KVFormulaValue Text(std::u16string_view text) {
  KVFormulaValue value;
  value.SetText(text);
  return value;
}

KVFormulaValue Double(double x) {
  KVFormulaValue value;
  value.SetDouble(x);
  return value;
}

KVFormulaValue Float(float x) {
  KVFormulaValue value;
  value.SetFloat(x);
  return value;
}

KVFormulaValue Int(int32_t n) {
  KVFormulaValue value;
  value.SetInt(n);
  return value;
}

// The value comes in as a copy, so the caller's value keeps its own tag and payload after the
// conversion.
KVFormulaValue Converted(KVFormulaValue value, int16_t tag) {
  value.ConvertTo(tag);
  EXPECT_EQ(value.GetTag(), tag);
  return value;
}

TEST(FormulaValueConversion, ReferencesConvertToZeroNotToTheCellValue) {
  KVFormulaValue reference;
  // The cell pointer is a cast address with no cell behind it, so the conversion has to give zero
  // without looking through it. The aux of 1 must be cleared along with the reference.
  reference.SetCellRef(16, reinterpret_cast<CKVProperty*>(&reference), 1);
  KVFormulaValue value = Converted(reference, kTagDouble);
  EXPECT_EQ(value.GetDoubleValue(), 0.0);
  EXPECT_EQ(value.GetAux(), 0);
}

TEST(FormulaValueConversion, BooleansAndColoursAreNotInverses) {
  KVFormulaValue truth;
  truth.SetBool(true);
  // Going there and back flips the truth value: true gives the word 0, which reads as false, while
  // false gives 0x80000000, which reads as true.
  KVFormulaValue color = Converted(truth, kTagColor);
  EXPECT_EQ(color.GetColor()->GetWord(), 0u);
  EXPECT_FALSE(Converted(color, kTagBool).GetBoolValue());

  KVFormulaValue falsehood;
  falsehood.SetBool(false);
  color = Converted(falsehood, kTagColor);
  EXPECT_EQ(color.GetColor()->GetWord(), 0x80000000u);
  EXPECT_TRUE(Converted(color, kTagBool).GetBoolValue());
}

TEST(FormulaValueConversion, NumbersToText) {
  // Reals are written with six significant digits, so 1234567 is rounded to 1.23457e+06 and the
  // float nearest to 0.1 shows no trailing digits.
  EXPECT_EQ(*Converted(Double(1234567.0), kTagText).GetText(), u"1.23457e+06");
  EXPECT_EQ(*Converted(Float(0.1f), kTagText).GetText(), u"0.1");
  EXPECT_EQ(*Converted(Int(-42), kTagText).GetText(), u"-42");
  KVFormulaValue byte;
  byte.SetByte(200);
  EXPECT_EQ(*Converted(byte, kTagText).GetText(), u"200");
  KVFormulaValue truth;
  truth.SetBool(true);
  EXPECT_EQ(*Converted(truth, kTagText).GetText(), u"TRUE");
  KVFormulaValue color;
  color.SetColor(KV_COLOR(0x8000000C));
  // With the top bit set, the low bits are written as a negative number: 0x8000000C holds 12 and
  // gives -12.
  EXPECT_EQ(*Converted(color, kTagText).GetText(), u"-12");
}

TEST(FormulaValueConversion, TextToNumbers) {
  // Leading blanks are skipped and reading stops at the first character that does not belong to
  // the number; text without leading digits counts as zero.
  EXPECT_EQ(Converted(Text(u" 12abc"), kTagInt).GetIntValue(), 12);
  EXPECT_EQ(Converted(Text(u"abc"), kTagInt).GetIntValue(), 0);
  EXPECT_EQ(Converted(Text(u""), kTagInt).GetIntValue(), 0);
  EXPECT_EQ(Converted(Text(u"3.5e2x"), kTagDouble).GetDoubleValue(), 350.0);
  // A byte takes the character code of the text, not a parsed number, so "A" gives 65.
  EXPECT_EQ(Converted(Text(u"A"), kTagByte).GetByteValue(), 65);
  // The parsed number is cut to its low 16 bits: 70000 - 65536 = 4464.
  EXPECT_EQ(Converted(Text(u"70000"), kTagShort).GetShortValue(), 4464);
  EXPECT_FLOAT_EQ(Converted(Text(u"0.1"), kTagFloat).GetFloatValue(), 0.1f);
  EXPECT_TRUE(Converted(Text(u"0"), kTagBool).GetBoolValue());  // not empty
  EXPECT_FALSE(Converted(Text(u""), kTagBool).GetBoolValue());
  // The first part lands in the lowest byte: 1, 2 and 3 pack to 0x030201, and 0x10000000 is added
  // on top.
  EXPECT_EQ(Converted(Text(u"_RGB(1;2;3)"), kTagColor).GetColor()->GetWord(), 0x10030201u);
}

TEST(FormulaValueConversion, IntegersToColourFollowTheIntegerRule) {
  // 300 is 0x12C and gets 0x10000000 added, -5 becomes its magnitude 5 with the top bit set, and
  // 255 is still stored as it is.
  EXPECT_EQ(Converted(Int(300), kTagColor).GetColor()->GetWord(), 0x1000012Cu);
  EXPECT_EQ(Converted(Int(-5), kTagColor).GetColor()->GetWord(), 0x80000005u);
  EXPECT_EQ(Converted(Int(255), kTagColor).GetColor()->GetWord(), 255u);
  // The real is rounded first, 299.6 to 300, and then takes the same path as the integer.
  EXPECT_EQ(Converted(Double(299.6), kTagColor).GetColor()->GetWord(), 0x1000012Cu);
}

TEST(FormulaValueConversion, RealsRoundHalfAwayFromZero) {
  // Rounding half to even would give 2 and -2 here, so the halves tell the two rules apart.
  EXPECT_EQ(Converted(Float(2.5f), kTagInt).GetIntValue(), 3);
  EXPECT_EQ(Converted(Float(-2.5f), kTagInt).GetIntValue(), -3);
  EXPECT_EQ(Converted(Float(2.4999f), kTagInt).GetIntValue(), 2);
  // The rounded number is cut to eight bits: 300 - 256 = 44.
  EXPECT_EQ(Converted(Double(300.0), kTagByte).GetByteValue(), 44);
  EXPECT_EQ(Converted(Double(-1.0), kTagShort).GetShortValue(), -1);
  // Out of range and NaN do not trap; NaN counts as zero.
  EXPECT_EQ(Converted(Double(1e300), kTagInt).GetIntValue(), 0);
  EXPECT_FALSE(Converted(Double(std::nan("")), kTagBool).GetBoolValue());
  // 1e300 is far beyond the largest float, so narrowing gives infinity rather than a clamped
  // number.
  EXPECT_TRUE(std::isinf(Converted(Double(1e300), kTagFloat).GetFloatValue()));
}

TEST(FormulaValueConversion, ColoursToNumbers) {
  KVFormulaValue color;
  color.SetColor(KV_COLOR(0x80000105));  // index value bits 0x105
  // The top bit is dropped and the result stays positive, unlike the conversion to text, which
  // writes such a colour as a negative number.
  EXPECT_EQ(Converted(color, kTagInt).GetIntValue(), 0x105);
  color.SetColor(KV_COLOR(0x10030201));
  // The leading 0x10 is masked off, which leaves 0x030201, or 197121.
  EXPECT_EQ(Converted(color, kTagDouble).GetDoubleValue(), 0x030201);
  color.SetColor(KV_COLOR(0x10030201));
  EXPECT_FALSE(Converted(color, kTagBool).GetBoolValue());
}

TEST(FormulaValueConversion, NullTextAndColour) {
  KVFormulaValue text;
  // A null text has the text tag but no string, so a conversion has to treat the missing payload
  // as empty instead of following it.
  text.SetNullText();
  EXPECT_EQ(Converted(text, kTagInt).GetIntValue(), 0);
  text.SetNullText();
  EXPECT_EQ(Converted(text, kTagColor).GetColor()->GetWord(), 0u);
  KVFormulaValue color;
  color.SetNullColor();
  EXPECT_EQ(*Converted(color, kTagText).GetText(), u"");
  color.SetNullColor();
  EXPECT_FALSE(Converted(color, kTagBool).GetBoolValue());
}

TEST(FormulaValueConversion, BooleanByteIsKeptAsByte) {
  KVFormulaValue truth;
  truth.SetBool(true);
  EXPECT_EQ(Converted(truth, kTagByte).GetByteValue(), 1);
  truth.SetBool(true);
  // True counts as 1 in arithmetic, not as -1.
  EXPECT_EQ(Converted(truth, kTagDouble).GetDoubleValue(), 1.0);
}

TEST(FormulaValueCopy, TextAndColourAreCopiedDeeply) {
  KVFormulaValue original = Text(u"abc");
  KVFormulaValue copy(original);
  // Two values with the same address would both free the one string.
  ASSERT_NE(copy.GetText(), original.GetText());
  EXPECT_EQ(*copy.GetText(), u"abc");

  KVFormulaValue target = Text(u"old");
  // The address is kept before the assignment, so the check can tell reuse of the string from a
  // new allocation.
  const std::u16string* existing = target.GetText();
  target = original;
  EXPECT_EQ(target.GetText(), existing);  // assigned into the text it owned
  EXPECT_EQ(*target.GetText(), u"abc");

  KVFormulaValue color;
  color.SetColor(KV_COLOR(7));
  // Here the kinds differ, so the target cannot reuse its string: it takes the colour's tag and no
  // longer answers with a text.
  target = color;
  EXPECT_EQ(target.GetTag(), kTagColor);
  EXPECT_EQ(target.GetColor()->GetWord(), 7u);
  EXPECT_EQ(target.GetText(), nullptr);
}

// A moved text or colour changes hands once: the source keeps its tag and holds nothing, the
// target's own text is freed (the sanitizers see a double free or a leak).
TEST(FormulaValueMove, OwnedPayloadsChangeHandsOnce) {
  KVFormulaValue source = Text(u"moved");
  const std::u16string* text = source.GetText();
  KVFormulaValue target = Text(u"old");
  target = std::move(source);
  EXPECT_EQ(target.GetText(), text);
  EXPECT_EQ(source.GetText(), nullptr);  // NOLINT(bugprone-use-after-move): the moved-from state
  EXPECT_EQ(source.GetTag(), kTagText);

  KVFormulaValue color;
  color.SetColor(KV_COLOR(9));
  KVFormulaValue built(std::move(color));
  EXPECT_EQ(built.GetColor()->GetWord(), 9u);
  EXPECT_EQ(color.GetColor(), nullptr);  // NOLINT(bugprone-use-after-move)

  KVFormulaValue& alias = built;
  // The alias names the same value, so this is a move onto itself. Releasing the target's payload
  // before taking the source's would lose the colour 9.
  built = std::move(alias);
  EXPECT_EQ(built.GetColor()->GetWord(), 9u);
}

// Each reader answers zero or null for a payload of another kind, as the tag may say otherwise.
TEST(FormulaValueRead, APayloadOfAnotherKindReadsAsZero) {
  KVFormulaValue number = Double(2.5);
  // Reading is not converting: 2.5 read as an integer gives 0, not 2. A caller that wants the
  // number has to call ConvertTo first.
  EXPECT_EQ(number.GetIntValue(), 0);
  EXPECT_EQ(number.GetFloatValue(), 0.0f);
  EXPECT_EQ(number.GetText(), nullptr);
  EXPECT_EQ(number.GetCell(), nullptr);
  EXPECT_EQ(number.GetIdPair(), KVIdPair{});
  KVFormulaValue integer = Int(-3);
  // Even another integer width does not match, so -3 stored as an int reads as 0 through the short
  // and byte readers.
  EXPECT_EQ(integer.GetShortValue(), 0);
  EXPECT_EQ(integer.GetByteValue(), 0);
  EXPECT_EQ(integer.GetDoubleValue(), 0.0);
  EXPECT_EQ(Text(u"x").GetColor(), nullptr);
}

TEST(FormulaValueIdForm, ReleasesThePayloadAndMovesReferenceTags) {
  KVFormulaValue text = Text(u"abc");
  // A text refers to nothing, so the id form just drops the string and keeps the tag.
  text.ToIdForm(2, 3);
  EXPECT_EQ(text.GetTag(), kTagText);
  EXPECT_EQ(text.GetText(), nullptr);

  KVFormulaValue number = Double(5.0);
  number.ToIdForm(2, 3);
  EXPECT_EQ(number.GetTag(), kTagDouble);
  EXPECT_EQ(number.GetDoubleValue(), 0.0);

  KVFormulaValue reference;
  reference.SetCellRef(16, nullptr, 14);
  reference.ToIdForm(2, 3);
  // The tag moves from 16 to 25 while the pair (2, 3) replaces the pointer. FromIdForm moves it
  // back to 16, and aux 14 survives both steps.
  EXPECT_EQ(reference.GetTag(), 25);
  EXPECT_EQ(reference.GetAux(), 14);
  EXPECT_EQ(reference.GetIdPair(), (KVIdPair{2, 3}));
  auto* cell = reinterpret_cast<CKVProperty*>(&number);
  reference.FromIdForm(cell);
  EXPECT_EQ(reference.GetTag(), 16);
  EXPECT_EQ(reference.GetCell(), cell);
  EXPECT_EQ(reference.GetAux(), 14);
}

TEST(FormulaValueIdForm, AnObjectComesBackAsAnObject) {
  KVFormulaValue object;
  auto* owner = reinterpret_cast<CKVSIOwner*>(&object);
  object.SetObject(owner);
  object.ToIdForm(44, 7);
  // The separate id tag records that the pair stood for an object, so the same FromIdForm call can
  // bring back an object and not a cell.
  EXPECT_EQ(object.GetTag(), kTagObjectId);
  object.FromIdForm(owner);
  EXPECT_EQ(object.GetTag(), kTagObject);
  EXPECT_EQ(object.GetObject(), owner);
}

}  // namespace
