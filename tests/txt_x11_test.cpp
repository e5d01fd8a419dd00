/*
 * Checks TXT_IsWakeUpToAGoneWindow with hand-built X error events: just BadWindow together with
 * X_SendEvent may pass, and changing either the error code or the request must make it return
 * false.
 */
#include <gtest/gtest.h>

#include <X11/Xproto.h>

#include "txt_x11.h"

namespace
{

XErrorEvent Error(unsigned char code, unsigned char request)
{
    XErrorEvent error{};
    error.type = 0;
    error.error_code = code;
    error.request_code = request;
    return error;
}

TEST(X11Errors, AWakeUpSentToAGoneWindowIsLetPass)
{
    EXPECT_TRUE(TXT_IsWakeUpToAGoneWindow(Error(BadWindow, X_SendEvent)));
}

TEST(X11Errors, EveryOtherErrorGoesToTheHandlerBefore)
{
    EXPECT_FALSE(TXT_IsWakeUpToAGoneWindow(Error(BadValue, X_SendEvent)));
    EXPECT_FALSE(TXT_IsWakeUpToAGoneWindow(Error(BadWindow, X_MapWindow)));
}

} // namespace
