#include "platform/ClipboardKeeper.h"

// Windows renders the clipboard's data at exit (Qt calls OleFlushClipboard), and other systems keep
// what a program copied: nothing to do.
void keepClipboardAfterExit() { }
