#pragma once

namespace corvala::gui {

// The Audio page's track bars and the channel's stored levels. Volume is kept in
// hundredths of a decibel (0 full, -10000 silent) and balance in -10000..10000;
// the bars run 0..200 and -200..200 on a logarithmic scale, so a bar's middle is
// a tenth of the range in decibels.
//
// A project file may hold any number in these fields. Each value is clamped
// before the logarithm is taken (log10 of zero or less has no finite value), and
// every result is clamped to its range, so a bar always gets a position it has.
namespace audio_levels {

inline constexpr int VolumeMin = -10000;
inline constexpr int VolumeMax = 0;
inline constexpr int BalanceMax = 10000;
inline constexpr int VolumeBarMax = 200;
inline constexpr int BalanceBarMax = 200;

// -100 x (10^((200 - p) / 100) - 1), truncated: 200 gives 0, 100 gives -900.
int volumeFromPosition(int position);
// 200 - 100 x log10(1 - v) with v = volume / 100 in whole numbers, truncated.
int positionFromVolume(int volume);
// s x 100 x (10^(|p| / 100) - 1) with s the sign of p, truncated.
int balanceFromPosition(int position);
// s x 100 x log10(|b| + 1) with b = balance / 100 in whole numbers, truncated.
int positionFromBalance(int balance);

} // namespace audio_levels
} // namespace corvala::gui
