// The renderer draws the engine's tree, never the book.
#include "shell/book.h"
