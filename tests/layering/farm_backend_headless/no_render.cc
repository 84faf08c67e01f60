// The headless backend runs on the engine alone.
#include "render/capture/screenshot.h"
