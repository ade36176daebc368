// The accessors through which the program reaches the application object and the active document
// window, its view and its document. None of them owns what it answers; each answers null when a
// step finds nothing.
#pragma once

// The active drawing view and its document are answered by their own libraries, which know their
// classes: `GetActiveKalvenView` (view/active_view.h) and `GetActiveKalvenDoc`
// (documents/active_document.h).
class CBaseFrame;
class CKVFrameHost;
class QWidget;

// The program's application object as the frame's host; null while none runs.
CKVFrameHost* GetFrameHost();
// The main window the program runs in (the main frame registers itself); null before it exists.
QWidget* GetMainWindow();
void SetMainWindow(QWidget* window);
CBaseFrame* GetActiveChildFrame();
QWidget* GetActiveFrameView();
