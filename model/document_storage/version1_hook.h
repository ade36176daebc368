// The entry through which native loading hands a version-1 document to the version-1 reader.
#pragma once

class CKVBinArch;
class CKVDocument;

// Reads the version-1 document the archive holds (positioned at its start) into the document.
// False when it cannot be read; the failure has been reported.
bool ReadVersion1Document(CKVBinArch& archive, CKVDocument& document);
// The same read without a message: for callers that skip what they cannot read.
bool ReadVersion1DocumentQuietly(CKVBinArch& archive, CKVDocument& document);
