#include "documents/properties/preview_page.h"

#include "dialogs/base/dialog_template.h"

namespace {

KVDialogTemplate PreviewPageTemplate() {
  return {.id = kPreviewPageTemplateId, .caption = u"Preview", .cx = 280, .cy = 200, .items = {}};
}

}  // namespace

CPreviewPage::CPreviewPage() : CDocPropPage(PreviewPageTemplate()) {}

CPreviewPage::~CPreviewPage() = default;
