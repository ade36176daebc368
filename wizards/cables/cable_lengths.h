// The cable calculator: cables as records chained by their parent ids, and the length of each
// chain from its end upwards, in metres or feet rounded up as an installer orders cable.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace kvwiz {

enum class CableUnits : int32_t { kFeetTenths = 0, kFeetAndInches = 1, kMetres = 2 };

// The five lists are ";"-terminated entries walked in step (ids, spare values, parent ids,
// marks, lengths in tenths of a millimetre); parsing stops at the first list that ends or entry
// that does not read. The answer holds "ID;LENGTH;" for every chain end, in ascending id order.
std::string CalculateCableLengths(std::string_view ids, std::string_view values,
                                  std::string_view parents, std::string_view marks,
                                  std::string_view lengths, int32_t units);

}  // namespace kvwiz
