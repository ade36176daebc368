/*
 * Runs the wizard on a script's answers, provided a QApplication exists, since Qt widgets cannot
 * be created without one.
 */
#include "wizards/orgchart/org_chart_run.h"

#include <QApplication>

#include "wizards/orgchart/org_chart_wizard.h"

int32_t KVRunOrgChartWizardForScripts(KVOrgChartAnswers* answers) {
  if (answers == nullptr) return 0;
  if (qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr) {
    answers->query.clear();
    return 0;
  }
  CDBOrgChartWizard wizard(*answers, QApplication::activeWindow());
  return wizard.Run();
}
