// Stands for a page-side source that reaches SDL through the system include folder.
#include <SDL2/SDL.h>
