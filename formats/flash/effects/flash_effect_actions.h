// Building the scripts of the effects: pushes of strings and actions without operands.
#pragma once

#include <memory>
#include <string>

#include "formats/flash/swf/swf_actions.h"
#include "formats/flash/swf/swf_control_tags.h"
#include "formats/flash/swf/swf_records.h"

template <class Action>
void FlashEffectAct(FCTDoAction& script) {
  script.AddAction(std::make_unique<Action>());
}

inline void FlashEffectPush(FCTDoAction& script, const std::string& value) {
  script.AddAction(std::make_unique<FActionPush>(FString(value)));
}
