// The generation settings of a web wizard run: what the start dialog's address and settings
// mean for the scan (its parameters), the charts (depth, level scales) and the layout.
#pragma once

#include <cstdint>
#include <string>

#include "wizards/layout/chart_runs.h"
#include "wizards/web/tag_collector.h"

namespace kvwiz {

class CWebScannerSettings;

class DialogAdapter {
 public:
  virtual ~DialogAdapter() = default;
};

class WebSiteMapperAdapter : public DialogAdapter {
 public:
  // Without settings the parameters keep empty lists and zeros.
  WebSiteMapperAdapter(const std::u16string& entered, const CWebScannerSettings* settings,
                       int32_t reserved = 0);

  ScanParameters parameters;
  WebChartRequest chart;   // depth, level scales, layout, and the login for the start host
  int32_t layoutCode = 2;  // the connector style of the written document too
  int32_t reserved = 0;
};

}  // namespace kvwiz
