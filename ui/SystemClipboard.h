#pragma once

#include "ClipboardSink.h"

// The desktop's clipboard, where every copy of the program goes.
class SystemClipboard : public ClipboardSink
{
public:
    // Makes the text the clipboard's whole content, also when it is empty; throws AppError when the
    // clipboard did not take it.
    void putText(const QString &text) override;
};
