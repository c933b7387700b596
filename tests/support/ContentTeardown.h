#pragma once

// What start-up would have made for a content or game test: the engine's FreeType library,
// which fonts need.
void setUpContent();

// What a content or game test leaves behind, given back while its GL context still exists: the
// log's error and warning switches off again, whatever is left in the resource manager and the
// DEFAULT assets deleted, and the engine's FreeType library released.
void tearDownContent();
