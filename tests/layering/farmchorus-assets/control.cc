#include "audio/pcm.h"
#include "platform/core/utf8.h"
