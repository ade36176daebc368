// The HEADER section: the drawing's variables in alphabetical order. Only the extents, limits and
// the handle seed are computed; every other value is fixed as the format's R14 writers leave it.
#include <array>

#include "dxfio/writer/drawing_writer.h"
#include "dxfio/writer/group_output.h"

namespace dxfio {

namespace {

struct HeaderGroup {
  int32_t code;
  const char* value;
};

// A variable with up to three value groups; a name without groups is computed by the writer.
struct HeaderVariable {
  const char* name;
  std::array<HeaderGroup, 3> groups;
};

constexpr HeaderGroup kNoGroup{0, nullptr};
constexpr std::array<HeaderGroup, 3> One(int32_t code, const char* value) { return {{{code, value}, kNoGroup, kNoGroup}}; }
constexpr std::array<HeaderGroup, 3> Point3(const char* x, const char* y, const char* z) {
  return {{{10, x}, {20, y}, {30, z}}};
}
constexpr std::array<HeaderGroup, 3> kComputed{{kNoGroup, kNoGroup, kNoGroup}};

constexpr HeaderVariable kHeaderVariables[] = {
    {"ACADMAINTVER", One(70, "0")}, {"ACADVER", One(1, "AC1014")}, {"ANGBASE", One(50, "0.0")},
    {"ANGDIR", One(70, "1")}, {"ATTDIA", One(70, "0")}, {"ATTMODE", One(70, "0")}, {"ATTREQ", One(70, "0")},
    {"AUNITS", One(70, "0")}, {"AUPREC", One(70, "0")}, {"BLIPMODE", One(70, "0")}, {"CECOLOR", One(62, "256")},
    {"CELTSCALE", One(40, "1.0")}, {"CELTYPE", One(6, "BYLAYER")}, {"CHAMFERA", One(40, "0.5")},
    {"CHAMFERB", One(40, "0.5")}, {"CHAMFERC", One(40, "1.0")}, {"CHAMFERD", One(40, "0.0")},
    {"CLAYER", One(8, "0")}, {"CMLJUST", One(70, "1")}, {"CMLSCALE", One(40, "1.0")},
    {"CMLSTYLE", One(2, "STANDARD")}, {"COORDS", One(70, "1")}, {"DELOBJ", One(70, "1")},
    {"DIMALT", One(70, "0")}, {"DIMALTD", One(70, "3")}, {"DIMALTF", One(40, "0.03937")},
    {"DIMALTTD", One(70, "2")}, {"DIMALTTZ", One(70, "0")}, {"DIMALTU", One(70, "1")},
    {"DIMALTZ", One(70, "0")}, {"DIMAPOST", One(1, "")}, {"DIMASO", One(70, "0")},
    {"DIMASZ", One(40, "2.5")}, {"DIMAUNIT", One(70, "0")}, {"DIMBLK", One(1, "")}, {"DIMBLK1", One(1, "")},
    {"DIMBLK2", One(1, "")}, {"DIMCEN", One(40, "2.5")}, {"DIMCLRD", One(70, "0")}, {"DIMCLRE", One(70, "0")},
    {"DIMCLRT", One(70, "0")}, {"DIMDEC", One(70, "2")}, {"DIMDLE", One(40, "0.0")}, {"DIMDLI", One(40, "3.75")},
    {"DIMEXE", One(40, "1.25")}, {"DIMEXO", One(40, "0.625")}, {"DIMFIT", One(70, "3")},
    {"DIMGAP", One(40, "0.625")}, {"DIMJUST", One(70, "0")}, {"DIMLFAC", One(40, "1.0")},
    {"DIMLIM", One(70, "0")}, {"DIMPOST", One(1, "")}, {"DIMRND", One(40, "0.0")}, {"DIMSAH", One(70, "0")},
    {"DIMSCALE", One(40, "1.0")}, {"DIMSD1", One(70, "0")}, {"DIMSD2", One(70, "0")}, {"DIMSE1", One(70, "0")},
    {"DIMSE2", One(70, "0")}, {"DIMSHO", One(70, "0")}, {"DIMSOXD", One(70, "0")},
    {"DIMSTYLE", One(2, "ISO-25")}, {"DIMTAD", One(70, "1")}, {"DIMTDEC", One(70, "2")},
    {"DIMTFAC", One(40, "1.0")}, {"DIMTIH", One(70, "0")}, {"DIMTIX", One(70, "0")}, {"DIMTM", One(40, "0.0")},
    {"DIMTOFL", One(70, "1")}, {"DIMTOH", One(70, "0")}, {"DIMTOL", One(70, "0")}, {"DIMTOLJ", One(70, "1")},
    {"DIMTP", One(40, "0.0")}, {"DIMTSZ", One(40, "0.0")}, {"DIMTVP", One(40, "0.0")},
    {"DIMTXSTY", One(7, "STANDARD")}, {"DIMTXT", One(40, "2.5")}, {"DIMTZIN", One(70, "1")},
    {"DIMUNIT", One(70, "2")}, {"DIMUPT", One(70, "0")}, {"DIMZIN", One(70, "1")}, {"DISPSILH", One(70, "0")},
    {"DRAGMODE", One(70, "0")}, {"DWGCODEPAGE", One(3, "ANSI_1252")}, {"ELEVATION", One(40, "0.0")},
    {"EXTMAX", kComputed}, {"EXTMIN", kComputed}, {"FILLETRAD", One(40, "10.0")}, {"FILLMODE", One(70, "1")},
    {"HANDLING", One(70, "-16383")}, {"HANDSEED", kComputed}, {"INSBASE", Point3("0.0", "0.0", "0.0")},
    {"LIMCHECK", One(70, "0")}, {"LIMMAX", kComputed}, {"LIMMIN", kComputed}, {"LTSCALE", One(40, "1.0")},
    {"LUNITS", One(70, "2")}, {"LUPREC", One(70, "4")}, {"MAXACTVP", One(70, "64")},
    {"MEASUREMENT", One(70, "1")}, {"MENU", One(1, ".")}, {"MIRRTEXT", One(70, "1")},
    {"ORTHOMODE", One(70, "0")}, {"OSMODE", One(70, "37")}, {"PDMODE", One(70, "0")}, {"PDSIZE", One(40, "0.0")},
    {"PELEVATION", One(40, "0.0")}, {"PEXTMAX", kComputed}, {"PEXTMIN", kComputed},
    {"PICKSTYLE", One(70, "1")}, {"PINSBASE", Point3("0.0", "0.0", "0.0")}, {"PLIMCHECK", One(70, "0")},
    {"PLIMMAX", kComputed}, {"PLIMMIN", kComputed}, {"PLINEGEN", One(70, "0")}, {"PLINEWID", One(40, "0.0")},
    {"PROXYGRAPHICS", One(70, "1")}, {"PSLTSCALE", One(70, "1")}, {"PUCSNAME", One(2, "")},
    {"PUCSORG", Point3("0.0", "0.0", "0.0")}, {"PUCSXDIR", Point3("1.0", "0.0", "0.0")},
    {"PUCSYDIR", Point3("0.0", "1.0", "0.0")}, {"QTEXTMODE", One(70, "0")}, {"REGENMODE", One(70, "1")},
    {"SHADEDGE", One(70, "3")}, {"SHADEDIF", One(70, "70")}, {"SKETCHINC", One(40, "1.0")},
    {"SKPOLY", One(70, "0")}, {"SPLFRAME", One(70, "0")}, {"SPLINESEGS", One(70, "8")},
    {"SPLINETYPE", One(70, "6")}, {"SURFTAB1", One(70, "6")}, {"SURFTAB2", One(70, "6")},
    {"SURFTYPE", One(70, "6")}, {"SURFU", One(70, "6")}, {"SURFV", One(70, "6")},
    {"TDCREATE", One(40, "2452024.705176667")}, {"TDINDWG", One(40, "0.0006788657")},
    {"TDUPDATE", One(40, "2452024.705850092")}, {"TDUSRTIMER", One(40, "0.0006765509")},
    {"TEXTSIZE", One(40, "2.5")}, {"TEXTSTYLE", One(7, "STANDARD")}, {"THICKNESS", One(40, "0.0")},
    {"TILEMODE", One(70, "1")}, {"TRACEWID", One(40, "1.0")}, {"TREEDEPTH", One(70, "3020")},
    {"UCSNAME", One(2, "")}, {"UCSORG", Point3("0.0", "0.0", "0.0")}, {"UCSXDIR", Point3("1.0", "0.0", "0.0")},
    {"UCSYDIR", Point3("0.0", "1.0", "0.0")}, {"UNITMODE", One(70, "0")}, {"USERI1", One(70, "0")},
    {"USERI2", One(70, "0")}, {"USERI3", One(70, "0")}, {"USERI4", One(70, "0")}, {"USERI5", One(70, "0")},
    {"USERR1", One(40, "0.0")}, {"USERR2", One(40, "0.0")}, {"USERR3", One(40, "0.0")},
    {"USERR4", One(40, "0.0")}, {"USERR5", One(40, "0.0")}, {"USRTIMER", One(70, "1")},
    {"VISRETAIN", One(70, "1")}, {"WORLDVIEW", One(70, "1")},
};

// Stands for the handle seed until the last handle is known (the drawing is kept in memory).
constexpr char kHandseedPlaceholder[] = "00000000";

}  // namespace

void DrawingWriter::WriteHeader(const WriterExtents& e) {
  const double s = kUnitScale;
  m_lineTypeScale = e.drawingScale;
  m_flipBase = (e.top + e.bottom) * s;
  AppendGroup(m_out, 0, "SECTION");
  AppendGroup(m_out, 2, "HEADER");
  for (const HeaderVariable& variable : kHeaderVariables) {
    const std::string_view name = variable.name;
    AppendGroup(m_out, 9, "$" + std::string(name));
    if (variable.groups[0].value != nullptr) {
      for (const HeaderGroup& group : variable.groups) {
        if (group.value != nullptr) AppendGroup(m_out, group.code, group.value);
      }
    } else if (name == "EXTMIN") {
      AppendPoint(m_out, 10, e.left * s, e.top * s);
    } else if (name == "EXTMAX") {
      AppendPoint(m_out, 10, e.right * s, e.bottom * s);
    } else if (name == "LIMMIN" || name == "PLIMMIN") {
      AppendGroupFixed(m_out, 10, 0.0);
      AppendGroupFixed(m_out, 20, 0.0);
    } else if (name == "LIMMAX") {
      AppendGroupFixed(m_out, 10, (e.right - e.left) * s);
      AppendGroupFixed(m_out, 20, (e.bottom - e.top) * s);
    } else if (name == "PLIMMAX") {
      AppendGroupFixed(m_out, 10, e.pageWidth * 0.1);
      AppendGroupFixed(m_out, 20, e.pageHeight * 0.1);
    } else if (name == "PEXTMIN") {
      AppendPoint(m_out, 10, -1.0, -1.0);
    } else if (name == "PEXTMAX") {
      AppendPoint(m_out, 10, e.pageWidth * 0.1 + 1.0, e.pageHeight * 0.1 + 1.0);
    } else if (name == "HANDSEED") {
      m_out += "  5\n";
      m_handseedAt = m_out.size();
      m_out += kHandseedPlaceholder;
      m_out += '\n';
    }
  }
  AppendGroup(m_out, 0, "ENDSEC");
}

}  // namespace dxfio
