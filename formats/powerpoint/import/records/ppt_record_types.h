// Record types of the PowerPoint 97-2003 binary format and of its OfficeArt drawings that the
// import reads, by their published names and numbers.
#pragma once

#include <cstdint>

// Names the numbers found in the type field of a record header, which readers compare to decide
// how to treat a body. The type alone does not tell a container from an atom; the header's version
// does, with 15 for a container. Values below 0xF000 are PowerPoint's own records, those from
// 0xF000 up belong to the drawing layer.
inline constexpr uint16_t kPptDocument = 1000;
inline constexpr uint16_t kPptDocumentAtom = 1001;
inline constexpr uint16_t kPptSlide = 1006;
inline constexpr uint16_t kPptSlideAtom = 1007;
inline constexpr uint16_t kPptNotes = 1008;
inline constexpr uint16_t kPptNotesAtom = 1009;
inline constexpr uint16_t kPptEnvironment = 1010;
inline constexpr uint16_t kPptSlidePersistAtom = 1011;
inline constexpr uint16_t kPptMainMaster = 1016;
inline constexpr uint16_t kPptExObjList = 1033;
inline constexpr uint16_t kPptDrawingGroup = 1035;
inline constexpr uint16_t kPptDrawing = 1036;
inline constexpr uint16_t kPptFontCollection = 2005;
inline constexpr uint16_t kPptSoundCollection = 2020;
inline constexpr uint16_t kPptSoundCollectionAtom = 2021;
inline constexpr uint16_t kPptSound = 2022;
inline constexpr uint16_t kPptColorSchemeAtom = 2032;
inline constexpr uint16_t kPptPlaceholderAtom = 3011;
inline constexpr uint16_t kPptTextHeaderAtom = 3999;
// UTF-16 text: a body of 10 bytes holds 5 units.
inline constexpr uint16_t kPptTextCharsAtom = 4000;
inline constexpr uint16_t kPptStyleTextPropAtom = 4001;
inline constexpr uint16_t kPptTextMasterStyleAtom = 4003;
// The same kind of text at one byte per character, so PptReadTextAtom has to convert it where it
// copies the units of the UTF-16 form.
inline constexpr uint16_t kPptTextBytesAtom = 4008;
inline constexpr uint16_t kPptFontEntityAtom = 4023;
// A general UTF-16 string whose meaning comes from the container around it; in an InteractiveInfo
// it is the action's text.
inline constexpr uint16_t kPptCString = 4026;
inline constexpr uint16_t kPptExHyperlinkAtom = 4051;
inline constexpr uint16_t kPptExHyperlink = 4055;
inline constexpr uint16_t kPptHeadersFooters = 4057;
inline constexpr uint16_t kPptSlideListWithText = 4080;
inline constexpr uint16_t kPptUserEditAtom = 4085;
inline constexpr uint16_t kPptPersistDirectoryAtom = 6002;

inline constexpr uint16_t kOfficeArtDggContainer = 0xF000;
inline constexpr uint16_t kOfficeArtBStoreContainer = 0xF001;
inline constexpr uint16_t kOfficeArtDgContainer = 0xF002;
inline constexpr uint16_t kOfficeArtSpgrContainer = 0xF003;
inline constexpr uint16_t kOfficeArtSpContainer = 0xF004;
inline constexpr uint16_t kOfficeArtSolverContainer = 0xF005;
inline constexpr uint16_t kOfficeArtFBSE = 0xF007;
inline constexpr uint16_t kOfficeArtFConnectorRule = 0xF012;
// The lower bound of the picture records. Blip readers test the type against it and take the
// actual picture format from the header's instance.
inline constexpr uint16_t kOfficeArtBlipFirst = 0xF018;

// The deepest nesting of containers a reader follows; deeper records are skipped whole.
inline constexpr int kPptMaxNesting = 64;
