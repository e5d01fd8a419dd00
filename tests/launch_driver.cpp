// Stands in for setup in the tests of launching: a copy of it placed next to
// a game finds that game the way setup does, in its own directory.
//
//   pelmy-launch-driver GAME LINE...  writes each LINE into a response file,
//                                     runs GAME and prints its result
//   pelmy-launch-driver -test GAME    runs the test launch of GAME with
//                                     "detaillevel" (main file) 7 and
//                                     "joystick_index" (extra file) 3
//
// The result goes to standard output as "result N".

#include <cstdio>
#include <cstring>

#include "execute.h"
#include "m_config.h"
#include "mode.h"
#include "textscreen.h"

namespace
{

int Launch(int count, char **lines)
{
    execute_context_t *context = NewExecuteContext();

    for (int i = 0; i < count; ++i)
    {
        AddCmdLineParameter(context, "%s", lines[i]);
    }
    return ExecuteGorv(context);
}

int TestLaunch(void)
{
    int detail = 7, joystick = 3;

    M_BindIntVariable("detaillevel", &detail);
    M_BindIntVariable("joystick_index", &joystick);
    return ExecuteTestLaunch();
}

} // namespace

int main(int argc, char *argv[])
{
    bool test = argc >= 3 && strcmp(argv[1], "-test") == 0;
    int first = test ? 2 : 1;

    if (argc <= first)
    {
        fprintf(stderr, "usage: %s [-test] GAME [LINE...]\n", argv[0]);
        return 2;
    }
    SetExecutable(argv[first]);
    printf("result %d\n", test ? TestLaunch() : Launch(argc - first - 1, argv + first + 1));
    // a refused launch leaves its message box open, as setup's main loop
    // would until the user closes it
    while (txt_window_t *window = TXT_GetActiveWindow())
    {
        TXT_CloseWindow(window);
    }
    return 0;
}
