#pragma once
// The rubber-band frame of the zoom and selection boxes: four bands of
// inverted pixels, so that drawing the same frame again restores the picture.
class QPainter;

// Nothing for a frame of one point or of width 0.
void DrawXorFrame(QPainter& painter, int x1, int y1, int x2, int y2, int width);
