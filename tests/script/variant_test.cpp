// The script value: storage, the conversion table and the operators with their balancing rules.
#include <cmath>
#include <cstring>
#include <new>
#include <vector>

#include "script/values/script_array.h"
#include "script/compiler/script_tokens.h"
#include "tests/script/script_test_support.h"

namespace {

// Checks script values by building them, changing them in place and reading back the effective
// type and the matching payload member. Conversions and binary operators leave their result in the
// value they are called on, so a test rebuilds its operands before the next operation. Failures
// are not returned by most operations but recorded in the shared script error, which RaisedCode
// reads; loops that expect an error reset the engine first so that an old code cannot pass for a
// new one. The tests go from conversions through texts, owned objects and arrays to the operators.
Variant Str(std::u16string_view text) { return Variant::FromString(text); }
// The two text types differ: Str makes a kVtString, whose pointer may be null, and Text a kVtText,
// which carries a textLength and can have a declared length.
Variant Text(std::u16string_view text) { return Variant::FromText(text); }

// The type is bound first and the number stored after it, as with the other typed values in these
// tests.
Variant Byte(uint8_t value) {
  Variant v;
  v.SetType(kVtByte, true);
  v.SetByte(value);
  return v;
}

Variant Date(double serial) { return Variant::FromDate(serial); }

// A value that holds no text gives an empty string, which the write-form test uses to see that a
// number was left alone.
std::u16string TextOf(const Variant& v) { return std::u16string(v.TextView()); }

class VariantTest : public ScriptTest {
 protected:
  // The code is 0 after a reset of the engine and otherwise stays from the operation that failed.
  int32_t RaisedCode() { return GetScriptError().Current().code; }
};

TEST_F(VariantTest, RoundingToIntegers) {
  // 2.5 tells the two rules apart, 2 against 3, while 3.5 gives 4 under both. 2.7 and -0.4 are no
  // halves and go to the nearest integer either way.
  const struct {
    double value;
    int16_t even;   // from Double: halves go to the even integer
    int16_t away;   // from Date: halves go away from zero
  } rows[] = {{2.5, 2, 3}, {3.5, 4, 4}, {-2.5, -2, -3}, {-3.5, -4, -4}, {2.7, 3, 3}, {-0.4, 0, 0}};
  for (const auto& row : rows) {
    Variant d = Variant::FromDouble(row.value);
    d.ChangeType(kVtInteger);
    EXPECT_EQ(d.payload.integerValue, row.even) << row.value;
    Variant date = Date(row.value);
    date.ChangeType(kVtInteger);
    EXPECT_EQ(date.payload.integerValue, row.away) << row.value;
  }
}

TEST_F(VariantTest, ConversionsKeepLowBitsAndReadLeadingNumbers) {
  Variant v = Variant::FromLong(70000);
  v.ChangeType(kVtInteger);
  // 70000 - 65536 = 4464: the low 16 bits are kept and no range error stops the conversion.
  EXPECT_EQ(v.payload.integerValue, 4464);
  v = Variant::FromLong(70000);
  v.ChangeType(kVtByte);
  // The low 8 bits of 70000: 4464 - 17 * 256 = 112.
  EXPECT_EQ(v.payload.byteValue, 112);
  v = Variant::FromDouble(300);
  v.ChangeType(kVtByte);
  // 300 - 256 = 44, so a Double is cut down in the same way.
  EXPECT_EQ(v.payload.byteValue, 44);

  // A text going to Long is read up to the first character that is no part of an integer. The 12.9
  // therefore gives 12, where a Double of 12.9 would round to 13.
  v = Str(u"12.9abc");
  v.ChangeType(kVtLong);
  EXPECT_EQ(v.GetEffectiveType(), kVtLong);
  EXPECT_EQ(v.payload.longValue, 12);
  v = Str(u"12.9abc");
  v.ChangeType(kVtDouble);
  EXPECT_DOUBLE_EQ(v.payload.doubleValue, 12.9);
  v = Str(u"letters");
  v.ChangeType(kVtDouble);
  EXPECT_EQ(v.payload.doubleValue, 0.0);
  v = Str(u"TRUE");
  v.ChangeType(kVtBoolean);
  EXPECT_EQ(v.payload.integerValue, 0);  // only the leading integer counts
  // Leading blanks are skipped and the sign belongs to the number.
  v = Text(u"  -42 rest");
  v.ChangeType(kVtLong);
  EXPECT_EQ(v.payload.longValue, -42);

  // Numbers beyond a double's range: too large gives infinity, too small zero, whatever the
  // number of digits.
  const std::u16string zeros(400, u'0');
  // Digits and exponent count together. A 1 with 400 zeros and e-800 is 1e-400 and becomes zero,
  // while 0.0001e400 is 1e396 and becomes infinity, though neither part decides that alone.
  const struct {
    std::u16string text;
    double value;
  } rows[] = {{u"1" + zeros, HUGE_VAL},          {u"-1" + zeros + u"e-10", -HUGE_VAL},
              {u"0." + zeros + u"1", 0.0},       {u"1e-400", 0.0},
              {u"0.0001e400", HUGE_VAL},         {u"1" + zeros + u"e-800", 0.0}};
  for (const auto& row : rows) {
    v = Str(row.text);
    v.ChangeType(kVtDouble);
    EXPECT_EQ(v.payload.doubleValue, row.value) << kvplatform::Utf16ToUtf8String(row.text);
  }
}

TEST_F(VariantTest, NumbersAndTruthValuesAsText) {
  // The rows hold functions because ChangeType alters its value, and each row is converted twice.
  // A Double shows 15 digits, and a Single shows 0.1 without the digits it would gain as a Double.
  // A date without a fraction prints no time, and a serial below 1 prints no date: 0.25 is a
  // quarter of a day, 6:00:00.
  const struct {
    Variant (*make)();
    std::u16string text;
  } rows[] = {
      {[] { return Variant::FromBoolean(true); }, u"TRUE"},
      {[] { return Variant::FromBoolean(false); }, u"FALSE"},
      {[] { return Variant::FromInteger(-7); }, u"-7"},
      {[] { return Variant::FromSingle(0.1f); }, u"0.1"},
      {[] { return Variant::FromDouble(1.0 / 3.0); }, u"0.333333333333333"},
      {[] { return Variant::FromDouble(1e20); }, u"1e+20"},
      {[] { return Date(36526.5); }, u"1/1/2000 12:00:00"},
      {[] { return Date(0.25); }, u"6:00:00"},
      {[] { return Date(36526); }, u"1/1/2000"},
  };
  for (const auto& row : rows) {
    Variant v = row.make();
    v.ChangeType(kVtString);
    EXPECT_EQ(TextOf(v), row.text);
    Variant t = row.make();
    t.ChangeType(kVtText);
    EXPECT_EQ(TextOf(t), row.text);
  }
  Variant t = Variant::FromBoolean(true);
  t.ChangeType(kVtLong);
  EXPECT_EQ(t.payload.longValue, 1);  // True is 1, not -1
}

TEST_F(VariantTest, EmptyAndTypeChanges) {
  Variant empty;
  empty.ChangeType(kVtLong);
  EXPECT_EQ(empty.payload.longValue, 0);
  EXPECT_EQ(empty.GetEffectiveType(), kVtLong);
  Variant s;
  s.ChangeType(kVtString);
  EXPECT_EQ(s.payload.string, nullptr);  // the null string
  // The codes that ToVarTypeCode gives are a numbering apart from the kVt constants; a value that
  // was never assigned has code 1, not 0.
  EXPECT_EQ(ToVarTypeCode(Variant().GetEffectiveType()), 1);

  Variant typed;
  typed.SetType(kVtLong, true);
  typed.SetLong(5);
  typed.ChangeType(kVtEmpty);  // unbinding keeps the value in a variant slot
  EXPECT_EQ(typed.staticType, kVtEmpty);
  EXPECT_EQ(typed.dynamicType, kVtLong);
  EXPECT_EQ(typed.payload.longValue, 5);
  typed.ChangeType(kVtByRefFirst + kVtDouble);  // by-reference codes mean their plain type
  EXPECT_EQ(typed.GetEffectiveType(), kVtDouble);

  // These are the marked forms that Write puts into a file. The .75 of the date is three quarters
  // of a day, 18:00:00.
  const struct {
    Variant (*make)();
    std::u16string text;
  } write_forms[] = {{[] { return Variant(); }, u"#NULL#"},
                     {[] { return Variant::FromBoolean(false); }, u"#FALSE#"},
                     {[] { return Date(36526.75); }, u"#1/1/2000 18:00:00#"},
                     {[] { return Variant::FromLong(-3); }, u""}};  // numbers stay numbers
  for (const auto& row : write_forms) {
    Variant v = row.make();
    v.ToWriteForm();
    EXPECT_EQ(TextOf(v), row.text);
  }

  EXPECT_EQ(ToVarTypeCode(kVtByte), 17);
  EXPECT_EQ(ToVarTypeCode(kVtArray), 16384);
  // The way back turns 8 into kVtText, not into kVtString.
  EXPECT_EQ(FromVarTypeCode(8), kVtText);
}

// The payload word of a value built where other data lay: a value that reads it through a wider
// member than the one zeroed (a string pointer, say) must see 0, not what was there before.
template <typename T>
uint64_t PayloadBuiltOverGarbage() {
  alignas(T) unsigned char memory[sizeof(T)];
  std::memset(memory, 0xAB, sizeof memory);
  // No parentheses after T: with them the language might zero the memory itself, and the test
  // would no longer show what the constructor does.
  T* value = new (memory) T;
  uint64_t raw = 0;
  // Copies the raw 8 bytes, so leftovers outside the member that the constructor set become
  // visible.
  std::memcpy(&raw, &value->payload, sizeof raw);
  // Placement new has no matching delete; the destructor is called by hand, after the payload was
  // copied out.
  value->~T();
  return raw;
}

TEST_F(VariantTest, NewValuesStartWithTheWholePayloadZeroed) {
  EXPECT_EQ(PayloadBuiltOverGarbage<Variant>(), 0u);
  EXPECT_EQ(PayloadBuiltOverGarbage<ScriptTokenValue>(), 0u);
}

TEST_F(VariantTest, FixedLengthTextKeepsItsLength) {
  Variant fixed;
  fixed.SetType(kVtText, true);
  // Declares the length 4 without storing any text yet.
  fixed.SetFixedString(nullptr, 4);
  // Assigning to a fixed-length text cuts what is too long and fills what is too short with blanks
  // on the right.
  fixed.Assign(Text(u"abcdef"));
  EXPECT_EQ(TextOf(fixed), u"abcd");
  fixed.Assign(Text(u"ab"));
  EXPECT_EQ(TextOf(fixed), u"ab  ");
  Variant slot;  // a variant slot holding a Text is no fixed-length string
  slot.Assign(Text(u"ab"));
  slot.Assign(Text(u"hello"));
  EXPECT_EQ(TextOf(slot), u"hello");

  Variant l;
  l.SetType(kVtText, true);
  l.SetFixedString(u"wxyz", 4);
  Variant two = Str(u"ab");
  // LSet puts the text at the left and fills blanks after it; RSet below fills them in front. Both
  // replace the old "wxyz" completely.
  l.LSet(two);
  EXPECT_EQ(TextOf(l), u"ab  ");
  two = Str(u"ab");
  l.RSet(two);
  EXPECT_EQ(TextOf(l), u"  ab");

  // LSet and RSet fill the declared length also before anything was stored in the string.
  for (const bool left : {true, false}) {
    Variant fresh;
    fresh.SetType(kVtText, true);
    fresh.SetFixedString(nullptr, 4);
    Variant ab = Str(u"ab");
    if (left) {
      fresh.LSet(ab);
    } else {
      fresh.RSet(ab);
    }
    EXPECT_EQ(TextOf(fresh), left ? u"ab  " : u"  ab");
    EXPECT_EQ(fresh.textLength, 4);
  }

  // Case mapping keeps the declared length and copies no more characters than the text holds.
  for (const bool upper : {true, false}) {
    Variant fresh;
    fresh.SetType(kVtText, true);
    fresh.SetFixedString(nullptr, 100);
    fresh.AppendText(u"aB", 2);  // two characters of the hundred
    if (upper) {
      fresh.TextUpper();
    } else {
      fresh.TextLower();
    }
    EXPECT_EQ(TextOf(fresh), upper ? u"AB" : u"ab");
    // For a fixed-length text textLength is the declared length, so it stays 100 while the view
    // has two characters.
    EXPECT_EQ(fresh.textLength, 100);
  }

  Variant s = Str(u"abcd");
  Variant value = Str(u"xy");
  // The position counts from 1 and a length of 0 takes the whole replacement: "xy" lands on the
  // second and third characters of "abcd". The text does not grow.
  s.MidAssign(value, 2, 0);
  EXPECT_EQ(TextOf(s), u"axyd");
  Variant nothing;
  nothing.SetType(kVtString, true);
  value = Str(u"x");
  // There is no character to replace in a null string, so even position 1 raises error 5.
  nothing.MidAssign(value, 1, 0);
  EXPECT_EQ(RaisedCode(), 5);
}

// Counts destroyed objects for the tests below, which set it back to 0 before they start.
int gDestroyed = 0;
void* MakeThing() { return new int(7); }
// Deletes through the type that MakeThing allocated, since the value itself holds just an untyped
// pointer.
void DestroyThing(void* object) {
  ++gDestroyed;
  delete static_cast<int*>(object);
}

TEST_F(VariantTest, ScriptObjectsLiveWhileAVariantOwnsThem) {
  // Declared before the values, so the class item is still there when they are destroyed.
  CClassItem thing("THING", &MakeThing, &DestroyThing);
  gDestroyed = 0;
  {
    Variant first;
    first.SetType(kVtTypedObject, true);
    ASSERT_TRUE(first.CreateObject(&thing));
    Variant second;
    // Assigning shares the object and adds an owner instead of copying it. Clearing the first
    // value therefore destroys nothing, and clearing the second destroys it once.
    second.Assign(first);
    first.Clear();
    EXPECT_EQ(gDestroyed, 0);
    second.Clear();
    EXPECT_EQ(gDestroyed, 1);
  }
  // A class without a create function makes CreateObject return false.
  CClassItem abstract("ABSTRACT", nullptr, nullptr);
  Variant v;
  EXPECT_FALSE(v.CreateObject(&abstract));
}

// A value that takes a new object, or stops holding one through a type change, gives up its count.
TEST_F(VariantTest, ReplacedObjectsAreFreed) {
  CClassItem thing("THING", &MakeThing, &DestroyThing);
  gDestroyed = 0;
  Variant v;
  v.SetType(kVtTypedObject, true);
  ASSERT_TRUE(v.CreateObject(&thing));
  ASSERT_TRUE(v.CreateObject(&thing));  // New twice into one variable
  EXPECT_EQ(gDestroyed, 1);
  v.Clear();
  EXPECT_EQ(gDestroyed, 2);

  Variant slot;  // a variant slot holding an owned object
  slot.SetType(kVtTypedObject, true);
  ASSERT_TRUE(slot.CreateObject(&thing));
  // Unbinding keeps the object in the slot, as it keeps a number. The change to an array is what
  // gives it up and raises the count from 2 to 3.
  slot.ChangeType(kVtEmpty);
  slot.ChangeType(kVtArray);
  EXPECT_EQ(gDestroyed, 3);
  EXPECT_EQ(slot.payload.object, nullptr);
}

// A text is no object: the conversion raises 13 and leaves a null object (the text is freed).
TEST_F(VariantTest, TextsDoNotBecomeObjects) {
  for (const uint8_t target : {kVtObject, kVtTypedObject}) {
    for (Variant (*make)(std::u16string_view) : {&Str, &Text}) {
      ResetScriptEngine();
      Variant v = make(u"abc");
      v.ChangeType(target);
      EXPECT_EQ(RaisedCode(), 13);
      // The value takes the target type even though the conversion failed, so later code finds a
      // null object and not a leftover text pointer.
      EXPECT_EQ(v.GetEffectiveType(), target);
      EXPECT_EQ(v.payload.object, nullptr);
    }
  }
}

TEST_F(VariantTest, CopiesOfArraysAreDeep) {
  Variant a;
  auto* array = new CBArray;
  // Built by hand, so count, sizes and the number of allocated elements have to be kept in step.
  array->count = 2;
  array->sizes[0] = 2;
  array->elements = std::make_unique<Variant[]>(2);
  array->elements[1] = Str(u"x");
  // The value takes over the array made with new; nothing here deletes it.
  a.SetArray(array);
  Variant b;
  b.Assign(a);
  ASSERT_NE(b.payload.array, nullptr);
  // A shared pointer would let a change through one value show in the other.
  EXPECT_NE(b.payload.array, a.payload.array);
  EXPECT_EQ(TextOf(b.payload.array->elements[1]), u"x");
}

// ---------------------------------------------------------------- arrays

TEST_F(VariantTest, ArrayElementsByFlatIndex) {
  // Sizes are element counts, one more than the highest index in the declaration, and the first
  // index runs fastest: (2, 1) lies at 2 + 1 * 3 = 5.
  const int32_t sizes[] = {3, 4};  // Dim a(2, 3)
  CBArray array(kVtInteger, sizes, 2, 0);
  EXPECT_EQ(array.count, 12);
  const int32_t at[] = {2, 1};
  EXPECT_EQ(array.FlatIndex(at, 2), 5);
  array.Element(at, 2).SetInteger(9);
  EXPECT_EQ(array.elements[5].payload.integerValue, 9);
  EXPECT_EQ(array.elements[11].GetEffectiveType(), kVtInteger);

  const int32_t negative[] = {-1, 0};
  // A bad index records error 9 but still answers with a usable element, so callers need no null
  // check. It lies outside the array, which the loop over the addresses confirms.
  Variant& spare = array.Element(negative, 2);
  EXPECT_EQ(RaisedCode(), 9);
  spare.SetInteger(1);  // the failing instruction completes on a value of no array
  for (int32_t i = 0; i < array.count; ++i) EXPECT_NE(&array.elements[i], &spare);
}

TEST_F(VariantTest, ReDimPreserveKeepsTheFirstElements) {
  const int32_t five[] = {5};
  CBArray numbers(kVtInteger, five, 1, 0);
  for (int16_t i = 0; i < 5; ++i) numbers.elements[i].SetInteger(static_cast<int16_t>(i + 1));
  // The second argument is the fixed text length of the elements, 0 for other types. Five elements
  // keep 1 to 5, and the three new ones are Integers of 0.
  numbers.Resize(8, 0);
  ASSERT_EQ(numbers.count, 8);
  for (int16_t i = 0; i < 8; ++i) {
    EXPECT_EQ(numbers.elements[i].GetEffectiveType(), kVtInteger);
    EXPECT_EQ(numbers.elements[i].payload.integerValue, i < 5 ? i + 1 : 0);
  }
  // Shrinking drops elements from the end and leaves the rest as they were.
  numbers.Resize(3, 0);
  ASSERT_EQ(numbers.count, 3);
  EXPECT_EQ(numbers.elements[2].payload.integerValue, 3);

  const int32_t two[] = {2};
  CBArray fixed(kVtText, two, 1, 3);
  fixed.elements[0].Assign(Text(u"abcdef"));
  // The length 3 is passed again because the new elements need it too: the last one pads "x" to
  // three characters.
  fixed.Resize(4, 3);
  EXPECT_EQ(TextOf(fixed.elements[0]), u"abc");
  EXPECT_EQ(fixed.elements[3].textLength, 3);
  fixed.elements[3].Assign(Text(u"x"));
  EXPECT_EQ(TextOf(fixed.elements[3]), u"x  ");
}

// Sizes beyond what an array may hold fail as out of memory and leave an empty array, before
// any memory is reserved.
TEST_F(VariantTest, OversizedArraysFail) {
  // 2^14 * 2^13 is 2^27 elements, so the product of the sizes is limited and not just one size. A
  // size of 0 and a negative new size fail in the same way.
  const struct {
    std::vector<int32_t> sizes;
    int32_t resize;  // 0: Create only
  } rows[] = {{{1 << 14, 1 << 13}, 0}, {{INT32_MAX}, 0}, {{0}, 0}, {{4, 4}, INT32_MAX}, {{4}, -1}};
  for (const auto& row : rows) {
    ResetScriptEngine();
    CBArray array(kVtLong, row.sizes.data(), static_cast<int>(row.sizes.size()), 0);
    if (row.resize != 0) {
      // The array must have been created without an error, so that the code checked below comes
      // from Resize.
      ASSERT_EQ(RaisedCode(), 0);
      array.Resize(row.resize, 0);
    }
    EXPECT_EQ(RaisedCode(), 7);
    EXPECT_EQ(array.count, 0);
    EXPECT_EQ(array.sizes[0], 0);
  }
}

// ---------------------------------------------------------------- operators

TEST_F(VariantTest, ArithmeticGrowsTheResultType) {
  // 300 does not fit a Byte and moves up to Integer, 60000 does not fit an Integer and becomes a
  // Long, and 2147483648 is one beyond a Long and becomes a Double.
  Variant a = Byte(200), b = Byte(100);
  a.Add(b);
  EXPECT_EQ(a.GetEffectiveType(), kVtInteger);
  EXPECT_EQ(a.payload.integerValue, 300);
  a = Variant::FromInteger(30000);
  b = Variant::FromInteger(30000);
  a.Add(b);
  EXPECT_EQ(a.GetEffectiveType(), kVtLong);
  EXPECT_EQ(a.payload.longValue, 60000);
  a = Variant::FromLong(2147483647);
  b = Variant::FromLong(1);
  a.Add(b);
  EXPECT_EQ(a.GetEffectiveType(), kVtDouble);
  EXPECT_EQ(a.payload.doubleValue, 2147483648.0);
  // Bytes have no sign, so a difference below zero also needs an Integer.
  a = Byte(20);
  b = Byte(30);
  a.Subtract(b);
  EXPECT_EQ(a.GetEffectiveType(), kVtInteger);
  EXPECT_EQ(a.payload.integerValue, -10);
  // The product 40000 is beyond an Integer too, so two Bytes go straight to Long.
  a = Byte(200);
  b = Byte(200);
  a.Multiply(b);
  EXPECT_EQ(a.GetEffectiveType(), kVtLong);
  EXPECT_EQ(a.payload.longValue, 40000);
}

TEST_F(VariantTest, AddingTextAndNumbers) {
  // A number and a text that reads as a number are added as Doubles. Two texts are joined even
  // when both are numeric, and so are a number and a text that is none. Join does not add at all.
  Variant a = Variant::FromLong(1), b = Str(u"2");
  a.Add(b);
  EXPECT_EQ(a.GetEffectiveType(), kVtDouble);
  EXPECT_EQ(a.payload.doubleValue, 3.0);
  a = Str(u"1");
  b = Str(u"2");
  a.Add(b);
  EXPECT_EQ(TextOf(a), u"12");
  a = Variant::FromLong(1);
  b = Str(u"x");
  a.Add(b);
  EXPECT_EQ(a.GetEffectiveType(), kVtString);
  EXPECT_EQ(TextOf(a), u"1x");
  a = Text(u"a");
  b = Variant::FromLong(1);
  a.Join(b);
  EXPECT_EQ(a.GetEffectiveType(), kVtText);
  EXPECT_EQ(TextOf(a), u"a1");
}

TEST_F(VariantTest, DivisionsAndPower) {
  Variant a = Variant::FromLong(7), b = Variant::FromLong(2);
  a.IntDivide(b);
  EXPECT_EQ(a.GetEffectiveType(), kVtLong);
  EXPECT_EQ(a.payload.longValue, 3);
  a = Variant::FromLong(7);
  b = Variant::FromLong(2);
  a.Divide(b);
  EXPECT_EQ(a.GetEffectiveType(), kVtDouble);
  EXPECT_EQ(a.payload.doubleValue, 3.5);
  // Plain division of two Integers gives a Single, where two Longs gave a Double.
  a = Variant::FromInteger(7);
  b = Variant::FromInteger(2);
  a.Divide(b);
  EXPECT_EQ(a.GetEffectiveType(), kVtSingle);
  // The remainder takes the sign of the left operand: 7 = -2 * -3 + 1.
  a = Variant::FromLong(7);
  b = Variant::FromLong(-3);
  a.Mod(b);
  EXPECT_EQ(a.payload.longValue, 1);
  a = Variant::FromLong(2);
  b = Variant::FromLong(-1);
  a.Power(b);
  EXPECT_EQ(a.payload.doubleValue, 0.5);

  // Case 3 raises 0 to the power -1, which is 1 / 0 and so reports the same error 11 as the
  // divisions by zero.
  for (int op = 0; op < 4; ++op) {
    ResetScriptEngine();
    a = Variant::FromLong(op == 3 ? 0 : 7);
    b = Variant::FromLong(op == 3 ? -1 : 0);
    if (op == 0) a.Mod(b);
    if (op == 1) a.Divide(b);
    if (op == 2) a.IntDivide(b);
    if (op == 3) a.Power(b);
    EXPECT_EQ(RaisedCode(), 11) << op;
  }
  ResetScriptEngine();
  // 1e309 is beyond a Double. Arithmetic reports this as error 6, while a text that large converts
  // to infinity without one.
  a = Variant::FromDouble(1e308);
  b = Variant::FromDouble(10);
  a.Multiply(b);
  EXPECT_EQ(RaisedCode(), 6);
}

TEST_F(VariantTest, ComparisonsGiveBooleanOne) {
  struct Row {
    Variant (*left)();
    Variant (*right)();
    bool less;
    bool equal;
  };
  // As texts "10" would come before "9", so the third row shows that a number on one side makes
  // the comparison numeric. In the last row a null string is neither less than nor equal to an
  // empty one.
  const Row rows[] = {
      {[] { return Str(u"abc"); }, [] { return Str(u"abd"); }, true, false},
      {[] { return Str(u"B"); }, [] { return Str(u"a"); }, true, false},  // character codes, case counts
      {[] { return Variant::FromLong(10); }, [] { return Str(u"9"); }, false, false},  // numbers
      {[] { return Variant::FromLong(2); }, [] { return Variant::FromDouble(2.0); }, false, true},
      {[] { Variant v; v.SetType(kVtString, true); return v; }, [] { return Str(u""); }, false, false},
  };
  for (const Row& row : rows) {
    Variant a = row.left(), b = row.right();
    a.Less(b);
    EXPECT_EQ(a.GetEffectiveType(), kVtBoolean);
    EXPECT_EQ(a.payload.integerValue, row.less ? 1 : 0);
    // Less stored its Boolean in a, so both operands are made again for Equal.
    a = row.left();
    b = row.right();
    a.Equal(b);
    EXPECT_EQ(a.payload.integerValue, row.equal ? 1 : 0);
  }
  Variant n1, n2;
  n1.SetType(kVtString, true);
  n2.SetType(kVtString, true);
  n1.Equal(n2);
  EXPECT_EQ(n1.payload.integerValue, 1);  // two null strings are equal
}

TEST_F(VariantTest, LogicalOperatorsMixTruthAndBits) {
  struct Row {
    Variant (*left)();
    Variant (*right)();
    void (Variant::*op)(Variant&);
    uint8_t type;
    int32_t value;
  };
  // A truth value next to a number acts as a switch: True And 5 is 5, where the bits of 1 and 5
  // would give 1. Two numbers work by bits: 6 And 3 is 110 and 011, giving 010, and Xor gives 101.
  // Eqv inverts the Xor, so 0 and 5 give ~5.
  const Row rows[] = {
      {[] { return Variant::FromBoolean(true); }, [] { return Variant::FromLong(5); }, &Variant::And, kVtLong, 5},
      {[] { return Variant::FromBoolean(false); }, [] { return Variant::FromLong(5); }, &Variant::And, kVtLong, 0},
      {[] { return Variant::FromLong(6); }, [] { return Variant::FromLong(3); }, &Variant::And, kVtLong, 2},
      {[] { return Variant::FromLong(6); }, [] { return Variant::FromLong(3); }, &Variant::Xor, kVtLong, 5},
      {[] { return Variant::FromBoolean(true); }, [] { return Variant::FromBoolean(false); }, &Variant::Or, kVtBoolean, 1},
      {[] { return Variant::FromBoolean(true); }, [] { return Variant::FromBoolean(false); }, &Variant::Imp, kVtBoolean, 0},
      {[] { return Variant::FromLong(0); }, [] { return Variant::FromLong(5); }, &Variant::Eqv, kVtLong, ~5},
  };
  for (const Row& row : rows) {
    Variant a = row.left(), b = row.right();
    (a.*row.op)(b);
    EXPECT_EQ(a.GetEffectiveType(), row.type);
    EXPECT_EQ(row.type == kVtLong ? a.payload.longValue : a.payload.integerValue, row.value);
  }
  // Not on a Boolean flips the truth value to 0; inverting the bits of 1 would give -2, which
  // still counts as true.
  Variant t = Variant::FromBoolean(true);
  t.Not();
  EXPECT_EQ(t.payload.integerValue, 0);
  Variant z = Variant::FromLong(0);
  z.Not();
  EXPECT_EQ(z.payload.longValue, -1);
}

TEST_F(VariantTest, LikeMatchesWholeTexts) {
  // For "abcbc" the star has to try again: the first "bc" does not reach the end of the text, the
  // second does. An opening bracket without a closing one stands for itself, an empty pair matches
  // nothing, a hyphen at the end of a list is a plain character, and a range with its ends
  // reversed still covers the letters between them.
  const struct {
    const char16_t* text;
    const char16_t* pattern;
    bool matches;
  } rows[] = {
      {u"abc", u"a*", true},       {u"a1", u"a#", true},        {u"b", u"[a-c]", true},
      {u"b", u"[!a-c]", false},    {u"aB", u"ab", false},       {u"abcbc", u"a*bc", true},
      {u"abcbd", u"a*bc", false},  {u"x[", u"x[", true},        {u"a", u"[]", false},
      {u"-", u"[a-]", true},       {u"axxbyyc", u"a*b*c", true}, {u"", u"*", true},
      {u"ab", u"?", false},        {u"Z", u"[z-a]", false},     {u"m", u"[z-a]", true},
  };
  for (const auto& row : rows) {
    Variant text = Str(row.text), pattern = Str(row.pattern);
    text.Like(pattern);
    EXPECT_EQ(text.payload.integerValue, row.matches ? 1 : 0)
        << kvplatform::Utf16ToUtf8String(row.text) << " Like " << kvplatform::Utf16ToUtf8String(row.pattern);
  }
}

TEST_F(VariantTest, DateArithmetic) {
  // A date is a count of days, so adding 1 moves to the next day and keeps the time of .25.
  Variant d = Date(36526.25), one = Variant::FromLong(1);
  d.Add(one);
  EXPECT_EQ(d.GetEffectiveType(), kVtDate);
  EXPECT_EQ(d.payload.doubleValue, 36527.25);
  Variant later = Date(36530), earlier = Date(36526);
  // The difference of two dates is still typed as a date, although 4.0 means a number of days.
  later.Subtract(earlier);
  EXPECT_EQ(later.GetEffectiveType(), kVtDate);
  EXPECT_EQ(later.payload.doubleValue, 4.0);
  // A text operand changes the result type: the sum is a Double and no longer a date.
  Variant date = Date(36526), text = Str(u"1");
  date.Add(text);
  EXPECT_EQ(date.GetEffectiveType(), kVtDouble);
}

// Appends grow the buffer by half at least: a long run of one-character appends stays cheap, and
// the text keeps every character up to the longest length.
TEST_F(VariantTest, AppendsGrowTheTextBuffer) {
  Variant v = Text(u"ab");
  // Asks for 100002 characters in total; the length stops at kMaxTextLength and the text already
  // there is kept.
  for (int i = 0; i < 100000; ++i) v.AppendText(u"x", 1);
  EXPECT_EQ(v.TextView().size(), kMaxTextLength);
  EXPECT_EQ(v.textLength, kMaxTextLength);
  EXPECT_EQ(v.TextView().substr(0, 3), u"abx");
  Variant fixed;
  fixed.SetType(kVtText, true);
  fixed.SetFixedString(nullptr, 4);  // a fixed-length text not yet filled
  // An append to an unfilled fixed-length text starts at its first character and adds no blanks,
  // unlike an assignment.
  fixed.AppendText(u"cd", 2);
  EXPECT_EQ(TextOf(fixed), u"cd");
  EXPECT_EQ(fixed.textLength, 4);
}

}  // namespace
