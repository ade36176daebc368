/* The DXF library's one interface, read by the library and by the program that loads it.
 *
 * libdxfio.so reads ASCII DXF text for the DXF import and writes it for the DXF export. The
 * program loads it by name from its own folder and binds the entry points below by name, so
 * everything here is plain C: records, callback tables and functions.
 *
 * Writer records: the layout is the one the export fills in, not the writer's older one. A line
 * carries its line weight, which the polyline call writes as the thickness; the hatch and text
 * records hold no fields the writer skips; a text is UTF-8 with its byte length, and its height is
 * a real number in model units like the coordinates (so small texts keep their height instead of
 * being truncated to 0).
 *
 * Units: the writer receives model units (0.1 mm, y growing downwards) and writes millimetres with
 * the y axis flipped. Numbers are read and written without the C locale.
 */
#ifndef DXFIO_DXFIO_H
#define DXFIO_DXFIO_H

#include <stddef.h>
#include <stdint.h>

/* The library's file, looked up in the program's own folder only. */
#define DXFIO_LIBRARY_FILE "libdxfio.so"

#if defined(DXFIO_BUILDING)
#define DXFIO_API __attribute__((visibility("default")))
#else
#define DXFIO_API
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* ---- Parser: records handed to the program ---------------------------------------------- */

/* One value of a record. Every value keeps its line exactly as read (leading and trailing blanks
 * included, the line end left out); the numbers follow the group code's class: r = code mod 100,
 * codes 300-399 and r < 10 are texts (numbers 0), r 10-59 reals, r 60-99 32-bit integers. A
 * number that does not parse reads 0. */
typedef struct DxfGroupValue {
  double real;          /* the value of a real code, else 0 */
  int32_t integer;      /* the value of an integer code, else 0 */
  int32_t text_length;  /* bytes of text, without the terminating NUL */
  const char *text;     /* the value line, NUL-terminated; never null */
} DxfGroupValue;

/* One group of a record: occurrence counts the earlier groups of the same code in the record
 * (0 for the first), so the third group 10 has occurrence 2. */
typedef struct DxfGroupPair {
  int32_t code;
  int32_t occurrence;
  DxfGroupValue value;
} DxfGroupPair;

/* The record being handed out: the pairs from its group 0 (or group 9) pair up to the next group
 * 0 or group 9 pair. Valid only during the callback. */
typedef struct CVUniversal {
  const char *name;          /* the group 0 value (an entity or table name) or the group 9
                                variable name, blanks around it removed; never null */
  int32_t header;            /* nonzero when the record is a header variable (group 9) */
  int32_t pair_count;
  const DxfGroupPair *pairs; /* in file order */
  const int32_t *by_key;     /* indices into pairs, ordered by code, then occurrence */
} CVUniversal;

/* The value of group `code` at `occurrence`, or null when the record has none. */
static inline const DxfGroupValue *DxfRecordFind(const CVUniversal *record, int32_t code,
                                                 int32_t occurrence) {
  int32_t low = 0, high = record->pair_count;
  while (low < high) {
    int32_t middle = low + (high - low) / 2;
    const DxfGroupPair *pair = &record->pairs[record->by_key[middle]];
    if (pair->code < code || (pair->code == code && pair->occurrence < occurrence)) {
      low = middle + 1;
    } else {
      high = middle;
    }
  }
  if (low < record->pair_count) {
    const DxfGroupPair *pair = &record->pairs[record->by_key[low]];
    if (pair->code == code && pair->occurrence == occurrence) return &pair->value;
  }
  return 0;
}

/* How many groups of that code the record holds: a count read from the file (groups 90, 93...)
 * bounds a loop only together with this. */
static inline int32_t DxfRecordCount(const CVUniversal *record, int32_t code) {
  int32_t low = 0, high = record->pair_count;
  while (low < high) {
    int32_t middle = low + (high - low) / 2;
    if (record->pairs[record->by_key[middle]].code <= code) {
      low = middle + 1;
    } else {
      high = middle;
    }
  }
  /* low is one past the last pair of the code; occurrences run 0...n-1 */
  if (low == 0) return 0;
  const DxfGroupPair *last = &record->pairs[record->by_key[low - 1]];
  return last->code == code ? last->occurrence + 1 : 0;
}

/* Absent groups read 0 and "". */
static inline double DxfRecordReal(const CVUniversal *record, int32_t code, int32_t occurrence) {
  const DxfGroupValue *value = DxfRecordFind(record, code, occurrence);
  return value ? value->real : 0.0;
}
static inline int32_t DxfRecordInteger(const CVUniversal *record, int32_t code, int32_t occurrence) {
  const DxfGroupValue *value = DxfRecordFind(record, code, occurrence);
  return value ? value->integer : 0;
}
static inline const char *DxfRecordText(const CVUniversal *record, int32_t code, int32_t occurrence) {
  const DxfGroupValue *value = DxfRecordFind(record, code, occurrence);
  return value ? value->text : "";
}
/* The point of groups 10 + base, 20 + base, 30 + base at that occurrence; absent coordinates 0. */
static inline void DxfRecordPoint(const CVUniversal *record, int32_t base, int32_t occurrence,
                                  double out[3]) {
  out[0] = DxfRecordReal(record, 10 + base, occurrence);
  out[1] = DxfRecordReal(record, 20 + base, occurrence);
  out[2] = DxfRecordReal(record, 30 + base, occurrence);
}

/* ---- Parser: callbacks ------------------------------------------------------------------ */

typedef void (*DxfPairHandler)(void *context, int32_t group_code, const char *value);
typedef void (*DxfRecordHandler)(void *context, const CVUniversal *record);

/* Slots of the handler table and the record name each one receives. Slot 0 is the pair callback;
 * the slots not named here receive nothing. ENDSHAPE is called at every group 0 pair, after the
 * previous record's handler, with an empty record that carries the new record's name. */
enum DxfHandlerSlot {
  DXF_SLOT_PAIR = 0,
  DXF_SLOT_SECTION = 2,
  DXF_SLOT_TABLES = 6,
  DXF_SLOT_BLOCK_RECORD = 8,
  DXF_SLOT_LAYER = 10,
  DXF_SLOT_VPORT = 15,
  DXF_SLOT_BLOCKS = 16,
  DXF_SLOT_BLOCK = 17,
  DXF_SLOT_ENDBLK = 18,
  DXF_SLOT_ENTITIES = 19,
  DXF_SLOT_ENDSHAPE = 20,
  DXF_SLOT_3DFACE = 21,
  DXF_SLOT_3DSOLID = 22,
  DXF_SLOT_ARC = 23,
  DXF_SLOT_ATTDEF = 24,
  DXF_SLOT_ATTRIB = 25,
  DXF_SLOT_BODY = 26,
  DXF_SLOT_CIRCLE = 27,
  DXF_SLOT_DIMENSION = 28,
  DXF_SLOT_ELLIPSE = 29,
  DXF_SLOT_HATCH = 30,
  DXF_SLOT_IMAGE = 31,
  DXF_SLOT_INSERT = 32,
  DXF_SLOT_LEADER = 33,
  DXF_SLOT_LINE = 34,
  DXF_SLOT_LWPOLYLINE = 35,
  DXF_SLOT_MLINE = 36,
  DXF_SLOT_MTEXT = 37,
  DXF_SLOT_OLEFRAME = 38,
  DXF_SLOT_OLE2FRAME = 39,
  DXF_SLOT_POINT = 40,
  DXF_SLOT_POLYLINE = 41,
  DXF_SLOT_RAY = 42,
  DXF_SLOT_REGION = 43,
  DXF_SLOT_SEQEND = 44,
  DXF_SLOT_SHAPE = 45,
  DXF_SLOT_SOLID = 46,
  DXF_SLOT_SPLINE = 47,
  DXF_SLOT_TEXT = 48,
  DXF_SLOT_TOLERANCE = 49,
  DXF_SLOT_TRACE = 50,
  DXF_SLOT_VERTEX = 51,
  DXF_SLOT_VIEWPORT = 52,
  DXF_SLOT_XLINE = 53,
  DXF_SLOT_LAYOUT = 71,
  DXF_HANDLER_SLOTS = 72
};

/* The callbacks of one parse; null ones are not called. `context` is passed to every callback.
 * record[0] is never called (slot 0 is `pair`). Callbacks must not call DXF_ParseBuffer; an
 * exception leaving a callback ends the run (see DXF_ParseBuffer). */
typedef struct TCallbackDxfParserHandlers {
  void *context;
  DxfPairHandler pair;
  DxfRecordHandler record[DXF_HANDLER_SLOTS];
} TCallbackDxfParserHandlers;

/* ---- Parser: header variables ----------------------------------------------------------- */

/* Value kinds of the header variables and the group that carries each. */
enum DxfVariableKind {
  DXF_KIND_TEXT = 0,      /* group 1 */
  DXF_KIND_NAME = 1,      /* group 2 */
  DXF_KIND_LINE_TYPE = 4, /* group 6 */
  DXF_KIND_LAYER = 6,     /* group 8 */
  DXF_KIND_POINT = 7,     /* groups 10, 20, 30: three reals per value */
  DXF_KIND_REAL = 8,      /* group 40 */
  DXF_KIND_ANGLE = 9,     /* group 50 */
  DXF_KIND_COLOR = 10,    /* group 62 */
  DXF_KIND_INTEGER = 11   /* group 70 */
};

/* Slots of DxfHeader::variables. */
enum DxfHeaderSlot {
  DXF_VAR_ACADMAINTVER = 0, DXF_VAR_ACADVER, DXF_VAR_ANGBASE, DXF_VAR_ANGDIR, DXF_VAR_ATTDIA,
  DXF_VAR_ATTMODE, DXF_VAR_ATTREQ, DXF_VAR_AUNITS, DXF_VAR_AUPREC, DXF_VAR_BLIPMODE,
  DXF_VAR_CECOLOR, DXF_VAR_CELTSCALE, DXF_VAR_CELTYPE, DXF_VAR_CHAMFERA, DXF_VAR_CHAMFERB,
  DXF_VAR_CHAMFERC, DXF_VAR_CHAMFERD, DXF_VAR_CLAYER, DXF_VAR_CMLJUST, DXF_VAR_CMLSCALE,
  DXF_VAR_CMLSTYLE, DXF_VAR_EXTMAX, DXF_VAR_EXTMIN, DXF_VAR_LIMMAX, DXF_VAR_LIMMIN,
  DXF_VAR_LUNITS, DXF_HEADER_VARIABLES
};

/* The values collected for one variable, one per occurrence of it in the file. Texts (kinds 0-6)
 * are kept as read; reals for kinds 7 (x, y, z per value), 8 and 9; integers for kinds 10, 11. */
typedef struct DxfHeaderVariable {
  int32_t kind;
  int32_t count;                /* values collected */
  const char *const *texts;     /* count texts, or null */
  const double *reals;          /* count reals (3 x count for points), or null */
  const int32_t *integers;      /* count integers, or null */
} DxfHeaderVariable;

typedef struct DxfHeader {
  DxfHeaderVariable variables[DXF_HEADER_VARIABLES];
} DxfHeader;

/* ---- Parser: entry points --------------------------------------------------------------- */

/* Starts a parse: copies the table and resets all parser state (pending code, current record,
 * header values, line-end state). There is one parser per process: returns 0 and changes nothing
 * while another parse runs (from this call to DXF_EndParse), 1 otherwise. */
DXFIO_API int DXF_InitParserHandlers(const TCallbackDxfParserHandlers *table);

/* Parses one chunk of the file. length -1 means up to the terminating NUL. The last line that has
 * no line end yet is moved to the start of the buffer; its length is returned and the caller
 * appends the next bytes behind it (a tail that fills the whole buffer is a line longer than the
 * buffer: the caller decides whether to grow it or to give up). With `last` nonzero the chunk ends
 * the file: the tail is taken as a complete line and the open record is handed out, so a file cut
 * before its EOF record loses nothing. A CR ending one chunk and an LF starting the next are one
 * line end. Returns -1 without parsing outside a run, from within a callback, or once a callback
 * has let an exception out (the run is then over but for DXF_EndParse). */
DXFIO_API int DXF_ParseBuffer(char *buffer, int length, int last);

/* Ends the run started by DXF_InitParserHandlers, whether it finished or not. */
DXFIO_API void DXF_EndParse(void);

/* The header variables collected so far; valid until the next parser call. */
DXFIO_API const DxfHeader *DXF_GetDxfHeader(void);

/* params[0] is kept, unused; params[1] becomes the pending group code. */
DXFIO_API void DXF_SetParseParams(const int params[2]);

/* A table that the library only keeps for its callers; the parser never uses it. */
DXFIO_API TCallbackDxfParserHandlers *DXF_GetDefaultParserHandlers(void);

/* Two 32-bit words, both zero; nothing reads or writes them. */
DXFIO_API const int32_t *DxfGetContext(void);

/* The DXF colour index table: 256 x (red, green, blue), indexed by colour number. */
DXFIO_API const unsigned char *GetACADPalette(void);

/* ---- Writer ----------------------------------------------------------------------------- */

typedef struct DxfOutputContext DxfOutputContext;

/* Bounds of the page content in model units, the drawing scale and the page size. */
typedef struct DxfExtentsDesc {
  double left, top, right, bottom;
  double scale;
  double paper_width, paper_height;
} DxfExtentsDesc;

typedef struct DxfLineDesc {
  double x1, y1, x2, y2;
  int32_t color;      /* DXF colour index; a negative one writes no colour group */
  int32_t line_type;  /* 1-16; anything else is taken as 1 */
  int16_t weight;     /* written as the thickness of a polyline; unused by a line */
} DxfLineDesc;

typedef struct DxfHatchDesc {
  const char *pattern_name;
  int32_t color;
  const double *points;  /* point_count pairs (x, y) */
  int32_t point_count;
} DxfHatchDesc;

typedef struct DxfTextDesc {
  const char *style_name;
  const char *text;      /* UTF-8 */
  int32_t text_length;   /* bytes */
  double x, y;
  double rotation;       /* degrees, counter-clockwise in the written drawing */
  int32_t color;
  double height;         /* model units */
} DxfTextDesc;

/* The context is returned even when the file cannot be created; DxfIsValid tells. path is UTF-8;
 * the second argument is not read. */
DXFIO_API DxfOutputContext *DxfCreateDC(const char *path, int reserved);
DXFIO_API int DxfIsValid(DxfOutputContext *context);
DXFIO_API int DxfWriteHeader(DxfOutputContext *context, const DxfExtentsDesc *extents);
DXFIO_API int DxfWriteClassesDump(DxfOutputContext *context);
DXFIO_API void DxfSetWH(DxfOutputContext *context, double width, double height);
DXFIO_API int DxfWriteTablesDump(DxfOutputContext *context);
DXFIO_API int DxfWriteBlocksDump(DxfOutputContext *context);
DXFIO_API int DxfBeginEntitiesSection(DxfOutputContext *context);
DXFIO_API int DxfDrawLine(DxfOutputContext *context, const DxfLineDesc *line);
DXFIO_API int DxfDrawPolyline(DxfOutputContext *context, const DxfLineDesc *style,
                              const double *points, int count);
DXFIO_API int DxfDrawText(DxfOutputContext *context, const DxfTextDesc *text);
DXFIO_API int DxfDrawHatch(DxfOutputContext *context, const DxfHatchDesc *hatch);
DXFIO_API int DxfEndEntitiesSection(DxfOutputContext *context);
DXFIO_API int DxfWriteObjectsDump(DxfOutputContext *context);
DXFIO_API void DxfAddStyleDesc(DxfOutputContext *context, int flags, const char *name,
                               const char *font_file);
/* Writes the end of file, closes and frees the context (a null one is ignored). Returns 1 when
 * every write and the close succeeded, so the caller knows whether the file is whole. */
DXFIO_API int DxfReleaseDC(DxfOutputContext *context);

#ifdef __cplusplus
}  /* extern "C" */

/* The one entry point with a C++ (type-encoded) name; it stores the table that
 * DXF_GetDefaultParserHandlers returns. */
DXFIO_API void DXF_SetDefaultParserHandlers(const TCallbackDxfParserHandlers *table);
#endif

#endif /* DXFIO_DXFIO_H */
