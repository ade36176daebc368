#!/usr/bin/env python3
"""Writes the same grid of rectangles twice: a Kalvenstrom Basic program that draws it on a page of
the given size (kvdraw turns it into a document) and a Dia diagram of the same boxes, so both
programs draw the same picture at the same pixels.

usage: grid_drawings.py COLUMNS ROWS PAGE_WIDTH PAGE_HEIGHT PITCH_X PITCH_Y OUT_STEM
(lengths in tenths of a millimetre; writes OUT_STEM.kvb and OUT_STEM.dia)"""
import sys

columns, rows, page_w, page_h, pitch_x, pitch_y = (int(v) for v in sys.argv[1:7])
stem = sys.argv[7]
margin = 50
box_w, box_h = pitch_x * 2 // 3, pitch_y * 2 // 3

with open(stem + ".kvb", "w", encoding="utf-8") as kvb:
    kvb.write(f"thisDoc.PAGESIZEX = {page_w}\nthisDoc.PAGESIZEY = {page_h}\n")
    kvb.write("Dim pg As PAGE\nSet pg = thisDoc.PAGE(1)\nDim i As Integer, j As Integer\n")
    kvb.write(f"For i = 0 To {columns - 1}\n  For j = 0 To {rows - 1}\n")
    kvb.write(f"    pg.DRAWRECT({margin} + i * {pitch_x}, {margin} + j * {pitch_y}, "
              f"{margin + box_w} + i * {pitch_x}, {margin + box_h} + j * {pitch_y})\n")
    kvb.write("  Next j\nNext i\n")

# Dia measures in centimetres and its PNG export draws 20 pixels a centimetre whatever size is
# asked for, so its drawing is scaled to give the 96 pixels an inch of ours. A white box the size
# of the page lies under the grid, so Dia's picture covers the page as ours does.
DIA_SCALE = (96 / 2.54) / 20 / 100


def box(index, x, y, w, h):
    return (f'<dia:object type="Standard - Box" version="0" id="O{index}">'
            f'<dia:attribute name="elem_corner"><dia:point val="{x * DIA_SCALE:.4f},{y * DIA_SCALE:.4f}"/></dia:attribute>'
            f'<dia:attribute name="elem_width"><dia:real val="{w * DIA_SCALE:.4f}"/></dia:attribute>'
            f'<dia:attribute name="elem_height"><dia:real val="{h * DIA_SCALE:.4f}"/></dia:attribute>'
            f'<dia:attribute name="border_width"><dia:real val="0.02"/></dia:attribute>'
            f'<dia:attribute name="show_background"><dia:boolean val="true"/></dia:attribute>'
            '</dia:object>\n')

with open(stem + ".dia", "w", encoding="utf-8") as dia:
    dia.write('<?xml version="1.0" encoding="UTF-8"?>\n'
              '<dia:diagram xmlns:dia="http://www.lysator.liu.se/~alla/dia/">\n'
              '<dia:layer name="Background" visible="true" active="true">\n')
    dia.write(box(0, 0, 0, page_w, page_h).replace('val="0.02"', 'val="0.00"'))
    n = 1
    for i in range(columns):
        for j in range(rows):
            dia.write(box(n, margin + i * pitch_x, margin + j * pitch_y, box_w, box_h))
            n += 1
    dia.write("</dia:layer>\n</dia:diagram>\n")
