#ifndef I_TIMER_H
#define I_TIMER_H

// Milliseconds since the first call (which returns 0).
int I_GetTimeMS(void);

// Sleeps for ms milliseconds.
void I_Sleep(int ms);

#endif
