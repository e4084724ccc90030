#pragma once

#include <QImage>
#include <QList>

// The frames of the birthday greeting: a cake whose candles light up one by
// one and flicker while confetti falls and the greeting appears.
namespace BirthdayMovie {

constexpr int kWidth = 320;
constexpr int kHeight = 240;
constexpr int kFrames = 16;

QImage frame(int index);

} // namespace BirthdayMovie
