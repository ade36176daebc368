// The HEADER section: the drawing's variables in alphabetical order. Only the extents, limits and
// the handle seed are computed; every other value is fixed as the format's R14 writers leave it.
#include <array>

#include "dxfio/writer/drawing_writer.h"
#include "dxfio/writer/group_output.h"

namespace dxfio {

namespace {

// One code and value pair, with the value kept as ready text so that it reaches the drawing digit
// for digit as typed in the table.
struct WrittenHeaderGroup {
  int32_t code;
  // Null marks an unused slot, while an empty string is a real value and is written as an empty
  // line, as for DIMPOST.
  const char* value;
};

// A variable with up to three value groups; a name without groups is computed by the writer.
struct WrittenHeaderVariable {
  // The name without its leading "$", which WriteHeader adds; the computed variables are also
  // recognised by this spelling.
  const char* name;
  // Used slots come first: WriteHeader looks at slot 0 alone to decide whether the variable is
  // fixed or computed.
  std::array<WrittenHeaderGroup, 3> groups;
};

// Fills the slots a variable does not need. The null value is what marks it as unused, not the
// code 0.
constexpr WrittenHeaderGroup kNoWrittenGroup{0, nullptr};
constexpr std::array<WrittenHeaderGroup, 3> OneWrittenGroup(int32_t code, const char* value) { return {{{code, value}, kNoWrittenGroup, kNoWrittenGroup}}; }
// The three coordinates of a point or direction under codes 10, 20 and 30, for the origins and
// axis directions whose values never change.
constexpr std::array<WrittenHeaderGroup, 3> WrittenPoint3(const char* x, const char* y, const char* z) {
  return {{{10, x}, {20, y}, {30, z}}};
}
// With all slots empty the variable falls through to the name tests in WriteHeader. Each name that
// uses this needs a branch there, or its "$" line would be written with no value after it.
constexpr std::array<WrittenHeaderGroup, 3> kComputedByWriter{{kNoWrittenGroup, kNoWrittenGroup, kNoWrittenGroup}};

// Several values name things that other sections write and must change together with them:
// DIMSTYLE the entry ISO-25, TEXTSTYLE and DIMTXSTY the style STANDARD that the constructor adds,
// CLAYER the layer 0, CELTYPE the line type BYLAYER, CMLSTYLE the multiline style in the objects
// section. DWGCODEPAGE has to agree with the Windows-1252 bytes that TextValue produces.
constexpr WrittenHeaderVariable kWrittenHeaderVariables[] = {
    {"ACADMAINTVER", OneWrittenGroup(70, "0")}, {"ACADVER", OneWrittenGroup(1, "AC1014")}, {"ANGBASE", OneWrittenGroup(50, "0.0")},
    {"ANGDIR", OneWrittenGroup(70, "1")}, {"ATTDIA", OneWrittenGroup(70, "0")}, {"ATTMODE", OneWrittenGroup(70, "0")}, {"ATTREQ", OneWrittenGroup(70, "0")},
    {"AUNITS", OneWrittenGroup(70, "0")}, {"AUPREC", OneWrittenGroup(70, "0")}, {"BLIPMODE", OneWrittenGroup(70, "0")}, {"CECOLOR", OneWrittenGroup(62, "256")},
    {"CELTSCALE", OneWrittenGroup(40, "1.0")}, {"CELTYPE", OneWrittenGroup(6, "BYLAYER")}, {"CHAMFERA", OneWrittenGroup(40, "0.5")},
    {"CHAMFERB", OneWrittenGroup(40, "0.5")}, {"CHAMFERC", OneWrittenGroup(40, "1.0")}, {"CHAMFERD", OneWrittenGroup(40, "0.0")},
    {"CLAYER", OneWrittenGroup(8, "0")}, {"CMLJUST", OneWrittenGroup(70, "1")}, {"CMLSCALE", OneWrittenGroup(40, "1.0")},
    {"CMLSTYLE", OneWrittenGroup(2, "STANDARD")}, {"COORDS", OneWrittenGroup(70, "1")}, {"DELOBJ", OneWrittenGroup(70, "1")},
    {"DIMALT", OneWrittenGroup(70, "0")}, {"DIMALTD", OneWrittenGroup(70, "3")}, {"DIMALTF", OneWrittenGroup(40, "0.03937")},
    {"DIMALTTD", OneWrittenGroup(70, "2")}, {"DIMALTTZ", OneWrittenGroup(70, "0")}, {"DIMALTU", OneWrittenGroup(70, "1")},
    {"DIMALTZ", OneWrittenGroup(70, "0")}, {"DIMAPOST", OneWrittenGroup(1, "")}, {"DIMASO", OneWrittenGroup(70, "0")},
    {"DIMASZ", OneWrittenGroup(40, "2.5")}, {"DIMAUNIT", OneWrittenGroup(70, "0")}, {"DIMBLK", OneWrittenGroup(1, "")}, {"DIMBLK1", OneWrittenGroup(1, "")},
    {"DIMBLK2", OneWrittenGroup(1, "")}, {"DIMCEN", OneWrittenGroup(40, "2.5")}, {"DIMCLRD", OneWrittenGroup(70, "0")}, {"DIMCLRE", OneWrittenGroup(70, "0")},
    {"DIMCLRT", OneWrittenGroup(70, "0")}, {"DIMDEC", OneWrittenGroup(70, "2")}, {"DIMDLE", OneWrittenGroup(40, "0.0")}, {"DIMDLI", OneWrittenGroup(40, "3.75")},
    {"DIMEXE", OneWrittenGroup(40, "1.25")}, {"DIMEXO", OneWrittenGroup(40, "0.625")}, {"DIMFIT", OneWrittenGroup(70, "3")},
    {"DIMGAP", OneWrittenGroup(40, "0.625")}, {"DIMJUST", OneWrittenGroup(70, "0")}, {"DIMLFAC", OneWrittenGroup(40, "1.0")},
    {"DIMLIM", OneWrittenGroup(70, "0")}, {"DIMPOST", OneWrittenGroup(1, "")}, {"DIMRND", OneWrittenGroup(40, "0.0")}, {"DIMSAH", OneWrittenGroup(70, "0")},
    {"DIMSCALE", OneWrittenGroup(40, "1.0")}, {"DIMSD1", OneWrittenGroup(70, "0")}, {"DIMSD2", OneWrittenGroup(70, "0")}, {"DIMSE1", OneWrittenGroup(70, "0")},
    {"DIMSE2", OneWrittenGroup(70, "0")}, {"DIMSHO", OneWrittenGroup(70, "0")}, {"DIMSOXD", OneWrittenGroup(70, "0")},
    {"DIMSTYLE", OneWrittenGroup(2, "ISO-25")}, {"DIMTAD", OneWrittenGroup(70, "1")}, {"DIMTDEC", OneWrittenGroup(70, "2")},
    {"DIMTFAC", OneWrittenGroup(40, "1.0")}, {"DIMTIH", OneWrittenGroup(70, "0")}, {"DIMTIX", OneWrittenGroup(70, "0")}, {"DIMTM", OneWrittenGroup(40, "0.0")},
    {"DIMTOFL", OneWrittenGroup(70, "1")}, {"DIMTOH", OneWrittenGroup(70, "0")}, {"DIMTOL", OneWrittenGroup(70, "0")}, {"DIMTOLJ", OneWrittenGroup(70, "1")},
    {"DIMTP", OneWrittenGroup(40, "0.0")}, {"DIMTSZ", OneWrittenGroup(40, "0.0")}, {"DIMTVP", OneWrittenGroup(40, "0.0")},
    {"DIMTXSTY", OneWrittenGroup(7, "STANDARD")}, {"DIMTXT", OneWrittenGroup(40, "2.5")}, {"DIMTZIN", OneWrittenGroup(70, "1")},
    {"DIMUNIT", OneWrittenGroup(70, "2")}, {"DIMUPT", OneWrittenGroup(70, "0")}, {"DIMZIN", OneWrittenGroup(70, "1")}, {"DISPSILH", OneWrittenGroup(70, "0")},
    {"DRAGMODE", OneWrittenGroup(70, "0")}, {"DWGCODEPAGE", OneWrittenGroup(3, "ANSI_1252")}, {"ELEVATION", OneWrittenGroup(40, "0.0")},
    {"EXTMAX", kComputedByWriter}, {"EXTMIN", kComputedByWriter}, {"FILLETRAD", OneWrittenGroup(40, "10.0")}, {"FILLMODE", OneWrittenGroup(70, "1")},
    {"HANDLING", OneWrittenGroup(70, "-16383")}, {"HANDSEED", kComputedByWriter}, {"INSBASE", WrittenPoint3("0.0", "0.0", "0.0")},
    {"LIMCHECK", OneWrittenGroup(70, "0")}, {"LIMMAX", kComputedByWriter}, {"LIMMIN", kComputedByWriter}, {"LTSCALE", OneWrittenGroup(40, "1.0")},
    {"LUNITS", OneWrittenGroup(70, "2")}, {"LUPREC", OneWrittenGroup(70, "4")}, {"MAXACTVP", OneWrittenGroup(70, "64")},
    {"MEASUREMENT", OneWrittenGroup(70, "1")}, {"MENU", OneWrittenGroup(1, ".")}, {"MIRRTEXT", OneWrittenGroup(70, "1")},
    {"ORTHOMODE", OneWrittenGroup(70, "0")}, {"OSMODE", OneWrittenGroup(70, "37")}, {"PDMODE", OneWrittenGroup(70, "0")}, {"PDSIZE", OneWrittenGroup(40, "0.0")},
    {"PELEVATION", OneWrittenGroup(40, "0.0")}, {"PEXTMAX", kComputedByWriter}, {"PEXTMIN", kComputedByWriter},
    {"PICKSTYLE", OneWrittenGroup(70, "1")}, {"PINSBASE", WrittenPoint3("0.0", "0.0", "0.0")}, {"PLIMCHECK", OneWrittenGroup(70, "0")},
    {"PLIMMAX", kComputedByWriter}, {"PLIMMIN", kComputedByWriter}, {"PLINEGEN", OneWrittenGroup(70, "0")}, {"PLINEWID", OneWrittenGroup(40, "0.0")},
    {"PROXYGRAPHICS", OneWrittenGroup(70, "1")}, {"PSLTSCALE", OneWrittenGroup(70, "1")}, {"PUCSNAME", OneWrittenGroup(2, "")},
    {"PUCSORG", WrittenPoint3("0.0", "0.0", "0.0")}, {"PUCSXDIR", WrittenPoint3("1.0", "0.0", "0.0")},
    {"PUCSYDIR", WrittenPoint3("0.0", "1.0", "0.0")}, {"QTEXTMODE", OneWrittenGroup(70, "0")}, {"REGENMODE", OneWrittenGroup(70, "1")},
    {"SHADEDGE", OneWrittenGroup(70, "3")}, {"SHADEDIF", OneWrittenGroup(70, "70")}, {"SKETCHINC", OneWrittenGroup(40, "1.0")},
    {"SKPOLY", OneWrittenGroup(70, "0")}, {"SPLFRAME", OneWrittenGroup(70, "0")}, {"SPLINESEGS", OneWrittenGroup(70, "8")},
    {"SPLINETYPE", OneWrittenGroup(70, "6")}, {"SURFTAB1", OneWrittenGroup(70, "6")}, {"SURFTAB2", OneWrittenGroup(70, "6")},
    {"SURFTYPE", OneWrittenGroup(70, "6")}, {"SURFU", OneWrittenGroup(70, "6")}, {"SURFV", OneWrittenGroup(70, "6")},
    {"TDCREATE", OneWrittenGroup(40, "2452024.705176667")}, {"TDINDWG", OneWrittenGroup(40, "0.0006788657")},
    {"TDUPDATE", OneWrittenGroup(40, "2452024.705850092")}, {"TDUSRTIMER", OneWrittenGroup(40, "0.0006765509")},
    {"TEXTSIZE", OneWrittenGroup(40, "2.5")}, {"TEXTSTYLE", OneWrittenGroup(7, "STANDARD")}, {"THICKNESS", OneWrittenGroup(40, "0.0")},
    {"TILEMODE", OneWrittenGroup(70, "1")}, {"TRACEWID", OneWrittenGroup(40, "1.0")}, {"TREEDEPTH", OneWrittenGroup(70, "3020")},
    {"UCSNAME", OneWrittenGroup(2, "")}, {"UCSORG", WrittenPoint3("0.0", "0.0", "0.0")}, {"UCSXDIR", WrittenPoint3("1.0", "0.0", "0.0")},
    {"UCSYDIR", WrittenPoint3("0.0", "1.0", "0.0")}, {"UNITMODE", OneWrittenGroup(70, "0")}, {"USERI1", OneWrittenGroup(70, "0")},
    {"USERI2", OneWrittenGroup(70, "0")}, {"USERI3", OneWrittenGroup(70, "0")}, {"USERI4", OneWrittenGroup(70, "0")}, {"USERI5", OneWrittenGroup(70, "0")},
    {"USERR1", OneWrittenGroup(40, "0.0")}, {"USERR2", OneWrittenGroup(40, "0.0")}, {"USERR3", OneWrittenGroup(40, "0.0")},
    {"USERR4", OneWrittenGroup(40, "0.0")}, {"USERR5", OneWrittenGroup(40, "0.0")}, {"USRTIMER", OneWrittenGroup(70, "1")},
    {"VISRETAIN", OneWrittenGroup(70, "1")}, {"WORLDVIEW", OneWrittenGroup(70, "1")},
};

// Stands for the handle seed until the last handle is known (the drawing is kept in memory).
constexpr char kWrittenHandseedPlaceholder[] = "00000000";

}  // namespace

// Comes before the other sections, not only because the drawing opens with it: it also stores the
// line-type scale that WriteTables multiplies the dash patterns by and the flip base that Map uses
// for every entity point. It takes no handles itself.
void DrawingWriter::WriteHeader(const WriterExtents& e) {
  const double s = kUnitScale;
  m_lineTypeScale = e.drawingScale;
  // Subtracting a scaled y from this sum mirrors the content within its own bounds: the top edge
  // lands on bottom * s and the bottom edge on top * s. With top 0 and bottom 2970 the base is
  // about 297, so y 0 becomes 297 and y 2970 becomes 0.
  m_flipBase = (e.top + e.bottom) * s;
  AppendGroup(m_out, 0, "SECTION");
  AppendGroup(m_out, 2, "HEADER");
  for (const WrittenHeaderVariable& variable : kWrittenHeaderVariables) {
    const std::string_view name = variable.name;
    AppendGroup(m_out, 9, "$" + std::string(name));
    // A first slot with a value means a fixed variable; the branches below are reached by the
    // computed ones alone.
    if (variable.groups[0].value != nullptr) {
      for (const WrittenHeaderGroup& group : variable.groups) {
        // The check also keeps a null pointer from being turned into a string_view, which is not
        // allowed.
        if (group.value != nullptr) AppendGroup(m_out, group.code, group.value);
      }
    } else if (name == "EXTMIN") {
      // The flip swaps the two edges but keeps the range, so the scaled top is still the smallest
      // y of the mapped content as long as top is not greater than bottom.
      AppendPoint(m_out, 10, e.left * s, e.top * s);
    } else if (name == "EXTMAX") {
      // The single-precision scale shows in the digits: a right edge of 2100 is written as
      // 210.000003.
      AppendPoint(m_out, 10, e.right * s, e.bottom * s);
    } else if (name == "LIMMIN" || name == "PLIMMIN") {
      // Limits are two-dimensional, so the 10 and 20 groups are written one by one; AppendPoint
      // would add a z under 30.
      AppendGroupFixed(m_out, 10, 0.0);
      AppendGroupFixed(m_out, 20, 0.0);
    } else if (name == "LIMMAX") {
      // The size of the content rather than its far corner, since the lower limit is fixed at 0,0:
      // left 100 and right 2100 give about 200.
      AppendGroupFixed(m_out, 10, (e.right - e.left) * s);
      AppendGroupFixed(m_out, 20, (e.bottom - e.top) * s);
    } else if (name == "PLIMMAX") {
      // Paper space uses the plain double 0.1 instead of kUnitScale, so a page 2100 wide comes out
      // as 210.000000.
      AppendGroupFixed(m_out, 10, e.pageWidth * 0.1);
      AppendGroupFixed(m_out, 20, e.pageHeight * 0.1);
    } else if (name == "PEXTMIN") {
      // The paper extents reach one millimetre past the page on each side: for a page 2100 by 2970
      // they run from -1,-1 to 211,298.
      AppendPoint(m_out, 10, -1.0, -1.0);
    } else if (name == "PEXTMAX") {
      AppendPoint(m_out, 10, e.pageWidth * 0.1 + 1.0, e.pageHeight * 0.1 + 1.0);
    } else if (name == "HANDSEED") {
      // Written by hand in the form AppendCode gives, because the position of the value itself is
      // needed, and that is known only once the code line is in place.
      m_out += "  5\n";
      // Finish goes back to this offset once the last handle is known. Text may be appended after
      // it freely, but nothing may be inserted or removed before it in the meantime.
      m_handseedAt = m_out.size();
      // Eight characters wide, which is the length Finish replaces. The seed goes in without
      // padding, so a last handle of 1A2 leaves just "1A3" and the text after it moves up by five.
      m_out += kWrittenHandseedPlaceholder;
      m_out += '\n';
    }
  }
  AppendGroup(m_out, 0, "ENDSEC");
}

}  // namespace dxfio
