#pragma once
#include <QImage>

// The program's icon, a small instrument screen with an echo and a gate,
// drawn at any size: the window icon, and the pictures the desktop shows
// for the program and its files.
QImage programIconImage(int size);

// The sizes the desktop's icon theme asks for (pixels, square).
inline constexpr int ProgramIconSizes[] = { 16, 22, 24, 32, 48, 64, 128, 256 };
