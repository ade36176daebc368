// The handle word of the ODBC back end: what the driver manager hands out, opaque to the objects.
#pragma once

namespace kvdb {

using SqlHandle = void*;

}  // namespace kvdb
