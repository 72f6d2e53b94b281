#pragma once
// The painters of the city atlas's pieces, each into a canvas the size of its piece.
#include "scenes/city/atlas_canvas.h"
#include "scenes/city/city_atlas.h"

namespace scenes::city::atlas {

// A facade tile: kFacadeColumns bays of `bay` pixels across, a shop floor under
// kFacadeFloors upper floors of `bay` pixels each, starting at (x0, y0) on the canvas.
void PaintFacade(Canvas& c, int style, int x0, int y0, int bay);
// A surface or a sign filling the canvas; surfaces tile.
void PaintTile(Canvas& c, Tile tile);
// Letters of the block font at `scale` pixels a dot, the first at (x, y).
void Letter(Canvas& c, const char* text, int x, int y, int scale, Rgb ink);
int LetterWidth(const char* text, int scale);

}  // namespace scenes::city::atlas
