// Every test starts without setup's cached favourites, with no gamepad
// open, with the start windows' choices at their start values and no
// server address typed, a display driver choice that looks at the
// environment again, and a window that opens as a window.

#include "display.h"
#include "favourites.h"
#include "fullscreen_setting.h"
#include "join.h"
#include "joystick.h"
#include "multiplayer.h"
#include "test_support.h"

namespace
{

[[maybe_unused]] const bool registered =
    (ResetBeforeEachTest(ForgetFavourites), ResetBeforeEachTest(ResetJoystick),
     ResetBeforeEachTest(ResetGameChoices), ResetBeforeEachTest(ResetJoinGame),
     ResetBeforeEachTest(ResetDisplayDriver), ResetBeforeEachTest(ForgetFullscreen), true);

} // namespace
