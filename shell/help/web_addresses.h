// The web addresses the Help menu and the about box open.
#pragma once

#include <string>

std::u16string ProductWebSiteAddress();
std::u16string MakerWebSiteAddress();
// The page about converting drawings of the other diagram program.
std::u16string ConverterPageAddress();
// Search the Internet's page when the preferences name none.
std::u16string DefaultWebSearchAddress();
// The update check: the update host's page, told the language, the platform and the product.
std::u16string UpdateCheckAddress();
