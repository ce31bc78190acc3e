#pragma once

class TForm1;

// Places the window on the screen before it is first shown. Where its designed place and size fit
// the screen's available area they stay; otherwise it is sized down to fit and moved onto the
// area. The adjacency grid and the gaps between the rows of "Навигация" give up height before any
// control is cut: the layout shrinks them down to their least, and where the screen is lower still
// the grid gives up as much more as it must, which the splitter brings back as far as the screen
// has room.
void FitToScreen(TForm1& form);
