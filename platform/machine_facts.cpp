#include "platform/machine_facts.h"

#include <unistd.h>

namespace kvplatform {

MachineFacts ReadMachineFacts() {
  MachineFacts facts;
  facts.physicalPages = ::sysconf(_SC_PHYS_PAGES);
  facts.processors = ::sysconf(_SC_NPROCESSORS_CONF);
  facts.processId = static_cast<int32_t>(::getpid());
  ::gethostname(facts.hostName.data(), facts.hostName.size() - 1);
  return facts;
}

}  // namespace kvplatform
