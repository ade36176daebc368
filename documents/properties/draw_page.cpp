#include "documents/properties/draw_page.h"

#include "dialogs/base/dialog_template.h"

namespace {

KVDialogTemplate DrawPageTemplate() {
  return {.id = kDrawPageTemplateId, .caption = u"Page", .cx = 280, .cy = 200, .items = {}};
}

}  // namespace

CDrawPage::CDrawPage() : CDocPropPage(DrawPageTemplate()) {}

CDrawPage::~CDrawPage() = default;
