#pragma once

#include <functional>

class MY_Game;

// The program from start-up to teardown: the engine, the resources, the game and its frame loop,
// which goes on while the game runs and `afterStep` (when given) returns true after each step.
// Everything built comes down in order, after an error too. An error that ends the run is written
// to standard error once ("Error: ..."); the result is the exit code, 0 or 1.
int playRoadGame(const std::function<bool(MY_Game&)>& afterStep = {});
