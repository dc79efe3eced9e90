#pragma once
// The small pictures of the editors' lists: a waveform, and one per material type image.
#include <QIcon>

QIcon WaveItemIcon();
// Image 0 to 12 of the material types; steel in blues, concrete in greys.
QIcon MaterialTypeIcon(int image);
