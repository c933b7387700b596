// The content generator: draws, synthesises and writes every asset file the engine and the
// game ship, from fixed numbers, so a second run reproduces the same files.
//
//   make_content [repo root]     (default: the current folder)

#include "ContentKit.h"

#include <string>

int main(int argc, char** argv) {
	const std::string root = argc > 1 ? argv[1] : ".";
	bool ok = true;
	ok = content::makeSplashContent(root) && ok;
	ok = content::makeEngineBasicsContent(root) && ok;
	ok = content::makeGameContent(root) && ok;
	return ok ? 0 : 1;
}
