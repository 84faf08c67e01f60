#include "farm/farm_kit.h"
#include "singalong/lyric_display.h"
