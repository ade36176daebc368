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

# Record sets: rows a script adds, changes and deletes are what pyodbc and sqlite3 read, and the
# rows pyodbc wrote are what the script reads.
"$python" - "$dir/books.db" <<'PY'
import sys, pyodbc
con = pyodbc.connect("DRIVER=KVSQLite;DATABASE=" + sys.argv[1], autocommit=True)
con.execute("CREATE TABLE Stock (A INTEGER, B VARCHAR(20), Note VARCHAR(20))")
con.cursor().executemany("INSERT INTO Stock VALUES (?, ?, ?)", [(1, "one", None), (2, "two", "x'y"), (3, "two", "dup"), (3, "two", "dup")])
con.execute("CREATE TABLE AGE (B VARCHAR(20))")
con.execute("CREATE TABLE Cheese (FROMAGE VARCHAR(20))")
con.execute("INSERT INTO Cheese VALUES ('brie')")
con.execute("INSERT INTO AGE VALUES ('untouched')")
PY
cat > "$dir/rows.kvb" <<'KVB'
Dim eng As New DBENGINE
Dim ws As WORKSPACE
Set ws = eng.CREATEWORKSPACE("main", "", "")
Dim db As DATABASE
Set db = ws.OPENDATABASE("books", False, False, "DSN=KVBooks")
Dim rs As RECORDSET
Set rs = db.OPENRECORDSET("select B, A, Note from Stock where A < 3", 0)
Print rs.NAME; " bof "; rs.BOF; " eof "; rs.EOF; " fields "; rs.FIELDS.COUNT; " "; rs.FIELDS.GETBYNUMBER(0).NAME
Do While Not rs.EOF
  Print rs.FIELDS.GETBYNAME("a").ASLONG; " "; rs.FIELDS.GETBYNUMBER(0).ASSTRING; " ["; rs.FIELDS.GETBYNAME("Note").ASSTRING; "]"
  rs.MOVENEXT
Loop
Print "past the end "; rs.MOVENEXT(); " "; rs.EOF
rs.CLOSE
Print "closed "; db.RECORDSETS.COUNT
' The columns of a change pair with the table's by name, whatever order the SELECT gives.
Set rs = db.OPENRECORDSET("SELECT B, A FROM Stock WHERE A = 2", 0)
rs.FIELDS.GETBYNUMBER(0).ASSTRING = "deux"
Print "update "; rs.UPDATE(); " "; rs.ROWSAFFECTED
Print "nothing changed "; rs.UPDATE()
rs.CLOSE
' Two rows alike: no change can name one of them alone.
Set rs = db.OPENRECORDSET("SELECT * FROM Stock WHERE A = 3", 0)
rs.FIELDS.GETBYNAME("Note").ASSTRING = "changed"
Print "ambiguous update "; rs.UPDATE()
Print "ambiguous delete "; rs.DELETE()
rs.CLOSE
' A column named like the keyword is no FROM.
Set rs = db.OPENRECORDSET("SELECT FROMAGE FROM Cheese", 0)
rs.FIELDS.GETBYNUMBER(0).ASSTRING = "comte"
Print "update by word "; rs.UPDATE()
rs.CLOSE
' Two tables: nothing to change.
Set rs = db.OPENRECORDSET("SELECT Stock.B FROM Stock, AGE", 0)
Print "join addnew "; rs.ADDNEW(); " update "; rs.UPDATE(); " delete "; rs.DELETE()
rs.CLOSE
' New rows, one of them with a quote, and a delete.
Set rs = db.OPENRECORDSET("SELECT A, B, Note FROM Stock", 0)
Print "addnew "; rs.ADDNEW()
rs.FIELDS.GETBYNAME("A").ASLONG = 7
rs.FIELDS.GETBYNAME("B").ASSTRING = "O'Neil"
rs.MOVENEXT
Print "addnew "; rs.ADDNEW()
rs.FIELDS.GETBYNAME("A").ASLONG = 8
Print "insert "; rs.UPDATE()
rs.CLOSE
Set rs = db.OPENRECORDSET("SELECT * FROM Stock WHERE A = 1", 0)
Print "delete "; rs.DELETE(); " eof "; rs.EOF
rs.CLOSE
' The table of a table definition, read with its own SELECT.
Dim t As TABLEDEF
Set t = db.TABLEDEFS.GETBYNAME("Stock")
Set rs = t.OPENRECORDSET(0)
Dim n As Integer
Do While Not rs.EOF
  n = n + 1
  rs.MOVENEXT
Loop
Print "table rows "; n
Dim f As FIELD
Set f = rs.FIELDS.GETBYNUMBER(0)
rs.CLOSE
On Error Resume Next
rs.CLOSE
Print "closed again "; Err
On Error GoTo 0
On Error Resume Next
Print f.ASSTRING
Print "closed field "; Err
On Error GoTo 0
On Error Resume Next
Set rs = Nothing
Set rs = db.OPENRECORDSET("SELECT * FROM Nowhere", 0)
Print "bad source "; Err; " "; (rs Is Nothing); " "; db.RECORDSETS.COUNT
KVB
out=$("$kvbrun" "$dir/rows.kvb" 2>&1) || fail "rows.kvb: $out"
expected="Recordset_0 bof FALSE eof FALSE fields 3 B
1 one []
2 two [x'y]
past the end FALSE TRUE
closed 0
update TRUE 1
nothing changed FALSE
ambiguous update FALSE
ambiguous delete FALSE
update by word TRUE
join addnew FALSE update FALSE delete FALSE
addnew TRUE
addnew TRUE
insert TRUE
delete TRUE eof TRUE
table rows 5
closed again 90
closed field 90
bad source 90 TRUE 0"
[ "$out" = "$expected" ] || fail "rows.kvb printed:
$out"
rows=$("$python" - "$dir/books.db" <<'PY'
import sys, pyodbc
con = pyodbc.connect("DRIVER=KVSQLite;DATABASE=" + sys.argv[1])
print(";".join(f"{a}|{b}|{n}" for a, b, n in con.execute("SELECT A, B, Note FROM Stock ORDER BY A, Note")))
print(con.execute("SELECT B FROM AGE").fetchone()[0], con.execute("SELECT FROMAGE FROM Cheese").fetchone()[0])
PY
)
[ "$rows" = "2|deux|x'y;3|two|dup;3|two|dup;7|O'Neil|None;8|None|None
untouched comte" ] || fail "pyodbc read: $rows"

# A static cursor moves both ways and to a row by number; a forward-only one only on.
cat > "$dir/scroll.kvb" <<'KVB'
Dim eng As New DBENGINE
Dim ws As WORKSPACE
Set ws = eng.CREATEWORKSPACE("main", "", "")
Dim db As DATABASE
Set db = ws.OPENDATABASE("books", False, False, "DSN=KVBooks")
Dim rs As RECORDSET
Set rs = db.OPENRECORDSET("SELECT A FROM Stock ORDER BY A", kvdbCursorStatic)
Dim a As FIELD
Set a = rs.FIELDS.GETBYNUMBER(0)
Print a.ASLONG; " "; rs.MOVELAST(); " "; a.ASLONG; " "; rs.MOVEPREVIOUS(); " "; a.ASLONG
Print rs.MOVE(1, 1); " "; a.ASLONG; " "; rs.MOVEFIRST(); " "; a.ASLONG; " "; rs.MOVEPREVIOUS(); " "; rs.BOF
rs.CLOSE
Set rs = db.OPENRECORDSET("SELECT A FROM Stock ORDER BY A", kvdbCursorForwardOnly)
Print rs.CANMOVE(kvdbMoveFirst); " "; rs.CANMOVE(kvdbMoveNext); " "; rs.MOVEFIRST(); " "; rs.MOVE(1, 0); " "; rs.FIELDS.GETBYNUMBER(0).ASLONG
KVB
out=$("$kvbrun" "$dir/scroll.kvb" 2>&1) || fail "scroll.kvb: $out"
[ "$out" = "2 TRUE 8 TRUE 7
TRUE 3 TRUE 2 FALSE TRUE
FALSE TRUE FALSE TRUE 3" ] || fail "scroll.kvb printed: $out"

# A record set or field a script holds outlives its list and its database, closed.
cat > "$dir/rslife.kvb" <<'KVB'
Dim eng As New DBENGINE
Dim ws As WORKSPACE
Set ws = eng.CREATEWORKSPACE("main", "", "")
Dim db As DATABASE
Set db = ws.OPENDATABASE("books", False, False, "DSN=KVBooks")
Dim rs As RECORDSET
Set rs = db.OPENRECORDSET("SELECT * FROM Stock", 0)
db.RECORDSETS.DELETEBYNAME(rs.NAME)
On Error Resume Next
Print rs.EOF
Print "deleted "; Err; " "; db.RECORDSETS.COUNT
On Error GoTo 0
Set rs = db.OPENRECORDSET("SELECT * FROM Stock", 0)
Dim f As FIELD
Set f = rs.FIELDS.GETBYNUMBER(0)
Print f.ASLONG
db.CLOSE
On Error Resume Next
Print f.ASSTRING
Print "field "; Err
On Error GoTo 0
On Error Resume Next
Print rs.MOVENEXT()
Print "record set "; Err
KVB
out=$("$kvbrun" "$dir/rslife.kvb" 2>&1) || fail "rslife.kvb: $out"
[ "$out" = "deleted 90 0
2
field 90
record set 90" ] || fail "rslife.kvb printed: $out"

# A table name from a script cannot change what the statement does: a name in quotes, with a
# quote and a statement inside it, names that one table.
"$python" - "$dir/books.db" <<'PY'
import sys, pyodbc
con = pyodbc.connect("DRIVER=KVSQLite;DATABASE=" + sys.argv[1], autocommit=True)
con.execute('CREATE TABLE "Odd"" ;DROP TABLE Stock;--" (B VARCHAR(20))')
con.execute('INSERT INTO "Odd"" ;DROP TABLE Stock;--" VALUES (\'odd\')')
PY
cat > "$dir/inject.kvb" <<KVB
Dim eng As New DBENGINE
Dim ws As WORKSPACE
Set ws = eng.CREATEWORKSPACE("main", "", "")
Dim c As CONNECTION
Set c = ws.OPENCONNECTION("c", False, False, "DRIVER=KVSQLite;DATABASE=$dir/books.db")
Dim q As String
q = Chr(34)
Dim rs As RECORDSET
Set rs = c.OPENRECORDSET("SELECT B FROM " & q & "Odd" & q & q & " ;DROP TABLE Stock;--" & q, 0)
rs.FIELDS.GETBYNUMBER(0).ASSTRING = "changed"
Print "update "; rs.UPDATE()
rs.CLOSE
KVB
out=$("$kvbrun" "$dir/inject.kvb" 2>&1) || fail "inject.kvb: $out"
[ "$out" = "update TRUE" ] || fail "inject.kvb printed: $out"
[ "$(sqlite3 "$dir/books.db" "SELECT B FROM \"Odd\"\" ;DROP TABLE Stock;--\"")" = changed ] || fail "the odd row did not change"
[ "$(sqlite3 "$dir/books.db" "SELECT count(*) FROM Stock")" = 5 ] || fail "Stock was touched"

# Keys read from the catalog name the row to change; an index a script makes is in the file.
sqlite3 "$dir/books.db" "CREATE TABLE Keyed (Id INTEGER PRIMARY KEY, W DOUBLE, Name VARCHAR(20));
CREATE UNIQUE INDEX KName ON Keyed(Name); INSERT INTO Keyed VALUES (1, 0.1, 'a'), (2, 0.2, 'b');
CREATE TABLE Lent (Who VARCHAR(20), KeyedId INTEGER, KName VARCHAR(20),
  FOREIGN KEY (KeyedId, KName) REFERENCES Keyed(Id, Name));"
cat > "$dir/keys.kvb" <<KVB
Dim eng As New DBENGINE
Dim ws As WORKSPACE
Set ws = eng.CREATEWORKSPACE("main", "", "")
Dim db As DATABASE
Set db = ws.OPENDATABASE("k", False, False, "DRIVER=KVSQLite;DATABASE=$dir/books.db")
Dim t As TABLEDEF
Set t = db.TABLEDEFS.GETBYNAME("Keyed")
Dim ixs As INDEXES
Set ixs = t.INDEXES
Print ixs.GETBYNUMBER(0).PRIMARY; " "; ixs.GETBYNUMBER(0).FIELDS.GETBYNUMBER(0).NAME; " "; ixs.GETBYNAME("KName").UNIQUE
Dim ix As INDEX
Set ix = t.CREATEINDEX("ByW")
ix.FIELDS.APPEND(ix.CREATEFIELD("W"))
ixs.APPEND(ix)
On Error Resume Next
Set ix = t.CREATEINDEX("Bad")
ix.CREATEFIELD("Nope")
Print Err
On Error GoTo 0
' The unique name is the key: the floating-point column is changed, not compared.
Dim rs As RECORDSET
Set rs = db.OPENRECORDSET("SELECT W, Name FROM Keyed WHERE Name = 'b'", 0)
rs.FIELDS.GETBYNAME("W").ASDOUBLE = 2.5
Print rs.FIELDS.GETBYNUMBER(0).SOURCEFIELD
Print "update "; rs.UPDATE()
rs.CLOSE
' The foreign key of the catalog, one relation with a field for each column pair.
Dim r As RELATION
Set r = db.RELATIONS.GETBYNUMBER(0)
Print db.RELATIONS.COUNT; " "; r.TABLE; " "; r.FOREIGNTABLE; " "; r.FIELDS.GETBYNUMBER(0).NAME; "="; r.FIELDS.GETBYNUMBER(0).FOREIGNNAME; " "; r.FIELDS.GETBYNUMBER(1).NAME; "="; r.FIELDS.GETBYNUMBER(1).FOREIGNNAME
KVB
out=$("$kvbrun" "$dir/keys.kvb" 2>&1) || fail "keys.kvb: $out"
[ "$out" = 'TRUE Id TRUE
90
"Keyed"."W"
update TRUE
1 Keyed Lent Id=KeyedId Name=KName' ] || fail "keys.kvb printed: $out"
[ "$(sqlite3 "$dir/books.db" "SELECT W FROM Keyed WHERE Id = 2")" = 2.5 ] || fail "the keyed row did not change"
[ "$(sqlite3 "$dir/books.db" "SELECT sql FROM sqlite_master WHERE name = 'ByW'")" = 'CREATE INDEX "ByW" ON "Keyed" ("W")' ] ||
  fail "index: $(sqlite3 "$dir/books.db" "SELECT sql FROM sqlite_master WHERE name = 'ByW'")"

# Texts cross as UTF-16 through the wide forms and as UTF-8 through the others.
for unicode in True False; do
  cat > "$dir/text.kvb" <<KVB
Dim eng As New DBENGINE
eng.UNICODESUPPORT = $unicode
Dim ws As WORKSPACE
Set ws = eng.CREATEWORKSPACE("main", "", "")
Dim db As DATABASE
Set db = ws.OPENDATABASE("books", False, False, "DSN=KVBooks")
Dim rs As RECORDSET
Set rs = db.OPENRECORDSET("SELECT Id, Surname FROM Authors WHERE Id = 1", 0)
Print rs.FIELDS.GETBYNAME("Surname").ASSTRING
rs.ADDNEW
rs.FIELDS.GETBYNAME("Id").ASLONG = 100
rs.FIELDS.GETBYNAME("Surname").ASSTRING = "Ørsted $unicode"
Print rs.UPDATE()
rs.CLOSE
KVB
  out=$("$kvbrun" "$dir/text.kvb" 2>&1) || fail "text.kvb: $out"
  [ "$out" = "Lagerlöf
TRUE" ] || fail "text.kvb ($unicode) printed: $out"
done
names=$("$python" - "$dir/books.db" <<'PY'
import sys, pyodbc
con = pyodbc.connect("DRIVER=KVSQLite;DATABASE=" + sys.argv[1])
print(",".join(r[0] for r in con.execute("SELECT Surname FROM Authors WHERE Id = 100 ORDER BY Surname")))
PY
)
[ "$names" = "Ørsted False,Ørsted True" ] || fail "pyodbc read: $names"
echo "PASS"
