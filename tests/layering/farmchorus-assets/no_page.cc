// The generator reads the book's data-only tables, never its pages.
#include "framework/page.h"
