#pragma once

// Qt's own texts (an input's context menu, the buttons of Qt's dialogs) in Japanese like the rest of
// the window, whatever language the desktop runs in. Call once the application object exists.
// False when Qt's Japanese catalogue (Debian: qt6-translations-l10n) is missing; they stay English.
bool installQtTranslations();
