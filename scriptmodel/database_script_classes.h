// The 23 script classes of the database objects, from DBENGINE down to PROPERTY.
#pragma once

// Fills the registered database classes (the object model registers them empty first, in their
// order); a class that holds members already is left alone.
void BuildDatabaseScriptClasses();
