/*
 * Measures the control's text in UTF-16 units, so a surrogate pair counts twice, and reports a
 * failure only above the limit.
 */
#include "app/preferences/setting_text_check.h"

#include <string>

#include "dialogs/base/controls.h"
#include "dialogs/base/data_exchange.h"
#include "shell/settings/preferences_registry.h"

bool CheckSettingTextLength(QWidget& page, int32_t id) {
  std::u16string text;
  CKVControl(&page, id).GetText(text);
  if (text.size() <= kMaxPreferenceTextLength) return true;
  KVDataExchange exchange(page, true);
  exchange.Fail(id, kSettingTextTooLongMessage);
  return false;
}
