// Reads a Flash movie with the independent swf-parser package and prints what a player would
// find in it as one line of JSON: stage, frame rate and count, tag kinds, shapes with their
// bounds, texts, bitmaps, buttons, and the action codes of every script. Exits with 1 (and the
// reason on stderr) when the file does not parse or holds a tag the parser could not read.
import fs from "node:fs";
import { parseSwf, swf } from "swf-parser";

const TagType = swf.TagType;

function rect(r) {
  return [r.xMin, r.xMax, r.yMin, r.yMax];
}

// Action codes of a script; records of code 0x80 and above carry a 16-bit length. A branch
// (If, Jump) must land on the start of an action of the same script or at its end.
function actionCodes(bytes, problems) {
  const codes = [];
  const starts = new Set();
  const branches = [];
  let i = 0;
  while (i < bytes.length) {
    starts.add(i);
    const code = bytes[i++];
    if (code === 0) break;
    codes.push(code);
    if (code >= 0x80) {
      if (i + 2 > bytes.length) {
        problems.push("action cut off");
        return codes;
      }
      const length = bytes[i] | (bytes[i + 1] << 8);
      if ((code === 0x9d || code === 0x99) && length === 2) {
        const offset = (bytes[i + 2] | (bytes[i + 3] << 8)) << 16 >> 16;
        branches.push(i + 2 + length + offset);
      }
      i += 2 + length;
    }
  }
  if (i > bytes.length) problems.push("action runs past its script");
  for (const target of branches) if (!starts.has(target)) problems.push("branch into the middle of an action");
  return codes;
}

// Whether every figure of a shape ends where it started (filled outlines must).
function figuresClosed(records) {
  let x = 0, y = 0, startX = 0, startY = 0, drawn = false, closed = true;
  for (const record of records) {
    if (record.type === swf.ShapeRecordType.StyleChange) {
      if (record.moveTo) {
        if (drawn && (x !== startX || y !== startY)) closed = false;
        x = startX = record.moveTo.x;
        y = startY = record.moveTo.y;
        drawn = false;
      }
    } else {
      x += record.delta.x;
      y += record.delta.y;
      drawn = true;
    }
  }
  return closed && (!drawn || (x === startX && y === startY));
}

function summarise(movie) {
  const problems = [];
  const out = {
    version: movie.header.swfVersion,
    stage: rect(movie.header.frameSize),
    frameRate: movie.header.frameRate.valueOf(),
    frameCount: movie.header.frameCount,
    showFrames: 0,
    tags: [],
    shapes: [],
    texts: [],
    fonts: [],
    bitmaps: [],
    buttons: [],
    sprites: [],
    actions: [],
    problems,
  };
  const walk = (tags, topLevel) => {
    for (const tag of tags) {
      if (topLevel) out.tags.push(TagType[tag.type]);
      switch (tag.type) {
        case TagType.ShowFrame:
          if (topLevel) out.showFrames++;
          break;
        case TagType.DefineShape:
          out.shapes.push({ id: tag.id, bounds: rect(tag.bounds), records: tag.shape.records.length,
                            closed: figuresClosed(tag.shape.records) });
          break;
        case TagType.DefineText:
          out.texts.push({ id: tag.id, bounds: rect(tag.bounds), records: tag.records.length,
                           glyphs: tag.records.reduce((n, r) => n + r.entries.length, 0) });
          break;
        case TagType.DefineGlyphFont:
        case TagType.DefineFont:
          out.fonts.push({ id: tag.id, glyphs: (tag.glyphs || []).length,
                           closed: (tag.glyphs || []).every((glyph) => figuresClosed(glyph.records)) });
          break;
        case TagType.DefineBitmap:
          out.bitmaps.push({ id: tag.id, width: tag.width, height: tag.height });
          break;
        case TagType.DefineButton:
          out.buttons.push({ id: tag.id, records: tag.records.length, conditions: tag.actions.length });
          for (const cond of tag.actions) out.actions.push(actionCodes(cond.actions, problems));
          break;
        case TagType.DoAction:
          out.actions.push(actionCodes(tag.actions, problems));
          break;
        case TagType.PlaceObject:
          for (const clip of tag.clipActions || []) out.actions.push(actionCodes(clip.actions, problems));
          break;
        case TagType.DefineSprite:
          out.sprites.push({ id: tag.id, frameCount: tag.frameCount });
          walk(tag.tags, false);
          break;
        case TagType.Raw:
        case TagType.RawBody:
          problems.push("unreadable tag " + (tag.code ?? "?"));
          break;
        default:
          break;
      }
    }
  };
  walk(movie.tags, true);
  return out;
}

const file = process.argv[2];
if (!file) {
  process.stderr.write("usage: node swf_summary.mjs MOVIE.swf\n");
  process.exit(2);
}
try {
  const summary = summarise(parseSwf(new Uint8Array(fs.readFileSync(file))));
  process.stdout.write(JSON.stringify(summary) + "\n");
  process.exit(summary.problems.length === 0 ? 0 : 1);
} catch (error) {
  process.stderr.write("swf-parser could not read " + file + ": " + (error && error.message) + "\n");
  process.exit(1);
}
