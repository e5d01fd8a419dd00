// One search for every known main data file (D_FindAllIWADs of all the
// games, as the game selection makes), in a tree like a Linux user's: the
// current directory, the program's, GORVWADDIR, three GORVWADPATH parts,
// the XDG data directories and a Steam library, with three data files
// installed. Counts the files opened and the directories read (or tried)
// per call, by standing in for fopen, opendir and openat.

#include <dirent.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <benchmark/benchmark.h>

#include "d_iwad.h"
#include "d_mode.h"

namespace
{

long opens = 0;
long directory_reads = 0;

template <typename F> F Next(const char *name)
{
    return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

} // namespace

extern "C" FILE *fopen(const char *path, const char *mode)
{
    static auto real = Next<FILE *(*)(const char *, const char *)>("fopen");
    ++opens;
    return real(path, mode);
}

extern "C" DIR *opendir(const char *path)
{
    static auto real = Next<DIR *(*)(const char *)>("opendir");
    ++directory_reads;
    return real(path);
}

// std::filesystem opens a directory with openat, then fdopendir
extern "C" int openat(int dirfd, const char *path, int flags, ...)
{
    static auto real = Next<int (*)(int, const char *, int, ...)>("openat");
    mode_t mode = 0;
    if ((flags & O_CREAT) != 0)
    {
        va_list args;
        va_start(args, flags);
        mode = static_cast<mode_t>(va_arg(args, int));
        va_end(args);
    }
    if ((flags & O_DIRECTORY) != 0)
    {
        ++directory_reads;
    }
    else
    {
        ++opens;
    }
    return real(dirfd, path, flags, mode);
}

namespace
{

namespace fs = std::filesystem;

// The tree, made once for the process (the search builds its list of
// directories once).
struct Tree
{
    fs::path root;

    Tree()
    {
        root = fs::temp_directory_path() / ("pelmy-iwad-bench-" + std::to_string(getpid()));
        fs::create_directories(root / "cwd");
        for (const char *dir : {"waddir", "path1", "path2", "path3", "home", "share1", "share2"})
        {
            fs::create_directories(root / dir);
        }
        Put("waddir/gorv2.wad");
        Put("home/.local/share/games/gorv/GORV.WAD");
        Put("home/.local/share/Steam/steamapps/common/Tolbe/base/tolbe.wad");
        const std::string r = root.string();
        setenv("HOME", (r + "/home").c_str(), 1);
        unsetenv("XDG_DATA_HOME");
        setenv("XDG_DATA_DIRS", (r + "/share1:" + r + "/share2").c_str(), 1);
        setenv("GORVWADDIR", (r + "/waddir").c_str(), 1);
        setenv("GORVWADPATH", (r + "/path1:" + r + "/path2:" + r + "/path3").c_str(), 1);
        fs::current_path(root / "cwd");
    }
    ~Tree()
    {
        std::error_code ec;
        fs::current_path(fs::temp_directory_path(), ec);
        fs::remove_all(root, ec);
    }

    void Put(const std::string &name) const
    {
        fs::create_directories((root / name).parent_path());
        std::ofstream(root / name) << "IWAD";
    }
};

void BM_FindAllIWADs(benchmark::State &state)
{
    static Tree tree;
    const int every_game = (1 << gorv) | (1 << gorv2) | (1 << pack_ozk) | (1 << pack_sarn) |
                           (1 << pack_fribb) | (1 << pack_yomm) | (1 << malvane) | (1 << tolbe) |
                           (1 << pindle);
    free(D_FindAllIWADs(every_game)); // builds the directory list
    opens = directory_reads = 0;
    int found = 0;
    for (auto _ : state)
    {
        const iwad_t **all = D_FindAllIWADs(every_game);
        found = 0;
        for (const iwad_t **i = all; *i != nullptr; ++i)
        {
            ++found;
        }
        free(all);
    }
    const double calls = static_cast<double>(state.iterations());
    state.counters["files_found"] = found;
    state.counters["opens_per_call"] = static_cast<double>(opens) / calls;
    state.counters["dir_reads_per_call"] = static_cast<double>(directory_reads) / calls;
    if (found != 3)
    {
        state.SkipWithError("the three installed files were not all found");
    }
}
BENCHMARK(BM_FindAllIWADs)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
