// The program's side of the organisation-chart wizard's export. The wizards library keeps the
// answers, which scripts read through its entry points, and finds this entry by name in the
// program that loaded it: the pages then run on the program's own dialogs, message host and
// dialog runner. Without it (a program without windows) the export answers 0.
#pragma once

#include <cstdint>

#include "wizards/orgchart/org_chart_answers.h"

inline constexpr char kOrgChartHostEntry[] = "KVRunOrgChartWizardForScripts";
using KVOrgChartHostRun = int32_t (*)(KVOrgChartAnswers* answers);

// Runs the pages on the answers: 1 when the user went through them (or a page could not be
// made), 0 when cancelled or without a windowed application.
extern "C" __attribute__((visibility("default"))) int32_t KVRunOrgChartWizardForScripts(KVOrgChartAnswers* answers);
