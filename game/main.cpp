/*
 * Entry point: runs the game and returns its exit code.
 */
#include "PlayRoadGame.h"

int main() {
	return playRoadGame();
}
