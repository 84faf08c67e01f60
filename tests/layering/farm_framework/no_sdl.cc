// Only the renderer and the backends see SDL.
#include <SDL.h>
