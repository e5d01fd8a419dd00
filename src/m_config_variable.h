#ifndef M_CONFIG_VARIABLE_H
#define M_CONFIG_VARIABLE_H

#include "pelmytype.h"

// What a configuration variable is: its type and the record of one, as the
// store (m_config.h) hands them out and its tables (m_config_tables.h) hold
// them.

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

#endif
