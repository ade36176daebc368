#include "platform/random_generator.h"

namespace kvplatform {

RandomGenerator& ProcessRandom() {
  static RandomGenerator random;
  return random;
}

}  // namespace kvplatform
