#include "platform/NoPreviousWindow.h"

std::unique_ptr<PreviousWindow> PreviousWindow::create()
{
    return std::make_unique<NoPreviousWindow>();
}
