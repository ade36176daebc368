// Round trips through an in-memory archive for tests of what objects store.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "storage/bin_arch.h"

// The bytes that `write` stores.
inline std::vector<uint8_t> StoreToBytes(const std::function<void(CKVBinArch&)>& write) {
  CKVBinArch store;
  EXPECT_TRUE(store.ConstructOnMemory(nullptr, 0, kArchiveStore, nullptr));
  write(store);
  const uint8_t* block = nullptr;
  int64_t size = 0;
  EXPECT_TRUE(store.GetMemoryBuffer(&block, &size));
  std::vector<uint8_t> bytes(block, block + size);
  store.Close();
  return bytes;
}

// Runs `read` over the bytes; false when it raised the archive's read error.
inline bool LoadFromBytes(const std::vector<uint8_t>& bytes,
                          const std::function<void(CKVBinArch&)>& read) {
  CKVBinArch load;
  EXPECT_TRUE(load.ConstructOnMemory(bytes.data(), static_cast<int64_t>(bytes.size()),
                                     kArchiveLoad, nullptr));
  try {
    read(load);
  } catch (const KVArchiveException&) {
    return false;
  }
  return true;
}
