// The web addresses the Help menu and the about box open.
#pragma once

#include <string>

std::u16string ProductWebSiteAddress();
std::u16string MakerWebSiteAddress();
// The update check: the update host's page, told the language, the platform and the product.
std::u16string UpdateCheckAddress();
