/* Entry points for the outside-call tests of the script run time. Text is UTF-16. */
#include <stdint.h>

typedef uint16_t wchar16;

/* Mixed-case name: found through the declared name. */
int32_t AddLongs(int32_t a, int32_t b) { return a + b; }

/* A Double between two Longs: the callee finds each argument in its place. */
double SCALE(int32_t before, double factor, int32_t after) { return (double)before * factor + (double)after; }

/* Shortens the caller's string in place to its first n characters; answers the old length. */
int32_t TRUNCATETEXT(wchar16* text, int32_t n) {
  int32_t length = 0;
  while (text[length] != 0) ++length;
  if (n < length) text[n] = 0;
  return length;
}

/* Writes through a by-reference Long. */
void SETLONG(int32_t* target, int32_t value) { *target = value; }

static const wchar16 kGreeting[] = {'h', 'e', 'l', 'l', 'o', 0};
const wchar16* GREETING(void) { return kGreeting; }

float HALF(float x) { return x / 2.0f; }

/* A custom menu command's entry point: keeps (the start of) the argument text it was given. */
static wchar16 g_menuText[64];
void MENUENTRY(const wchar16* text) {
  int32_t i = 0;
  for (; text != 0 && text[i] != 0 && i < 63; ++i) g_menuText[i] = text[i];
  g_menuText[i] = 0;
}
const wchar16* LASTMENUTEXT(void) { return g_menuText; }
