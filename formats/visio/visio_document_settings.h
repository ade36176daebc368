// What a Visio drawing's document settings and print setup become in the document: the snap and
// glue switches of the option flags, and the paper, orientation, print scaling and print
// position of the page setup.
#pragma once

#include <cstdint>

#include "formats/visio/visio_geometry_records.h"

class CKVDocProps;

// The document's option flags for the SnapSettings and GlueSettings texts (null: not given);
// every other bit is 0, so a drawing without SnapSettings snaps to nothing.
int32_t VisioOptionFlags(const std::u16string* snapSettings, const std::u16string* glueSettings);

// The print setup's cells (PaperSize, PaperWidth, PrintLandscape, PrintFitOnPages, PrintScale,
// PrintCenteredH...) into the document's page setup; a cell the setup leaves out keeps what the
// document had.
void ReadVisioPrintSetup(CKVDocProps& props, const KVVisioCellLookup& cells);
