// Replay of the commands that drawables record (connection points, control handles, geometry
// rows), for the document's undo and redo.
#pragma once

class CKVCommand;
class CKVCommandHistory;

// Undoes the command when its target is a paint or a geometry row that recorded it, recording
// the way back into `history` (may be null); false when the command is none of theirs.
bool ReplayDrawableCommand(CKVCommand& command, CKVCommandHistory* history);
