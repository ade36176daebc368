// What a Visio drawing's document settings and print setup become in the document: the snap and
// glue switches of the option flags, and the paper, orientation, print scaling and print
// position of the page setup.
#pragma once

#include <cstdint>

#include "formats/visio/visio_geometry_records.h"

class CKVDocProps;

// The option flags' snap and glue switches (the document's snap-to and glue-to bits).
inline constexpr int32_t kVisioSnapOnFlag = 0x1;
inline constexpr int32_t kVisioGlueOnFlag = 0x100000;

// The document's option flags for the SnapSettings and GlueSettings texts (null: not given);
// every other bit is 0, so a drawing without SnapSettings snaps to nothing.
int32_t VisioOptionFlags(const std::u16string* snapSettings, const std::u16string* glueSettings);

// The print setup's cells (PaperSize, PaperWidth, PrintLandscape, PrintFitOnPages, PrintScale,
// PrintCenteredH...) into the document's page setup; a cell the setup leaves out keeps what the
// document had.
void ReadVisioPrintSetup(CKVDocProps& props, const KVVisioCellLookup& cells);
