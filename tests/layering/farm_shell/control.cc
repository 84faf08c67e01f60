#include "platform/engine.h"
#include "shell/book.h"
