#include "toolkit/docking/dock_state.h"

#include <algorithm>
#include <tuple>

#include <QWidget>

#include "toolkit/docking/dock_bar.h"
#include "toolkit/docking/dock_site.h"
#include "toolkit/docking/mini_dock_frame.h"
#include "toolkit/record_archive.h"

void CKVSDockState::Store(CKVSRecordWriter& writer) const {
  writer.PutU32(static_cast<uint32_t>(bars.size()));
  for (const KVSBarDockEntry& entry : bars) {
    writer.PutU32(entry.barId);
    writer.PutU32(entry.dockBarId);
    writer.PutI32(entry.row);
    writer.PutI32(entry.position);
    writer.PutBool(entry.visible);
    writer.PutI32(entry.floatX);
    writer.PutI32(entry.floatY);
  }
}

void CKVSDockState::Load(CKVSRecordReader& reader) {
  constexpr uint32_t kEntryBytes = 25;
  const uint32_t count = reader.GetCount(kMaxDockStateBars, kEntryBytes);
  bars.clear();
  for (uint32_t i = 0; i < count; ++i) {
    KVSBarDockEntry entry;
    entry.barId = reader.GetU32();
    entry.dockBarId = reader.GetU32();
    entry.row = reader.GetI32();
    entry.position = reader.GetI32();
    entry.visible = reader.GetBool();
    entry.floatX = reader.GetI32();
    entry.floatY = reader.GetI32();
    if (entry.dockBarId != 0 && !IsDockBarId(entry.dockBarId)) throw KVSRecordError("a bar names no dock side");
    if (entry.row < 0 || entry.row >= kMaxDockRows || entry.position < 0 || entry.position >= kMaxDockRows)
      throw KVSRecordError("a bar's row or place is out of range");
    bars.push_back(entry);
  }
}

void GetDockState(const CKVSDockSite& site, CKVSDockState* state) {
  state->bars.clear();
  for (const auto& bar : site.ControlBars()) {
    if (!bar) continue;
    KVSBarDockEntry entry;
    entry.barId = site.ControlBarId(bar);
    auto* dock = dynamic_cast<CKVSToolDockBar*>(bar->parentWidget());
    if (dock) {
      entry.dockBarId = dock->GetDockBarId();
      dock->FindBar(bar, &entry.row, &entry.position);
      entry.visible = !bar->isHidden();
    } else {
      QWidget* frame = bar->parentWidget() ? bar->parentWidget() : bar.data();
      entry.floatX = frame->x();
      entry.floatY = frame->y();
      entry.visible = !bar->isHidden() && !frame->isHidden();
    }
    state->bars.push_back(entry);
  }
}

bool IsDockStateValid(const CKVSDockSite& site, const CKVSDockState& state) {
  std::vector<uint32_t> seen;
  for (const KVSBarDockEntry& entry : state.bars) {
    if (!site.ControlBarById(entry.barId)) return false;
    if (std::find(seen.begin(), seen.end(), entry.barId) != seen.end()) return false;
    seen.push_back(entry.barId);
    if (entry.dockBarId != 0 && !site.GetDockBar(entry.dockBarId)) return false;
  }
  return true;
}

bool ApplyDockState(CKVSDockSite& site, const CKVSDockState& state) {
  if (!IsDockStateValid(site, state)) return false;
  std::vector<KVSBarDockEntry> docked;
  for (const KVSBarDockEntry& entry : state.bars) {
    QWidget* bar = site.ControlBarById(entry.barId);
    for (CKVSToolDockBar* dock : site.DockBars()) dock->RemoveBar(bar);
    if (entry.dockBarId == 0) {
      site.FloatControlBar(bar, QPoint(entry.floatX, entry.floatY));
      site.ShowControlBar(bar, entry.visible);
    } else {
      docked.push_back(entry);
    }
  }
  // Rows and places in order, so each bar lands behind the ones before it.
  std::sort(docked.begin(), docked.end(), [](const KVSBarDockEntry& a, const KVSBarDockEntry& b) {
    return std::tie(a.dockBarId, a.row, a.position) < std::tie(b.dockBarId, b.row, b.position);
  });
  uint32_t side = 0;
  int32_t storedRow = -1;
  int row = -1;
  for (const KVSBarDockEntry& entry : docked) {
    if (entry.dockBarId != side) side = entry.dockBarId, storedRow = -1, row = -1;
    if (entry.row != storedRow) storedRow = entry.row, ++row;
    CKVSToolDockBar* dock = site.GetDockBar(entry.dockBarId);
    QWidget* bar = site.ControlBarById(entry.barId);
    // Rows of other bars still on this side come after the restored ones.
    if (row >= dock->RowCount() || dock->RowBars(row).empty())
      dock->InsertRow(bar, row);
    else
      dock->DockBar(bar, row, entry.position);
    site.DockControlBar(bar, entry.dockBarId);
    bar->setVisible(entry.visible);
  }
  site.RecalcLayout();
  return true;
}
