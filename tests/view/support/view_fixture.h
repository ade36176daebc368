// A drawing view of 800 x 600 pixels on a letter page holding a few filled boxes, shown off-screen
// at 96 dpi, with Qt's application, the drawing ports and the formula engine installed.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <memory>
#include <vector>

#include "formula/live/live_formula_context.h"
#include "model/document/containers/containers.h"
#include "model/document/document.h"
#include "model/drawables/paint/draw_paint.h"
#include "model/drawables/shapes/shape.h"
#include "model/text/layout/text_layout.h"
#include "render/ports/install_ports.h"
#include "view/kalven_view.h"

inline void EnsureViewQtApplication() {
  // A loaded test machine must not make drags draw less: frames count as instant unless a test
  // gives a view its own clock.
  CKalvenView::SetDefaultFrameClock([] { return int64_t{0}; });
  if (QApplication::instance() != nullptr) return;
  static int argc = 1;
  static char name[] = "view_tests";
  static char* argv[] = {name, nullptr};
  static QApplication* application = new QApplication(argc, argv);  // lives for the whole run
  (void)application;
}

// Fill colours of the boxes, as the ports take them (blue, green, red bytes from the top) and as
// the back buffer shows them.
inline constexpr COLORREF kViewBoxFill = 0x2040E0;
inline constexpr QRgb kViewBoxPixel = 0xFFE04020;

class ViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    EnsureViewQtApplication();
    InstallDrawingPorts();
    InstallFormulaEngine();
    TheFontMetricsCache().Forget();
    m_document.InitNewDocument();
    // Letter paper: 2159 x 2794 model units.
    m_document.SetCustomPaper(u"215.9 mm", u"279.4 mm", false);
    m_page = m_document.GetPageAt(0);
  }
  void TearDown() override {
    // Qt keeps the keys of the last input event as the keyboard state: leave none held.
    // The middle click opens the auto-scroll marker and ends it (the right one opens the context menu).
    if (m_view != nullptr) QTest::mouseClick(m_view.get(), Qt::MiddleButton, Qt::NoModifier, QPoint(1, 1));
    m_view.reset();
    TheFontMetricsCache().Forget();
  }

  // A filled box with its corners at model points.
  CKVShape* AddBox(KV_DRECT box) {
    m_document.BeginUserAction(true);
    CKVShape* shape = m_page->DrawRect({box.left, box.top}, {box.right, box.bottom});
    shape->GetFillPart().SetPattern(1);
    shape->GetFillPart().SetFillColorRGB(kViewBoxFill);
    m_document.EndUserAction(false);
    return shape;
  }

  // A line drawn between model points, as one undo step.
  CKVShape* AddLine(KV_DPOINT from, KV_DPOINT to) {
    m_document.BeginUserAction(true);
    CKVShape* shape = m_page->DrawLine(from, to);
    m_document.EndUserAction(false);
    return shape;
  }

  // The view on the document, shown off-screen at its size.
  CKalvenView& OpenView(int width = 800, int height = 600) {
    m_view = std::make_unique<CKalvenView>();
    m_view->resize(width, height);
    m_view->SetDocument(&m_document);
    m_view->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(m_view.get()));
    return *m_view;
  }

  // The device pixel of a model point in the view.
  QPoint At(KV_DPOINT model) const {
    const POINT p = m_view->ModelToDevice(model);
    return QPoint(p.x, p.y);
  }

  // The model point that the device pixel of a model point shows exactly: drags run between pixels.
  KV_DPOINT Pixel(KV_DPOINT model) const {
    const QPoint p = At(model);
    return m_view->DeviceToModel({p.x(), p.y()});
  }

  CKVDocument m_document;
  CKVPage* m_page = nullptr;
  std::unique_ptr<CKalvenView> m_view;
};
