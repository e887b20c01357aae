#pragma once

// Names that are contracts between the code that makes a thing and the code that finds it:
// the scenes, and the objects the simulated player and the tests find buttons and panels by.
// A name changes here or nowhere.
namespace Names {

// Scenes.
inline constexpr const char* kLoadingScene = "loading";
inline constexpr const char* kHomeScene = "home";
inline constexpr const char* kGameScene = "Game";

// The home scene.
inline constexpr const char* kPlayButton = "PlayButton";
inline constexpr const char* kLevelButton = "LevelButton";
inline constexpr const char* kShopButton = "ShopButton";
inline constexpr const char* kSettingButton = "SettingButton";
inline constexpr const char* kAboutButton = "AboutButton";
inline constexpr const char* kHomeButton = "HomeButton";
inline constexpr const char* kCloseButton = "CloseButton";
inline constexpr const char* kCoinText = "CoinText";
inline constexpr const char* kPanelSetting = "PanelSetting";
inline constexpr const char* kPanelAbout = "PanelAbout";
inline constexpr const char* kPanelLevel = "PanelLevel";
inline constexpr const char* kScroller = "Scroller";
inline constexpr const char* kIdText = "IdText";
inline constexpr const char* kPanelShop = "PanelShop";
inline constexpr const char* kBuyButton = "BuyButton";
inline constexpr const char* kPriceText = "PriceText";
inline constexpr const char* kUseText = "UseText";

// The game scene.
inline constexpr const char* kPanelGame = "PanelGame";
inline constexpr const char* kBackButton = "BackButton";
inline constexpr const char* kColorPicker = "ColorPicker";
inline constexpr const char* kSwatch = "Swatch";  // followed by its index, "Swatch0"
inline constexpr const char* kPanelWin = "PanelWin";
inline constexpr const char* kNextButton = "NextButton";
inline constexpr const char* kReplayButton = "ReplayButton";
inline constexpr const char* kWatchClaimButton = "WatchClaimButton";
inline constexpr const char* kPanelUnlock = "PanelUnlock";
inline constexpr const char* kPanelComingSoon = "PanelComingSoon";

// The outside services' stand-ins.
inline constexpr const char* kAdCard = "SandboxAdCard";
inline constexpr const char* kRewardPending = "RewardPending";  // shown while a reward runs
inline constexpr const char* kRatingDialog = "RatingDialog";
inline constexpr const char* kNotNow = "NotNow";
inline constexpr const char* kSubmit = "Submit";

}  // namespace Names
