#pragma once

#include "frame/core/RunWide.h"

// The app-open advert manager: one for the whole run, placed in the loading scene so the
// loading screen finds it. Its adverts come through the installed app-open advert service.
class AppOpenAdManager : public Core::RunWide<AppOpenAdManager> {};
