#ifndef NET_PETNAME_H
#define NET_PETNAME_H

// New string (C heap; free it): a default player name, an adjective, a
// space and a creature noun. Reseeds the C library's generator from the
// clock on every call, so two calls in the same second agree.
char *NET_GetRandomPetName(void);

#endif
