/*
 * Paints the library's content area white and lays it out again when the display mode changes.
 */
#include "app/panels/library/lib_content_window.h"

#include "model/base/draw/meta_dc.h"

CLibContentWindow::CLibContentWindow(CLibraryBar* owner, QWidget* parent) : CSysLibWindow(parent), m_owner(owner) {}

CLibContentWindow::~CLibContentWindow() = default;

void CLibContentWindow::SetMode(int32_t mode) {
  // Setting the same mode again costs no layout and no repaint.
  if (mode == m_mode) return;
  m_mode = mode;
  // Runs after m_mode is stored and before LayoutContent asks for the repaint.
  RecalcItemLayout();
  LayoutContent();
}

void CLibContentWindow::LayoutContent() { update(); }

void CLibContentWindow::Draw(CKVMetaDC& port, const RECT& area) { port.FillSolidRectR(area, 0x00FFFFFF); }

void CLibContentWindow::OnContextMenuAt(POINT) {}

bool CLibContentWindow::CanAcceptDrop(POINT, const std::vector<uint8_t>*, const std::vector<uint8_t>*) { return true; }

void CLibContentWindow::TrackDrop(POINT) {}

void CLibContentWindow::EndDropFeedback() {}

void CLibContentWindow::AcceptDrop(POINT, const KVDroppedObjects&) {}
