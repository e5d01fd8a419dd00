// Stands in for a game executable in tests. It records how it was started
// and what it was handed, then exits with the status the test asks for.
//
//   PELMY_FAKE_GAME_RECORD  directory for the records (created when missing)
//   PELMY_FAKE_GAME_STATUS  exit status (0 when not set)
//
// Records: "args" (one argument a line, the program path first),
// "response" (the file named by the "@" argument), "config" and
// "extraconfig" (the files named by those options in it) and "modes" (for
// each file recorded, its name and permission bits in octal).

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <sys/stat.h>

#include "m_argv.h"
#include "test_support.h"

namespace
{

class Recorder
{
  public:
    explicit Recorder(std::string dir) : dir_(std::move(dir))
    {
        std::filesystem::create_directories(dir_);
    }

    void Write(const std::string &name, const std::string &contents) const
    {
        std::ofstream(dir_ + "/" + name, std::ios::binary) << contents;
    }

    // Records the contents of the file at path under name; returns them.
    std::string Copy(const std::string &name, const std::string &path)
    {
        struct stat st;
        if (stat(path.c_str(), &st) == 0)
        {
            char mode[32];
            snprintf(mode, sizeof(mode), "%s %o\n", name.c_str(), st.st_mode & 07777);
            modes_ += mode;
            Write("modes", modes_);
        }
        std::string contents = ReadFileContents(path);
        Write(name, contents);
        return contents;
    }

  private:
    std::string dir_;
    std::string modes_;
};

// The value after option in the arguments, or "" when there is none.
std::string ValueOf(const std::vector<char *> &args, const std::string &option)
{
    for (size_t i = 0; i + 1 < args.size(); ++i)
    {
        if (option == args[i])
        {
            return args[i + 1];
        }
    }
    return "";
}

void RecordResponseFile(Recorder &recorder, const std::string &path)
{
    std::string text = recorder.Copy("response", path);
    std::vector<char *> args;

    text.push_back('\0'); // the parser's spare byte
    if (!M_ParseResponseText(text.data(), static_cast<long>(text.size() - 1), &args))
    {
        return;
    }
    for (const char *option : {"config", "extraconfig"})
    {
        std::string file = ValueOf(args, std::string("-") + option);
        if (!file.empty())
        {
            recorder.Copy(option, file);
        }
    }
}

} // namespace

int main(int argc, char *argv[])
{
    const char *dir = getenv("PELMY_FAKE_GAME_RECORD");
    const char *status = getenv("PELMY_FAKE_GAME_STATUS");

    if (dir != nullptr)
    {
        Recorder recorder(dir);
        std::string args;
        for (int i = 0; i < argc; ++i)
        {
            args += std::string(argv[i]) + "\n";
        }
        recorder.Write("args", args);
        for (int i = 1; i < argc; ++i)
        {
            if (argv[i][0] == '@')
            {
                RecordResponseFile(recorder, argv[i] + 1);
            }
        }
    }
    return status != nullptr ? atoi(status) : 0;
}
