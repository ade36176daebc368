/* A library with two entry points, for the tests of binding a library by name: a binding that
 * asks for a third finds it missing. */
int BindingFirst(void) { return 1; }
int BindingSecond(void) { return 2; }
