#pragma once

#include "ProjectAddresses.h"

// The About box's texts that are ours rather than the original author's, kept together so that a
// change of owner touches one place; the addresses come from the build. The home-page caption is
// also the address opened. The copyright line names the holder as LICENSE does, and the licence is
// that file's.
inline constexpr const char *AboutCopyrightText = "(C) 2026 てがるコピー帳";
inline constexpr const char *AboutLicenceText = "MITライセンス";
inline constexpr const char *AboutMailText = ProjectContactEmail;
inline constexpr const char *AboutHomePageText = ProjectHomePage;
