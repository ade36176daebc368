#include "shell/settings/start_settings_reset.h"

#include <QGuiApplication>

#include "shell/command_line.h"

bool IsControlKeyHeldAtStart() {
  if (!QGuiApplication::instance()) return false;
  return QGuiApplication::queryKeyboardModifiers().testFlag(Qt::ControlModifier);
}

KVSettingsResetRequest StartSettingsResetRequest(const CKVCommandLineInfo& commandLine) {
  KVSettingsResetRequest request;
  request.controlKeyHeld = IsControlKeyHeldAtStart();
  request.resetSwitch = commandLine.m_resetSettings;
  return request;
}
