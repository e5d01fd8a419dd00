#ifndef M_CONFIG_TABLES_H
#define M_CONFIG_TABLES_H

#include "m_config_variable.h"

// The variables of the two configuration files, the rows of each file in
// the order of its lines. Only the store's modules (m_config) see them: the
// rest of the program reaches a variable through the store's header.

// The variables of one configuration file.
typedef struct
{
    default_t *defaults;
    int numdefaults;
    char *filename; // null until M_LoadDefaults
} default_collection_t;

// The main file's rows (84) and the extra file's (203), unbound, without a
// file name until M_LoadDefaults names one.
extern default_collection_t gorv_defaults;
extern default_collection_t extra_defaults;

#endif
