// A master's icon taken from a picture file: the picture's pixels as 32 x 32 pixels of 32 bits
// (blue, green, red, alpha), resampled when the picture has another size.
#pragma once

#include <string>

class CKVMasterObject;

// False, and the icon as it was, when the file gives no pixels.
bool SetMasterIconFromPicture(CKVMasterObject& master, const std::u16string& path);
