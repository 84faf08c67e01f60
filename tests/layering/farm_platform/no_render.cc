// The engine never knows how it is drawn.
#include "render/capture/screenshot.h"
