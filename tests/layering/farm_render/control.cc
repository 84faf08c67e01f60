#include "platform/engine.h"
#include "render/capture/screenshot.h"
#include <SDL.h>
