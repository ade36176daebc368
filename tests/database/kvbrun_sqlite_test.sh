#!/usr/bin/env bash
# Scripts reach a real SQLite file through unixODBC and its SQLite driver, once through a data
# source of a temporary odbc.ini and once with a driver text; python3-pyodbc and sqlite3 read back
# what the scripts made, and the scripts read what pyodbc made.
set -euo pipefail
kvbrun=$1
# Debian's python3, where python3-pyodbc is installed.
python=${2:-/usr/bin/python3}
driver=/usr/lib/x86_64-linux-gnu/odbc/libsqlite3odbc.so
if [ ! -e "$driver" ] || ! "$python" -c "import pyodbc" 2>/dev/null; then
  echo "SKIP: libsqliteodbc or python3-pyodbc is not installed"
  exit 0
fi
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
cat > "$dir/odbcinst.ini" <<INI
[KVSQLite]
Driver=$driver
INI
cat > "$dir/odbc.ini" <<INI
[KVBooks]
Driver=KVSQLite
Database=$dir/books.db
INI
export ODBCSYSINI=$dir ODBCINI=$dir/odbc.ini
# unixODBC keeps caches it never frees once it is unloaded; the objects' own leaks are checked by
# the database tests against the stand-in driver manager.
export LSAN_OPTIONS=detect_leaks=0
fail() { echo "FAIL: $*"; exit 1; }

# A table pyodbc makes and fills, for the scripts to find.
"$python" - "$dir/books.db" <<'PY'
import sys, pyodbc
con = pyodbc.connect("DRIVER=KVSQLite;DATABASE=" + sys.argv[1], autocommit=True)
con.execute("CREATE TABLE Authors (Id INTEGER NOT NULL, Surname VARCHAR(40))")
con.execute("INSERT INTO Authors VALUES (?, ?)", 1, "Lagerlöf")
PY

cat > "$dir/make.kvb" <<'KVB'
Dim eng As New DBENGINE
Dim ws As WORKSPACE
Set ws = eng.CREATEWORKSPACE("main", "", "")
Dim db As DATABASE
Set db = ws.OPENDATABASE("books", False, False, "DSN=KVBooks")
Print "transactions "; db.TRANSACTIONS
Dim tds As TABLEDEFS
Set tds = db.TABLEDEFS
Print "tables "; tds.COUNT; " "; tds.GETBYNUMBER(0).NAME
Dim authors As TABLEDEF
Set authors = tds.GETBYNAME("authors")
Dim fs As FIELDS
Set fs = authors.FIELDS
Print "author fields "; fs.COUNT; " "; fs.GETBYNUMBER(0).NAME; " "; fs.GETBYNUMBER(0).TYPE; " "; fs.GETBYNUMBER(0).REQUIRED; " "; fs.GETBYNUMBER(1).NAME; " "; fs.GETBYNUMBER(1).SIZE
Dim t As TABLEDEF
Set t = db.CREATETABLEDEF("Loans")
Dim f As FIELD
Set fs = t.FIELDS
Set f = t.CREATEFIELD("Book", kvdbText, 60, 0)
f.REQUIRED = True
fs.APPEND(f)
Set f = t.CREATEFIELD("Days", kvdbLong, 0, 0)
fs.APPEND(f)
tds.APPEND(t)
Print "tables "; tds.COUNT
Print "in transaction "; db.BEGINTRANS(0); " "; db.COMMITTRANS()
db.CLOSE
Print "closed "; ws.DATABASES.COUNT
KVB
out=$("$kvbrun" "$dir/make.kvb" 2>&1) || fail "make.kvb: $out"
expected="transactions TRUE
tables 1 Authors
author fields 2 Id 3 TRUE Surname 40
tables 2
in transaction TRUE TRUE
closed 1"
[ "$out" = "$expected" ] || fail "make.kvb printed:
$out"
schema=$(sqlite3 "$dir/books.db" "SELECT sql FROM sqlite_master WHERE name = 'Loans'")
[ "$schema" = 'CREATE TABLE "Loans" ("Book" varchar(60) NOT NULL, "Days" integer)' ] || fail "schema: $schema"
columns=$("$python" - "$dir/books.db" <<'PY'
import sys, pyodbc
con = pyodbc.connect("DRIVER=KVSQLite;DATABASE=" + sys.argv[1])
print(",".join(f"{c.column_name}:{c.nullable}" for c in con.cursor().columns(table="Loans")))
PY
)
[ "$columns" = "Book:0,Days:1" ] || fail "pyodbc columns: $columns"

# A driver text reaches the same file; the deleted table leaves the variable that held it closed.
cat > "$dir/drop.kvb" <<KVB
Dim eng As New DBENGINE
Dim ws As WORKSPACE
Set ws = eng.CREATEWORKSPACE("main", "", "")
Dim db As DATABASE
Set db = ws.OPENDATABASE("books", False, False, "DRIVER=KVSQLite;DATABASE=$dir/books.db")
Dim tds As TABLEDEFS
Set tds = db.TABLEDEFS
Dim loans As TABLEDEF
Set loans = tds.GETBYNAME("Loans")
tds.DELETEBYNAME("Loans")
Print "tables "; tds.COUNT
Print loans.NAME
KVB
if out=$("$kvbrun" "$dir/drop.kvb" 2>&1); then fail "drop.kvb ended without the closed object's error: $out"; fi
echo "$out" | grep -q "^tables 1$" || fail "drop.kvb: $out"
echo "$out" | grep -q "Database error: The object has already been closed" || fail "drop.kvb: $out"
left=$(sqlite3 "$dir/books.db" "SELECT count(*) FROM sqlite_master WHERE name = 'Loans'")
[ "$left" = 0 ] || fail "the table is still there"

# A connect text without a data source, and a table without fields.
cat > "$dir/refused.kvb" <<'KVB'
Dim eng As New DBENGINE
Dim ws As WORKSPACE
Set ws = eng.CREATEWORKSPACE("main", "", "")
Dim db As DATABASE
Set db = ws.OPENDATABASE("books", False, False, "DSN=KVBooks")
Dim t As TABLEDEF
Set t = db.CREATETABLEDEF("Empty")
db.TABLEDEFS.APPEND(t)
KVB
if out=$("$kvbrun" "$dir/refused.kvb" 2>&1); then fail "refused.kvb: $out"; fi
echo "$out" | grep -q "Database error: The object contains no fields" || fail "refused.kvb: $out"
cat > "$dir/nodsn.kvb" <<'KVB'
Dim eng As New DBENGINE
Dim ws As WORKSPACE
Set ws = eng.CREATEWORKSPACE("main", "", "")
Dim c As CONNECTION
Set c = ws.OPENCONNECTION("c", False, False, "UID=nobody")
KVB
if out=$("$kvbrun" "$dir/nodsn.kvb" 2>&1); then fail "nodsn.kvb: $out"; fi
echo "$out" | grep -q "Database error: Can't establish connection to database" || fail "nodsn.kvb: $out"
# An inherited property travels down the tree; objects a script holds outlive their workspace
# and their engine, closed.
cat > "$dir/life.kvb" <<KVB
Dim eng As New DBENGINE
Dim ws As WORKSPACE
Set ws = eng.CREATEWORKSPACE("main", "", "")
Dim c As CONNECTION
Set c = ws.OPENCONNECTION("c", False, False, "DRIVER=KVSQLite;DATABASE=$dir/books.db")
Dim p As PROPERTY
Set p = eng.CREATEPROPERTY("Owner", "me", True)
eng.PROPERTIES.APPEND(p)
Print ws.PROPERTIES.GETBYNAME("owner").ASSTRING; " "; c.PROPERTIES.GETBYNAME("OWNER").ASSTRING
ws.CLOSE
Print "connections "; ws.CONNECTIONS.COUNT
On Error Resume Next
Print c.DRIVERVERSION
Print "error "; Err
On Error GoTo 0
Set eng = Nothing
Print ws.NAME
KVB
if out=$("$kvbrun" "$dir/life.kvb" 2>&1); then fail "life.kvb: $out"; fi
echo "$out" | grep -q "^me me$" || fail "life.kvb: $out"
echo "$out" | grep -q "^connections 0$" || fail "life.kvb: $out"
echo "$out" | grep -q "^error 90$" || fail "life.kvb: $out"
echo "$out" | grep -q "Database error: The object has already been closed" || fail "life.kvb: $out"
# Properties and collections as scripts see them.
cat > "$dir/properties.kvb" <<'KVB'
Dim eng As New DBENGINE
Dim ws As WORKSPACE
Set ws = eng.CREATEWORKSPACE("Main", "u", "p")
Dim wss As WORKSPACES
Set wss = eng.WORKSPACES
Print (wss.GETBYNUMBER(-1) Is Nothing); " "; (wss.GETBYNUMBER(1) Is Nothing); " "; wss.GETBYNAME("MAIN").NAME
Dim props As PROPERTIES
Set props = ws.PROPERTIES
Dim n As Long
n = props.COUNT
Dim p As PROPERTY
Set p = ws.CREATEPROPERTY("Extra", "0", False)
Print "pending "; props.COUNT - n
props.APPEND(p)
Print "appended "; props.COUNT - n; " "; p.ASLONG; " "; p.ASBOOLEAN
p.ASLONG = 5
Print p.ASSTRING
p.ASBOOLEAN = False
Print p.ASSTRING
Print props.GETBYNAME("logintimeout").ASLONG; " "; props.GETBYNUMBER(0).NAME
props.DELETEBYNAME("Extra")
Print "deleted "; props.COUNT - n
props.APPEND(p)
KVB
if out=$("$kvbrun" "$dir/properties.kvb" 2>&1); then fail "properties.kvb: $out"; fi
expected="TRUE TRUE Main
pending 0
appended 1 0 TRUE
5
FALSE
15 Name
deleted 0"
[ "$(echo "$out" | head -7)" = "$expected" ] || fail "properties.kvb printed:
$out"
echo "$out" | grep -q "Database error: The object has already been closed" || fail "properties.kvb: $out"

# A property the driver's facts fill is read-only to scripts.
cat > "$dir/readonly.kvb" <<KVB
Dim eng As New DBENGINE
Dim ws As WORKSPACE
Set ws = eng.CREATEWORKSPACE("main", "", "")
Dim c As CONNECTION
Set c = ws.OPENCONNECTION("c", False, False, "DSN=KVBooks")
Dim p As PROPERTY
Set p = c.PROPERTIES.GETBYNAME("Transactions")
Print p.ASLONG
p.ASLONG = 0
KVB
if out=$("$kvbrun" "$dir/readonly.kvb" 2>&1); then fail "readonly.kvb: $out"; fi
echo "$out" | grep -q "^2$" || fail "readonly.kvb: $out"
echo "$out" | grep -q "Database error: The property is read only" || fail "readonly.kvb: $out"
echo "PASS"
