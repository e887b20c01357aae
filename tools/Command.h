#pragma once

// inkdots-author: one command per file (tools/<Name>Command.cpp), each registered in the
// table of Cli.cpp. A command gets its arguments after its own name and returns the exit
// code: 0 done, 1 a file is bad (its error lines are printed), 2 the arguments are wrong.

#include <iosfwd>
#include <map>
#include <string>
#include <vector>

namespace Tools {

constexpr int kOk = 0;
constexpr int kBadFile = 1;
constexpr int kBadArguments = 2;

struct Context {
    std::ostream& out;
    std::ostream& err;
    std::string contentDir;  // the game's content folder
};

// Positionals and --name value options, read against the options a command knows.
struct Arguments {
    std::vector<std::string> positional;
    std::map<std::string, std::string> options;
    std::string error;  // set when the arguments could not be read

    static Arguments Read(const std::vector<std::string>& args,
                          const std::vector<std::string>& known);
    std::string Option(const std::string& name, const std::string& fallback) const;
};

// A whole number in [min, max], or false.
bool ReadIndex(const std::string& text, int min, int max, int& value);

struct Command {
    const char* name;
    const char* usage;  // the lines of --help for this command
    int (*run)(const std::vector<std::string>& args, Context& context);
};

int LevelCommand(const std::vector<std::string>& args, Context& context);
int PathCommand(const std::vector<std::string>& args, Context& context);
int PaletteCommand(const std::vector<std::string>& args, Context& context);
int PlotCommand(const std::vector<std::string>& args, Context& context);
extern const char* const kPlotUsage;
int RenderCommand(const std::vector<std::string>& args, Context& context);
extern const char* const kRenderUsage;
int PictureCheckCommand(const std::vector<std::string>& args, Context& context);
extern const char* const kPictureCheckUsage;

const std::vector<Command>& Commands();
void PrintUsage(std::ostream& out);
// Runs one command line (without the program name).
int Run(const std::vector<std::string>& args, Context& context);

}  // namespace Tools
