// fontconfig keeps a cache block for the life of the process (the dialogs' fonts), which the leak
// checker reports at exit; it is not ours to free.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
