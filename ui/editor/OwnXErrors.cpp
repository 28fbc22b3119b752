#include "OwnXErrors.h"

#include <juce_core/system/juce_TargetPlatform.h>

#if JUCE_LINUX || JUCE_BSD
 #define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1
 #include <juce_gui_basics/juce_gui_basics.h>
 #include <atomic>
 #include <dlfcn.h>
#endif

namespace QBX
{

#if JUCE_LINUX || JUCE_BSD
namespace
{
    // Xlib's hook that turns an error from the wire into an XErrorEvent; its answer says
    // whether the error goes on to the process's error handler. The wire record is not read.
    using WireToError = Bool (*) (::Display*, XErrorEvent*, void* wireError);
    using SetWireToError = WireToError (*) (::Display*, int errorCode, WireToError);

    // the shared-memory extension's request code on the connection, 0 until known, and the
    // extension's own code of its attach request (fixed by its protocol)
    std::atomic<int> sharedMemoryRequest { 0 };
    constexpr int sharedMemoryAttach = 1;

    Bool passOnOnlySharedMemoryAttachErrors (::Display*, XErrorEvent* error, void*)
    {
        const auto request = sharedMemoryRequest.load (std::memory_order_relaxed);
        return request != 0 && error->request_code == request && error->minor_code == sharedMemoryAttach ? True : False;
    }
}
#endif

void keepOwnXErrorsFromHost()
{
   #if JUCE_LINUX || JUCE_BSD
    using namespace juce;

    auto* display = XWindowSystem::getInstance()->getDisplay();

    if (display == nullptr)
        return;

    // not among the Xlib calls JUCE binds: taken from the same library JUCE loaded
    auto* x11 = dlopen ("libX11.so.6", RTLD_LAZY | RTLD_NOLOAD);

    if (x11 == nullptr)
        return;

    if (auto setWireToError = reinterpret_cast<SetWireToError> (dlsym (x11, "XESetWireToError")))
    {
        XWindowSystemUtilities::ScopedXLock xLock;

        int request = 0, firstEvent = 0, firstError = 0;

        if (X11Symbols::getInstance()->xQueryExtension (display, "MIT-SHM", &request, &firstEvent, &firstError))
            sharedMemoryRequest.store (request, std::memory_order_relaxed);

        // every error code, the core ones and those any extension may use
        for (int code = 1; code < 256; ++code)
            setWireToError (display, code, passOnOnlySharedMemoryAttachErrors);
    }

    dlclose (x11);
   #endif
}

} // namespace QBX
