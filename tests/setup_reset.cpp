// Every test starts without setup's cached favourites, with no gamepad
// open and with the start windows' choices at their start values.

#include "favourites.h"
#include "joystick.h"
#include "multiplayer.h"
#include "test_support.h"

namespace
{

[[maybe_unused]] const bool registered =
    (ResetBeforeEachTest(ForgetFavourites), ResetBeforeEachTest(ResetJoystick),
     ResetBeforeEachTest(ResetGameChoices), true);

} // namespace
