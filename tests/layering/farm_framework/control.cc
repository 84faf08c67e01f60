#include "shell/book.h"
#include "framework/page.h"
