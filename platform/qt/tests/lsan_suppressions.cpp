// Leak checking in sanitizer builds: the font library keeps its caches until
// the process ends, on purpose.
extern "C" const char* __lsan_default_suppressions();
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
