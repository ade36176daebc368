// The script classes of the database objects, DBENGINE down to PROPERTY, with their handlers.
#pragma once

namespace kvdb {

// Registers the 23 classes as the object model lays them out (when they are not registered yet)
// and puts the database objects' handlers into their members. Members of objects this program
// does not build yet keep the answer "no database engine".
void InstallDatabaseScriptClasses();

}  // namespace kvdb
