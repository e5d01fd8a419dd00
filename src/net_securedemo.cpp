/*
 * Runs the two exchanges with the master server that frame a signed demo. A successful start keeps
 * the master's message in one static string, and the end sends that string back with the demo's
 * digest, so the start has to come first. Both wait in NET_Master_Ask and give up when it returns
 * null.
 */
#include "net_securedemo.h"

#include <cstdlib>
#include <cstring>

#include "m_misc.h"
#include "net_client.h"
#include "net_master.h"
#include "net_packet.h"
#include "net_query.h"
#include "net_structrw.h"

namespace
{

// The master's start message, sent back with the digest so that it can
// match the end to the start.
char *securedemo_start_message = nullptr;

} // namespace

boolean NET_StartSecureDemo(prng_seed_t seed)
{
    NET_Query_Init();
    net_packet_t *response =
        NET_Master_Ask(NET_Client_NewMessage(NET_MASTER_PACKET_TYPE_SIGN_START),
                       NET_MASTER_PACKET_TYPE_SIGN_START_RESPONSE);
    if (response == nullptr)
    {
        return false;
    }

    prng_seed_t received_seed;
    const char *message = nullptr;
    const bool ok = NET_ReadPRNGSeed(response, received_seed) &&
                    (message = NET_ReadString(response)) != nullptr;
    // Seed and message are stored only when both were read, so a short answer leaves the caller's
    // seed and an earlier message untouched.
    if (ok)
    {
        memcpy(seed, received_seed, sizeof(prng_seed_t));
        free(securedemo_start_message);
        securedemo_start_message = M_StringDuplicate(message);
    }
    NET_FreePacket(response);
    return ok;
}

char *NET_EndSecureDemo(sha1_digest_t demo_hash)
{
    // without a start there is no message for the master to match
    if (securedemo_start_message == nullptr)
    {
        return nullptr;
    }
    net_packet_t *request = NET_Client_NewMessage(NET_MASTER_PACKET_TYPE_SIGN_END);
    NET_WriteSHA1Sum(request, demo_hash);
    NET_WriteString(request, securedemo_start_message);

    net_packet_t *response = NET_Master_Ask(request, NET_MASTER_PACKET_TYPE_SIGN_END_RESPONSE);
    if (response == nullptr)
    {
        return nullptr;
    }
    const char *signature = NET_ReadString(response);
    // Copied before the packet is freed, so the signature outlives it.
    char *result = signature != nullptr ? M_StringDuplicate(signature) : nullptr;
    NET_FreePacket(response);
    return result;
}

void NET_SecureDemo_Reset(void)
{
    free(securedemo_start_message);
    // The null keeps a later start from freeing the same block twice.
    securedemo_start_message = nullptr;
}
