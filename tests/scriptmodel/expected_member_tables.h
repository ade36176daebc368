// The published member tables of the document-side script classes, written the way they are
// published: a type is Byte, Boolean, Integer, Long, Single, Double, Text, Object or a class name;
// arguments are a comma list where "= n" gives a default, "-" means none.
#pragma once

#include <vector>

struct ExpectedScriptProperty {
  const char* name;
  const char* type;
  bool writable;
  // The setter's argument type when it differs from the getter's result ("Boolean (set as Long)").
  const char* setterType = nullptr;
};

struct ExpectedScriptMethod {
  const char* name;
  const char* arguments;
  const char* result;
};

struct ExpectedScriptClass {
  const char* name;
  bool hasFactory;
  std::vector<ExpectedScriptProperty> properties;
  std::vector<ExpectedScriptMethod> methods;
};

// DOCUMENT, LIBRARY, MASTER, PAGE, SERVOBJ, HYPERLINK, GEOMETRY, STYLE, SHAPE, DPOINT, DRECT,
// COLOR, COLORENTRY, PARAGRAPH, CHARACTER, TEXTBLOCK, TABSTOP, CONNECTDOT, CONTROLDOT, ACTION,
// VARIABLE, LAYER and CUSTOMPROP.
const std::vector<ExpectedScriptClass>& ExpectedDocumentSideClasses();
