// Lines: the outlines of shapes and the lines of connectors, once as their shadow and once in
// their own colour, with width, dashes, round caps and joins and the arrowheads of open lines.
#pragma once

#include <vector>

class CKVConnector;
class CKVShape;
class CKVSmartConnector;
class ExportDevice;

// `dashes` is the drawing's own buffer for the dash array, refilled by every pass.
void StrokeShape(ExportDevice& device, CKVShape& shape, bool shadow, std::vector<float>& dashes);
void DrawConnector(ExportDevice& device, CKVConnector& connector, bool shadow,
                   std::vector<float>& dashes);
void DrawRoutedConnector(ExportDevice& device, CKVSmartConnector& connector, bool shadow,
                         std::vector<float>& dashes);
