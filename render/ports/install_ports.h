// Installs what the model draws and measures through: the off-screen measuring port and the
// screen's resolution. The program calls it once at start-up; calling it again changes nothing.
#pragma once

void InstallDrawingPorts();
