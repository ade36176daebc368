// The accessors through which the program reaches the application object and the active document
// window, its view and its document. None of them owns what it answers; each answers null when a
// step finds nothing.
#pragma once

class CBaseFrame;
class CKalvenDoc;
class CKalvenView;
class CKalvenstromApp;
class QWidget;

CKalvenstromApp* GetKalvenstromApp();
// The main window the program runs in (the main frame registers itself); null before it exists.
QWidget* GetMainWindow();
void SetMainWindow(QWidget* window);
CBaseFrame* GetActiveChildFrame();
QWidget* GetActiveFrameView();
// Null when the active view is another kind (script editor, object table).
CKalvenView* GetActiveKalvenView();
CKalvenDoc* GetActiveKalvenDoc();
