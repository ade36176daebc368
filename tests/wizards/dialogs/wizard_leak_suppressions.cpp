// fontconfig keeps a cache block for the life of the process (the dialogs' fonts), and
// libsmbclient's talloc pools keep what its first listing set up; the leak checker reports both
// at exit, and neither is ours to free.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\nleak:libtalloc.so\n"; }
