/*
 * Maps between bar positions and stored levels: positions go through a power of ten, and levels
 * through the matching logarithm of the level in whole hundreds.
 */
#include "app/gui/rules/AudioLevelMapping.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace corvala::gui::audio_levels {

int volumeFromPosition(int position)
{
    const int p = std::clamp(position, 0, VolumeBarMax);
    // Real division: whole-number division would leave the bar three steps.
    const double volume = -100.0 * (std::pow(10.0, (VolumeBarMax - p) / 100.0) - 1.0);
    // The cast truncates toward zero: position 150 gives 10^0.5 - 1, about 2.162, so -216.2, which
    // is stored as -216.
    return std::clamp(static_cast<int>(volume), VolumeMin, VolumeMax);
}

int positionFromVolume(int volume)
{
    const int v = std::clamp(volume, VolumeMin, VolumeMax) / 100;
    const double position = VolumeBarMax - 100.0 * std::log10(1.0 - v);
    // Volume -10000 gives v = -100 and a position of about -0.43, which truncates to 0; -900 gives
    // v = -9 and exactly 100.
    return std::clamp(static_cast<int>(position), 0, VolumeBarMax);
}

int balanceFromPosition(int position)
{
    const int p = std::clamp(position, -BalanceBarMax, BalanceBarMax);
    const double magnitude = 100.0 * (std::pow(10.0, std::abs(p) / 100.0) - 1.0);
    const int balance = static_cast<int>(p < 0 ? -magnitude : magnitude);
    return std::clamp(balance, -BalanceMax, BalanceMax);
}

int positionFromBalance(int balance)
{
    const int b = std::clamp(balance, -BalanceMax, BalanceMax) / 100;
    const double magnitude = 100.0 * std::log10(std::abs(b) + 1.0);
    const int position = static_cast<int>(b >= 0 ? magnitude : -magnitude);
    return std::clamp(position, -BalanceBarMax, BalanceBarMax);
}

} // namespace corvala::gui::audio_levels
