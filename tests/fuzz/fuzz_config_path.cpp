// Loads the configuration through a path of every kind a user can name
// with -config: a regular file holding the input, a FIFO that nobody
// writes, a device, a link to a device, a directory, nothing at all. The
// reader must refuse what is not a regular file without blocking (a
// blocked run is a time-out), and read the regular file's text.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

#include "m_argv.h"
#include "m_config.h"

namespace
{

int rate;
std::string dir;

std::string MakeTarget(uint8_t kind, const uint8_t *data, size_t size)
{
    std::string path = dir + "/target";
    unlink(path.c_str());
    rmdir(path.c_str());
    switch (kind % 6)
    {
    case 0:
    {
        FILE *f = fopen(path.c_str(), "wb");
        if (f == nullptr || fwrite(data, 1, size, f) != size || fclose(f) != 0)
        {
            abort();
        }
        break;
    }
    case 1:
        mkfifo(path.c_str(), 0644);
        break;
    case 2:
        return "/dev/zero";
    case 3:
        symlink("/dev/full", path.c_str());
        break;
    case 4:
        mkdir(path.c_str(), 0755);
        break;
    default:
        break;
    }
    return path;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    char pattern[] = "/tmp/fuzz-config-XXXXXX";
    if (mkdtemp(pattern) == nullptr)
    {
        abort();
    }
    dir = pattern;
    M_BindIntVariable("snd_samplerate", &rate);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
    {
        return 0;
    }
    std::string main = MakeTarget(data[0], data + 1, size - 1);
    std::string extra = dir + "/extra";
    static std::vector<std::string> storage;
    storage = {"setup", "-config", main, "-extraconfig", extra};
    std::vector<char *> argv;
    for (std::string &arg : storage)
    {
        argv.push_back(arg.data());
    }
    M_ReplaceArgumentList(argv);

    FILE *saved_out = stdout;
    FILE *saved_err = stderr;
    stdout = stderr = fopen("/dev/null", "w");
    M_LoadDefaults();
    fclose(stdout);
    stdout = saved_out;
    stderr = saved_err;
    return 0;
}
