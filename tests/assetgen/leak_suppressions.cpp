// Fontconfig keeps its caches for the life of the process, which the leak checker of sanitized
// builds would report after every test that draws words.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
