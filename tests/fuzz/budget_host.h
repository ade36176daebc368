// The message host of the script fuzz targets: every box answers with its default, silently, and
// the run ends after a budget of message pumps (the machine pumps every so many jumps, calls and
// handled instructions), so no input can keep a run going.
#pragma once

#include <optional>
#include <string>

#include "platform/ui_host.h"

class BudgetHost : public kvplatform::UiHost {
 public:
  int ShowAppMessage(const std::u16string&, int flags, const std::u16string&) override {
    return kvplatform::DefaultMessageAnswer(flags);
  }
  std::optional<std::u16string> InputBox(const kvplatform::InputBoxRequest& request) override {
    return request.defaultText;
  }
  void Beep() override {}
  kvplatform::PumpResult PumpMessages() override {
    return ++pumps > kBudget ? kvplatform::PumpResult::kQuit : kvplatform::PumpResult::kIdle;
  }
  static constexpr int kBudget = 2000;
  int pumps = 0;
};
