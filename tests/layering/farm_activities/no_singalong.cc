// The page folders never include each other.
#include "singalong/lyric_display.h"
