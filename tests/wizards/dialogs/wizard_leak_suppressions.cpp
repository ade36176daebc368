// fontconfig keeps a cache block for the life of the process (the dialogs' fonts); so do unixODBC
// and its SQLite driver, which the organisation-chart wizard reads its tables through, and
// libsmbclient's talloc pools what its first listing set up. The leak checker reports them at
// exit, and none is ours to free.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libfontconfig.so\nleak:libodbc.so\nleak:libsqlite3odbc.so\nleak:libodbcinst.so\nleak:libtalloc.so\n";
}
