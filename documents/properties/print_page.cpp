#include "documents/properties/print_page.h"

#include "dialogs/base/dialog_template.h"

namespace {

KVDialogTemplate PrintPageTemplate() {
  return {.id = kPrintPageTemplateId, .caption = u"Printing", .cx = 280, .cy = 200, .items = {}};
}

}  // namespace

CPrintPage::CPrintPage() : CDocPropPage(PrintPageTemplate()) {}

CPrintPage::~CPrintPage() = default;
