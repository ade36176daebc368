#include "documents/properties/doc_advanced_page.h"

#include "dialogs/base/dialog_template.h"

namespace {

KVDialogTemplate DocAdvancedPageTemplate() {
  return {.id = kDocAdvancedPageTemplateId, .caption = u"Advanced", .cx = 280, .cy = 200, .items = {}};
}

}  // namespace

CDocAdvancedPage::CDocAdvancedPage() : CDocPropPage(DocAdvancedPageTemplate()) {}

CDocAdvancedPage::~CDocAdvancedPage() = default;
