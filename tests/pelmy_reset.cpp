// Every test starts with an empty configuration store, an idle query
// engine, no master server registration or signed demo, a data file search
// that looks at the environment afresh and fatal errors that show their box.

#include "d_iwad.h"
#include "i_system.h"
#include "m_config.h"
#include "net_master.h"
#include "net_query.h"
#include "net_securedemo.h"
#include "test_support.h"

namespace
{

void ShowErrorBoxes()
{
    I_SetErrorBoxes(true);
}

[[maybe_unused]] const bool registered =
    (ResetBeforeEachTest(M_ResetStore), ResetBeforeEachTest(NET_Query_Reset),
     ResetBeforeEachTest(NET_Master_Reset),
     ResetBeforeEachTest(NET_SecureDemo_Reset), ResetBeforeEachTest(D_ResetIWADSearch),
     ResetBeforeEachTest(ShowErrorBoxes), true);

} // namespace
