#include "wirelattice/wizards_host.h"

#include "script/external/external_call.h"
#include "wizards/dialogs/wizard_runs.h"
#include "wizards/exports/wizard_host.h"

namespace {

// The library's wizards run here, in the program's one dialog layer and settings store.
void AttachWizardsHost(const CBDllModule& module) {
  auto attach = reinterpret_cast<KVWizardsAttachHostFunction>(module.GetProc(kWizardsAttachHostSymbol));
  if (!attach) return;  // another library shipped beside the program
  static const kvwiz::WizardRunContext context;
  attach(kvwiz::WizardsHostTable(context));
}

}  // namespace

void LendWizardsTheirDialogs() { SetShippedLibraryHook(AttachWizardsHost); }
