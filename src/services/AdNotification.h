#pragma once
// AdNotification: what the game tells the ad schedule. The numbers are fixed: the scene loader
// posts a scene's number directly.

namespace pellamo {

enum class AdNotification : int {
    MainMenu = 0,
    LevelMenu = 1,
    BeforePlayPuzzle = 2,
    PuzzlePartHome = 3,
    PuzzleCompleted = 4,
    InterstitialLoaded = 5,
    InterstitiaFailedToLoad = 6,
    InterstitialOpened = 7,
    InterstitialClosed = 8,
    BannerLoaded = 9,
    BannerFailedToLoad = 10,
    RewardedLoaded = 11,
    RewardedClosed = 12,
    AdsInitialized = 13,
};

/// The member's name ("PuzzlePartHome"), or the number as text for a value outside the list.
const char* AdNotificationName(AdNotification notification);

} // namespace pellamo
