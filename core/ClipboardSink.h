#pragma once

#include <QString>

// Where a composed text leaves the logic. PutText makes the text the clipboard's whole content,
// or throws AppError and leaves the clipboard as it was.
class ClipboardSink
{
public:
    virtual ~ClipboardSink() = default;
    virtual void PutText(const QString &text) = 0;
};
