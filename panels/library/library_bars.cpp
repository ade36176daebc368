/*
 * Stands in for a single bar with a list of library pointers it does not own. The bar's own
 * current library is null only when the list is empty, while the program's may be null with
 * libraries left.
 */
#include "panels/library/library_bars.h"

#include <algorithm>

#include "model/document/containers/library.h"

bool KVWindowlessLibraryBars::AddLibrary(CKVLibrary& library, bool, const QPoint*) {
  if (!HoldsLibrary(library)) m_libraries.push_back(&library);
  ShowLibrary(library);
  return true;
}

bool KVWindowlessLibraryBars::HoldsLibrary(const CKVLibrary& library) const {
  return std::find(m_libraries.begin(), m_libraries.end(), &library) != m_libraries.end();
}

void KVWindowlessLibraryBars::ShowLibrary(CKVLibrary& library) {
  if (!HoldsLibrary(library)) return;
  // The selection belongs to the library shown before, so it goes when another one is shown.
  if (m_barCurrent != &library) m_selected = nullptr;
  m_barCurrent = &library;
  m_current = &library;
}

void KVWindowlessLibraryBars::RemoveLibrary(CKVLibrary& library, bool keepCurrent) {
  const auto at = std::find(m_libraries.begin(), m_libraries.end(), &library);
  if (at == m_libraries.end()) return;
  const size_t index = static_cast<size_t>(at - m_libraries.begin());
  m_libraries.erase(at);
  // With A, B, C held, removing B at index 1 leads to C; removing C at index 2 is clamped to 1 and
  // leads to B.
  if (m_barCurrent == &library) {
    // The library now at its place follows it, the last one when it was last.
    m_barCurrent = m_libraries.empty() ? nullptr : m_libraries[std::min(index, m_libraries.size() - 1)];
    m_selected = nullptr;
  }
  if (m_current == &library) {
    m_current = nullptr;
    // With keepCurrent the program has no current library until ShowLibrary or AddLibrary sets
    // one.
    if (!keepCurrent) m_current = m_barCurrent;
  }
}
