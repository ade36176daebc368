/*
 * Sends message boxes to the installed factory or, without one, to the platform's user-interface
 * host. The choice is made on each call, so a newly installed factory answers the next question.
 */
#include "shell/message_box.h"

#include "shell/app_context.h"

namespace {

class KVHostMessageBoxFactory : public KVMessageBoxFactory {
 public:
  int ShowMessageBox(const KVMessageBoxRequest& request) override {
    return kvplatform::GetUiHost().ShowAppMessage(request.text, request.flags, request.title);
  }
};

KVHostMessageBoxFactory& HostMessageBoxFactory() {
  static KVHostMessageBoxFactory factory;  // stateless
  return factory;
}

}  // namespace

KVMessageBoxFactory& MessageBoxFactory() {
  KVMessageBoxFactory* installed = AppContext().messageBoxFactory;
  return installed != nullptr ? *installed : HostMessageBoxFactory();
}

void SetMessageBoxFactory(KVMessageBoxFactory* factory) { AppContext().messageBoxFactory = factory; }

int KVMessageBox(const std::u16string& text, int flags, const std::u16string& title) {
  // The request takes its title before the flags, unlike this function's parameters.
  return MessageBoxFactory().ShowMessageBox(KVMessageBoxRequest{text, title, flags});
}
