// Tells the user when settings could not be saved: the first failure of a session is reported
// through a hook (the main frame shows it), later ones are counted but not repeated, so a full disk
// does not bury the user in messages while nothing is lost silently either.
#pragma once

#include <functional>
#include <string>

class CKVSettingsWriteReporter {
 public:
  using Hook = std::function<void(const std::u16string& message)>;

  // Until a hook is set, a failure is only remembered; setting a hook then reports it at once.
  void SetHook(Hook hook);
  // `what` names what was being saved ("preferences", "the recent-file list").
  void ReportFailedWrite(const std::u16string& what);

  int failureCount() const { return m_failures; }
  bool reported() const { return m_reported; }

 private:
  void Deliver();

  Hook m_hook;
  std::u16string m_pending;
  int m_failures = 0;
  bool m_reported = false;
};
