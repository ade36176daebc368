#include "app/workspace/workspace_windows.h"

#include <algorithm>

#include "app/base_view.h"
#include "app/framework/base_document.h"

namespace {

// The stored show states are the platform's window show commands.
constexpr int32_t kShowNormal = 1;
constexpr int32_t kShowMinimized = 2;
constexpr int32_t kShowMaximized = 3;
constexpr int32_t kShowMinimizedInactive = 6;

int32_t ShowCommandOf(int32_t frameState) {
  switch (frameState) {
    case kFrameStateMaximized: return kShowMaximized;
    case kFrameStateMinimized: return kShowMinimized;
    default: return kShowNormal;
  }
}

}  // namespace

std::vector<KVViewState> CaptureWorkspaceWindows(const CBaseDocument& document) {
  std::vector<KVViewState> records;
  for (CBaseView* view : document.GetViews()) {
    KVViewState record;
    record.showState = ShowCommandOf(view->GetState());
    record.left = view->GetLeft();
    record.top = view->GetTop();
    record.right = record.left + view->GetWidth();
    record.bottom = record.top + view->GetHeight();
    records.push_back(record);
  }
  return records;
}

void RestoreWorkspaceWindows(CBaseDocument& document, const std::vector<KVViewState>& records) {
  const std::vector<CBaseView*> views = document.GetViews();
  const size_t count = std::min(views.size(), records.size());
  for (size_t i = 0; i < count; ++i) {
    const KVViewState& record = records[i];
    CBaseView& view = *views[i];
    // The normal rectangle first, so a maximised window comes back to it when restored.
    view.Restore();
    if (record.right > record.left && record.bottom > record.top) {
      view.SetWindowRect(record.left, record.top, record.right - record.left, record.bottom - record.top);
    }
    if (record.showState == kShowMaximized) view.Maximize();
    if (record.showState == kShowMinimized || record.showState == kShowMinimizedInactive) view.Minimize();
  }
}
