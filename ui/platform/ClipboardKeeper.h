#pragma once

// Called as the program ends: when its last copy would leave the clipboard with it, hands the text to
// a small helper process that keeps it until another program takes the clipboard. Needed on X11 alone,
// and there only without a clipboard manager, to which Qt hands the text over itself.
void keepClipboardAfterExit();

// The helper's file name; it is installed beside the program or in libexec/tegaru-copy.
inline constexpr const char *ClipboardKeeperName = "tegaru-clipboard-keeper";
