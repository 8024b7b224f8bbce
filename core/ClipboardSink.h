#pragma once

#include <QString>

// Where a composed text leaves the logic. putText makes the text the clipboard's whole content,
// or throws AppError and leaves the clipboard as it was.
class ClipboardSink
{
public:
    virtual ~ClipboardSink() = default;
    virtual void putText(const QString &text) = 0;
};
