// Every test starts with an empty desktop.

#include "test_support.h"
#include "textscreen.h"

namespace
{

[[maybe_unused]] const bool registered = (ResetBeforeEachTest(TXT_ResetDesktop), true);

} // namespace
