#ifndef M_CONFIG_TABLES_H
#define M_CONFIG_TABLES_H

#include "pelmytype.h"

// The variables of the two configuration files: what a row holds, and the
// rows of each file in the order of its lines. The store (m_config.h)
// binds them, reads and writes them.

// The value type of a configuration variable, which also fixes how it is
// written in a configuration file.
typedef enum
{
    DEFAULT_INT,
    DEFAULT_INT_HEX,
    DEFAULT_STRING,
    DEFAULT_FLOAT,
    DEFAULT_KEY,
} default_type_t;

// One configuration variable: a name in a file, bound to a program variable.
typedef struct
{
    const char *name;

    // the program variable; null until bound
    union
    {
        int *i;
        char **s;
        float *f;
    } location;

    default_type_t type;

    // key variables: the scan code last read from the file (0: none read)
    // and the key code it was translated to then
    int untranslated;
    int original_translated;

    boolean bound;
} default_t;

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
