#include "database/db_choosers.h"

#include "platform/ui_host.h"

namespace kvdb {

std::optional<std::u16string> ChooseDataSourceThroughHost(const std::vector<std::u16string>& sources) {
  kvplatform::InputBoxRequest request;
  request.title = u"Select Data Source";
  std::u16string list;
  for (const std::u16string& source : sources) {
    if (!list.empty()) list += u", ";
    list += source;
  }
  request.prompt = list.empty() ? u"Type a connect text (DRIVER=...;DATABASE=...):"
                                : u"Data sources: " + list + u"\nType a data source name or a connect text:";
  if (!sources.empty()) request.defaultText = sources.front();
  std::optional<std::u16string> answer = kvplatform::GetUiHost().InputBox(request);
  if (!answer || answer->empty()) return std::nullopt;
  if (answer->find(u'=') == std::u16string::npos) return u"DSN=" + *answer;
  return answer;
}

std::u16string ChooseDriverLibraryThroughHost() {
  kvplatform::FileDialogRequest request;
  request.types.push_back({u"Libraries (*.so*)", u"*.so*"});
  const std::optional<std::vector<std::u16string>> chosen = kvplatform::GetUiHost().ShowFileDialog(request);
  if (!chosen || chosen->empty()) return std::u16string();
  return chosen->front();
}

}  // namespace kvdb
