#pragma once

// The About box's texts that are ours rather than the original author's, kept together so that a
// change of owner or address touches one place. The home-page caption is also the address opened.
inline constexpr const char *AboutCopyrightText = "(C) 2026 てがるコピー帳";
inline constexpr const char *AboutMailText = "tegaru-copy@example.org";
inline constexpr const char *AboutHomePageText = "https://tegaru-copy.example.org/";
