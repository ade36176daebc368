# Reads an exported DXF drawing with ezdxf and prints what it found, one line each: the audit's
# error and fix counts, then per model-space entity its type, colour (or "-") and text (or "-"),
# its "\U+XXXX" escapes decoded as ezdxf decodes them.
import sys

import ezdxf

document = ezdxf.readfile(sys.argv[1])
auditor = document.audit()
print("audit", len(auditor.errors), len(auditor.fixes))
for problem in auditor.errors + auditor.fixes:
    print("problem", problem.message)
for entity in document.modelspace():
    colour = entity.dxf.get("color", None)
    text = ezdxf.decode_dxf_unicode(entity.dxf.text) if entity.dxftype() == "TEXT" else "-"
    print("entity", entity.dxftype(), "-" if colour is None else colour, text)
