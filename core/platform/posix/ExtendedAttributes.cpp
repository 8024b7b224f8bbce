#include "ExtendedAttributes.h"

namespace RegularFile {

// The BSDs (extattr_*) and macOS (an options argument to every call) have calls of their own that
// nobody builds here yet: their attributes are not carried over.
bool copyExtendedAttributes(int, int)
{
    return true;
}

} // namespace RegularFile
