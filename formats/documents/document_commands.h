// The commands a drawing document answers itself: the save variants, sending by mail, the
// document-wide view switches and the line jumps.
#pragma once

#include <cstdint>

inline constexpr uint32_t kCommandFileSave = 57603;
inline constexpr uint32_t kCommandFileSaveAs = 57604;
inline constexpr uint32_t kCommandFileSaveCopyAs = 57611;
inline constexpr uint32_t kCommandSaveAsTemplate = 33036;
inline constexpr uint32_t kCommandSendMail = 33228;
inline constexpr uint32_t kCommandRulers = 32921;
inline constexpr uint32_t kCommandConnectionPoints = 33038;
inline constexpr uint32_t kCommandConnectionPointsInGroups = 35352;
// Line-jump types 1 to 5 (square, arc, two sides, three sides, gap).
inline constexpr uint32_t kCommandLineJumpSquare = 36532;
inline constexpr uint32_t kCommandLineJumpGap = 36536;
// Line-jump orientations: none, horizontal, vertical.
inline constexpr uint32_t kCommandLineJumpNone = 36538;
inline constexpr uint32_t kCommandLineJumpHorizontal = 36539;
inline constexpr uint32_t kCommandLineJumpVertical = 36540;

// The view flag of connection points shown inside groups.
inline constexpr int32_t kViewGroupConnectionPointsShown = 0x10;
// The question before a modified document is sent; %s is its title.
inline constexpr int32_t kAppStringDocumentNotSaved = 373;
// The desktop's mail program, which takes the file to attach.
inline constexpr char16_t kMailProgram[] = u"xdg-email";
inline constexpr char16_t kNoMailProgramMessage[] =
    u"No mail program was found: install xdg-utils and set up a mail program to send documents.";
inline constexpr char16_t kMailFailedMessage[] = u"Send Mail failed to send message.";
