// The pages build on the farm kit.
#include "singalong/lyric_display.h"
