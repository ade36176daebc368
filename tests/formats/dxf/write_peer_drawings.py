#!/usr/bin/python3
"""Writes DXF drawings with ezdxf, an independent DXF library, for the import to read.

write_peer_drawings.py FOLDER         R12 and R2013 drawings of every entity kind the import
                                      draws, each with FILE.box: the extents ezdxf computes.
write_peer_drawings.py --plan FILE    a small floor plan with named views and a paper-space sheet.
write_peer_drawings.py --compare KVDRAW FOLDER
                                      the drawings of FOLDER drawn by ezdxf's own renderer and by
                                      kvdraw: the drawn parts cover boxes of the same shape, and
                                      the blue solid and the green hatch stand at the same places
                                      in them. Exit status 1 when they differ.
"""
import os
import subprocess
import sys

try:
    import ezdxf
    from ezdxf import bbox
except ImportError:  # the checks that need it are skipped
    ezdxf = None

# The exit status CTest reads as "skipped".
SKIPPED = 77


def add_door_block(doc):
    # Based off the origin, so an insert that forgets the base point lands offset.
    door = doc.blocks.new("DOOR", base_point=(50, 50))
    door.add_line((50, 50), (50, 140))
    door.add_arc((50, 50), 90, 0, 90)
    return door


def entities(doc, version):
    msp = doc.modelspace()
    msp.add_line((0, 0), (400, 0), dxfattribs={"color": 1})
    msp.add_circle((100, 100), 40)
    msp.add_arc((250, 100), 40, 350, 100)
    msp.add_polyline2d([(300, 0), (380, 0), (380, 60)], close=True)
    msp.add_text("Plan 1", dxfattribs={"height": 12, "insert": (0, 250)})
    msp.add_solid([(0, 300), (40, 300), (0, 340), (40, 340)], dxfattribs={"color": 5})
    add_door_block(doc)
    msp.add_blockref("DOOR", (500, 0))
    msp.add_blockref("DOOR", (600, 200), dxfattribs={"rotation": 90})
    if version != "R12":
        msp.add_ellipse((100, 400), major_axis=(60, 0), ratio=0.5)
        msp.add_lwpolyline([(200, 400), (260, 400), (260, 450)], close=False)
        msp.add_mtext("First line\\PSecond", dxfattribs={"char_height": 8, "insert": (300, 450)})
        hatch = msp.add_hatch(color=3)
        hatch.paths.add_polyline_path([(400, 400), (450, 400), (450, 450), (400, 450)], is_closed=True)


def write_entity_drawings(folder):
    for version in ("R12", "R2013"):
        doc = ezdxf.new(version)
        entities(doc, version)
        path = f"{folder}/{version.lower()}.dxf"
        doc.saveas(path)
        box = bbox.extents(doc.modelspace())
        with open(path + ".box", "w") as out:
            out.write(f"{box.extmin.x} {box.extmin.y} {box.extmax.x} {box.extmax.y}\n")


def write_plan(path):
    doc = ezdxf.new("R2013", setup=True)
    doc.header["$LUNITS"] = 2
    msp = doc.modelspace()
    walls = doc.layers.add("Walls", color=7)
    walls.dxf.lineweight = 50
    doc.layers.add("Doors", color=1)
    doc.layers.add("Furniture", color=3)
    doc.layers.add("Text", color=5)
    outline = [(0, 0), (12000, 0), (12000, 8000), (0, 8000)]
    msp.add_lwpolyline(outline, close=True, dxfattribs={"layer": "Walls"})
    msp.add_line((6000, 0), (6000, 8000), dxfattribs={"layer": "Walls"})
    msp.add_line((0, 4500), (6000, 4500), dxfattribs={"layer": "Walls"})
    add_door_block(doc)
    for x, y, angle in ((2500, 4500, 0), (6000, 2000, 90), (9000, 0, 0)):
        msp.add_blockref("DOOR", (x, y), dxfattribs={"layer": "Doors", "rotation": angle, "xscale": 9, "yscale": 9})
    msp.add_circle((9000, 5000), 900, dxfattribs={"layer": "Furniture"})
    msp.add_lwpolyline([(1000, 1000), (3000, 1000), (3000, 2000), (1000, 2000)], close=True,
                       dxfattribs={"layer": "Furniture"})
    hatch = msp.add_hatch(color=8, dxfattribs={"layer": "Furniture"})
    hatch.set_pattern_fill("ANSI31", scale=20)
    hatch.paths.add_polyline_path([(1000, 1000), (3000, 1000), (3000, 2000), (1000, 2000)], is_closed=True)
    for text, x, y in (("Living", 8500, 6500), ("Kitchen", 2000, 6000), ("Study", 2000, 3000)):
        msp.add_text(text, dxfattribs={"layer": "Text", "height": 350, "insert": (x, y)})
    msp.add_mtext("Floor plan\\P1:100", dxfattribs={"layer": "Text", "char_height": 250, "insert": (0, -600)})
    # Named views of the view table: the plan from above and at an angle.
    top = doc.viewports.new("Plan")
    top.dxf.direction = (0, 0, 1)
    top.dxf.center = (6000, 4000)
    top.dxf.height = 9000
    side = doc.viewports.new("Corner")
    side.dxf.direction = (1, -1, 1)
    side.dxf.center = (6000, 4000)
    side.dxf.height = 9000
    # A sheet with one viewport onto the plan.
    sheet = doc.layouts.new("Sheet A3")
    sheet.page_setup(size=(420, 297), margins=(10, 10, 10, 10), units="mm")
    sheet.add_viewport(center=(210, 148), size=(380, 250), view_center_point=(6000, 4000), view_height=9000)
    doc.saveas(path)


def ink_boxes(path):
    """The box of everything drawn, and the centres of the blue and green parts, as fractions of
    that box."""
    import matplotlib.image
    import numpy
    pixels = matplotlib.image.imread(path)[..., :3]
    background = pixels[0, 0]
    ink = numpy.abs(pixels - background).sum(axis=2) > 0.15
    ys, xs = numpy.nonzero(ink)
    box = (xs.min(), ys.min(), xs.max(), ys.max())
    width, height = box[2] - box[0], box[3] - box[1]
    centres = {}
    for name, colour in (("blue", (0, 0, 1)), ("green", (0, 1, 0))):
        ys2, xs2 = numpy.nonzero(numpy.abs(pixels - numpy.array(colour)).sum(axis=2) < 0.1)
        if len(xs2) > 0:
            centres[name] = ((xs2.mean() - box[0]) / width, (ys2.mean() - box[1]) / height)
    return width / height, centres


def compare_drawings(kvdraw, folder):
    import matplotlib
    matplotlib.use("Agg")
    import matplotlib.pyplot as plt
    from ezdxf.addons.drawing import Frontend, RenderContext
    from ezdxf.addons.drawing.matplotlib import MatplotlibBackend
    failures = []
    for name in ("r12", "r2013"):
        path = f"{folder}/{name}.dxf"
        doc = ezdxf.readfile(path)
        figure = plt.figure()
        axes = figure.add_axes([0, 0, 1, 1])
        Frontend(RenderContext(doc), MatplotlibBackend(axes)).draw_layout(doc.modelspace())
        theirs = f"{folder}/{name}-ezdxf.png"
        figure.savefig(theirs, dpi=100)
        plt.close(figure)
        subprocess.run([kvdraw, "--png", folder, path], check=True, stdout=subprocess.DEVNULL)
        ours = f"{folder}/{name}-page-1.png"
        their_shape, their_centres = ink_boxes(theirs)
        our_shape, our_centres = ink_boxes(ours)
        if abs(their_shape - our_shape) > 0.03 * their_shape:
            failures.append(f"{name}: drawn box {our_shape:.3f} wide per height, ezdxf {their_shape:.3f}")
        for part, (x, y) in their_centres.items():
            if part not in our_centres:
                failures.append(f"{name}: the {part} part is not drawn")
                continue
            ox, oy = our_centres[part]
            if abs(ox - x) > 0.03 or abs(oy - y) > 0.03:
                failures.append(f"{name}: the {part} part at ({ox:.3f}, {oy:.3f}), ezdxf at ({x:.3f}, {y:.3f})")
    for failure in failures:
        print(failure)
    return 1 if failures else 0


if __name__ == "__main__":
    if ezdxf is None:
        sys.exit(SKIPPED)
    if len(sys.argv) == 4 and sys.argv[1] == "--compare":
        write_entity_drawings(sys.argv[3])
        sys.exit(compare_drawings(sys.argv[2], sys.argv[3]))
    if len(sys.argv) == 3 and sys.argv[1] == "--plan":
        write_plan(sys.argv[2])
    elif len(sys.argv) == 2:
        write_entity_drawings(sys.argv[1])
    else:
        sys.exit(__doc__)
