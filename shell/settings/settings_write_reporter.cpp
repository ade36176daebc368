#include "shell/settings/settings_write_reporter.h"

#include <utility>

void CKVSettingsWriteReporter::SetHook(Hook hook) {
  m_hook = std::move(hook);
  Deliver();
}

void CKVSettingsWriteReporter::ReportFailedWrite(const std::u16string& what) {
  ++m_failures;
  if (m_reported || !m_pending.empty()) return;
  m_pending = u"The settings could not be saved (" + what +
              u"). Changes made in this session are kept in memory and saved again with the next change.";
  Deliver();
}

void CKVSettingsWriteReporter::Deliver() {
  if (m_reported || m_pending.empty() || !m_hook) return;
  m_reported = true;
  m_hook(m_pending);
  m_pending.clear();
}
