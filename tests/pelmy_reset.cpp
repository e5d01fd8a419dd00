// Every test starts with an empty configuration store, an idle query
// engine, no master server registration and a data file search that looks
// at the environment afresh.

#include "d_iwad.h"
#include "m_config.h"
#include "net_master.h"
#include "net_query.h"
#include "test_support.h"

namespace
{

[[maybe_unused]] const bool registered =
    (ResetBeforeEachTest(M_ResetStore), ResetBeforeEachTest(NET_Query_Reset),
     ResetBeforeEachTest(NET_Master_Reset), ResetBeforeEachTest(D_ResetIWADSearch), true);

} // namespace
