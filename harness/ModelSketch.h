#pragma once

#include "harness/BoardSketch.h"

namespace m3 {

class PlayModel;

// The bots' view of a level played on the board's play model: the same sketch BoardSketch::Of
// makes of the scene's board and goals.
BoardSketch SketchOfModel(const PlayModel& model);
// The same, written into `sketch` (whatever it held), keeping the room its lists have.
void SketchOfModel(const PlayModel& model, BoardSketch& sketch);

}  // namespace m3
