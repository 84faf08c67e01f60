// The renderer draws the engine's tree, never the book.
#include "framework/page.h"
