#pragma once
// Allocations the GL driver makes while a test draws are the driver's, not ours: under
// LeakSanitizer they are ignored for as long as an IgnoreDriverLeaks lives.
#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
using IgnoreDriverLeaks = __lsan::ScopedDisabler;
#else
struct IgnoreDriverLeaks {};
#endif
