#include <gtest/gtest.h>

#include "script/hash_table.h"

TEST(HashTable, Placeholder) { EXPECT_EQ(CHashTable::KeyHash(""), 0u); }
