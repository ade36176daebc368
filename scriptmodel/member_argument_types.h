// The declared argument types and defaults of the document-side script members. The compiler
// pushes a member's prototypes for the arguments a call leaves out, so a default written here is
// what the handler receives.
#pragma once

// Gives every method of the document-side classes its argument prototypes and every property
// setter the type of its property (FLOWAROUNDOBJECTS and FILLED are set from a Long).
void ApplyDocumentMemberArgumentTypes();
