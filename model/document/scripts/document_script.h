// The script class DOCUMENT: its properties and methods over a CKVDocument. Script changes run
// in change scopes and record no undo. Indexes of pages, styles and layers are 1-based; an index
// outside the collection gives Nothing or the unchanged count.
#pragma once

// Puts DOCUMENT into the script class registry (once; later calls do nothing).
void RegisterDocumentScriptClass();

class CClassItem;
// The DOCUMENT members that add and sweep hyperlinks, move drawables between containers and ask
// for views (document_script_links.cpp).
void BuildDocumentLinkMembers(CClassItem& item);
