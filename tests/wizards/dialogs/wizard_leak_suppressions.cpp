// fontconfig keeps a cache block for the life of the process (the dialogs' fonts), which the leak
// checker reports at exit; it is not ours to free. So do unixODBC and its SQLite driver, which the
// organisation-chart wizard reads its tables through.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libfontconfig.so\nleak:libodbc.so\nleak:libsqlite3odbc.so\nleak:libodbcinst.so\n";
}
