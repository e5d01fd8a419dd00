#ifndef SETTINGS_CLI_H
#define SETTINGS_CLI_H

// Settings read and changed from the command line, without a screen:
// "-list" (with "-json", one JSON object a line), "-get NAME",
// "-set NAME=VALUE" and "-reset NAME", each also with two dashes, the last
// three repeatable. They work on the same store, files and save as the
// windows: the game comes from "-game" or setup's own file name, every
// variable is bound as at start-up and both files are loaded; any change is
// saved once, after every name and value was found good.

// True when the argument list holds one of the options above.
bool SettingsCommandGiven(void);

// From now on, until RunSettingsCommands answers, what start-up writes on
// standard output goes to standard error, so that the answers are alone
// there.
void QuietSettingsStartup(void);

// Runs the options and ends the program: status 0 when all went well, 2
// when an option, a name or a value is refused (nothing is then written), 1
// when the files cannot be saved or the answer cannot be written. Every
// message goes to standard error, "pelmy-setup: " first; standard output
// holds only the answers.
[[noreturn]] void RunSettingsCommands(void);

#endif
