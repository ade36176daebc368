// Adds the Keyboard page to every customisation sheet while a keyboard manager with a frame
// table exists, and the Mouse page while a mouse manager exists (never, in this program).
#pragma once

class CKVSToolbarCustomize;
class CKVSCommandCatalog;

void InstallKeyboardAndMousePages();
// The sheet's categories as the pages read them; the buttons stay the sheet's.
CKVSCommandCatalog CatalogOfSheet(const CKVSToolbarCustomize& sheet);
