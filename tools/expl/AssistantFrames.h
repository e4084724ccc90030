#pragma once

#include <QImage>
#include <QList>

// The assistant's frames, drawn by code on white, 100 × 100 pixels:
// 0 and 1 the two steps of its idle animation, 2 explaining, 3 startled by a
// caution, 4 the caution dialogs' icon (the startled face in the 46 × 46
// corner that the dialogs show).
namespace AssistantFrames {

constexpr int kSize = 100;
constexpr int kIconSize = 46;

QList<QImage> draw();

} // namespace AssistantFrames
