/*
 * Passes packets and address lookups to a context's transports, trying them in the order they were
 * added. A send to one address goes straight to the module stored in it, while receiving and
 * resolving stop at the first transport that succeeds. Addresses handed out this way carry a
 * reference taken here, and releasing the last one returns the record to its transport to be
 * freed.
 */
#include "net_io.h"

#include "i_system.h"
#include "z_native.h"

net_addr_t net_broadcast_addr;

net_context_t *NET_NewContext(void)
{
    auto *context =
        static_cast<net_context_t *>(Z_Malloc(sizeof(net_context_t), PU_STATIC, nullptr));

    // The modules array stays unset: the loops here read only entries below num_modules.
    context->num_modules = 0;
    return context;
}

void NET_AddModule(net_context_t *context, net_module_t *module)
{
    // Checked before the store: with 16 slots, the last valid index is 15.
    if (context->num_modules >= NET_MAX_MODULES)
    {
        I_Error("NET_AddModule: No more modules for context");
    }
    context->modules[context->num_modules++] = module;
}

net_addr_t *NET_ResolveAddress(net_context_t *context, const char *addr)
{
    for (int i = 0; i < context->num_modules; ++i)
    {
        net_addr_t *result = context->modules[i]->ResolveAddress(addr);
        if (result != nullptr)
        {
            NET_ReferenceAddress(result);
            return result;
        }
    }
    return nullptr;
}

void NET_SendPacket(net_addr_t *addr, net_packet_t *packet)
{
    addr->module->SendPacket(addr, packet);
}

void NET_SendBroadcast(net_context_t *context, net_packet_t *packet)
{
    for (int i = 0; i < context->num_modules; ++i)
    {
        context->modules[i]->SendPacket(&net_broadcast_addr, packet);
    }
}

boolean NET_RecvPacket(net_context_t *context, net_addr_t **addr, net_packet_t **packet)
{
    for (int i = 0; i < context->num_modules; ++i)
    {
        if (context->modules[i]->RecvPacket(addr, packet))
        {
            NET_ReferenceAddress(*addr);
            return true;
        }
    }
    return false;
}

char *NET_AddrToString(net_addr_t *addr)
{
    static char addr_buf[128];

    addr->module->AddrToString(addr, addr_buf, sizeof(addr_buf) - 1);
    return addr_buf;
}

void NET_ReferenceAddress(net_addr_t *addr)
{
    if (addr != nullptr)
    {
        ++addr->refcount;
    }
}

void NET_ReleaseAddress(net_addr_t *addr)
{
    if (addr == nullptr)
    {
        return;
    }
    --addr->refcount;
    if (addr->refcount <= 0)
    {
        addr->module->FreeAddress(addr);
    }
}
