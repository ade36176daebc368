// Movie units for the Flash tests: stages whose conversions are easy to follow by hand.
#pragma once

#include <gtest/gtest.h>

#include "formats/flash/geometry/flash_units.h"

// Export units taken as twips, no fitting (the larger side is between 2000 and 15000 twips).
inline CFlashMovieUnits FlashTwipsUnits() {
  return *CFlashMovieUnits::Make(4000, 3000, kFlashUnitsTwips, 20, 1.0, 1.0, nullptr);
}

// Mode 0 on a 200 x 100 stage: enlarged by 1.25, so one export unit is 10 twips.
inline CFlashMovieUnits FlashTenTwipsUnits() {
  return *CFlashMovieUnits::Make(200, 100, kFlashUnitsTimes8, 20, 1.0, 1.0, nullptr);
}
