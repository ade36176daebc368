// The application's side of script output: what reaches the application's script level ends in
// the output bar.
#include "app/scriptout/script_output_route.h"
#include "app/startup/kalvenstrom_app.h"

void CKalvenstromApp::WriteOutput(const std::u16string& text) {
  if (m_outputBar) m_outputBar->AddLine(text);
}

ScriptErrorCallback CKalvenstromApp::GetPrintCallback() {
  if (!m_outputBar) return nullptr;
  return MakeOutputCallback(*m_outputBar);
}
