#include "launcher/launch_command.h"

namespace {

struct KVLaunchPrefix {
  std::u16string_view text;
  KVLaunchVerb verb;
};
constexpr KVLaunchPrefix kLaunchPrefixes[] = {
    {u"[open(\"", KVLaunchVerb::Open},
    {u"[print(\"", KVLaunchVerb::Print},
    {u"[printto(\"", KVLaunchVerb::PrintTo},
};

std::u16string LaunchAbsolutePath(std::u16string_view path, std::u16string_view folder) {
  if (!path.empty() && path.front() == u'/') return std::u16string(path);
  std::u16string joined(folder);
  if (joined.empty() || joined.back() != u'/') joined += u'/';
  return joined + std::u16string(path);
}

std::u16string LaunchCommandText(std::u16string_view verb, std::u16string_view file) {
  return u"[" + std::u16string(verb) + u"(\"" + std::u16string(file) + u"\")]";
}

}  // namespace

std::optional<KVLaunchRequest> ParseLaunchCommand(std::u16string_view command) {
  for (const KVLaunchPrefix& prefix : kLaunchPrefixes) {
    if (command.substr(0, prefix.text.size()) != prefix.text) continue;
    std::u16string_view rest = command.substr(prefix.text.size());
    const size_t close = rest.find(u'"');
    if (close == std::u16string_view::npos || close == 0) return std::nullopt;
    KVLaunchRequest request;
    request.verb = prefix.verb;
    request.file = std::u16string(rest.substr(0, close));
    rest = rest.substr(close + 1);
    // printto names its printer, driver and port as further quoted texts.
    while (request.verb == KVLaunchVerb::PrintTo && request.printer.size() < 3) {
      const size_t open = rest.find(u'"');
      if (open == std::u16string_view::npos) break;
      const size_t end = rest.find(u'"', open + 1);
      if (end == std::u16string_view::npos) break;
      request.printer.emplace_back(rest.substr(open + 1, end - open - 1));
      rest = rest.substr(end + 1);
    }
    return request;
  }
  return std::nullopt;
}

std::vector<std::u16string> LaunchCommandsOf(const std::vector<std::u16string>& arguments,
                                             std::u16string_view workingFolder, std::u16string* problem) {
  std::vector<std::u16string> commands;
  std::u16string_view verb = u"open";
  for (size_t i = 0; i < arguments.size(); ++i) {
    const std::u16string& argument = arguments[i];
    if (argument == u"--print") {
      verb = u"print";
    } else if (argument == u"--command") {
      if (i + 1 == arguments.size()) {
        if (problem != nullptr) *problem = u"--command needs the command text";
        return {};
      }
      commands.push_back(arguments[++i]);
    } else if (argument == u"--") {
      for (++i; i < arguments.size(); ++i)
        commands.push_back(LaunchCommandText(verb, LaunchAbsolutePath(arguments[i], workingFolder)));
    } else if (argument.size() > 1 && argument.front() == u'-') {
      if (problem != nullptr) *problem = u"unknown option " + argument;
      return {};
    } else {
      commands.push_back(LaunchCommandText(verb, LaunchAbsolutePath(argument, workingFolder)));
    }
  }
  return commands;
}

std::vector<std::u16string> ProgramArgumentsOf(const KVLaunchRequest& request) {
  std::vector<std::u16string> arguments = {u"/dde"};
  if (request.verb == KVLaunchVerb::Print) arguments.push_back(u"/p");
  if (request.verb == KVLaunchVerb::PrintTo) arguments.push_back(u"/pt");
  arguments.push_back(request.file);
  if (request.verb == KVLaunchVerb::PrintTo) arguments.insert(arguments.end(), request.printer.begin(), request.printer.end());
  return arguments;
}
