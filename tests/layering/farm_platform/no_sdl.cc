// The engine is free of SDL.
#include <SDL.h>
