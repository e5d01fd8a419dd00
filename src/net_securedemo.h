#ifndef NET_SECUREDEMO_H
#define NET_SECUREDEMO_H

#include "net_defs.h"

// Demos signed by the master server: a start that gets the seed the game
// plays from, and an end that gets the signature of the finished demo.
// Game servers use them; setup does not.

// Asks the master server to start a signed demo: first ends any running
// search (NET_Query_Init), as the answer comes over the search's socket,
// then waits up to 5 s for the seed, which goes to seed. False when the
// master does not resolve, or on no or a short answer.
boolean NET_StartSecureDemo(prng_seed_t seed);

// Asks the master server to sign the demo with this digest. New string
// (free it): the signature; null without a started demo, on no answer or
// a short one.
char *NET_EndSecureDemo(sha1_digest_t demo_hash);

// Forgets the started demo, as the program started.
void NET_SecureDemo_Reset(void);

#endif
