#include "documents/properties/setting_page.h"

#include "dialogs/base/dialog_template.h"

namespace {

KVDialogTemplate SettingPageTemplate() {
  return {.id = kSettingPageTemplateId, .caption = u"Settings", .cx = 280, .cy = 200, .items = {}};
}

}  // namespace

CSettingPage::CSettingPage() : CDocPropPage(SettingPageTemplate()) {}

CSettingPage::~CSettingPage() = default;
