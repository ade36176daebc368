// The constant pool: equal constants shared, short texts kept in the pool's blocks across block
// ends, long texts in their own buffers, and a pool emptied and filled again.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "script/constant_pool.h"

namespace {

std::u16string PoolText(int number, size_t length) {
  const std::string digits = std::to_string(number);
  std::u16string text = u"text " + std::u16string(digits.begin(), digits.end());
  text.resize(length, u'x');
  return text;
}

TEST(ConstantPoolTest, TextsKeepTheirCharactersAndEqualOnesAreShared) {
  CBConstantPool pool;
  for (int round = 0; round < 2; ++round) {  // the second round fills the emptied pool again
    std::vector<std::pair<std::u16string, Variant*>> pooled;
    // Enough short texts to fill several blocks, among them the longest a block takes, one longer
    // and an empty one.
    for (int number = 0; number < 6000; ++number) {
      const size_t length = number == 10 ? 0 : number == 20 ? 256 : number == 30 ? 257 : number == 40 ? 4000 : 12 + number % 9;
      const std::u16string text = PoolText(number, length);
      pooled.emplace_back(text, pool.Pooled(Variant::FromText(text)));
    }
    for (const auto& [text, constant] : pooled) {
      ASSERT_EQ(constant->TextView(), text);
      EXPECT_EQ(constant->TextView().data()[text.size()], u'\0');
      EXPECT_EQ(pool.Pooled(Variant::FromText(text)), constant);
    }
    pool.Clear();
  }
  pool.Pooled(Variant::FromText(u"left for the destructor"));
}

}  // namespace
