#pragma once

#include "platform/PreviousWindow.h"

// Where the window system lets no program know the other windows or send them keys: every hand-over
// is refused, and the user is told so.
class NoPreviousWindow final : public PreviousWindow
{
public:
    Reach reach() override { return Reach::Unsupported; }
    void activate() override { }
    bool isActive() const override { return false; }
    bool keysHeld() const override { return false; }
    void paste(SentHandler done) override { done(Sent::Refused); }
    void type(const QString &, SentHandler done) override { done(Sent::Refused); }
};
