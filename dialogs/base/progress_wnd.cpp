#include "dialogs/base/progress_wnd.h"

#include "dialogs/base/controls.h"

KVDialogTemplate ProgressWindowTemplate() {
  return {.id = kProgressTemplateId,
          .caption = u"",  // an owned window without a caption bar
          .cx = 186,
          .cy = 36,
          .items = {
              {KVItemKind::kStatic, kProgressStatusItem, u"Processing...", 5, 6, 176, 10},
              {KVItemKind::kProgress, kProgressBarItem, u"", 5, 21, 176, 10},
          }};
}

CProgressWnd::CProgressWnd(QWidget* parent) {
  m_helpId = kProgressTemplateId;
  // Owned windows of their parent: no caption bar, above it.
  setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
  Create(ProgressWindowTemplate(), parent);
}

CProgressWnd::~CProgressWnd() {
  m_status.reset();
  m_bar.reset();
  DestroyWindow();
}

bool CProgressWnd::OnInitDialog() {
  m_status = std::make_unique<CKVStaticControl>(this, kProgressStatusItem);
  m_bar = std::make_unique<CKVProgressControl>(this, kProgressBarItem);
  m_bar->SetPos(0);
  m_bar->SetRange32(0, 1000);
  m_bar->SetStep(1);
  return true;
}

void CProgressWnd::StepIt() {
  if (m_bar) m_bar->StepIt();
}

int32_t CProgressWnd::GetPos() { return m_bar ? m_bar->GetPos() : 0; }

void CProgressWnd::SetPos(int32_t position) {
  if (m_bar) m_bar->SetPos(position);
}

int32_t CProgressWnd::GetUpperLimit() { return m_bar ? m_bar->GetUpperLimit() : 0; }

bool CProgressWnd::Show() {
  const bool wasVisible = isVisible();
  showNormal();
  repaint();
  return wasVisible;
}

bool CProgressWnd::Hide() {
  const bool wasVisible = isVisible();
  hide();
  return wasVisible;
}

void CProgressWnd::SetText(const std::u16string& text) {
  if (!m_status) return;
  m_status->SetText(text);
  m_status->Redraw();
}

void CProgressWnd::SetRange(int32_t low, int32_t high) {
  if (m_bar) m_bar->SetRange32(low, high);
}

void CProgressWnd::SetStep(int32_t step) {
  if (m_bar) m_bar->SetStep(step);
}
