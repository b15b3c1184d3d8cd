// The icon resources.
#pragma once

#include <QIcon>

inline constexpr int IDR_MAINFRAME = 128; // VorTool's own icon

// A null icon for an unknown id.
QIcon LoadIcon(int id);
