// The engine sits below every layer of the book.
#include "shell/book.h"
