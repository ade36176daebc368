// Building frame and effect scripts: pushes of strings and actions without operands.
#pragma once

#include <memory>
#include <string>

#include "formats/flash/swf/swf_actions.h"
#include "formats/flash/swf/swf_control_tags.h"
#include "formats/flash/swf/swf_records.h"

template <class Action>
void FlashAct(FCTDoAction& script) {
  script.AddAction(std::make_unique<Action>());
}

inline void FlashPush(FCTDoAction& script, const std::string& value) {
  script.AddAction(std::make_unique<FActionPush>(FString(value)));
}
