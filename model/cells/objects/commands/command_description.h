// The menu description of an undo step, from the types of its commands.
#pragma once

#include <string>

class CKVCommandGroup;

// " Move Object " for an empty step or one whose commands describe nothing.
std::u16string DescribeStep(const CKVCommandGroup& step, bool forRedo);
