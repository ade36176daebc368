#include "dialogs/security/login_text_limit.h"

#include "dialogs/base/control_text.h"
#include "dialogs/base/dialog_ids.h"
#include "platform/ui_host.h"
#include "storage/document_security.h"

bool CheckLoginTextFits(const std::u16string& text, QWidget* item) {
  if (text.size() <= size_t(kSecurityMaxTextLength)) return true;
  kvplatform::GetUiHost().ShowAppMessage(kLoginTextTooLong, kvplatform::kMessageOkOnly | kMessageIconExclamation,
                                         std::u16string());
  if (item != nullptr) SelectItemText(*item);
  return false;
}
