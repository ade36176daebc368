#include "documents/properties/general_page.h"

#include "dialogs/base/dialog_template.h"

namespace {

KVDialogTemplate GeneralPageTemplate() {
  return {.id = kGeneralPageTemplateId, .caption = u"General", .cx = 280, .cy = 200, .items = {}};
}

}  // namespace

CGeneralPage::CGeneralPage() : CDocPropPage(GeneralPageTemplate()) {}

CGeneralPage::~CGeneralPage() = default;
