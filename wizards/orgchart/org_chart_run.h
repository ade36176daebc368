// The program's side of the organisation-chart wizard's export. The wizards library keeps the
// answers, which scripts read through its entry points, and reaches this entry through the table
// the program lends it (wizards/exports/wizard_host.h): the pages then run on the program's own
// dialogs, message host and dialog runner. Without it (a program without windows) the export
// answers 0.
#pragma once

#include <cstdint>

#include "wizards/orgchart/org_chart_answers.h"

// Runs the pages on the answers: 1 when the user went through them (or a page could not be
// made), 0 when cancelled or without a windowed application.
int32_t KVRunOrgChartWizardForScripts(KVOrgChartAnswers* answers);
